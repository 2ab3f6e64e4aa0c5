#pragma once

// Keeps the program responsive during a long operation on the user-interface thread without
// letting the user start anything else.
//
// The stop window lies over the whole frame with the wait cursor, so that clicks on the frame
// go nowhere (each such click beeps once); a working copy of the toolbar's Stop button lies
// exactly over the real one, and a status line with a progress bar over the frame's status
// line. The operation's loop calls PumpMessages() between its steps until it returns true
// (Stop was pressed) or the work is done, then deletes the window; a loop that only waits for
// events (a network request) calls WaitMessages(), which sleeps until one comes. Keyboard input
// still reaches the windows it is meant for, except Escape in the frame, which acts as Stop.
// Disabling the stop window disables its Stop button and status line with it.

#include "data/import/ImportProgress.h"
#include "ui/CDib.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class CDibButton;
class CModalStopWnd;
class CRollOverButton;

/// The working copy of the Stop button: normal, pressed and hover faces.
class CModalStopButtonWnd : public QWidget {
    Q_OBJECT
public:
    enum Face { NormalFace = 1, PressedFace = 2, HoverFace = 3 };

    CModalStopButtonWnd(CModalStopWnd& owner, QWidget* parent);
    ~CModalStopButtonWnd() override;

    /// Stores where the faces are drawn (in the parent's coordinates) and loads the faces
    /// (a face already loaded stays). Throws qm::ResourceError when a face cannot be made.
    void SetFaces(QPoint facesAt, unsigned normalId, unsigned pressedId, unsigned hoverId);
    Face lastFace() const { return last_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void show(Face face);

    CModalStopWnd& owner_;
    QPoint facesAt_;
    std::unique_ptr<CDib> faces_[3];
    bool pressed_ = false;
    Face last_ = NormalFace;
};

/// The status line: a text, a progress bar and the optional activity pixels.
class CModalStatusBarWnd : public QWidget {
    Q_OBJECT
public:
    explicit CModalStatusBarWnd(QWidget* parent = nullptr);

    void SetText(const QString& text);
    void SetPercent(int percent);
    /// Moves the activity pixels on by one pattern (nothing when they are off).
    void StepActivity();

    /// The text as drawn: shortened with "..." to the text area.
    QString shownText() const;
    QRect textRect() const;
    QRect barRect() const { return bar_; }
    /// How many times the bar has been drawn.
    int barDraws() const { return barDraws_; }
    bool activityOn() const { return activity_ >= 0; }

    /// The 3 x 3 activity pattern `n` (0 to 56), rows top first, bit 2 the left column.
    static std::array<int, 3> activityPattern(int n);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    QRect activityRect() const;

    QString text_;
    int percent_ = 0;
    int drawnPercent_ = -1;
    QRect bar_;
    int activity_ = -1;
    int pattern_ = -1;
    int barDraws_ = 0;
};

class CModalStopWnd : public QWidget, public qm::ImportProgress {
    Q_OBJECT
public:
    /// Lays the stop window over `frame`, the Stop copy over `stopButton` (when it lies within
    /// the toolbar `toolbar`) and the status line over `statusLine`. Missing pieces are left out.
    CModalStopWnd(QWidget* frame, QWidget* toolbar, CRollOverButton* stopButton,
                  QWidget* statusLine);
    ~CModalStopWnd() override;

    /// One pass of the operation's loop; true once Stop was pressed.
    bool PumpMessages() override;
    /// One pass that waits: it returns once events were handled or `maxWaitMs` passed, so a
    /// wait costs no processor time; true once Stop was pressed.
    bool WaitMessages(int maxWaitMs);
    /// Presses Stop, as the button and Escape do.
    void Stop() { stopped_ = true; }
    void SetStatusText(const QString& text);
    void SetProgress(int percent) override;
    /// The update importer's completion flag.
    void SetComplete(bool complete) override { completion_ = complete; }

    /// Cleared by the update importer while an import runs; the window only keeps it.
    bool completion() const { return completion_; }
    bool stopped() const { return stopped_; }

    CModalStopButtonWnd* stopButton() const { return button_; }
    CModalStatusBarWnd* statusLine() const { return status_; }

    /// Whether a stop window is open: an operation is running inside its loop.
    static bool AnyOpen();
    /// Presses Stop on every open stop window.
    static void StopAll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CModalStopButtonWnd;

    bool EndPass(bool handled);

    QTimer wake_; ///< ends a wait that no event ended
    CModalStopButtonWnd* button_ = nullptr;
    CModalStatusBarWnd* status_ = nullptr;
    bool completion_ = true;
    bool stopped_ = false;
    bool clickedOutside_ = false;
    int pumpCount_ = 0;
};
