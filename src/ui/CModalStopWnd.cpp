/*
 * Covers the frame during a long operation and lets events through in passes that the operation's
 * own loop asks for. PumpMessages() and WaitMessages() hand events to the Qt dispatcher, then
 * EndPass() beeps for stray clicks, runs idle work and reports stopped_. The Stop copy, Escape and
 * StopAll() merely set that flag, so the operation ends when its loop next looks at the result.
 * The status line repaints synchronously and thus shows progress even between passes.
 */
#include "ui/CModalStopWnd.h"

#include "ui/CRollOverButton.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

constexpr int kBarWidth = 100;
constexpr int kBarMinRight = 470;
constexpr int kBarInset = 110;
// The cycle is one longer than a multiple of the 8 patterns: step 56 gives pattern 0 and so does
// the following step 0, so the bar rests there for one step.
constexpr int kActivityCycle = 57;

// The activity pixels: a bar of three set pixels stepping around a 3 x 3 square.
constexpr std::array<std::array<int, 3>, 8> kPatterns{{
    {0b000, 0b000, 0b111},
    {0b000, 0b100, 0b110},
    {0b100, 0b100, 0b100},
    {0b110, 0b100, 0b000},
    {0b111, 0b000, 0b000},
    {0b011, 0b001, 0b000},
    {0b001, 0b001, 0b001},
    {0b000, 0b001, 0b011},
}};

/// The stop windows open now, oldest first.
std::vector<CModalStopWnd*>& openStopWindows()
{
    static std::vector<CModalStopWnd*> windows;
    return windows;
}

} // namespace

// ---- Stop button ----

CModalStopButtonWnd::CModalStopButtonWnd(CModalStopWnd& owner, QWidget* parent)
    : QWidget(parent)
    , owner_(owner)
{
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

CModalStopButtonWnd::~CModalStopButtonWnd() = default;

void CModalStopButtonWnd::SetFaces(QPoint facesAt, unsigned normalId, unsigned pressedId,
                                   unsigned hoverId)
{
    facesAt_ = facesAt;
    const unsigned ids[3] = {normalId, pressedId, hoverId};
    for (int i = 0; i < 3; ++i) {
        if (!faces_[i])
            faces_[i] = std::make_unique<CDib>(ids[i]);
    }
}

void CModalStopButtonWnd::show(Face face)
{
    if (last_ == face)
        return;
    last_ = face;
    update();
}

void CModalStopButtonWnd::paintEvent(QPaintEvent*)
{
    const CDib* face = faces_[last_ - 1].get();
    if (!face)
        return;
    QPainter painter(this);
    // The widget covers just the part of the button inside the toolbar, so the face is shifted
    // back to the real button's corner. With the face at x = 90 and the widget at x = 100 it is
    // drawn at -10 and its left 10 pixels are cut off.
    const QPoint at = facesAt_ - pos();
    face->Draw(painter, at.x(), at.y());
}

void CModalStopButtonWnd::mousePressEvent(QMouseEvent* event)
{
    // Returning without ignoring the event keeps it accepted, so a press with another button does
    // not travel on to the stop window and beep.
    if (event->button() != Qt::LeftButton)
        return;
    if (rect().contains(event->position().toPoint())) {
        pressed_ = true;
        last_ = PressedFace;
        update();
    } else {
        show(NormalFace);
    }
}

void CModalStopButtonWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        show(pressed_ ? PressedFace : HoverFace);
    else
        show(NormalFace);
}

// Stop counts only when the left button went down and came up inside. Releasing outside cancels
// the press.
void CModalStopButtonWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (rect().contains(event->position().toPoint())) {
        if (pressed_) {
            pressed_ = false;
            owner_.stopped_ = true;
        }
        show(HoverFace);
    } else {
        pressed_ = false;
        show(NormalFace);
    }
}

void CModalStopButtonWnd::leaveEvent(QEvent*)
{
    if (!pressed_)
        show(NormalFace);
}

// ---- Status line ----

CModalStatusBarWnd::CModalStatusBarWnd(QWidget* parent)
    : QWidget(parent)
    , activity_(qm::uiKit().showActivity() ? 0 : -1)
{
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(false);
}

