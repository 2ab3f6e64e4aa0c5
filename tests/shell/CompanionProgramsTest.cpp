/*
 * Exercises CompanionPrograms with real child processes: small shell scripts pose as the wizards,
 * the companion, editors and viewer, and log how they were started. The fixture points the lookup
 * folders into a temporary directory and narrows PATH to its bin folder, so a test decides which
 * programs can be found. Messages and viewer calls go to one shared journal, so their text and
 * order can be checked together. Children run on their own time, so tests wait for a script's log
 * before comparing it and for a record to stop running before they start that program again.
 */
#include "shell/CompanionPrograms.h"

#include "ShellFakes.h"
#include "platform/SettingsKeys.h"
#include "shell/DiscPrompt.h"
#include "shell/FrameMenu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace shelltest;
using namespace qm;

namespace {

/// A program that writes its working folder and arguments (one a line, in brackets) to
/// "<its name>.log" beside itself, then stays running while QM_FAKE_STAY is set.
void writeFakeProgram(const QString& path)
{
    // Filled on the first call and kept for the whole run. That call has to happen while PATH
    // still leads to the real sleep, because PATH holds only the test's bin folder afterwards.
    static const QByteArray sleep = QFile::encodeName(QStandardPaths::findExecutable("sleep"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Appending keeps earlier runs in the log, so runs can be counted. The exec turns the shell
    // itself into sleep, so the recorded pid is the process that stays and killing it leaves no
    // child behind.
    file.write("#!/bin/sh\n"
               "log=\"$0.log\"\n"
               "{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; echo end; } >> \"$log\"\n"
               "if [ -n \"$QM_FAKE_STAY\" ]; then exec " +
               sleep + " 30; fi\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/// The lines the fake program at `path` logged, once a run has finished writing.
QStringList logOf(const QString& path, int runs = 1)
{
    // Polls for up to five seconds. "end" is the last line a run writes, so counting it tells
    // complete runs from half-written ones; the count covers the whole file, so a second start
    // needs runs = 2. On a timeout the partial lines come back and the caller's comparison shows
    // them.
    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    while (timer.elapsed() < 5000) {
        QFile log(path + ".log");
        if (log.open(QIODevice::ReadOnly)) {
            lines = QString::fromLocal8Bit(log.readAll()).split('\n', Qt::SkipEmptyParts);
            if (lines.count("end") >= runs)
                return lines;
        }
        QThread::msleep(20);
    }
    return lines;
}

/// Whether process `pid` runs (an ended one that was not reaped yet does not).
bool isAlive(qint64 pid)
{
    // Signal 0 only asks whether the pid exists, which is also true of a process that ended but
    // was not reaped. The state letter after the bracketed name settles it: "4711 (sleep) Z 1"
    // counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (::kill(static_cast<pid_t>(pid), 0) != 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return !line.contains(") Z ");
}

// Poses as the automation link to the viewer and journals each call. With `running` left false,
// Attach fails and the launcher has to start the program itself.
class FakeViewer : public TimelineViewerClient {
public:
    bool Attach() override
    {
        journal() << "attach";
        // Runs inside LaunchTimelineViewer, which lets a test make a second request while the
        // first is still being handled.
        if (duringAttach)
            duringAttach();
        return running;
    }
    void SetTimeline(const QString& name) override { journal() << "timeline " + name; }
    void Close() override { journal() << "close viewer"; }

    bool running = false;
    std::function<void()> duringAttach;
};

class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal().clear();
        root = app.dir.path() + '/';
        ASSERT_TRUE(QDir(root).mkpath("wizards"));
        ASSERT_TRUE(QDir(root).mkpath("companion"));
        ASSERT_TRUE(QDir(root).mkpath("bin"));
        app.folders[DATADIR_WIZARDS] = root + "wizards/";
        app.folders[DATADIR_COMPANION] = root + "companion/";
        auto viewerPtr = std::make_unique<FakeViewer>();
        // The plain pointer is taken before ownership moves into `programs`, and is usable only
        // while that object lives.
        viewer = viewerPtr.get();
        writeFakeProgram(root + "unused"); // finds the sleep program while PATH is the usual one
        programs = std::make_unique<CompanionPrograms>(
            app, [](const QString& text) { journal() << text; }, clock, std::move(viewerPtr));
        oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(root + "bin"));
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath);
        qunsetenv("QM_FAKE_STAY");
        // Scripts started with QM_FAKE_STAY would sleep on for 30 seconds, so whatever a record
        // still shows as running is killed.
        for (int p = 0; p < CompanionPrograms::kProgramCount; ++p) {
            const auto& record = programs->Record(static_cast<CompanionPrograms::Program>(p));
            if (record.IsRunning())
                ::kill(static_cast<pid_t>(record.Pid()), SIGKILL);
        }
    }

    // Declared before `programs`, as is the clock, so that both outlive the launcher built on
    // them.
    FakeApp app;
    QString root;
    EventLoopWaitClock clock;
    FakeViewer* viewer = nullptr;
    std::unique_ptr<CompanionPrograms> programs;
    QByteArray oldPath;
};

} // namespace

