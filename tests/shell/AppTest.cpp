/*
 * Runs the application object through start-up, idle time, window activation, single-instance
 * hand-over and shutdown, with the machine and the program's parts replaced by fakes. The fakes
 * append a line of text to the shared journal() for most calls they receive, so a test proves an
 * order of steps by comparing string lists. AppTest::makeApp joins the pieces: it copies
 * hostSettings into a new FakeHost and hands the fixture's Script to RecordingAppParts by
 * reference. Host answers must therefore be set before makeApp, while the script can still be
 * changed afterwards. The journal belongs to no single application, so tests clear it before the
 * step they measure.
 */
#include "ShellFakes.h"
#include "platform/SettingsKeys.h"
#include "shell/AppPalettes.h"
#include "shell/AppParts.h"
#include "shell/CQMApp.h"
#include "shell/ResourceLibrary.h"
#include "shell/ShellHost.h"
#include "shell/SingleInstance.h"
#include "shell/options/OptionsSettings.h"
#include "support/EnvironmentScope.h"
#include "support/TestData.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/CStatusWin.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace shelltest;
using namespace qm;

namespace {

// Answers the start-up checks from its public fields. Their defaults describe a machine that
// passes all of them, so a test changes just the field it is about. ScreenSize writes nothing to
// the journal and so has no entry in the expected lists.
class FakeHost : public ShellHost {
public:
    std::optional<qint64> FreeBytes(const QString&) override
    {
        journal() << "free space";
        return freeBytes;
    }
    int ColourCount() override
    {
        journal() << "colours";
        return colours;
    }
    QSize ScreenSize() override { return screen; }
    bool AutomationBusAvailable() override
    {
        journal() << "automation bus";
        return bus;
    }
    void ShowMessage(const QString& text, Icon icon) override
    {
        // The parentheses and the + make prefix and text one journal entry. Tests filter on that
        // prefix, so the icon can be checked together with the wording.
        journal() << (icon == Icon::Warning ? "warning: "
                      : icon == Icon::Error ? "error: "
                                            : "message: ") +
                         text;
        // Runs after the entry is written and before the call returns, which is the time a real
        // message box would be on screen.
        if (onMessage)
            onMessage();
    }

