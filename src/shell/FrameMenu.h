#pragma once

// The frame's menu bar and the commands it answers: File, Edit, Tools, Online and Help with their
// fixed ids and captions, the rules that enable and check the items (applied each time a menu
// opens), the commands that act on the current feature window or the article window, the
// programs started from the Tools menu, help by topic and the companion-program messages.
// Moving the pointer over the menu bar opens the menu under it, except over the item just
// clicked; a click on the item whose menu the pointer has just opened keeps that menu open. While
// the dictionary tab holds the keyboard focus, Copy goes to it through its invokable methods Copy()
// and OnUpdateCopy().

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class CBaseWindow;
class QAction;
class QMenu;
class QMenuBar;

namespace qm {

class AppServices;
class CompanionPrograms;
class DiscWaitClock;
class FrameParts;
class HelpWindow;
class MessageEvent;
class TimelineViewerClient;

class FrameMenu : public QObject {
    Q_OBJECT
public:
    enum Command : int {
        kSaveAs = 9001,
        kPrint = 9002,
        kPrintSetup = 9003,
        kExit = 9004,
        kCopy = 9005,
        kSelectAll = 9007,
        kFind = 9008,
        kFindNext = 9009,
        kConnect = 9011,
        kDisconnect = 9012,
        kEnableOnline = 9013,
        kConfigure = 9014,
        kHistory = 9015,
        kStickyList = 9017,
        kClearAllHighlights = 9018,
        kAbout = 9021,
        kMonthly = 9024,
        kFontSmall = 9036,
        kFontMedium = 9037,
        kFontLarge = 9038,
        kRecentFirst = 9041,
        kRecentLast = 9045,
        kContributorsFirst = 9046,
        kContributorsLast = 9049,
        kDownloadDirectory = 40022,
        kNotepad = 40036,
        kClearArticleHighlights = 40037,
        kOptions = 40038,
        kWizards = 40044,
        kWordProcessor = 40047,
        kCompanion = 40048,
        kHelpFinder = 57667,
        kContextHelp = 57669,
        kHelp = 57670,
        kHelpTopics = 57671,
    };

    /// `viewer` null reaches the timeline viewer over the session bus.
    FrameMenu(CBaseWindow& frame, AppServices& app, FrameParts& parts,
              std::unique_ptr<TimelineViewerClient> viewer = nullptr);
    ~FrameMenu() override;

    /// Builds the menu bar of the frame and registers every command and item with it.
    void Build();
    /// Applies the rules: each item enabled (and checked) as the current state says. A command
    /// that nothing handles yet stays greyed.
    void UpdateCommands();
    /// Opens menu-bar item `index` (0 File ... 4 Help), as a click on it would.
    void OpenMenu(int index);
    /// The companion-program and wizard messages; false for any other message.
    bool OnPrivateMessage(MessageEvent& message);
    /// F1: help for `context`, 0 meaning the current feature window.
    void OnCommandHelp(int context);

    /// The start-up search for disc 1 that Options repeats when the reader moved the discs.
    void SetFirstDiscLocator(std::function<bool()> locate) { locateFirstDisc_ = std::move(locate); }
    /// Whether the start menu is up (help waits while it is).
    void SetStartMenuQuery(std::function<bool()> query) { startMenuUp_ = std::move(query); }

    QMenuBar* GetMenuBar() const;
    CompanionPrograms& GetCompanions() { return *companions_; }
    /// The help window, once help was asked for.
    HelpWindow* GetHelpWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QAction* AddItem(QMenu* menu, int id, const QString& caption);
    void RegisterCommands();
    void registerFileAndEditCommands();
    void registerOnlineCommands();
    void registerArticleAndToolCommands();
    void registerHelpAndRecentCommands();
    void Find();
    void Options();
    void SetFontSize(int size);
    void ShowContributors(int group);
    void About();
    void RunWizardChooser();
    void ShowHelp(int topic);
    bool HelpAllowed() const;
    bool ArticleIsCurrent() const;
    QWidget* FocusedDictionaryTab() const;
    bool IsLocked() const;
    bool UpdateRule(int id, bool& checked);

    CBaseWindow& frame_;
    AppServices& app_;
    FrameParts& parts_;
    std::unique_ptr<DiscWaitClock> clock_;
    std::unique_ptr<CompanionPrograms> companions_;
    QPointer<QMenuBar> bar_;
    QPointer<HelpWindow> help_;
    std::function<bool()> locateFirstDisc_;
    std::function<bool()> startMenuUp_;
    // Menu-bar hover: the item last clicked, and whether that click is still in force; the
    // item whose menu the pointer opened, until the next press.
    QAction* hoverItem_ = nullptr;
    bool clicked_ = false;
    QAction* hoverOpened_ = nullptr;
};

} // namespace qm
