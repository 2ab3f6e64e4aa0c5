/*
 * Starts helper programs as detached processes and keeps the process id of each kind in a
 * ProgramRecord slot indexed by its Program value. A request for an editor, wizard or the
 * companion passes StillRunning, which tells the reader and ends the request while that slot's
 * process lives; then a command is worked out and ProgramRecord::Start fills the slot. The
 * timeline viewer takes another road: it is tried over the session bus first, and a recorded
 * viewer that does not answer there is asked to end, awaited and started anew. A failed start is
 * reported through showMessage_.
 */
#include "shell/CompanionPrograms.h"

#include "data/reference/DataDirType.h"
#include "platform/MessageIds.h"
#include "platform/PathResolver.h"
#include "platform/SettingsKeys.h"
#include "shell/DiscPrompt.h"
#include "ui/AppServices.h"
#include "ui/WaitCursor.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <sys/types.h>

namespace qm {

namespace {

const QString kViewerService = QStringLiteral("org.quillmark.TimelineViewer");
const QString kViewerPath = QStringLiteral("/TimelineViewer");
const QString kViewerInterface = QStringLiteral("org.quillmark.TimelineViewer");

/// A process that has ended but was not yet reaped still answers kill(); /proc tells.
bool isZombie(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The line has the form "pid (name) state ...", and the name may itself hold spaces and
    // parentheses, so the state letter is read two places after the last ')'. In "42 (a) b) Z 1"
    // that gives Z; counting from the first ')' would give b.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line.at(close + 2) == 'Z';
}

/// The program `name` in `folder`, found without regard to case; as named when it is not
/// there (starting it then fails and says so).
QString programIn(const QString& folder, const QString& name)
{
    // The fallback joins the two without a separator, so `folder` has to end in a slash.
    return resolvePathNoCase(folder, name).value_or(folder + name);
}

} // namespace

// ---- Timeline viewer automation ------------------------------------------------------------

bool DBusTimelineViewerClient::Attach()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The order matters: interface() is null on a connection that failed, so it is tested before
    // it is asked for the service. The answer is kept because SetTimeline and Close do nothing
    // without it.
    attached_ = bus.isConnected() && bus.interface() &&
                bus.interface()->isServiceRegistered(kViewerService).value();
    return attached_;
}

void DBusTimelineViewerClient::SetTimeline(const QString& name)
{
    if (!attached_)
        return;
    QDBusMessage set = QDBusMessage::createMethodCall(
        kViewerService, kViewerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Set"));
    // The standard Set call takes the interface, the property name and the value as a variant. The
    // QDBusVariant wrapper makes the name travel as a variant; a bare QString would go out as a
    // plain string and not match the signature.
    set << kViewerInterface << QStringLiteral("Timeline")
        << QVariant::fromValue(QDBusVariant(name));
    // send() does not wait for a reply, so a viewer that refuses the property goes unnoticed here.
    QDBusConnection::sessionBus().send(set);
}

void DBusTimelineViewerClient::Close()
{
    if (!attached_)
        return;
    QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
        kViewerService, kViewerPath, kViewerInterface, QStringLiteral("Close")));
    // Another SetTimeline or Close needs a new Attach first.
    attached_ = false;
}

// ---- Started programs ----------------------------------------------------------------------

bool ProgramRecord::Start(const QString& program, const QStringList& arguments,
                          const QString& folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    qint64 pid = 0;
    // An empty program name is refused before anything is started. On failure pid_ keeps its
    // former value, so a process recorded earlier is still tracked.
    if (program.isEmpty() || !process.startDetached(&pid) || pid <= 0)
        return false;
    pid_ = pid;
    return true;
}

bool ProgramRecord::IsRunning() const
{
    // Signal 0 delivers nothing and only tests whether the process can be signalled. The check for
    // a positive id comes first because kill() takes 0 as the caller's whole process group. The
    // zombie test is needed as an ended child answers until it is reaped.
    return pid_ > 0 && ::kill(static_cast<pid_t>(pid_), 0) == 0 && !isZombie(pid_);
}

void ProgramRecord::RequestClose() const
{
    // The check also keeps a record that never started anything, with pid_ 0, from sending SIGTERM
    // to the reader's own process group.
    if (IsRunning())
        ::kill(static_cast<pid_t>(pid_), SIGTERM);
}

// ---- The launcher --------------------------------------------------------------------------

const QString CompanionPrograms::kWizardFailed =
    QStringLiteral("Unable to start Wizard application.");
const QString CompanionPrograms::kCompanionFailed =
    QStringLiteral("Unable to start Chronicle application.");
const QString CompanionPrograms::kEditorFailed = QStringLiteral("Unable to start a text editor.");
const QString CompanionPrograms::kProcessorFailed =
    QStringLiteral("Unable to start the word processor.");