TEST_F(CompanionTest, WizardsAndTheCompanionStartFromTheirFoldersWithTheirOwnWorkingFolder)
{
    writeFakeProgram(root + "wizards/ChartWizard");
    writeFakeProgram(root + "companion/chronicle.EXE"); // found without regard to case
    programs->Launch(CompanionPrograms::ChartWizard);
    programs->Launch(CompanionPrograms::Companion);
    // The wizard works in the folder above its own, the companion in the folder that holds it.
    // With no arguments, "end" follows the folder directly.
    EXPECT_EQ(logOf(root + "wizards/ChartWizard"),
              QStringList({QDir(root).canonicalPath(), "end"}));
    EXPECT_EQ(logOf(root + "companion/chronicle.EXE"),
              QStringList({QDir(root + "companion").canonicalPath(), "end"}));
    EXPECT_FALSE(journal().contains(CompanionPrograms::kWizardFailed));
    ASSERT_GE(app.lookups.size(), 2u);
    EXPECT_EQ(app.lookups[0].type, DATADIR_WIZARDS);
    EXPECT_EQ(app.lookups[1].type, DATADIR_COMPANION);
    EXPECT_TRUE(app.lookups[1].prompt);
}

TEST_F(CompanionTest, AProgramThatCannotStartSaysSoAndAMissingDiscSaysNothing)
{
    // Both folders are empty here, so each launch finds its folder but no program in it.
    programs->Launch(CompanionPrograms::QuizWizard);
    programs->Launch(CompanionPrograms::Companion);
    EXPECT_EQ(journal().filter("Unable"), QStringList({"Unable to start Wizard application.",
                                                       "Unable to start Chronicle application."}));

    // A file that is there but cannot be run fails the same way.
    QFile plain(root + "wizards/ReportWizard");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    journal().clear();
    programs->Launch(CompanionPrograms::ReportWizard);
    EXPECT_TRUE(journal().contains("Unable to start Wizard application."));

    journal().clear();
    // Now the folder lookup itself is refused, and the launch ends silently; the message is kept
    // for a program that fails to start.
    app.refusedDiscs = {1};
    programs->Launch(CompanionPrograms::QuizWizard);
    EXPECT_TRUE(journal().filter("Unable").isEmpty());
}

TEST_F(CompanionTest, ARunningProgramIsNotStartedTwiceAndAnEndedOneStartsAgain)
{
    writeFakeProgram(root + "wizards/WebPageWizard");
    qputenv("QM_FAKE_STAY", "1");
    programs->Launch(CompanionPrograms::WebPageWizard);
    logOf(root + "wizards/WebPageWizard");
    // A reference, so the later checks see the same record change as the program ends and starts
    // again.
    const auto& record = programs->Record(CompanionPrograms::WebPageWizard);
    ASSERT_TRUE(record.IsRunning());
    const qint64 first = record.Pid();
    programs->Launch(CompanionPrograms::WebPageWizard);
    EXPECT_EQ(record.Pid(), first);
    EXPECT_TRUE(journal().contains("The Web Page Wizard is already running."));

    ::kill(static_cast<pid_t>(first), SIGKILL);
    // The kill takes effect a little later. Launching before the record notices would only give
    // the "already running" message.
    for (int i = 0; i < 100 && record.IsRunning(); ++i)
        QThread::msleep(20);
    ASSERT_FALSE(record.IsRunning());
    programs->Launch(CompanionPrograms::WebPageWizard);
    EXPECT_EQ(logOf(root + "wizards/WebPageWizard", 2).count("end"), 2);
    EXPECT_NE(record.Pid(), first);
}

