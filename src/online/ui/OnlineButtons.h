#pragma once

// The two buttons that show the program is online.
//
// CQMPlusButton is the toolbar's What's Online button: it registers with the connection
// manager and, while the manager reports online and idle (2), steps slowly through the idle
// strip (8107); while a request runs (3), quickly through the busy strip (8091). Frames are
// drawn over the ordinary roll-over faces in the animation rectangle of the screen class.
// CUpdateNowButton is the What's Online window's Update Now button: four 54-pixel frames of its
// face, one after the other every 200 ms, whatever its state.

#include "ui/CDibButton.h"
#include "ui/CRollOverButton.h"

#include <QBasicTimer>
#include <memory>
#include <optional>

class CCloud;

class CQMPlusButton : public CRollOverButton {
    Q_OBJECT
public:
    static constexpr int kTickMs = 110;
    static constexpr unsigned kIdleStripId = 8107;
    static constexpr unsigned kBusyStripId = 8091;

    /// Registers with `cloud` (may be null: the button stays offline) and starts the timer.
    explicit CQMPlusButton(CCloud* cloud, QWidget* parent = nullptr);
    ~CQMPlusButton() override;

    /// Loads both strips; false, with neither held, when either is missing.
    bool LoadAnimation(unsigned idleStrip, unsigned busyStrip);

    /// One animation tick (the timer's work; tests call it directly).
    void Tick();

    int state() const { return state_; }
    int frame() const { return frame_; }
    unsigned ticks() const { return tick_; }
    /// The frame on show over the faces, if any.
    std::optional<int> shownFrame() const { return shownFrame_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    const CDib* strip(int state) const;

    std::unique_ptr<CDib> idleStrip_;
    std::unique_ptr<CDib> busyStrip_;
    QBasicTimer timer_;
    int state_ = 1;
    int frame_ = 0;
    unsigned tick_ = 0;
    std::optional<int> shownFrame_;
};

class CUpdateNowButton : public CDibButton {
    Q_OBJECT
public:
    static constexpr int kSize = 54;
    static constexpr int kFrameMs = 200;

    explicit CUpdateNowButton(QWidget* parent = nullptr);

    int frame() const { return frame_; }
    /// Moves to the next frame (the timer's work).
    void Step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer timer_;
    int frame_ = 0;
};