    // 8,589,934,592 bytes, far above the 8,000,000 the check asks for. The cast comes before the
    // shift because an int of 32 bits can't be shifted by 33.
    std::optional<qint64> freeBytes = qint64(1) << 33;
    // A count of -1 passes the colour check, as 0 does; 16 and 19 stop the start-up.
    int colours = -1;
    // This size gives screen class 2, which is why the start-up test expects "bundle 2".
    QSize screen{1024, 768};
    bool bus = true;
    std::function<void()> onMessage; ///< runs while a message is up
};

/// A part that writes its deletion to the journal.
template <class Base> class Logged : public Base {
public:
    explicit Logged(QString name)
        : name_(std::move(name))
    {
    }
    // Runs when the application lets go of the part, so the order of these entries in the journal
    // is the order in which the shutdown deletes its parts.
    ~Logged() override { journal() << "delete " + name_; }

protected:
    QString name_;
};

// What the fake parts answer. The defaults let a start-up succeed and open the frame.
// RecordingAppParts keeps a reference to it, so the script must outlive the application; as a
// fixture member it does, since the applications are locals of the tests.
struct Script {
    bool palettes = true;
    bool bundle = true;
    bool disc = true;
    bool search = true;
    bool database = true;
    // Makes CreateThumbnailFactory throw std::bad_alloc. It is tested before throwOther, so it
    // wins when both are set.
    bool throwBadAlloc = false;
    bool throwOther = false;
    bool dictionaryOpen = true;
    // Read at each idle call, so a test can change it while the application runs. The results of
    // search, database and dictionary are copied when their part is created and stay fixed from
    // then on.
    int thumbnailIdle = 0;
    StartChoice choice{kFeatureStartView, 0};
    std::function<void()> duringChoice; ///< runs while the start menu waits
    bool exitChosen = false;            ///< Exit was chosen on a start menu over the frame
    QWidget* startMenu = nullptr;       ///< the start menu's window while it waits
};

// Stands in for the parts the application creates and calls. Each factory writes its entry when it
// is called and returns an object whose deletion is written too, so both ends of a part's life
// show in the journal.
class RecordingAppParts : public AppParts {
public:
    explicit RecordingAppParts(Script& s)
        : s_(s)
    {
    }
    // The comma operator evaluates log() first and returns the right-hand value, so the entry is
    // written whether the scripted step succeeds or fails. The same form is used for the other
    // scripted results below.
    bool LoadPalettes() override { return log("palettes"), s_.palettes; }
    bool LoadResourceBundle(int screenClass) override
    {
        // The class is part of the entry, so the journal also proves that the screen size was
        // turned into the right class, for example "bundle 2".
        return log(QStringLiteral("bundle %1").arg(screenClass)), s_.bundle;
    }
    void FreeResourceBundle() override { log("free bundle"); }
    bool LocateDataPath(QString& folder, int, int, bool) override
    {
        // The folder is filled in even when the disc is scripted as missing, and the call leaves
        // no journal entry. It ends in a separator, as the folder paths of the application do.
        folder = QDir::tempPath() + '/';
        return s_.disc;
    }
    bool LocateFirstDisc() override { return log("first disc"), s_.disc; }
    std::unique_ptr<SoundTablePart> CreateSoundTable() override
    {
        // The inherited constructor takes the name that ~Logged writes at deletion.
        struct Sounds : Logged<SoundTablePart> {
            using Logged::Logged;
            bool Play(int, bool) override { return true; }
            int Stop(int) override { return 1; }
        };
        log("sound table");
        return std::make_unique<Sounds>("sound table");
    }
    void InitMoviePlayer() override { log("movie player"); }
    void ExitMoviePlayer() override { log("stop movie player"); }
    void ShowStartMenu() override { log("start menu"); }
    void FreeSplash() override { log("free splash"); }
    void EndSplash() override { log("end splash"); }
    // Returns at once instead of waiting for a click. The callback runs in the place of the wait,
    // and the choice is read after it, so duringChoice may still change the result.
    StartChoice WaitForChoice() override
    {
        log("wait for choice");
        // StartMenuWindow returns the menu just while this flag is set. Before and after the wait
        // the application gets null, as if no menu existed.
        menuUp_ = true;
        if (s_.duringChoice)
            s_.duringChoice();
        menuUp_ = false;
        return s_.choice;
    }
    void CloseStartMenu() override { log("close start menu"); }
    QWidget* StartMenuWindow() const override { return menuUp_ ? s_.startMenu : nullptr; }
    bool StartMenuChoseExit() const override { return s_.exitChosen; }
    bool FilterStartMenuEvent(QObject*, QEvent*) override { return false; }
    void ShowNewEditionReminder() override { log("reminder"); }
    std::unique_ptr<ThumbnailPart> CreateThumbnailFactory() override
    {
        // Keeps the Script by reference rather than copying a number, so that thumbnailIdle can
        // differ from one idle call to the next.
        struct Thumbs : Logged<ThumbnailPart> {
            Thumbs(Script& s)
                : Logged("thumbnails")
                , s(s)
            {
            }
            int OnIdle(int) override { return journal() << "thumbnails idle", s.thumbnailIdle; }
            Script& s;
        };
        // Both throws come before log(), so a start-up that fails here has no "thumbnails" entry.
        // The two exception types lead to different messages: out of memory for bad_alloc, an
        // unexpected error for the other.
        if (s_.throwBadAlloc)
            throw std::bad_alloc();
        if (s_.throwOther)
            throw std::runtime_error("broken");
        log("thumbnails");
        return std::make_unique<Thumbs>(s_);
    }
    std::unique_ptr<SearchPart> CreateSearchEngines() override
    {
        // Creation and initialisation are separate entries, "search" and "search init". A failing
        // script still creates the object; it is Initialize that returns false.
        struct Search : Logged<SearchPart> {
            Search(bool ok)
                : Logged("search")
                , ok(ok)
            {
            }
            bool Initialize() override { return journal() << "search init", ok; }
            bool ok;
        };
        log("search");
        return std::make_unique<Search>(s_.search);
    }
    std::unique_ptr<ReferenceFactoryPart> CreateReferenceFactory() override
    {
        log("reference factory");
        return std::make_unique<Logged<ReferenceFactoryPart>>("reference factory");
    }
    std::unique_ptr<DictionaryPart> CreateDictionaryEngine() override
    {
        // IsIndexOpen keeps returning the scripted value even after CloseIndex. With the default
        // of true, the shutdown is expected to close the index before it deletes the dictionary.
        struct Dictionary : Logged<DictionaryPart> {
            Dictionary(bool open)
                : Logged("dictionary")
                , open(open)
            {
            }
            bool IsIndexOpen() const override { return open; }
            void CloseIndex() override { journal() << "close dictionary index"; }
            bool open;
        };
        log("dictionary");
        return std::make_unique<Dictionary>(s_.dictionaryOpen);
    }
    std::unique_ptr<StickyNotesPart> CreateStickyNotes() override
    {
        log("sticky notes");
        return std::make_unique<Logged<StickyNotesPart>>("sticky notes");
    }
    std::unique_ptr<CloudPart> CreateCloud() override
    {
        struct Cloud : Logged<CloudPart> {
            using Logged::Logged;
            int Initialize() override { return journal() << "cloud init", 2; }
            int RefreshState() override { return journal() << "cloud refresh", 1; }
        };
        log("cloud");
        return std::make_unique<Cloud>("cloud");
    }
    std::unique_ptr<DatabasePart> CreateDatabase() override
    {
        // As with the search part, the object is created in either case and the scripted failure
        // comes from OpenDatabase. That failure stops the start-up without a message.
        struct Database : Logged<DatabasePart> {
            Database(bool ok)
                : Logged("database")
                , ok(ok)
            {
            }
            bool OpenDatabase() override { return journal() << "open database", ok; }
            bool ok;
        };
        log("database");
        return std::make_unique<Database>(s_.database);
    }
    std::unique_ptr<FrameParts> CreateFrameParts() override
    {
        log("frame");
        return std::make_unique<RecordingParts>();
    }
    void RegisterAutomation(CBaseWindow&) override { log("register automation"); }
    void RevokeAutomation() override { log("revoke automation"); }

private:
    // Returns true so that a call can stand on the left of a comma expression; the value itself is
    // not used.
    bool log(const QString& what)
    {
        journal() << what;
        return true;
    }
    Script& s_;
    bool menuUp_ = false;
};

/// The program's own bundles and palettes and the frame's own windows and toolbar, so the
/// application's kit host draws the frame as the program shows it.
class BundleAppParts : public RecordingAppParts {
public:
    using RecordingAppParts::RecordingAppParts;
    // The program resources must be loaded first because the palettes are read from them. The &&
    // skips the palettes when the resources fail, and the start-up then sees one failure.
    bool LoadPalettes() override
    {
        return resources.loadProgramResources(QStringLiteral(QM_BUNDLE_DIR)) &&
               palettes.load(resources);
    }
    // Adds the bundle of the screen class to the same ResourceLibrary that LoadPalettes has
    // filled. This relies on the application loading its palettes before the bundle, the order the
    // start-up test proves.
    bool LoadResourceBundle(int screenClass) override
    {
        return resources.loadScreenBundle(screenClass, QStringLiteral(QM_BUNDLE_DIR), {});
    }
    const ResourceLibrary* GetResources() const override { return &resources; }
    const AppPalettes* GetPalettes() const override { return &palettes; }
    std::unique_ptr<FrameParts> CreateFrameParts() override
    {
        return std::make_unique<DefaultFrameParts>();
    }