std::array<int, 3> CModalStatusBarWnd::activityPattern(int n)
{
    return kPatterns[static_cast<std::size_t>(n % 8)];
}

QFont CModalStatusBarWnd::textFont() const
{
    QFont font(QStringLiteral("Arial"));
    // A height of 20 gives 16-pixel text. The lower bound of 1 matters because Qt rejects a pixel
    // size of zero or less.
    font.setPixelSize(std::max(1, height() - 4));
    font.setWeight(QFont::Normal);
    return font;
}

QRect CModalStatusBarWnd::textRect() const
{
    QRect r = rect();
    if (!bar_.isNull())
        r.setRight(bar_.left() - 1);
    return r.adjusted(5, 2, -5, -2);
}

QRect CModalStatusBarWnd::activityRect() const
{
    return QRect(width() - 4, 2, 3, 3);
}

QString CModalStatusBarWnd::shownText() const
{
    const QFontMetrics metrics(textFont());
    const int room = textRect().width();
    QString shown = text_;
    if (metrics.horizontalAdvance(shown) <= room)
        return shown;
    // Drops one character at a time from the end: "Loading" is tried as "Loadin...", then
    // "Loadi...". The result is empty when even one character with the dots is too wide.
    for (qsizetype n = text_.size() - 1; n >= 1; --n) {
        shown = text_.left(n) + QStringLiteral("...");
        if (metrics.horizontalAdvance(shown) <= room)
            return shown;
    }
    return {};
}

void CModalStatusBarWnd::SetText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // The bar is left out of the repaint, so a new text does not redraw it.
    QRect area = rect();
    if (!bar_.isNull())
        area.setRight(bar_.left() - 1);
    repaint(area);
}

void CModalStatusBarWnd::SetPercent(int percent)
{
    percent_ = percent;
    if (!bar_.isNull()) {
        if (percent_ != drawnPercent_)
            repaint(bar_);
        return;
    }
    const int r = std::max(rect().right() + 1, kBarMinRight);
    bar_ = QRect(r - kBarInset, rect().top() + 3, kBarWidth, height() - 4);
    drawnPercent_ = -1;
    repaint();
}

void CModalStatusBarWnd::StepActivity()
{
    if (activity_ < 0)
        return;
    pattern_ = activity_ % kActivityCycle;
    ++activity_;
    repaint(activityRect());
}

void CModalStatusBarWnd::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawLine(0, 0, width() - 1, 0);

    const QString shown = shownText();
    if (!shown.isEmpty()) {
        p.setFont(textFont());
        p.drawText(textRect(), Qt::AlignLeft | Qt::AlignTop, shown);
    }

    if (!bar_.isNull() && event->rect().intersects(bar_)) {
        p.setPen(Qt::black);
        p.drawRect(bar_.adjusted(0, 0, -1, -1));
        const QRect inside = bar_.adjusted(1, 1, -1, -1);
        // The inside of the 100-pixel bar is 98 wide, so 50 percent fills 49 pixels. One percent
        // rounds down to 0 and is raised to 1, so that work which has begun is visible.
        int done = inside.width() * std::clamp(percent_, 0, 100) / 100;
        if (percent_ != 0)
            done = std::max(done, 1);
        if (percent_ >= 100)
            done = inside.width();
        p.fillRect(QRect(inside.topLeft(), QSize(done, inside.height())), QColor(0, 0, 255));
        if (done < inside.width())
            p.fillRect(
                QRect(inside.left() + done, inside.top(), inside.width() - done, inside.height()),
                QColor(191, 191, 255));
        drawnPercent_ = percent_;
        ++barDraws_;
    }

    if (pattern_ >= 0) {
        const auto rows = activityPattern(pattern_);
        const QRect a = activityRect();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // 4 >> col tests bit 2 for the left column, then bits 1 and 0: a row of 0b110 is
                // drawn black, black, white.
                const bool set = rows[static_cast<std::size_t>(row)] & (4 >> col);
                p.setPen(set ? Qt::black : Qt::white);
                p.drawPoint(a.left() + col, a.top() + row);
            }
    }
}

// ---- Stop window ----

