/*
 * Runs the sliding strip of tool buttons as a small state machine. Toggle sets the roll state and
 * starts a slide; the clock then calls OnTick, which moves strip and buttons together until the
 * pending distance is zero, and EndSlide clears the slide flags and runs postponed clicks. The
 * buttons begin above the client area, where the strip clips them, so growing the strip and moving
 * them down uncovers them. Roll state 1 means open or opening, 0 closed or closing. CloseNow goes
 * back the same way in one jump.
 */
#include "ui/CToolkit.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CTKRollOverButton.h"
#include "ui/CTipWin.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

namespace qm {
namespace {

class TimerSlideClock : public SlideClock {
public:
    TimerSlideClock() { timer_.setTimerType(Qt::PreciseTimer); }
    bool Start(int intervalMs, std::function<void()> tick) override
    {
        // Each Start adds a connection; without dropping the old ones, a second slide would run
        // two ticks for each timeout.
        QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start(intervalMs);
        return timer_.isActive();
    }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

/// Width of the strip by screen class.
constexpr int kStripWidth[3] = {38, 42, 51};
constexpr int kStep = 16;
const char* const kHighlighterOn = "Turn Highlighter On";
const char* const kHighlighterOff = "Turn Highlighter Off";

} // namespace

std::unique_ptr<SlideClock> makeTimerSlideClock()
{
    return std::make_unique<TimerSlideClock>();
}

// Finds the palette through the base window's toolbar; null when the services, the window or the
// toolbar is absent.
ToolPalette* frameToolPalette()
{
    const AppServices* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    auto* toolbar = frame ? frame->findChild<CQMToolbar*>() : nullptr;
    return toolbar ? toolbar->GetToolkit() : nullptr;
}

} // namespace qm

using namespace qm;

struct CToolkit::ButtonInfo {
    int tool;
    const char* text;
    unsigned normal, pressed, disabled, checked, hover;
    const char* tip;
};

const std::array<CToolkit::ButtonInfo, 4>& CToolkit::buttonTable()
{
    // In the order they are made: print lowest, then upwards.
    static const std::array<ButtonInfo, 4> table = {{
        {kPrint, "ToolKit - Print", 7754, 7751, 7755, 7752, 7753, "Print"},
        {kStickyNote, "ToolKit - Sticky Note", 7781, 7778, 7782, 7779, 7780, "Sticky Note"},
        {kHighlighter, "ToolKit - Highlighter", 7739, 7736, 7740, 7737, 7738, kHighlighterOn},
        {kWizards, "ToolKit - Wizard ", 7799, 7796, 7800, 7797, 7798, "Homework Wizards"},
    }};
    return table;
}

CToolkit::CToolkit(CQMToolbar& toolbar, ToolbarHost& host, std::unique_ptr<SlideClock> clock)
    : toolbar_(toolbar)
    , host_(host)
    , clock_(std::move(clock))
{
    setObjectName(QStringLiteral("Tool Kit Win"));
    // The sizes come from the highlighter's checked face and the print button's face.
    try {
        const CDib face(7737);
        buttonSize_ = QSize(face.GetWidth(), face.GetHeight());
        printButtonHeight_ = CDib(7754).GetHeight();
    } catch (const ResourceError&) {
    }
}

CToolkit::~CToolkit()
{
    if (clock_)
        clock_->Stop();
    // The rolling flag is shared by all palette buttons; left set, it would keep tips hidden after
    // this strip is gone.
    if (sliding_)
        CTKRollOverButton::setRolling(false);
}

bool CToolkit::Create(QWidget* parent, int x, int y)
{
    setParent(parent);
    const int w = kStripWidth[std::clamp(uiKit().screenClass(), 0, 2)];
    setGeometry(x + (x - w) / 2, y, w, 0);
    int next = 0;
    for (std::size_t i = 0; i < buttonTable().size(); ++i) {
        const ButtonInfo& info = buttonTable()[i];
        auto button = std::make_unique<CTKRollOverButton>(this);
        button->setText(QString::fromLatin1(info.text));
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        if (!button->LoadBitmaps(info.normal, info.pressed, 0, info.disabled, info.checked) ||
            !button->SetHoverBitmap(info.hover))
            return false;
        button->SizeToBitmap();
        // Each top is the one before less the button's own height: with a print button 30 high and
        // the others 40, the tops are -30, -70, -110 and -150.
        next -= info.tool == kPrint ? printButtonHeight_ : buttonSize_.height();
        basePositions_[i] = next;
        button->move(0, next);
        button->raise();
        const int tool = info.tool;
        connect(button.get(), &QAbstractButton::clicked, this, [this, tool] { OnCommand(tool); });
        // The plain pointer is kept before AddItem takes ownership, because the move empties
        // `button`.
        buttons_[i] = button.get();
        AddItem(std::move(button), buttonSize_.width(), buttonSize_.height());
    }
    resize(w, 0); // the item list does not size this strip: it opens by sliding
    const int tipX = buttons_[0]->width();
    const int tipY = printButtonHeight_;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetTip(QString::fromLatin1(buttonTable()[i].tip), tipX, tipY);
        buttons_[i]->show();
    }
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    // Installed on the application, so the filter sees windows opened anywhere in the program.
    qApp->installEventFilter(this);
    return true;
}

