#pragma once

// The program's one top-level window. Its client area holds the toolbar across the top, the
// status line across the bottom and, between them, the main area, which shows exactly one
// feature main window at a time. The frame creates each feature window on first use, switches
// between them, moves the search and dictionary tabs into the window that needs them, routes
// the private messages that feature windows post to it, and keeps the back and forward lists.

#include "shell/CWaybackList.h"
#include "ui/CQMToolbar.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class CQMMainWin;
class CStatusWin;
class QAction;

namespace qm {
class AppServices;
class FrameMenu;
class FrameParts;
class FramePlacement;
class MessageEvent;
} // namespace qm

class CBaseWindow : public QMainWindow, public qm::ToolbarHost {
    Q_OBJECT
public:
    /// Commands of the frame that this class carries out itself.
    enum Command : int {
        kCmdExit = 9004,
        kCmdArticle = 40007,
        kCmdVozeDuvizad = 40008,
        kCmdAtlas = 40009,
        kCmdTimeFrame = 40010,
        kCmdWhatsOnline = 40011,
        kCmdMediaTakeOver = 40013,
        kCmdSearchTab = 40014,
        kCmdDictionaryTab = 40015,
        kCmdBack = 40016,
        kCmdForward = 40017,
        kCmdSaveAs = 9001,
        kCmdSelectAll = 9007,
        kCmdFontSmall = 9036,
        kCmdRecentFirst = 9041,
    };
    /// The start view's colour: RGB(255, 255, 231).
    static const QColor kStartViewColour;
    /// Delayed exit waits this long before closing.
    static constexpr int kDelayedExitMs = 2000;

    CBaseWindow(qm::AppServices& app, std::unique_ptr<qm::FrameParts> parts);
    ~CBaseWindow() override;

    /// Places the frame from the settings and builds its children: toolbar, status line, start
    /// view, article and table windows, both tabs. False when a required part fails.
    bool Create();

    /// The frame's placement on the screen, counted with the window manager's frame.
    qm::FramePlacement& GetPlacement() const { return *placement_; }

    bool ShowMainWin(int featureId);
    CQMMainWin* CreateMainWin(int featureId);
    bool ShowClearWindow(const QColor& colour);
    /// The area between toolbar and status line in client coordinates; stretches the toolbar to
    /// the client width.
    QRect GetMainAreaRect();
    QWidget* CreateTabWindow(int tabId);
    void PlaceTabWindow(CQMMainWin* featureWin, QWidget* tab);
    void ShowSearchTab();
    void ShowDictionaryTab();
    /// Moves the search pane to the article window, off the window on show, to be shown when
    /// the article is.
    void KeepSearchTabWithArticle();
    /// Repaints `w` and all its descendants; null repaints every descendant of the frame.
    void InvalidateTree(QWidget* w);

    /// Asks the feature window `featureId` which disc and data type the object carried by
    /// `carrier` (or none) needs, and makes sure that folder is present, prompting.
    bool EnsureDisc(int featureId, qm::MessageEvent* carrier);

    /// Runs a frame command by id; false when the frame has no handler for it.
    bool RunCommand(int commandId);
    /// Whether a handler is registered for `commandId`.
    bool HasCommand(int commandId) const { return commands_.contains(commandId); }
    /// Adds or replaces the handler of a command.
    void RegisterCommand(int commandId, std::function<void()> handler);
    /// Makes `action` the menu item of `commandId` (enabled and checked by the frame's rules).
    void RegisterCommandAction(int commandId, QAction* action);
    QAction* GetCommandAction(int commandId) const;
    /// The File menu, whose entries from the seventh on list the recent articles.
    void SetFileMenu(QMenu* menu) { fileMenu_ = menu; }
    /// The "Font size" submenu of the Edit menu.
    void SetFontSizeMenu(QMenu* menu) { fontSizeMenu_ = menu; }
    QMenu* GetFontSizeMenu() const { return fontSizeMenu_; }
    /// The menu bar and the commands behind it; null before Create().
    qm::FrameMenu* GetFrameMenu() const { return menu_.get(); }

    /// Makes feature `featureId` current with opening `mode` after the disc check: its window is
    /// found or created and gets QMM_ACTIVATE. False when nothing happened.
    bool FeatureCommand(int featureId, int mode);
    /// Opens the month's feature article (else the fallback article) in the article window.
    /// When neither can be read the reader is told so and the window keeps what it showed;
    /// false then.
    bool OpenMonthlyFeature();
    /// The feature window with that id, created when it does not exist yet; null when it
    /// cannot be.
    CQMMainWin* FindOrCreate(int featureId);

    void OnBack();
    void OnForward();

