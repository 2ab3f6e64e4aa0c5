#pragma once

// The start menu: the picture window that greets the reader and waits for a choice.
//
// At start-up it shows the splash picture of disc 1 while the engines are built, fades it out,
// fades in the menu picture of the screen class and waits until the reader picks one of its
// thirteen picture buttons. The choice (a command value, with an extra value for the update-now
// button) goes to start-up, which hands it to the frame; a menu opened later from the frame
// hands the choice to the frame itself.
//
// The window has no ordinary buttons: it shows one background picture and hit-tests the mouse
// against the rectangles of the screen class's table; the button under the mouse is shown by
// drawing its hover picture over the background. Other programs choose a button through the
// twelve start-menu messages ("QM:MainMenu:SearchTopics" ...) or the twelve hidden buttons.
//
// One start menu exists at a time; the free functions below work on it. Everything runs on the
// user-interface thread; fades and the wait run nested event loops, during which input to the
// menu is ignored until the fades end.

#include "shell/startmenu/CompactPicture.h"
#include "shell/startmenu/MainMenuLayout.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QStringView>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class CFadingDib;
class QPainter;
class QPushButton;

namespace qm {
class StartMenuHost;
}

class CMainMenuWnd : public QWidget {
    Q_OBJECT
public:
    /// The title before the application's.
    static const QString kTitlePrefix;

    struct Button {
        CompactPicture hover; ///< null when the picture could not be loaded
        int bitmap = 0;
        int command = 0;
        QRect rect; ///< the hot rectangle: left, top and the hover picture's size
        qm::mainmenu::Group group = qm::mainmenu::Group::None;
    };

    /// The frame (or none at start-up) is the parent.
    CMainMenuWnd(qm::StartMenuHost& host, QWidget* parent);
    ~CMainMenuWnd() override;

    /// Loads the pictures and builds the buttons; false when the background picture is missing
    /// (no start menu can be shown then).
    bool Create();

    /// The bitmap id of the button under `point` of the picture, or 0; the companion suite
    /// gives 0.
    int HitTest(const QPoint& point) const;
    /// Draws the whole menu at `scale` of its picture's size (below 1 on a screen smaller
    /// than the picture); the window takes that size.
    void SetScale(double scale);
    double GetScale() const { return scale_; }
    /// The point of the picture under `client`, a point of the window.
    QPoint ToPicture(const QPoint& client) const;
    /// Shows the button `bitmapId` highlighted (with its group picture) in place of the last.
    void Highlight(int bitmapId);
    void RemoveHighlight();
    /// Shows the background again over the band where the group pictures stand.
    void RestoreGroupBand();
    int GetHighlighted() const { return highlighted_; }

    /// The splash step: blacken the window, show it, show and fade in the splash picture once
    /// per run, else fade the background in.
    void SplashStep();
    void FadeBackgroundIn();
    void FadeBackgroundOut();
    /// Fades the splash picture out and drops it; true when one was shown.
    bool EndSplash();

    bool IsOpenedFromFrame() const { return fromFrame_; }
    void SetOpenedFromFrame(bool fromFrame) { fromFrame_ = fromFrame; }
    int GetFadeSteps() const { return fadeSteps_; }
    void SetFadeSteps(int steps) { fadeSteps_ = steps; }
    bool IsFadedOut() const { return fadedOut_; }
    bool HasSplash() const { return splash_ != nullptr; }

    int GetMonthsSinceUpdate() const { return monthsSinceUpdate_; }
    bool IsUpdateReminderOn() const { return reminderOn_; }
    /// The reminder text the window paints now; empty when it paints none.
    QString GetReminderText() const;