TEST_F(CompanionTest, WordProcessorDefaultsToTheTextEditorAndTakesItsArgumentsWithoutAShell)
{
    // The first name of the editor list becomes the only program on PATH.
    const QString editor = root + "bin/" + CompanionPrograms::TextEditorNames().first();
    writeFakeProgram(editor);
    qputenv("QM_FAKE_STAY", "1");
    programs->OpenWordProcessor();
    // The first use stores the editor it found as the word processor, by its full path.
    EXPECT_EQ(app.GetProfileValue(settings::kSectionProduct, u"WPL", {}), editor);
    logOf(editor);
    const qint64 first = programs->Record(CompanionPrograms::WordProcessor).Pid();
    ASSERT_TRUE(programs->Record(CompanionPrograms::WordProcessor).IsRunning());
    programs->OpenWordProcessor(); // still running: not started again
    EXPECT_EQ(programs->Record(CompanionPrograms::WordProcessor).Pid(), first);
    programs->OpenTextEditor(); // the text editor has its own record
    // Three commands but two runs: one by the word processor, whose second call was ignored, and
    // one by the text editor.
    EXPECT_EQ(logOf(editor, 2).count("end"), 2);
    EXPECT_TRUE(programs->Record(CompanionPrograms::TextEditor).IsRunning());

    // A command line of the settings: quoted words stay whole, shell syntax stays text.
    const QString writer = root + "my writer";
    writeFakeProgram(writer);
    // The environment is inherited at the start, so the writer launched below ends by itself.
    qunsetenv("QM_FAKE_STAY");
    ::kill(static_cast<pid_t>(programs->Record(CompanionPrograms::WordProcessor).Pid()), SIGKILL);
    for (int i = 0; i < 100 && programs->Record(CompanionPrograms::WordProcessor).IsRunning(); ++i)
        QThread::msleep(20);
    app.WriteProfileValue(settings::kSectionProduct, u"WPL",
                          "\"" + writer + "\" --new \"two words\" ;touch $HOME/x");
    programs->OpenWordProcessor();
    // The setting splits into the program and four arguments. Quotes only group words, and neither
    // the semicolon nor $HOME gets a meaning, since no shell reads the line. mid(1) skips the
    // working folder.
    EXPECT_EQ(logOf(writer).mid(1),
              QStringList({"[--new]", "[two words]", "[;touch]", "[$HOME/x]", "end"}));
}

TEST_F(CompanionTest, WithoutADesktopEditorNotepadTriesTheUsersEditorThenTheOpener)
{
    const QByteArray oldVisual = qgetenv("VISUAL");
    const QByteArray oldEditor = qgetenv("EDITOR");
    qunsetenv("VISUAL");

    // $EDITOR with its options, in the terminal found on the path.
    qputenv("EDITOR", "fake-editor --wait");
    writeFakeProgram(root + "bin/x-terminal-emulator");
    programs->OpenTextEditor();
    // The terminal receives -e and then the editor's command split into words. No fake-editor
    // exists, as only the terminal is started directly.
    EXPECT_EQ(logOf(root + "bin/x-terminal-emulator").mid(1),
              QStringList({"[-e]", "[fake-editor]", "[--wait]", "end"}));

    // No terminal: the desktop's opener on the notes file, which is made when missing.
    const auto& editor = programs->Record(CompanionPrograms::TextEditor);
    // A finished log does not mean that the process has ended, and a record still running would
    // block the next launch.
    for (int i = 0; i < 250 && editor.IsRunning(); ++i)
        QThread::msleep(20);
    QFile::remove(root + "bin/x-terminal-emulator");
    writeFakeProgram(root + "bin/xdg-open");
    const QString notes = root + "documents/Quillmark notes.txt";
    programs->SetNotesFile(notes);
    programs->OpenTextEditor();
    EXPECT_EQ(logOf(root + "bin/xdg-open").mid(1), QStringList({"[" + notes + "]", "end"}));
    EXPECT_TRUE(QFile::exists(notes));
    EXPECT_TRUE(journal().filter("Unable").isEmpty());

    // Nothing at all: both commands say so.
    for (int i = 0; i < 250 && editor.IsRunning(); ++i)
        QThread::msleep(20);
    QFile::remove(root + "bin/xdg-open");
    qunsetenv("EDITOR");
    // PATH is empty by now and neither variable is set, so each way of finding an editor fails.
    programs->OpenTextEditor();
    programs->OpenWordProcessor();
    // Zero, as no word processor was started in this test.
    EXPECT_EQ(programs->Record(CompanionPrograms::WordProcessor).Pid(), 0);
    EXPECT_EQ(journal().filter("Unable"),
              QStringList({CompanionPrograms::kEditorFailed, CompanionPrograms::kProcessorFailed}));

    qputenv("VISUAL", oldVisual);
    qputenv("EDITOR", oldEditor);
    // Restoring a null value would leave the variable set but empty, so one that was unset before
    // is removed again.
    if (oldVisual.isNull())
        qunsetenv("VISUAL");
    if (oldEditor.isNull())
        qunsetenv("EDITOR");
}