    ResourceLibrary resources;
    AppPalettes palettes;
};

/// A start made now from another thread, as if from another process, while this thread runs
/// the reader's event loop; it waits up to `waitMs` for a reader that holds the place.
SingleInstance::Outcome startNow(const QString& key, int waitMs)
{
    // Written by the other thread and polled here, so it must be atomic. The outcome can be a
    // plain variable, because it is read after wait(), when the other thread has finished.
    std::atomic<bool> done{false};
    auto outcome = SingleInstance::Outcome::StillHeld;
    std::unique_ptr<QThread> start(QThread::create([&] {
        // A local of the thread's function, so it is destroyed after done is set but before the
        // thread ends. Whatever place it claimed is thus given up by the time startNow returns.
        SingleInstance later(key);
        outcome = later.Claim(QDeadlineTimer(waitMs));
        done = true;
    }));
    start->start();
    QEventLoop loop;
    // This thread has to keep handling events while the other one claims: the running reader lives
    // here and could not react to the new start if the loop stood still. Each pass handles events
    // for at most about 10 ms and then looks at the flag again.
    while (!done)
        loop.processEvents(QEventLoop::AllEvents, 10);
    // Needed before returning, since the thread's function refers to the locals key, waitMs, done
    // and outcome.
    start->wait();
    return outcome;
}

// Each test gets a fresh temporary folder, script and host settings. The journal and
// FakeReference::deleted outlive a test, so SetUp resets them.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal().clear();
        FakeReference::deleted = 0;
    }
    // Builds an application but does not start it; the test calls InitInstance itself. Passing no
    // parts gives the recording ones driven by the script.
    std::unique_ptr<CQMApp> makeApp(bool minimized = false,
                                    std::unique_ptr<AppParts> parts = nullptr)
    {
        auto hostPtr = std::make_unique<FakeHost>();
        // The application takes ownership of the host a few lines below. This raw pointer is kept
        // for the tests and is valid just as long as that application lives; a second makeApp
        // overwrites it.
        host = hostPtr.get();
        *host = hostSettings;
        CQMApp::Options options;
        // The program need not exist; its path gives the program folder. The single-instance test
        // uses the same path as its key.
        options.programFile = dir.filePath("quillmark");
        options.settingsFile =
            settingsFile.isEmpty() ? dir.filePath("quillmark.ini") : settingsFile;
        options.startMinimized = minimized;
        options.singleInstance = singleInstance;
        if (!parts)
            parts = std::make_unique<RecordingAppParts>(script);
        return std::make_unique<CQMApp>(options, std::move(hostPtr), std::move(parts));
    }
    // Opens the default settings file of the temporary folder, also when settingsFile sends the
    // application elsewhere.
    ProfileFile settings() { return ProfileFile(dir.filePath("quillmark.ini")); }

    QTemporaryDir dir;
    Script script;
    FakeHost hostSettings;
    FakeHost* host = nullptr;
    // Off by default, so that the other tests run without claiming a place as the running reader.
    bool singleInstance = false;
    QString settingsFile; ///< the settings file when not "quillmark.ini" of `dir`
};

} // namespace

TEST_F(AppTest, StartUpRunsInOrderAndShutdownDeletesInOrder)
{
    // An untouched script and host: every check passes and the start menu's choice leads to a
    // frame.
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(app->GetFrame(), nullptr);
    EXPECT_EQ(app->GetScreenClass(), 2);
    // A copy, because the journal goes on growing and is cleared before the shutdown is measured.
    const QStringList startUp = journal();
    // The frame's own windows appear between "frame" and "register automation".
    QStringList withoutWindows;
    for (const QString& entry : startUp) {
        if (!entry.startsWith("activate") && !entry.startsWith("locate"))
            withoutWindows << entry;
    }
    // The host's checks come first, then palettes and bundle, then the parts. The database is
    // opened before the choice is awaited, so a choice that leads to no frame still leaves parts
    // to shut down. The start menu closes last, after the frame exists.
    EXPECT_EQ(withoutWindows, QStringList({"free space",
                                           "colours",
                                           "automation bus",
                                           "palettes",
                                           "bundle 2",
                                           "first disc",
                                           "sound table",
                                           "movie player",
                                           "start menu",
                                           "thumbnails",
                                           "search",
                                           "search init",
                                           "reference factory",
                                           "dictionary",
                                           "sticky notes",
                                           "cloud",
                                           "cloud init",
                                           "reminder",
                                           "free splash",
                                           "database",
                                           "open database",
                                           "end splash",
                                           "wait for choice",
                                           "frame",
                                           "register automation",
                                           "close start menu"}));
    EXPECT_TRUE(app->GetFrame()->isMaximized());
    EXPECT_EQ(app->GetCurrentMainWin(), app->GetFrame()->GetClearWin());
    // The settings file did not exist before, so the start-up has to have written the stamp.
    EXPECT_FALSE(settings().getString(u"Quillmark 2003 (Select)", u"Last Update").isEmpty());

    journal().clear();
    app->ExitInstance();
    QStringList shutdown;
    for (const QString& entry : journal()) {
        // Leaves out the deletions of the frame's feature windows, whose numbers begin with 80, so
        // that the list shows the application's own parts.
        if (!entry.startsWith("delete 80"))
            shutdown << entry;
    }
    // The dictionary's index is closed just before the dictionary goes, and the resource bundle is
    // freed after everything else.
    EXPECT_EQ(shutdown, QStringList({"delete cloud", "delete thumbnails", "delete search",
                                     "delete reference factory", "close dictionary index",
                                     "delete dictionary", "delete sound table",
                                     "delete sticky notes", "delete database", "stop movie player",
                                     "revoke automation", "free bundle"}));
    EXPECT_EQ(settings().getString(u"CLEAN UP", u"NormalExit"), "Y");
    EXPECT_EQ(app->GetFrame(), nullptr);
}

