#pragma once

// The tool palette: four picture buttons (print, sticky note, highlighter, homework wizards)
// in a narrow strip that slides down below the toolbar's tool-kit button and back up, 16
// pixels every 15 ms. The buttons stand stacked above the strip's client area (print lowest)
// and slide into view as the strip grows. A tool button asks the frame (print, wizards) or the
// current feature window (sticky note, highlighter) for its work; a print or sticky-note
// click during a slide is carried out when the slide ends. A menu or dialog that opens
// retracts it at once, as a feature window that changes the view does.

#include "ui/CFilmStripWnd.h"
#include "ui/CQMToolbar.h"

#include <QRect>
#include <array>
#include <functional>
#include <memory>

class CTKRollOverButton;

namespace qm {

/// What paces the slide: a periodic tick on the user-interface thread. Tests step a fake.
class SlideClock {
public:
    virtual ~SlideClock() = default;
    /// Starts ticking every `intervalMs`; false when it cannot.
    virtual bool Start(int intervalMs, std::function<void()> tick) = 0;
    virtual void Stop() = 0;
};

/// A precise QTimer.
std::unique_ptr<SlideClock> makeTimerSlideClock();

} // namespace qm

class CToolkit : public CFilmStripWnd, public qm::ToolPalette {
    Q_OBJECT
public:
    /// The buttons' command ids.
    enum Tool { kStickyNote = 2, kPrint = 3, kWizards = 4, kHighlighter = 5 };
    /// The frame's Print command.
    static constexpr int kCmdPrint = 9002;

    CToolkit(CQMToolbar& toolbar, qm::ToolbarHost& host,
             std::unique_ptr<qm::SlideClock> clock = qm::makeTimerSlideClock());
    ~CToolkit() override;

    /// Creates the strip in `parent` with no height and its four buttons; false when a
    /// button's faces cannot be loaded.
    bool Create(QWidget* parent, int x, int y);

    // qm::ToolPalette
    QWidget* widget() override { return this; }
    void CloseNow() override;
    void Toggle() override;
    void EnableTools(bool print, bool stickyNote, bool highlighter, bool wizards,
                     bool remember) override;
    void SetHighlighterTip(bool on) override;

    void ScrollDown() override;
    void ScrollUp() override;
    /// One step of a slide (the clock's tick, or QMM_TOOLKITTICK).
    void OnTick();

    CTKRollOverButton* GetButton(int tool) const;
    /// Runs a tool button's command as a click does.
    void OnCommand(int tool);
    /// Still to slide: positive out, negative in, 0 at rest.
    int PendingScroll() const { return scrollDistance_; }
    bool IsSliding() const { return sliding_; }
    bool IsHighlighterOn() const { return highlighterOn_; }

protected:
    bool event(QEvent* event) override;
    /// Retracts the open strip when any menu or dialog of the program opens: the strip would
    /// lie over the frame while the reader's attention is there.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct ButtonInfo;
    static const std::array<ButtonInfo, 4>& buttonTable();

    bool StartClock();
    void EndSlide();
    /// Moves the buttons by `dy` (the strip's content scrolls with them).
    void ScrollContent(int dy);
    int FullHeight() const;
    void RunPrint();
    void RunStickyNote();

    CQMToolbar& toolbar_;
    qm::ToolbarHost& host_;
    std::unique_ptr<qm::SlideClock> clock_;
    std::array<CTKRollOverButton*, 4> buttons_{}; ///< in table order; owned by the item list
    std::array<int, 4> basePositions_{};
    std::array<QRect, 4> buttonRects_{}; ///< recorded at the first slide out
    bool rectsRecorded_ = false;
    QSize buttonSize_;
    int printButtonHeight_ = 0;
    int contentOffset_ = 0;
    std::array<bool, 4> rememberedTools_{};
    bool highlighterOn_ = false;
    bool sliding_ = false;
    bool printPending_ = false;
    bool stickyPending_ = false;
};