CTKRollOverButton* CToolkit::GetButton(int tool) const
{
    for (std::size_t i = 0; i < buttonTable().size(); ++i) {
        if (buttonTable()[i].tool == tool)
            return buttons_[i];
    }
    return nullptr;
}

int CToolkit::FullHeight() const
{
    return GetItemCount() * buttonSize_.height();
}

void CToolkit::ScrollContent(int dy)
{
    contentOffset_ += dy;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i])
            continue;
        // Computed from the fixed base, not from the last position: a base of -40 with an offset
        // of 160 gives 120, and an offset back at 0 restores -40.
        buttons_[i]->move(0, basePositions_[i] + contentOffset_);
        // A moving button's tip goes; it comes back when the button is painted hot at rest.
        if (CTipWin* tip = buttons_[i]->GetTip())
            tip->hide();
    }
}

bool CToolkit::StartClock()
{
    return clock_ && clock_->Start(kScrollIntervalMs, [this] { OnTick(); });
}

void CToolkit::Toggle()
{
    if (sliding_)
        return; // one slide at a time
    // ScrollDown gives up on state 0 and ScrollUp on state 1, so the new state must be set before
    // the call. State -1 passes ScrollDown's check, so there it may be set afterwards.
    switch (GetRollState()) {
    case -1:
        ScrollDown();
        setRollState(1);
        break;
    case 0:
        setRollState(1);
        ScrollDown();
        break;
    default:
        setRollState(0);
        ScrollUp();
        toolbar_.ReleaseToolKitButton();
        break;
    }
}

void CToolkit::ScrollDown()
{
    if (!rectsRecorded_) {
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            buttonRects_[i] = buttons_[i] ? buttons_[i]->geometry() : QRect();
        rectsRecorded_ = true;
    }
    sendMessage(&toolbar_, QMM_TOOLBARPRESS, 0, 4);
    if (GetRollState() == 0)
        return;
    raise();
    // Set before the clock starts and undone if it refuses; the distance is added only once the
    // clock is running.
    CTKRollOverButton::setRolling(true);
    sliding_ = true;
    if (!StartClock()) {
        CTKRollOverButton::setRolling(false);
        sliding_ = false;
        timerId_ = 0;
        return;
    }
    scrollDistance_ += FullHeight();
}

void CToolkit::ScrollUp()
{
    if (GetRollState() == 1)
        return;
    if (!StartClock())
        return;
    CTKRollOverButton::setRolling(true);
    sliding_ = true;
    scrollDistance_ -= FullHeight();
}

void CToolkit::OnTick()
{
    if (scrollDistance_ == 0) {
        EndSlide();
        return;
    }
    const int w = width();
    const int h = height();
    // A distance of 150 takes nine steps of 16 and one of 6, and an eleventh tick finds 0 and ends
    // the slide. A remainder of exactly 16 still counts as a full step.
    if (scrollDistance_ < -(kStep - 1)) {
        scrollDistance_ += kStep;
        ScrollContent(-kStep);
        resize(w, h - kStep);
    } else if (scrollDistance_ < 0) {
        ScrollContent(scrollDistance_);
        resize(w, h + scrollDistance_);
        scrollDistance_ = 0;
    } else if (scrollDistance_ > kStep - 1) {
        scrollDistance_ -= kStep;
        resize(w, h + kStep);
        ScrollContent(kStep);
    } else {
        resize(w, h + scrollDistance_);
        ScrollContent(scrollDistance_);
        scrollDistance_ = 0;
    }
    update();
}