TEST_F(AppTest, EachFailingCheckShowsItsMessageAndStops)
{
    // arrange changes one answer of an otherwise passing start-up, so the message shown can come
    // from that check alone.
    struct Case {
        const char* name;
        std::function<void(FakeHost&, Script&)> arrange;
        QString shown; // empty: stops without a message
    };
    const QString noSpace = "message: Your system cannot run Quillmark. Please delete some "
                            "\nfiles to free hard disk space and re-start Quillmark.";
    const Case cases[] = {
        {"free space unknown", [](FakeHost& h, Script&) { h.freeBytes.reset(); },
         "message: Disk access failure."},
        {"7,999,999 bytes free", [](FakeHost& h, Script&) { h.freeBytes = 7999999; }, noSpace},
        {"16 colours", [](FakeHost& h, Script&) { h.colours = 16; },
         "message: Quillmark 2003 requires a minimum of 256 colors.\nPlease change the number "
         "of colors setting."},
        {"palettes", [](FakeHost&, Script& s) { s.palettes = false; },
         "warning: Bad Pallette Load Failed."},
        {"resource bundle", [](FakeHost&, Script& s) { s.bundle = false; },
         "message: Cannot find appropriate resource .dll for this screen resolution."},
        {"disc 1", [](FakeHost&, Script& s) { s.disc = false; },
         "message: The Quillmark CD #1 could not be located."},
        {"search engines", [](FakeHost&, Script& s) { s.search = false; },
         "warning: Search Engine Initialization Failure."},
        {"out of memory", [](FakeHost&, Script& s) { s.throwBadAlloc = true; },
         "message: Insufficient memory to run."},
        {"other failure", [](FakeHost&, Script& s) { s.throwOther = true; },
         "message: An unknown or unexpected error occurred during initialization."},
        {"database", [](FakeHost&, Script& s) { s.database = false; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        // Both are put back to their defaults so that one case's failure cannot stop the next case
        // early. This must come before arrange, and arrange before makeApp, which copies the host
        // settings.
        hostSettings = FakeHost();
        script = Script();
        c.arrange(hostSettings, script);
        auto app = makeApp();
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(app->GetFrame(), nullptr);
        QStringList shown;
        for (const QString& entry : journal()) {
            if (entry.startsWith("message: ") || entry.startsWith("warning: "))
                shown << entry;
        }
        // The lists are compared whole, so a second message fails the test as well. For the
        // database case the expected list is empty.
        EXPECT_EQ(shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        // Holds for every case, including the free-space check, which fails before a start menu
        // was shown: closing it is part of leaving InitInstance.
        EXPECT_EQ(journal().back(), "close start menu");
    }
}

// The passing side of the limits, to pair with the failing cases above: 8,000,000 bytes are enough
// where 7,999,999 were not.
TEST_F(AppTest, ChecksPassAtTheirBounds)
{
    struct Case {
        const char* name;
        qint64 freeBytes;
        int colours;
    };
    const Case cases[] = {{"exactly 8,000,000 bytes", 8000000, -1},
                          {"more than 4 GB", qint64(5) << 30, -1},
                          {"colour count unknown", 8000000, 0},
                          {"20 colours", 8000000, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hostSettings.freeBytes = c.freeBytes;
        hostSettings.colours = c.colours;
        auto app = makeApp();
        EXPECT_TRUE(app->InitInstance());
    }
    // The free space is still the passing 8,000,000 of the last case, so the colours alone can
    // stop this start. 20 passes and 19 does not, which fixes the bound.
    hostSettings.colours = 19;
    EXPECT_FALSE(makeApp()->InitInstance());
}

TEST_F(AppTest, NoAutomationBusIsNoReasonToStop)
{
    hostSettings.bus = false;
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    // The journal is not cleared between start-up and shutdown: what was never registered must not
    // be revoked either.
    EXPECT_FALSE(journal().contains("register automation"));
    app->ExitInstance();
    EXPECT_FALSE(journal().contains("revoke automation"));
}

TEST_F(AppTest, AQuitLeftFromTheLastWindowLetsTheShutdownsMessagesShow)
{
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    // What closing the last window posts, after the loop it would end has ended.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
    // Has to take the pending Quit out of the queue. Left there, it would be delivered in the next
    // event loop and end it at once, and with it any message box shown by then.
    app->ExitInstance();
    // A message box's loop during or after the shutdown (a save that failed) still runs.
    QEventLoop loop;
    // The loop ends with 7 if the timer ends it. A leftover Quit would end it with 0, so the
    // number tells the two apart.
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
}

TEST_F(AppTest, ExitOnTheStartMenuEndsWithoutAFrameButShutsDown)
{
    // The choice comes after the parts were created and the database opened. InitInstance returns
    // false although nothing failed, and ExitInstance must still be called to release them and
    // record a normal exit.
    script.choice = {kChoiceExit, 0};
    auto app = makeApp();
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(app->GetFrame(), nullptr);
    EXPECT_FALSE(journal().contains("frame"));
    EXPECT_EQ(journal().back(), "close start menu");
    app->ExitInstance();
    EXPECT_TRUE(journal().contains("delete database"));
    EXPECT_EQ(settings().getString(u"CLEAN UP", u"NormalExit"), "Y");
}

TEST_F(AppTest, FrameShowsAsTheSettingsAndTheStartCommandSay)
{
    {
        // The block ends the first application before the settings file is changed and the second
        // one is built. The start command's request to be minimised wins over the settings.
        auto app = makeApp(true);
        ASSERT_TRUE(app->InitInstance());
        EXPECT_TRUE(app->GetFrame()->isMinimized()); // whatever "max" says
    }
    // Without this key the frame opens maximised, as the first test shows; 0 makes it open at its
    // normal size.
    ProfileFile(dir.filePath("quillmark.ini")).writeInt(u"Screen", u"max", 0);
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_FALSE(app->GetFrame()->isMaximized());
    EXPECT_FALSE(app->GetFrame()->isMinimized());
}

TEST_F(AppTest, LastUpdateIsStampedOnlyWhenEmpty)
{
    // Written before the application exists, so that the start-up finds a value and has to leave
    // it alone.
    ProfileFile(dir.filePath("quillmark.ini"))
        .writeString(u"Quillmark 2003 (Select)", u"Last Update", QString("12345"));
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(app->GetProfileValue(u"Quillmark 2003 (Select)", u"Last Update"), "12345");
}

TEST_F(AppTest, IdleWorkIsStagedAndTheThumbnailsAreReleasedOncePerQuietPeriod)
{
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    CBaseWindow* frame = app->GetFrame();
    // Opens two more feature windows, so the idle pass has four to visit: 8001 and 8004 are there
    // without being shown here.
    frame->ShowMainWin(8003);
    frame->ShowMainWin(8005);
    journal().clear();

    // The return value says whether more idle time is wanted. The first call does no work but asks
    // for another, and the second does the work and declines.
    EXPECT_TRUE(app->OnIdle(0)); // only arms
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_FALSE(app->OnIdle(0));
    // The windows are visited in an order of the frame's own: 8005 comes before 8003 although it
    // was opened later. The thumbnails come last, after no window has asked for more.
    EXPECT_EQ(journal(), QStringList({"idle 8001 1", "idle 8004 1", "idle 8005 1", "idle 8003 1",
                                      "thumbnails idle"}));
    EXPECT_EQ(app->GetIdleStage(), CQMApp::kIdleResting);

    // The next idle period only re-arms; the one after it runs again.
    journal().clear();
    EXPECT_FALSE(app->OnIdle(0));
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(app->GetIdleStage(), CQMApp::kIdleRunning);

    // A window that wants more keeps the cycle going and the thumbnails cached.
    static_cast<RecordingWin*>(frame->feature(8004))->moreIdle = 1;
    // With one window asking for more, the pass returns true and skips the thumbnails, so that
    // they aren't released while work is going on.
    EXPECT_TRUE(app->OnIdle(0));
    EXPECT_FALSE(journal().contains("thumbnails idle"));
    EXPECT_EQ(app->GetIdleCounter(), 3);
}

TEST_F(AppTest, AMessageStartsIdleTimeThatRestsWhenThereIsNoWork)
{
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    journal().clear();
    postMessage(app->GetFrame(), QMM_ENABLESTOP, 0, 1);
    // The number of passes is limited so that a cycle that never rests fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 20 && app->GetIdleStage() != CQMApp::kIdleResting; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(app->GetIdleStage(), CQMApp::kIdleResting);
    // Exactly one release, although the loop may have handled several idle calls on its way to the
    // resting stage.
    EXPECT_EQ(journal().count("thumbnails idle"), 1);
    // Resting: nothing runs until the next message.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(journal().count("thumbnails idle"), 1);
}

TEST_F(AppTest, TheConnectionStateIsRefreshedWhenTheFrameBecomesActive)
{
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    // A second window takes the activation away first; activating a frame that is already active
    // would be no change to react to.
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    // Cleared after the events are handled, so a refresh caused by the start-up does not count.
    journal().clear();
    app->GetFrame()->activateWindow();
    for (int i = 0; i < 5 && !journal().contains("cloud refresh"); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(journal().contains("cloud refresh"));
}

TEST_F(AppTest, F1PostsOneHelpRequestOrIsSwallowedWithoutLosingOtherMessages)
{
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    CBaseWindow* frame = app->GetFrame();
    int help = 0;
    QObject::connect(frame, &CBaseWindow::contextHelpRequested, [&help] { ++help; });
    QWidget* target = frame->GetClientArea();

    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat, the kind a key that is held down sends.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &repeat);
    QCoreApplication::sendEvent(target, &repeat);
    // The help request is posted, not sent, so it reaches the signal only when the queue is worked
    // off. One press with two repeats must give one request.
    drain();
    EXPECT_EQ(help, 1);

    app->DisableContextHelp();
    // Queued before the key, to prove that swallowing F1 leaves other waiting messages alone.
    postMessage(frame, QMM_SETSTATUSTEXT, 0, std::make_unique<QString>("still here"));
    QKeyEvent again(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The filter is called directly to see its result: true means the target never gets the key.
    EXPECT_TRUE(app->eventFilter(target, &again)); // swallowed
    drain();
    EXPECT_EQ(help, 1);
    EXPECT_EQ(frame->GetStatusWin()->GetText(), "still here");
}

TEST_F(AppTest, OnlyTheProgramsOwnSwapFilesAreRemoved)
{
    QTemporaryDir temp;
    // Accepted names are eight characters long: "vm" in either case, then six ASCII letters or
    // digits.
    const QStringList swap = {"vmAB12cd", "VM123456"};
    // Each name breaks one rule: seven characters, nine characters, another beginning, an
    // extension, "vm" not at the front, a dash, and a letter outside ASCII.
    const QStringList others = {"vmshort",
                                "vm1234567",
                                "notes.txt",
                                "vmab12cd.txt",
                                "xvm12345",
                                "vm12-456",
                                QStringLiteral("vmabcd\u00e9f")};
    for (const QString& name : swap + others)
        qmtest::writeFile(temp.filePath(name), "x");
    // The name fits the pattern but it is a folder, so it must stay.
    QDir(temp.path()).mkdir("vmabcdef");

    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    // Points the clean-up at the test's folder, so it does not touch the real temporary folder. It
    // has to be set before RemoveSwapFiles is called.
    app->WriteProfileValue(u"Quillmark 2003 (Select)", u"TFL", temp.path() + '/');
    app->RemoveSwapFiles();
    for (const QString& name : swap)
        EXPECT_FALSE(QFile::exists(temp.filePath(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(temp.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QDir(temp.filePath("vmabcdef")).exists());
}

// From the moment the reader begins to end, a new start is not handed over to it (it would end
// with it) and waits until it has ended, then becomes the reader: the start menu's Exit (at
// start-up, and over the frame while the menu fades out and the frame hides before it closes),
// File > Exit and the close box, a message while the frame closes (a full disk), a start-up
// that stops with a message, the shutdown.
TEST_F(AppTest, AStartWhileTheReaderEndsWaitsForItsEnd)
{
    using Outcome = SingleInstance::Outcome;
    // The readers' locks and sockets go to a runtime folder of this test's own.
    QTemporaryDir runtime;
    qmtest::EnvironmentScope environment;
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    struct Case {
        const char* name;
        int choice;
        std::function<void(CQMApp&)> end;
    };
    const auto failingSettings = [this](CQMApp& app) {
        // The settings file cannot be written from now on, and the frame saves its place.
        QFile::remove(dir.filePath("quillmark.ini"));
        // A folder takes the place of the file, so it can no longer be opened for writing and the
        // save fails with a message.
        QDir(dir.path()).mkdir("quillmark.ini");
        app.GetFrame()->close();
    };
    const Case cases[] = {
        {"Exit on the start menu at start-up", kChoiceExit, [](CQMApp&) {}},
        {"Exit on the start menu over the frame, as the menu fades out", kFeatureStartView,
         [this](CQMApp&) { script.exitChosen = true; }},
        {"Exit on the start menu over the frame, as the frame hides", kFeatureStartView,
         [](CQMApp& app) { sendMessage(app.GetFrame(), QMM_OPENFEATURE, kChoiceExit, 0); }},
        {"File > Exit", kFeatureStartView,
         [](CQMApp& app) { app.GetFrame()->RunCommand(CBaseWindow::kCmdExit); }},
        {"the close box", kFeatureStartView, [](CQMApp& app) { app.GetFrame()->close(); }},
        {"a message while the frame closes", kFeatureStartView, failingSettings},
        {"a start-up that stops with a message", -1, [](CQMApp&) {}},
        {"the shutdown", kFeatureStartView, [](CQMApp& app) { app.ExitInstance(); }},
    };
    // The same path makeApp gives as the program file, so startNow competes for the place this
    // application holds.
    const QString key = dir.filePath("quillmark");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the stamp present the start-up has no reason to write it, and the settings file
        // exists at the start of each case.
        settings().writeString(settings::kSectionProduct, settings::kKeyLastUpdate,
                               QStringLiteral("1"));
        script = Script{};
        script.choice = {c.choice, 0};
        // A choice of -1 is the table's mark for a start-up that stops: the disc is scripted as
        // missing, so the message appears before a choice is asked for.
        script.disc = c.choice != -1;
        singleInstance = true;
        // A start made while a message of the ending reader is up.
        std::optional<Outcome> duringMessage;
        // Set before makeApp, which copies it into the host. It refers to duringMessage, which
        // lives for one pass of the loop, so it is cleared again at the end of the pass.
        hostSettings.onMessage = [&] {
            if (!duringMessage)
                duringMessage = startNow(key, 300);
        };
        auto app = makeApp();
        ASSERT_EQ(app->InitInstance(), c.choice != kChoiceExit && c.choice != -1);
        c.end(*app);
        if (app->GetFrame() && !app->GetFrame()->IsClosed())
            QCoreApplication::processEvents(); // the frame hides first
        // The application object still exists here, even after ExitInstance, so the place must
        // still be held. The new start waits its 300 ms in vain and is not handed over either.
        EXPECT_EQ(startNow(key, 300), Outcome::StillHeld);
        // Empty in the cases that show no message, so there is nothing to compare.
        if (duringMessage) {
            EXPECT_EQ(*duringMessage, Outcome::StillHeld);
        }
        // Destroying the application is what gives the place free.
        app.reset();
        // Removes the folder made by failingSettings. In the other cases the path is a file or
        // absent, and rmdir leaves it as it is.
        QDir(dir.path()).rmdir("quillmark.ini");
        hostSettings.onMessage = nullptr;
        // No waiting time at all: the place must be free the moment the old reader is gone.
        EXPECT_EQ(startNow(key, 0), Outcome::Reader);
    }
}

// A settings file no write reaches. What the program writes on its own (its records, the
// options the reader left as the dialog showed them, the window left as it opened) is told
// nowhere; the first change of the reader's that is lost is told at once, with the cause and
// its name; the exit names, with the cause, the reader's changes still lost, after the notes.
TEST_F(AppTest, OnAFullDiscTheReaderHearsOfTheirOwnChangesOnly)
{
    // A path through a plain file can be neither opened nor created, whatever rights the user
    // running the tests has.
    qmtest::writeFile(dir.filePath("blocked"), "a file where the settings' folder would be");
    settingsFile = dir.filePath("blocked/quillmark.ini");
    struct Case {
        const char* name;
        std::function<void(CBaseWindow&)> reader; ///< what the reader does to the window
        QString namedAtExit;
    };
    const QString notSaved =
        "These settings were not saved:\n\"Enable Sound Clips\"\n\"Font size\"";
    const Case cases[] = {
        {"the window left as it opened", [](CBaseWindow&) {}, notSaved},
        {"the window restored", [](CBaseWindow& frame) { frame.showNormal(); },
         notSaved + "\n\"The window's size and place\""},
    };
    // The start of the message up to the point where the cause follows. The cause differs between
    // systems, so the checks look at what stands around it.
    const QString told = "error: The settings could not be saved in \"" + settingsFile + "\": ";
    const auto toldSettings = [&told] { return journal().filter(told); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        auto app = makeApp();
        ASSERT_TRUE(app->InitInstance());
        // The start-up has tried to stamp its last update in a file that can't be written, and has
        // to keep quiet about it.
        EXPECT_EQ(toldSettings(), QStringList()) << "the program's own records are no loss";

        // Options, OK with one box changed: the keys the file lacks are written too, as shown.
        const OptionsValues shown = ReadOptions(*app, app->GetProgramDir(), "editor");
        OptionsValues chosen = shown;
        chosen.soundClips = !shown.soundClips;
        // Passing the values as shown lets the changed option be told from those merely written
        // along. Sound clips alone were changed, so that is the single name in the message.
        WriteOptions(*app, chosen, &shown);
        const QStringList first = toldSettings();
        ASSERT_EQ(first.size(), 1);
        EXPECT_TRUE(first[0].endsWith(".\n\nThese settings were not saved:\n"
                                      "\"Enable Sound Clips\""))
            << first[0].toStdString();
        // Without a cause, ".\n\n" would follow the prefix directly and its position would equal
        // the prefix's length. A greater position means there is text between them.
        EXPECT_GT(first[0].indexOf(".\n\n"), told.size()) << "with the cause";

        app->WriteProfileInt(u"Screen", u"Font Size", 2);
        // The second lost change adds no message of its own; it is kept for the list shown at the
        // exit.
        EXPECT_EQ(toldSettings().size(), 1) << "once a run of failures";
        c.reader(*app->GetFrame());
        // Cleared after the reader's action and before the shutdown, so that the one message
        // counted below comes from the exit.
        journal().clear();
        app->ExitInstance();
        const QStringList atExit = toldSettings();
        ASSERT_EQ(atExit.size(), 1) << journal().join('|').toStdString();
        EXPECT_TRUE(atExit[0].endsWith(".\n\n" + c.namedAtExit)) << atExit[0].toStdString();
        // Compares the first line of both messages, which holds the file's name and the cause but
        // not the list of settings.
        EXPECT_EQ(atExit[0].left(first[0].indexOf("\n")), first[0].left(first[0].indexOf("\n")))
            << "the same cause";
        // The message follows directly after the notes are deleted, so a change they fail to save
        // could still be part of it.
        EXPECT_EQ(journal().indexOf(atExit[0]), journal().indexOf("delete sticky notes") + 1);
    }
}

TEST_F(AppTest, TheKitsMessagesCarryTheirIcons)
{
    // Building the application is enough for the kit's messages to reach the host; InitInstance
    // isn't needed.
    auto app = makeApp();
    journal().clear();
    uiKit().showMessage("plain");
    uiKit().showErrorMessage("Bad Media Type in Topic x");
    uiKit().showWarningMessage("The Map Search window could not be displayed.");
    showFailedSave("Error writing file.  File not saved.");
    EXPECT_EQ(journal(), QStringList({"message: plain", "error: Bad Media Type in Topic x",
                                      "warning: The Map Search window could not be displayed.",
                                      "error: Error writing file.  File not saved."}));
}

TEST_F(AppTest, WindowsShownWithoutATitleTakeTheProgramsTitle)
{
    auto app = makeApp();
    // No display name: the platform would add it to every window's title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());

    QWidget untitled;
    QDialog named;
    named.setWindowTitle("Configure");
    QWidget popup(nullptr, Qt::Popup);
    // The cast gives the list's pointers one common type, without which the element type can't be
    // deduced.
    for (QWidget* w : {&untitled, static_cast<QWidget*>(&named), &popup})
        w->show();
    // The title is given when the window is shown. A title already set is kept, and a popup, which
    // has no title bar, gets none.
    EXPECT_EQ(untitled.windowTitle(), "Quillmark 2003 (Select)");
    EXPECT_EQ(named.windowTitle(), "Configure");
    EXPECT_EQ(popup.windowTitle(), "");
}

TEST_F(AppTest, BringingToFrontRestoresAMinimisedFrame)
{
    auto app = makeApp(true);
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(app->GetFrame()->isMinimized());
    app->BringToFront();
    EXPECT_FALSE(app->GetFrame()->isMinimized());

    // A maximised frame comes back maximised.
    app->GetFrame()->showMaximized();
    // Minimising keeps the maximised state underneath. BringToFront has to remove just the
    // minimised state; a plain showNormal would lose the other.
    app->GetFrame()->showMinimized();
    app->BringToFront();
    EXPECT_FALSE(app->GetFrame()->isMinimized());
    EXPECT_TRUE(app->GetFrame()->isMaximized());
}

TEST_F(AppTest, BringingToFrontWhileTheStartMenuWaitsRestoresTheMenu)
{
    QWidget menu;
    menu.showMinimized();
    script.startMenu = &menu;
    // Filled after makeApp but before InitInstance. The callback holds it by reference, since the
    // application does not exist yet when the callback is written.
    CQMApp* running = nullptr;
    script.duringChoice = [&] { running->BringToFront(); };
    auto app = makeApp();
    running = app.get();
    ASSERT_TRUE(app->InitInstance());
    // There is no frame while the menu waits, so the request must go to the menu's window. The
    // checks run after the start-up has finished and show that the menu stayed restored.
    EXPECT_FALSE(menu.isMinimized());
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(AppTest, ServicesOfTheApplication)
{
    auto app = makeApp();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(appServices(), app.get());
    EXPECT_EQ(app->GetProgramDir(), dir.path() + '/');
    EXPECT_EQ(app->GetDownloadDir(), dir.path() + "/download/");
    // Set without a trailing separator and returned with one, so callers can append a file name
    // directly.
    app->SetDownloadDir("/data/downloads");
    EXPECT_EQ(app->GetDownloadDir(), "/data/downloads/");
    // The answer of the fake sound table, true here and 1 for stopping, passed through by the
    // application.
    EXPECT_TRUE(app->PlaySound(9029, false));
    EXPECT_EQ(app->StopSound(), 1);
    EXPECT_TRUE(app->ShowMainWin(8001));
    EXPECT_EQ(app->GetCurrentMainWin(), app->GetFrame()->GetArticleMainWin());
}

// The frame at the three screen classes, drawn with the pictures and colours of the bundles.
// QM_SCREENSHOT_DIR=/some/folder build/tests/shell/test_app --gtest_filter='*Screenshot*'
// also writes each as frame-class<N>.png.
TEST_F(AppTest, FrameScreenshotShowsTheToolbarWithTheBundlesPictures)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    // The index is the expected screen class: 640 x 480 is class 0 and 1024 x 768 is class 2.
    const QSize screens[] = {{640, 480}, {800, 600}, {1024, 768}};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        ProfileFile settings(dir.filePath("quillmark.ini"));
        // With "max" at 0 the frame takes the four edges written below. All of them must be in the
        // file before InitInstance reads it.
        settings.writeInt(u"Screen", u"max", 0);
        // The whole screen, as the frame fills it maximised.
        settings.writeInt(u"Screen", u"left", 0);
        settings.writeInt(u"Screen", u"top", 0);
        settings.writeInt(u"Screen", u"right", screens[s].width());
        settings.writeInt(u"Screen", u"bottom", screens[s].height());
        hostSettings.screen = screens[s];
        // The recording parts have no pictures, so this test uses the ones that load the real
        // bundles and create the real toolbar.
        auto app = makeApp(false, std::make_unique<BundleAppParts>(script));
        ASSERT_TRUE(app->InitInstance());
        CBaseWindow* frame = app->GetFrame();
        frame->ShowMainWin(kFeatureArticle);
        drain();

        auto* toolbar = qobject_cast<CQMToolbar*>(frame->GetToolbar());
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->height(), CQMToolbar::heightForClass(s));
        EXPECT_TRUE(toolbar->loadFaces(s)); // the application serves every face
        EXPECT_EQ(toolbar->pressedFeatureButton(), CQMToolbar::Article);

        const QImage shot = frame->grab().toImage();
        // The toolbar's background is entry 30 of the application palette.
        const QPoint gap = toolbar->mapTo(frame, QPoint(toolbar->leftGroupWidth() - 3, 2));
        // The point lies 3 pixels inside the right edge of the left button group and 2 from the
        // top, where the background shows. It is mapped to the frame because the picture covers
        // the whole frame, not just the toolbar.
        EXPECT_EQ(QColor(shot.pixel(gap)), app->paletteColor(30));
        const QRect search = toolbar->button(CQMToolbar::Search)->geometry();
        EXPECT_FALSE(search.isEmpty());
        // Without the environment variable the checks above still run and no file is written.
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            const QString path = QDir(folder).filePath(QStringLiteral("frame-class%1.png").arg(s));
            EXPECT_TRUE(shot.save(path, "PNG")) << path.toStdString();
        }
    }
}