TEST_F(CompanionTest, TimelineViewerGetsThePlacementAndNameOrOnlyTheNameWhenItAutomates)
{
    const QString program = root + "wizards/TimelineViewer";
    writeFakeProgram(program);
    auto request = std::make_unique<TimelineViewerRequest>();
    *request = {10, 20, 300, 400, "Ancient Rome"};
    EXPECT_EQ(programs->LaunchTimelineViewer(std::move(request)), 1);
    EXPECT_EQ(logOf(program).mid(1),
              QStringList({"[10]", "[20]", "[300]", "[400]", "[Ancient Rome]", "end"}));

    // Running as an automation server: only the name reaches it, nothing is started.
    journal().clear();
    viewer->running = true;
    request = std::make_unique<TimelineViewerRequest>();
    request->name = "Industry";
    EXPECT_EQ(programs->LaunchTimelineViewer(std::move(request)), 1);
    // The exact list shows that the name went over the link and that no message was given.
    EXPECT_EQ(journal(), QStringList({"attach", "timeline Industry"}));
    programs->CloseTimelineViewer();
    EXPECT_TRUE(journal().contains("close viewer"));

    // A request that arrives while one is being handled is refused.
    int nested = -1;
    // `nested` begins at -1, so the 0 checked below proves that the inner call ran and was
    // refused. The outer call, made with no request at all, still returns 1.
    viewer->duringAttach = [&] {
        viewer->duringAttach = nullptr;
        nested = programs->LaunchTimelineViewer(std::make_unique<TimelineViewerRequest>());
    };
    EXPECT_EQ(programs->LaunchTimelineViewer(nullptr), 1);
    EXPECT_EQ(nested, 0);
}

TEST_F(CompanionTest, ARunningViewerWithoutAutomationIsClosedAndStartedAgain)
{
    const QString program = root + "wizards/TimelineViewer";
    writeFakeProgram(program);
    qputenv("QM_FAKE_STAY", "1");
    // A null request starts the viewer without arguments. Attach keeps failing in this test, so
    // the next launch cannot hand its name over.
    programs->LaunchTimelineViewer(nullptr);
    logOf(program);
    const qint64 first = programs->Record(CompanionPrograms::TimelineViewer).Pid();
    ASSERT_TRUE(programs->Record(CompanionPrograms::TimelineViewer).IsRunning());

    auto request = std::make_unique<TimelineViewerRequest>();
    *request = {1, 2, 3, 4, "Flight"};
    programs->LaunchTimelineViewer(std::move(request));
    const QStringList log = logOf(program, 2);
    // The log holds both runs; the last six lines are the second run's five arguments and its
    // "end".
    EXPECT_EQ(log.mid(log.size() - 6),
              QStringList({"[1]", "[2]", "[3]", "[4]", "[Flight]", "end"}));
    EXPECT_NE(programs->Record(CompanionPrograms::TimelineViewer).Pid(), first);
    EXPECT_FALSE(isAlive(first));
}

TEST_F(CompanionTest, TheFrameHandsItsMessagesToTheLauncher)
{
    writeFakeProgram(root + "wizards/QuizWizard");
    FakeApp& a = app;
    CBaseWindow frame(a, std::make_unique<RecordingParts>());
    a.frame = &frame;
    ASSERT_TRUE(frame.Create());
    // The result 1 means that the message was handled, not that a program started: the companion
    // below fails and still gives 1.
    EXPECT_EQ(sendMessage(&frame, QMM_WIZARD_QUIZ), 1);
    EXPECT_EQ(logOf(root + "wizards/QuizWizard").last(), "end");
    EXPECT_EQ(sendMessage(&frame, QMM_LAUNCHCOMPANION), 1);
    EXPECT_TRUE(journal().contains("Unable to start Chronicle application."));
    EXPECT_EQ(sendMessage(&frame, QMM_SUITENOOP), 0);
    // `app` outlives the local frame, so its pointer is cleared before the frame goes.
    a.frame = nullptr;
}