void CToolkit::EndSlide()
{
    if (clock_)
        clock_->Stop();
    CTKRollOverButton::setRolling(false);
    sliding_ = false;
    if (GetRollState() != 1)
        sendMessage(&toolbar_, QMM_TOOLBARRELEASE, 0, 5);
    // The flag is cleared before the command runs, and several clicks during one slide lead to a
    // single command.
    if (printPending_) {
        printPending_ = false;
        RunPrint();
    }
    if (stickyPending_) {
        stickyPending_ = false;
        RunStickyNote();
    }
}

void CToolkit::CloseNow()
{
    toolbar_.ReleaseToolKitButton();
    if (GetRollState() != 1)
        return;
    // This also holds in mid-slide: of 160 pixels with 96 still to go, 96 - 160 leaves -64, just
    // the part already out. The clock is not stopped here; its next tick finds 0 and calls
    // EndSlide.
    scrollDistance_ -= FullHeight();
    ScrollContent(scrollDistance_);
    scrollDistance_ = 0;
    resize(width(), 0);
    setRollState(0);
}

void CToolkit::EnableTools(bool print, bool stickyNote, bool highlighter, bool wizards,
                           bool remember)
{
    if (remember)
        rememberedTools_ = {print, stickyNote, highlighter, wizards};
    const std::pair<int, bool> states[] = {{kPrint, print},
                                           {kStickyNote, stickyNote},
                                           {kHighlighter, highlighter},
                                           {kWizards, wizards}};
    for (const auto& [tool, enabled] : states) {
        if (CTKRollOverButton* button = GetButton(tool))
            button->setEnabled(enabled);
    }
    // Enabling the highlighter also puts its button in the off state, so a caller that wants it on
    // calls SetHighlighterTip(true) afterwards.
    if (highlighter)
        SetHighlighterTip(false);
}

void CToolkit::SetHighlighterTip(bool on)
{
    highlighterOn_ = on;
    CTKRollOverButton* button = GetButton(kHighlighter);
    if (!button)
        return;
    // The checked face shows that the highlighter is on.
    button->SetCheckState(on);
    // The tip names what a click will do, not the present state. CTipWin takes its text only at
    // construction, so a change needs a new tip.
    button->ReplaceTip(QString::fromLatin1(on ? kHighlighterOff : kHighlighterOn), button->width(),
                       button->height());
}

// The queued call has this object as its context, so it is dropped if the palette is destroyed
// first.
void CToolkit::RunPrint()
{
    // Posted, as a menu command would be, so the click ends before printing starts.
    QMetaObject::invokeMethod(
        this, [this] { host_.runCommand(kCmdPrint); }, Qt::QueuedConnection);
}

void CToolkit::RunStickyNote()
{
    // The window is looked up now, so a postponed click goes to the one current when the slide
    // ends.
    postMessage(host_.currentFeatureWindow(), QMM_PLACESTICKYNOTE, -1, 0);
}

void CToolkit::OnCommand(int tool)
{
    CTKRollOverButton* button = GetButton(tool);
    // Guards direct calls; a disabled button sends no clicked signal itself.
    if (!button || !button->isEnabled())
        return;
    switch (tool) {
    case kPrint:
        if (sliding_)
            printPending_ = true;
        else
            RunPrint();
        break;
    case kStickyNote:
        if (sliding_)
            stickyPending_ = true;
        else
            RunStickyNote();
        break;
    case kHighlighter:
        postMessage(host_.currentFeatureWindow(), QMM_TOGGLEHIGHLIGHTER, -1, 0);
        break;
    case kWizards:
        postMessage(toolbar_.window(), QMM_WIZARDCHOOSER, -1, 0);
        break;
    default:
        break;
    }
}

bool CToolkit::event(QEvent* event)
{
    if (event->type() == MessageEvent::eventType()) {
        auto* m = static_cast<MessageEvent*>(event);
        if (m->id() == QMM_TOOLKITTICK) {
            OnTick();
            m->setResult(0);
            return true;
        }
    }
    return CFilmStripWnd::event(event);
}

bool CToolkit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && GetRollState() == 1 && watched->isWidgetType()) {
        const auto* shown = static_cast<QWidget*>(watched);
        const Qt::WindowType type = shown->windowType();
        // The palette's own tips have type Qt::ToolTip and so do not retract the strip. The event
        // is only watched, then handed to the base class.
        if (shown->isWindow() && (type == Qt::Popup || type == Qt::Dialog || type == Qt::Sheet))
            CloseNow();
    }
    return CFilmStripWnd::eventFilter(watched, event);
}

void CToolkit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), uiKit().paletteColor(30));
}