CModalStopWnd::CModalStopWnd(QWidget* frame, QWidget* toolbar, CRollOverButton* stopButton,
                             QWidget* statusLine)
    : QWidget(frame)
{
    setObjectName(QStringLiteral("Stop Window"));
    // With no background of its own the window leaves the frame visible beneath it while still
    // taking the mouse.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::WaitCursor);
    if (frame)
        setGeometry(frame->rect());

    // Positions are mapped to the frame. They serve unchanged as this window's coordinates because
    // it has the frame's origin.
    if (frame && toolbar && stopButton) {
        const QRect bar(toolbar->mapTo(frame, QPoint(0, 0)), toolbar->size());
        const QRect stop(stopButton->mapTo(frame, QPoint(0, 0)), stopButton->size());
        const QRect both = bar.intersected(stop);
        if (!both.isEmpty()) {
            button_ = new CModalStopButtonWnd(*this, this);
            button_->setObjectName(QStringLiteral("Stop Button Wnd"));
            button_->setGeometry(both);
            button_->SetFaces(stop.topLeft(), stopButton->normalId(), stopButton->pressedId(),
                              stopButton->hoverId());
        }
    }
    // Created even without a status line to cover, since the passes and the setters use status_
    // unchecked. button_, by contrast, may stay null.
    status_ = new CModalStatusBarWnd(this);
    if (frame && statusLine)
        status_->setGeometry(QRect(statusLine->mapTo(frame, QPoint(0, 0)), statusLine->size()));
    wake_.setSingleShot(true);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    openStopWindows().push_back(this);
    // The children were created before this call, so they appear together with the window.
    show();
    raise();
}

// The list holds plain pointers; without this removal StopAll() would reach a destroyed window. Qt
// drops the event filter by itself.
CModalStopWnd::~CModalStopWnd()
{
    auto& open = openStopWindows();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

bool CModalStopWnd::AnyOpen()
{
    return !openStopWindows().empty();
}

void CModalStopWnd::StopAll()
{
    for (CModalStopWnd* window : openStopWindows())
        window->Stop();
}

bool CModalStopWnd::PumpMessages()
{
    // The pixels move once in each pass, and EndPass() moves them again when events were handled.
    status_->StepActivity();
    auto* dispatcher = QAbstractEventDispatcher::instance();
    return EndPass(dispatcher && dispatcher->processEvents(QEventLoop::AllEvents));
}

bool CModalStopWnd::WaitMessages(int maxWaitMs)
{
    status_->StepActivity();
    auto* dispatcher = QAbstractEventDispatcher::instance();
    bool handled = false;
    if (dispatcher) {
        // The timer's event ends the wait when nothing else does.
        wake_.start(std::max(maxWaitMs, 0));
        handled = dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // If another event ended the wait, the timer is still running and would cut a later wait
        // short.
        wake_.stop();
    }
    return EndPass(handled);
}

// pumpCount_ counts passes since events were last handled: idle() receives 0 right after a busy
// pass, then 1, 2 and so on while nothing happens. Several clicks within one pass give a single
// beep, and none once Stop is set.
bool CModalStopWnd::EndPass(bool handled)
{
    if (handled) {
        pumpCount_ = 0;
        status_->StepActivity();
    }
    if (clickedOutside_) {
        clickedOutside_ = false;
        if (!stopped_)
            qm::uiKit().beep();
    }
    qm::uiKit().idle(pumpCount_);
    ++pumpCount_;
    return stopped_;
}

void CModalStopWnd::SetStatusText(const QString& text)
{
    status_->SetText(text);
}

void CModalStopWnd::SetProgress(int percent)
{
    status_->SetPercent(percent);
}

void CModalStopWnd::mousePressEvent(QMouseEvent* event)
{
    clickedOutside_ = true;
    event->accept();
}

// As a filter on the application this sees events for every object, so isWidgetType() must be
// checked before the cast to QWidget. Returning true consumes the key; Qt asks the filter
// installed last first, so of two stop windows in one frame the newer takes Escape.
bool CModalStopWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Escape typed anywhere in the frame stops the operation; elsewhere (a question box over
    // it) it keeps its own meaning.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        Stop();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
