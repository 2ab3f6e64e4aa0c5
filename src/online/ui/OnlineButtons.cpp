/*
 * Animates two buttons, each from its own timer. The toolbar button takes its state from the
 * connection manager's messages; the state picks the strip, Tick picks the frame and paintEvent
 * lays it over the ordinary face. There frame_ is the frame to show next and shownFrame_ the one
 * being painted, empty when there is none. The update button simply cycles through its frames.
 */
#include "online/ui/OnlineButtons.h"

#include "online/CCloud.h"
#include "online/OnlineAnimation.h"
#include "platform/Message.h"

#include <QPainter>
#include <QTimerEvent>

// ---- Toolbar button ----

CQMPlusButton::CQMPlusButton(CCloud* cloud, QWidget* parent)
    : CRollOverButton(parent)
{
    // Without a manager state_ keeps its initial 1, for which strip() has no animation.
    if (cloud)
        state_ = cloud->RegisterWindow(this);
    timer_.start(kTickMs, this);
}

CQMPlusButton::~CQMPlusButton()
{
    timer_.stop();
}

bool CQMPlusButton::LoadAnimation(unsigned idleStrip, unsigned busyStrip)
{
    idleStrip_.reset();
    busyStrip_.reset();
    try {
        // Both strips are loaded into locals before either is stored, so a failure on the second
        // leaves neither held.
        auto idle = std::make_unique<CDib>(idleStrip);
        auto busy = std::make_unique<CDib>(busyStrip);
        idleStrip_ = std::move(idle);
        busyStrip_ = std::move(busy);
    } catch (const qm::ResourceError&) {
        return false;
    }
    return true;
}

const CDib* CQMPlusButton::strip(int state) const
{
    return state == CCloud::kOnlineIdle   ? idleStrip_.get()
           : state == CCloud::kOnlineBusy ? busyStrip_.get()
                                          : nullptr;
}

void CQMPlusButton::Tick()
{
    const auto step =
        qm::QMPlusAnimationTick(state_, tick_, frame_, isDown(), false, qm::uiKit().screenClass());
    // The frame advances only when a step is due and the state has a loaded strip. If frame_ is 2
    // and the step names 3, then 2 is shown now and 3 waits for the next step. tick_ counts in
    // either case.
    if (step && strip(state_)) {
        shownFrame_ = frame_;
        frame_ = step->nextFrame;
        update(qm::QMPlusAnimationRect(qm::uiKit().screenClass()));
    }
    ++tick_;
}

bool CQMPlusButton::event(QEvent* event)
{
    if (event->type() == qm::MessageEvent::eventType()) {
        auto* message = static_cast<qm::MessageEvent*>(event);
        if (message->id() == CCloud::StateChangeMessage()) {
            state_ = static_cast<int>(message->wParam());
            frame_ = qm::QMPlusFrameAfterStateChange(state_, frame_);
            // The frame on show belongs to the previous state's strip, so the plain face appears
            // until the next step.
            shownFrame_.reset();
            update();
            message->setResult(0);
            return true;
        }
    }
    return CRollOverButton::event(event);
}

void CQMPlusButton::paintEvent(QPaintEvent* event)
{
    // The face is painted first, since the frame goes on top of it.
    CRollOverButton::paintEvent(event);
    const CDib* frames = strip(state_);
    if (!frames || !shownFrame_)
        return;
    // The frame on show is drawn in the row of the button's look now, so that pressing or
    // leaving the button never shows a stale row until the next tick.
    const int screenClass = qm::uiKit().screenClass();
    const bool checkedOrHot = GetCheckState() || hotButton() == this;
    QPainter painter(this);
    frames->DrawPart(painter, qm::QMPlusAnimationRect(screenClass),
                     qm::QMPlusAnimationSource(*shownFrame_, isDown(), checkedOrHot, screenClass));
}

void CQMPlusButton::timerEvent(QTimerEvent* event)
{
    // Only this timer drives the animation; other ids are passed on for the base class's own
    // timers.
    if (event->timerId() == timer_.timerId())
        Tick();
    else
        CRollOverButton::timerEvent(event);
}

// ---- Update Now ----

CUpdateNowButton::CUpdateNowButton(QWidget* parent)
    : CDibButton(0, parent)
{
    setText(QStringLiteral("Update Now"));
    resize(kSize, kSize);
    timer_.start(kFrameMs, this);
}

void CUpdateNowButton::Step()
{
    frame_ = qm::UpdateNowNextFrame(frame_);
    update();
}

void CUpdateNowButton::paintEvent(QPaintEvent* event)
{
    // The normal face serves as the strip of frames. Without one, the base class paints the
    // button.
    const CDib* strip = face(Normal);
    if (!strip || strip->isEmpty()) {
        CDibButton::paintEvent(event);
        return;
    }
    // Pressed, focused and disabled show the same frame.
    QPainter painter(this);
    strip->DrawPart(painter, QRect(0, 0, kSize, kSize), qm::UpdateNowSource(frame_));
}

void CUpdateNowButton::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        Step();
    else
        CDibButton::timerEvent(event);
}