namespace {

/// What the reader calls each program when it says that one is already running.
QString displayName(CompanionPrograms::Program program)
{
    switch (program) {
    case CompanionPrograms::TextEditor:
        return QStringLiteral("The text editor");
    case CompanionPrograms::WordProcessor:
        return QStringLiteral("The word processor");
    case CompanionPrograms::ReportWizard:
        return QStringLiteral("The Report Wizard");
    case CompanionPrograms::ChartWizard:
        return QStringLiteral("The Chart Wizard");
    case CompanionPrograms::TimelineWizard:
        return QStringLiteral("The Timeline Wizard");
    case CompanionPrograms::WebPageWizard:
        return QStringLiteral("The Web Page Wizard");
    case CompanionPrograms::QuizWizard:
        return QStringLiteral("The Quiz Wizard");
    case CompanionPrograms::Companion:
        return QStringLiteral("Chronicle");
    case CompanionPrograms::TimelineViewer:
        return QStringLiteral("The timeline viewer");
    }
    return {};
}

/// The terminal a terminal editor runs in, with the option that runs a command; none found:
/// an empty list.
QStringList terminalCommand()
{
    // The first element of the result is the program and the rest are its leading arguments;
    // StartFallbackEditor splits the list that way.
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return {path, QStringLiteral("-e")};
    }
    return {};
}

} // namespace

CompanionPrograms::CompanionPrograms(AppServices& app,
                                     std::function<void(const QString&)> showMessage,
                                     DiscWaitClock& clock,
                                     std::unique_ptr<TimelineViewerClient> viewer)
    : app_(app)
    , showMessage_(std::move(showMessage))
    , clock_(clock)
    , viewer_(viewer ? std::move(viewer) : std::make_unique<DBusTimelineViewerClient>())
{
}

CompanionPrograms::~CompanionPrograms() = default;

const QStringList& CompanionPrograms::TextEditorNames()
{
    // The order is the order of preference: FindTextEditor takes the first name that is installed.
    static const QStringList names = {
        QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),   QStringLiteral("kate"),
        QStringLiteral("mousepad"),          QStringLiteral("xed"),     QStringLiteral("pluma"),
        QStringLiteral("featherpad"),        QStringLiteral("leafpad"),
    };
    return names;
}

QString CompanionPrograms::FileName(Program program)
{
    switch (program) {
    case ReportWizard:
        return QStringLiteral("ReportWizard");
    case ChartWizard:
        return QStringLiteral("ChartWizard");
    case TimelineWizard:
        return QStringLiteral("TimelineWizard");
    case WebPageWizard:
        return QStringLiteral("WebPageWizard");
    case QuizWizard:
        return QStringLiteral("QuizWizard");
    case Companion:
        return QStringLiteral("Chronicle.exe");
    case TimelineViewer:
        return QStringLiteral("TimelineViewer");
    // These two have no fixed file: their commands come from the search path, the environment or
    // the settings.
    case TextEditor:
    case WordProcessor:
        break;
    }
    return {};
}

std::optional<CompanionPrograms::Program> CompanionPrograms::WizardForMessage(int messageId)
{
    switch (messageId) {
    case QMM_WIZARD_REPORT:
        return ReportWizard;
    case QMM_WIZARD_CHART:
        return ChartWizard;
    case QMM_WIZARD_TIMELINE:
        return TimelineWizard;
    case QMM_WIZARD_WEBPAGE:
        return WebPageWizard;
    case QMM_WIZARD_QUIZ:
        return QuizWizard;
    default:
        return std::nullopt;
    }
}