    CQMMainWin* GetCurrentMainWin() const { return current_; }
    CQMMainWin* GetArticleMainWin() const { return feature(8001); }
    CQMMainWin* GetTableWin() const { return feature(8004); }
    CQMMainWin* GetMediaResourceWin() const { return feature(8005); }
    CQMMainWin* GetAtlasWin() const { return feature(8003); }
    CQMMainWin* GetPlusMainWin() const { return feature(8009); }
    CQMMainWin* GetClearWin() const { return feature(8015); }
    CQMMainWin* GetVozeDuvizadWin(bool create);
    /// The feature window with that id, or null when it does not exist.
    CQMMainWin* feature(int featureId) const;
    QWidget* GetSearchTabWin() const { return searchTab_; }
    QWidget* GetDictionaryTabWin() const { return dictionaryTab_; }
    QWidget* GetToolbar() const { return toolbar_; }
    /// The tool palette held by the toolbar, or null.
    qm::ToolPalette* GetToolkit() const;
    CStatusWin* GetStatusWin() const { return status_; }
    /// Whether the frame has been closed (or destroyed): the program is ending.
    bool IsClosed() const { return closed_ || destroyed_; }
    /// The client area holding toolbar, status line and feature windows.
    QWidget* GetClientArea() const { return client_; }

    CWaybackList& GetBackList() { return back_; }
    CWaybackList& GetForwardList() { return forward_; }
    bool IsBackdropShown() const { return backdrop_; }
    bool IsDelayedExitPending() const { return exitTimer_.isActive(); }
    /// What the delayed-exit timer does when it fires.
    void OnDelayedExitTimer();

    /// The existing feature windows that get idle time, in their order.
    std::vector<CQMMainWin*> IdleWindows() const;

    // qm::ToolbarHost
    QWidget* searchTab() override { return searchTab_; }
    QWidget* dictionaryTab() override { return dictionaryTab_; }
    void runCommand(int command) override { RunCommand(command); }
    QObject* currentFeatureWindow() override;
    void goHome() override;

signals:
    /// The toolbar's Home button: the start menu opens over the frame.
    void homeRequested();
    /// F1 was pressed with help allowed: the context help request.
    void contextHelpRequested();
    /// The frame became the active window.
    void frameActivated();
    /// The frame begins to end: the start menu's Exit (the frame hides and closes a moment
    /// later), File > Exit or the window's close, before anything is saved or asked.
    void endingBegun();
    /// The frame was closed (Exit, the delayed exit or the window's close): the program ends.
    void frameClosed();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool OnPrivateMessage(qm::MessageEvent& message);
    qintptr OnOpenReference(qm::MessageEvent& message);
    qintptr OnForward(qm::MessageEvent& message, bool post);
    qintptr OnOpenFeature(int choice, qintptr extra);
    qintptr OnOptionsChanged(qintptr wParam);
    qintptr OnRecentList(qm::MessageEvent& message);
    qintptr OnPushState(qm::MessageEvent& message);
    qintptr OnHistoryGoto(qm::MessageEvent& message);
    void ShowTab(int tabId);
    void SwitchToMediaWindow();
    void OnSize();
    void UpdateMenuFor(CQMMainWin* win);
    void PostCommand(int commandId);
    void BeginDelayedExit();
    /// Saves the placement and destroys the child windows in their order; runs once.
    void OnDestroy();
    bool LocateDisc(int type, int disc);

    qm::AppServices& app_;
    std::unique_ptr<qm::FrameParts> parts_;
    qm::FramePlacement* placement_ = nullptr; ///< a child object of the frame
    QWidget* client_ = nullptr;
    QWidget* toolbar_ = nullptr;
    CStatusWin* status_ = nullptr;
    CQMMainWin* current_ = nullptr;
    std::map<int, QPointer<CQMMainWin>> features_;
    QPointer<QWidget> searchTab_;
    QPointer<QWidget> dictionaryTab_;
    CWaybackList back_;
    CWaybackList forward_;
    int startMenuMode_ = 0;
    bool backdrop_ = true;
    bool searchPlacePending_ = true;
    bool dictionaryPlacePending_ = true;
    bool fontSizePending_ = true;
    bool searchWasVisible_ = false;
    bool dictionaryWasVisible_ = false;
    QPointer<QWidget> articleFocus_;
    bool destroyed_ = false;
    bool closed_ = false; ///< the frame was closed: the program is ending
    QTimer exitTimer_;
    QHash<int, std::function<void()>> commands_;
    QHash<int, QPointer<QAction>> actions_;
    QPointer<QMenu> fileMenu_;
    QPointer<QMenu> fontSizeMenu_;
    std::unique_ptr<qm::FrameMenu> menu_;
};
