#pragma once

// Programs started from the frame: the desktop's text editor, the word processor named in the
// settings, the five homework wizards, the companion program and the timeline viewer. Each is
// started with a program and an argument list, never through a shell, and its process is
// remembered, so that a program still running is not started a second time (the reader is told
// it runs: its window cannot be raised from here). Programs started here outlive the reader:
// closing it does not end them.

#include "ui/TimelineViewerRequest.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qm {

class AppServices;
class DiscWaitClock;

/// The timeline viewer's automation interface.
class TimelineViewerClient {
public:
    virtual ~TimelineViewerClient() = default;
    /// Attaches to a viewer that runs as an automation server; true when one answers.
    virtual bool Attach() = 0;
    /// Shows the timeline `name` (the viewer's property 1).
    virtual void SetTimeline(const QString& name) = 0;
    /// Asks the viewer to close (its method 2).
    virtual void Close() = 0;
};

/// The viewer's automation interface on the session bus: service and interface
/// "org.quillmark.TimelineViewer", object "/TimelineViewer", property "Timeline", method
/// "Close".
class DBusTimelineViewerClient : public TimelineViewerClient {
public:
    bool Attach() override;
    void SetTimeline(const QString& name) override;
    void Close() override;

private:
    bool attached_ = false;
};

/// One started program: its process id, kept to learn whether it still runs.
class ProgramRecord {
public:
    /// Starts `program` with `arguments` in `folder` (empty: the reader's own); false when it
    /// cannot start.
    bool Start(const QString& program, const QStringList& arguments, const QString& folder);
    bool IsRunning() const;
    /// Asks the program to end (SIGTERM), as closing its window would.
    void RequestClose() const;
    qint64 Pid() const { return pid_; }

private:
    qint64 pid_ = 0;
};

class CompanionPrograms {
public:
    enum Program {
        TextEditor,
        WordProcessor,
        ReportWizard,
        ChartWizard,
        TimelineWizard,
        WebPageWizard,
        QuizWizard,
        Companion,
        TimelineViewer,
    };
    static constexpr int kProgramCount = TimelineViewer + 1;

    static const QString kWizardFailed;    // "Unable to start Wizard application."
    static const QString kCompanionFailed; // "Unable to start Chronicle application."

    /// `showMessage` shows a message box with an OK button; `clock` paces the waits for the
    /// timeline viewer (in an event loop, so the windows stay painted); `viewer` null uses the
    /// session bus.
    CompanionPrograms(AppServices& app, std::function<void(const QString&)> showMessage,
                      DiscWaitClock& clock, std::unique_ptr<TimelineViewerClient> viewer = nullptr);
    ~CompanionPrograms();

    /// The desktop text editors looked for on the search path, in order.
    static const QStringList& TextEditorNames();
    /// The full path of the first text editor found on the search path; empty for none.
    static QString FindTextEditor();
    /// The file name of a wizard, the companion program or the viewer in its folder.
    static QString FileName(Program program);
    /// The wizard that a QMM_WIZARD_ message starts.
    static std::optional<Program> WizardForMessage(int messageId);

    static const QString kEditorFailed;    // "Unable to start a text editor."
    static const QString kProcessorFailed; // "Unable to start the word processor."

    /// Notepad's command, unless the editor started before still runs: the first of the
    /// desktop editors on the search path, else $VISUAL, else $EDITOR (both in a terminal, and
    /// only when one is found), else the desktop's opener (xdg-open) on the notes file. Says
    /// so when none starts.
    void OpenTextEditor();
    /// The word processor of "WPL" (the first desktop editor when empty, written back), unless
    /// the one started before still runs; without either, the text editor's road. Says so
    /// when it cannot start.
    void OpenWordProcessor();
    /// A wizard or the companion program from its folder on disc 1, unless it still runs.
    void Launch(Program program);
    /// The text file the desktop's opener is given: "Quillmark notes.txt" in the user's
    /// documents folder, made empty when missing.
    void SetNotesFile(const QString& path) { notesFile_ = path; }
    /// Shows a timeline in the viewer: through automation when it runs as a server, else by
    /// (re)starting it with the placement and name. 0 when an earlier request is still being
    /// handled, else 1.
    int LaunchTimelineViewer(std::unique_ptr<TimelineViewerRequest> request);
    /// Tells a viewer running as an automation server to close (the frame is going).
    void CloseTimelineViewer();

    const ProgramRecord& Record(Program program) const
    {
        return records_[static_cast<std::size_t>(program)];
    }

    /// Waits for a closing viewer: at most this many steps of kWaitStepMs.
    static constexpr int kCloseWaitSteps = 300;
    static constexpr int kWaitStepMs = 100;

private:
    ProgramRecord& record(Program program) { return records_[static_cast<std::size_t>(program)]; }
    /// True when the program started before still runs; the reader is then told so, as its
    /// window cannot be brought forward from here.
    bool StillRunning(Program program);
    /// Starts the first of the fallback editor commands that starts.
    bool StartFallbackEditor(ProgramRecord& record);

    AppServices& app_;
    std::function<void(const QString&)> showMessage_;
    DiscWaitClock& clock_;
    std::unique_ptr<TimelineViewerClient> viewer_;
    std::array<ProgramRecord, kProgramCount> records_{};
    bool viewerBusy_ = false;
    bool viewerUsed_ = false; ///< a viewer was attached to or started in this run
    QString notesFile_;
};

} // namespace qm