QString CompanionPrograms::FindTextEditor()
{
    for (const QString& name : TextEditorNames()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool CompanionPrograms::StillRunning(Program program)
{
    if (!record(program).IsRunning())
        return false;
    // The message is shown here, so callers simply return when the answer is true.
    showMessage_(QStringLiteral("%1 is already running.").arg(displayName(program)));
    return true;
}

bool CompanionPrograms::StartFallbackEditor(ProgramRecord& started)
{
    // An editor that is found but does not start falls through to the next choice instead of
    // ending the search.
    if (const QString path = FindTextEditor(); !path.isEmpty() && started.Start(path, {}, {}))
        return true;
    // $VISUAL and $EDITOR name terminal editors (with their options): they need a terminal.
    const QStringList terminal = terminalCommand();
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        // An unset variable yields an empty list and is skipped below. The value is split because
        // it may carry options: "nano -w" becomes the two items "nano" and "-w".
        const QStringList editor =
            QProcess::splitCommand(QString::fromLocal8Bit(qgetenv(variable)));
        if (editor.isEmpty() || terminal.isEmpty())
            continue;
        // With xterm found and an editor of "nano -w", this runs xterm with the arguments -e, nano
        // and -w. The process recorded is the terminal, and success means that the terminal
        // started.
        if (started.Start(terminal.first(), terminal.mid(1) + editor, {}))
            return true;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    QString notes = notesFile_;
    if (notes.isEmpty()) {
        notes = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                QStringLiteral("/Quillmark notes.txt");
    }
    // The opener needs an existing file, so the folder and an empty file are made first.
    QDir().mkpath(QFileInfo(notes).absolutePath());
    QFile file(notes);
    // WriteOnly would truncate the file, so open() is reached only when the file does not exist;
    // notes already written are kept.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    return started.Start(opener, {notes}, {});
}

void CompanionPrograms::OpenTextEditor()
{
    if (StillRunning(TextEditor))
        return;
    if (!StartFallbackEditor(record(TextEditor)))
        showMessage_(kEditorFailed);
}

void CompanionPrograms::OpenWordProcessor()
{
    QString commandLine =
        app_.GetProfileValue(settings::kSectionProduct, settings::kKeyWordProcessor);
    if (commandLine.isEmpty())
        commandLine = FindTextEditor();
    // Written before the check for a running program, so the editor found is stored even when
    // nothing is started now. If none was found the value stays empty, and the next call searches
    // again.
    app_.WriteProfileValue(settings::kSectionProduct, settings::kKeyWordProcessor, commandLine);

    if (StillRunning(WordProcessor))
        return;
    ProgramRecord& processor = record(WordProcessor);
    // The setting is a command line: program and arguments, split as a shell would quote them
    // but never run through one.
    QStringList arguments = QProcess::splitCommand(commandLine);
    bool started = false;
    if (arguments.isEmpty()) {
        started = StartFallbackEditor(processor);
    } else {
        const QString program = arguments.takeFirst();
        started = processor.Start(program, arguments, {});
    }
    if (!started)
        showMessage_(kProcessorFailed);
}

void CompanionPrograms::Launch(Program program)
{
    // The test relies on the order of the enum: the five wizards and Companion lie together from
    // ReportWizard to Companion. The editors before them and TimelineViewer after them have their
    // own methods. A new wizard has to be added inside that range.
    if (program < ReportWizard || program > Companion)
        return;
    if (StillRunning(program))
        return;
    ProgramRecord& started = record(program);
    const bool companion = program == Companion;
    QString folder;
    // Without a folder the call ends with no message from here.
    if (!app_.LocateDataPath(folder, companion ? DATADIR_COMPANION : DATADIR_WIZARDS, 1, true))
        return;
    // The companion runs in its own folder, the wizards in the reader's program folder.
    const QString workingFolder = companion ? folder : app_.GetProgramDir();
    if (!started.Start(programIn(folder, FileName(program)), {}, workingFolder))
        showMessage_(companion ? kCompanionFailed : kWizardFailed);
}

int CompanionPrograms::LaunchTimelineViewer(std::unique_ptr<TimelineViewerRequest> request)
{
    if (viewerBusy_)
        return 0; // an earlier request is still waiting; this one is dropped
    // The wait further down runs an event loop, so a second request can arrive before this one
    // returns; the flag makes that one return 0.
    viewerBusy_ = true;
    viewerUsed_ = true;
    // Clears the flag on every way out, including the early returns; a flag left set would block
    // all later requests.
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{viewerBusy_};
    WaitCursor wait;

    // A viewer that answers on the bus keeps its window and process; it is only given the new
    // name. The placement in the request is not used on this road.
    if (viewer_->Attach()) {
        if (request)
            viewer_->SetTimeline(request->name);
        return 1;
    }

    ProgramRecord& viewer = record(TimelineViewer);
    if (viewer.IsRunning()) {
        // A viewer without automation is closed and started again with the new placement.
        viewer.RequestClose();
        // Stops as soon as the process is gone and at the latest after 300 steps of 100 ms, about
        // 30 seconds. The start below follows in either case.
        for (int step = 0; step < kCloseWaitSteps && viewer.IsRunning(); ++step)
            clock_.pause(kWaitStepMs);
    }

    QString folder;
    // The result stays 1 here and after a failed start: 0 is kept for a dropped request.
    if (!app_.LocateDataPath(folder, DATADIR_WIZARDS, 1, true))
        return 1;
    QStringList arguments;
    if (request) {
        // The viewer receives its arguments by position: left, top, right, bottom, name. A request
        // for 10, 20, 410, 320 and "Rome" gives exactly those five in that order; a null request
        // starts it with none.
        arguments << QString::number(request->left) << QString::number(request->top)
                  << QString::number(request->right) << QString::number(request->bottom)
                  << request->name;
    }
    if (!viewer.Start(programIn(folder, FileName(TimelineViewer)), arguments, {}))
        showMessage_(kWizardFailed);
    return 1;
}

void CompanionPrograms::CloseTimelineViewer()
{
    // The bus is asked only if this run has requested the viewer, so one that the reader never
    // used is left alone. Attaching again finds out whether it still answers, and Close needs that
    // state.
    if (viewerUsed_ && viewer_->Attach())
        viewer_->Close();
}

} // namespace qm