    const Button& GetButton(int row) const { return buttons_[static_cast<std::size_t>(row)]; }
    /// What the window shows (without the reminder text).
    QImage GetSurface() const;
    QPushButton* GetHiddenButton(int id) const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void BuildButtons();
    void FadeBackground(bool fadeIn);
    void Fade(CFadingDib& picture, bool fadeIn, int steps, bool background);
    /// Shows `picture` at `at` over what the window shows.
    void DrawPicture(const CompactPicture& picture, const QPoint& at);
    /// Shows the background alone again within `rect`.
    void CopyBackground(const QRect& rect);
    /// The background with the hover and group pictures shown over it, within `rect`.
    void DrawBackground(QPainter& painter, const QRect& rect) const;
    void ShowBackground();
    /// Repaints the window over `rect` of the picture.
    void UpdatePicture(const QRect& rect);

    qm::StartMenuHost& host_;
    int screenClass_ = 0;
    CompactPicture groupA_; ///< null when the picture could not be loaded
    CompactPicture groupB_;
    QPoint groupAPos_;
    QPoint groupBPos_;
    std::array<Button, qm::mainmenu::kButtonCount> buttons_;
    std::vector<QPushButton*> hidden_;
    int highlighted_ = 0;
    /// A hover or group picture shown over the background, where nothing later covered it.
    struct Layer {
        const CompactPicture* picture = nullptr;
        QPoint at;
        QRegion shown;
    };
    std::vector<Layer> layers_; ///< in the order they were drawn
    CompactPicture background_;
    std::unique_ptr<CFadingDib> fading_; ///< the background while it fades
    std::unique_ptr<CFadingDib> splash_;
    QImage surface_;               ///< what a fade shows; null shows black
    bool backgroundShown_ = false; ///< the background in full, highlights drawn over it
    bool fadedOut_ = false;
    bool backgroundFading_ = false;
    bool fromFrame_ = true;
    int fadeSteps_ = 30;
    int monthsSinceUpdate_ = -1;
    bool reminderOn_ = false;
    double scale_ = 1.0;
};

/// Operation 5 opens the start menu (nothing when one exists; the extra value is cleared),
/// operation 0 fades it out and, with a non-zero flag, closes it. `flag` on opening tells
/// that the frame opened it. Other operations do nothing.
void ShowMainMenu(int operation, int fadeSteps, int flag);
/// Ends the splash phase: fades the splash out; then closes the menu, or fades its background
/// in.
void EndMainMenuSplash(bool close);
/// Waits, running the event loop, until the reader chooses; returns the command and sets
/// `extra`. A start menu that closes without a choice, or a program that quits meanwhile,
/// gives Exit (9004).
int WaitForMainMenuChoice(int& extra);
bool IsMainMenuUp();
/// Hides and destroys the start menu at once, without a choice: a wait for one ends as Exit,
/// which a menu opened from the frame leaves to the frame.
void CloseMainMenu();
/// The start menu's look at an input event of any window: mouse moves highlight, a left-button
/// release on a button chooses it. True when the event was consumed.
bool MainMenuFilterMessage(QObject* watched, QEvent* e);

namespace qm {

/// The application's side of the start menu; set once by the program, or by a test.
void setStartMenuHost(StartMenuHost* host);
/// The start menu, or null.
CMainMenuWnd* startMenu();

/// One of the twelve start-menu messages by name ("QM:MainMenu:SearchTopics" ...): chooses its
/// button. 1 when it was acted on; 0 when there is no start menu, the menu is fading or
/// showing its splash, or the name is not one of them.
int sendMainMenuMessage(QStringView name);
/// The names of the start-menu messages, in the order of their hidden buttons.
QStringList mainMenuMessageNames();

/// True while a wait for a choice runs (other programs may then choose).
bool isMainMenuWaiting();
/// True once Exit was chosen on the last start menu: the program is ending.
bool isMainMenuExitChosen();
/// Told true when a wait for a choice begins and false when it ends.
void setMainMenuWaitObserver(std::function<void(bool waiting)> observer);

/// Milliseconds between the passes of a fade (20 by default; tests use 0).
void setMainMenuFadeInterval(int ms);
/// Starts the splash phase again, as a new run of the program would (for tests).
void resetMainMenuRun();

} // namespace qm
