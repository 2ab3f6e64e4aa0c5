/*
 * Supplies what an Update Now run needs from the program: downloads, the import, questions to the
 * reader, settings and notifications. RunFor() gathers the parts, builds the host and lets
 * UpdateRun drive it through the overridden methods. Downloads and the import share one stop
 * window, created on first use by Stop() and destroyed at the end of Notify(). Missing parts are
 * mostly tolerated: without a connection manager requests fail, and without a database the import
 * does.
 */
#include "online/ui/UpdateNowHost.h"

#include "data/db/BackInTimeList.h"
#include "data/db/DatabaseError.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"
#include "data/disc/TextFile.h"
#include "data/import/ImportProgress.h"
#include "data/import/VozeDuvizadImporter.h"
#include "online/CCloud.h"
#include "online/CloudUi.h"
#include "online/ui/ArticleUpdatesWnd.h"
#include "online/ui/CQMPlusMainWin.h"
#include "online/ui/CUpdateNoticeDlg.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProgramTitle.h"
#include "platform/RegisteredMessages.h"
#include "ui/AppServices.h"
#include "ui/CUpdateProcessStatus.h"
#include "ui/WaitCursor.h"

#include <QDateTime>
#include <QMessageBox>

using namespace qm;

namespace {

/// A stop window for a run without the program's (never stopped).
class QuietStopWindow : public StopWindow {
public:
    bool PumpMessages() override { return false; }
    bool IsStopped() const override { return false; }
    void SetStatusText(const QString&) override {}
    void SetProgress(int) override {}
};

/// The run's progress record over the window kit's progress figures.
class ProgressRecord : public UpdateProgress {
public:
    ProgressRecord(int files, qint64 bytes)
        : status_(files, bytes)
    {
    }
    QString GetStatusText(qint64 currentBytes) const override
    {
        return status_.GetStatusText(currentBytes);
    }
    int GetPercent(qint64 currentBytes) const override { return status_.GetPercent(currentBytes); }
    // The wrapped status has no call for stepping on, so the current file number is read, raised
    // by one and written back.
    void NextFile() override { status_.setCurrentFile(status_.currentFile() + 1); }
    void AddBytes(qint64 bytes) override { status_.addFinishedBytes(bytes); }

private:
    CUpdateProcessStatus status_;
};

/// The importer's view of the stop window.
class StopImportProgress : public ImportProgress {
public:
    // Holds only a reference, so the stop window must outlive the import.
    explicit StopImportProgress(StopWindow& stop)
        : stop_(stop)
    {
    }
    void SetProgress(int percent) override { stop_.SetProgress(percent); }
    bool PumpMessages() override { return stop_.PumpMessages(); }
    void SetComplete(bool) override {}

private:
    StopWindow& stop_;
};


// Does nothing when there is no window or the window has no such page.
void postToPage(CQMPlusMainWin* window, int pageId, const char* message)
{
    if (CQMPlusPageWnd* page = window ? window->page(pageId) : nullptr)
        postMessage(page, RegisterMessage(QString::fromLatin1(message)), 0, 0);
}

} // namespace

UpdateNowHost::UpdateNowHost(Parts parts)
    : parts_(std::move(parts))
{
}

UpdateNowHost::~UpdateNowHost() = default;

// Falls back to the quiet window when there is no factory or the factory returns null, so callers
// always get a usable object. The reference is good only until Notify() resets stop_; a later call
// makes a new window.
StopWindow& UpdateNowHost::Stop()
{
    if (!stop_ && parts_.makeStopWindow)
        stop_ = parts_.makeStopWindow();
    if (!stop_)
        stop_ = std::make_unique<QuietStopWindow>();
    return *stop_;
}

bool UpdateNowHost::RequestUpdateList()
{
    // Without a connection manager the test ends before Stop() is called, so no stop window
    // appears.
    return parts_.cloud && parts_.cloud->RequestUpdatesFile(&Stop());
}

bool UpdateNowHost::DownloadFile(const QString& name, const QString& description,
                                 const UpdateProgress& progress)
{
    return parts_.cloud && parts_.cloud->DownloadFile(&Stop(), name, description, &progress, true);
}

std::unique_ptr<UpdateProgress> UpdateNowHost::MakeProgress(int files, qint64 totalBytes)
{
    return std::make_unique<ProgressRecord>(files, totalBytes);
}

// An empty result covers three cases alike: no database, an empty system table and a database
// error.
QString UpdateNowHost::LastFlagIncrement()
{
    if (!parts_.database)
        return {};
    try {
        CSystemSet system(parts_.database);
        system.OpenSet(QString(), true);
        return system.IsEOF() ? QString() : system.m_LastFlagIncrement;
    } catch (const DatabaseError&) {
        return {};
    }
}

// The importer reports through the same stop window as the downloads, and the lambda turns its
// byte count into a percentage of the whole run.
bool UpdateNowHost::ImportFlagIncrement(const QString& path, UpdateProgress& progress)
{
    if (!parts_.database)
        return false;
    try {
        CVozeDuvizadImporter importer(parts_.database);
        StopImportProgress window(Stop());
        return importer.Import(path, &window,
                               [&progress](qint64 bytes) { return progress.GetPercent(bytes); });
    } catch (const DatabaseError&) {
        return false; // reported where it happened
    }
}

void UpdateNowHost::RebuildBackInTime()
{
    WaitCursor wait;
    RebuildOurCenturyList(parts_.database);
}

bool UpdateNowHost::VerifyChecksum(const QString& path)
{
    return VerifyFileChecksum(path);
}

void UpdateNowHost::ShowMessage(const QString& text)
{
    QMessageBox::information(parts_.frame, qm::kProgramTitle.toString(), text);
}

bool UpdateNowHost::AskContinue()
{
    return QMessageBox::question(parts_.frame, qm::kProgramTitle.toString(),
                                 QStringLiteral("Continue with Update process?"),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool UpdateNowHost::ConfirmUpdates(const QStringList& lines, bool& suppress)
{
    CUpdateNoticeDlg notice;
    notice.setOwner(parts_.frame);
    notice.SetNotices(lines);
    const bool update = notice.DoModal() == CGenericTabWinDialog::kOk;
    // Read however the notice was closed, so the reader's wish to suppress it counts even when the
    // update is declined.
    suppress = notice.suppress();
    return update;
}

qint64 UpdateNowHost::Now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Without application services the default comes back, and WriteSetting() drops the value.
QString UpdateNowHost::Setting(QStringView section, QStringView key, const QString& def)
{
    const AppServices* app = appServices();
    return app ? app->GetProfileValue(section, key, def) : def;
}

void UpdateNowHost::WriteSetting(QStringView section, QStringView key, const QString& value)
{
    if (AppServices* app = appServices())
        app->WriteProfileValue(section, key, value);
}

void UpdateNowHost::SetFrameStatus(const QString& text)
{
    // The message receives its own copy of the text, so the caller's string need not last until
    // delivery.
    postMessage<QString>(parts_.frame, QMM_SETSTATUSTEXT, 0, std::make_unique<QString>(text));
}

void UpdateNowHost::Notify(int changes)
{
    // `changes` is a set of flags tested one by one, so a single call can announce several kinds
    // of change. Pages get posted messages; the frame's widget tree is sent its own.
    if (changes & FlagFile) {
        postToPage(parts_.window, 12, "OurCenturyWnd::LoadData");
        postToPage(parts_.window, 13, "OnlineLibraryWnd::LoadData");
        // The odd spelling matches the string in WebSitesWnd::LoadDataMessage(), which that page
        // compares against. Change both together, or the page may stop reacting.
        postToPage(parts_.window, 11, "WebSitesWnd:LoadDAta");
        sendToWidgetTree(parts_.frame, CQMPlusMainWin::UpdateFlagFileMessage());
    }
    if (changes & ArticleUpdates) {
        postToPage(parts_.window, ArticleUpdatesWnd::kPageId, "ArticleUpdatesWnd:LoadData");
        sendToWidgetTree(parts_.frame, CQMPlusMainWin::UpdateMiniArticlesMessage());
    }
    if (changes & MonthsInBrief)
        postToPage(parts_.window, 10, "MonthInBriefWnd:LoadData");
    // The stop window goes before the windows hear of the run's end.
    stop_.reset();
}

void UpdateNowHost::RunFor(CQMPlusMainWin& window)
{
    AppServices* app = appServices();
    CCloud* cloud = app ? app->GetCloud() : nullptr;
    Parts parts;
    parts.cloud = cloud;
    parts.database = app ? app->GetDatabase() : nullptr;
    parts.frame = app ? app->GetBaseWindow() : nullptr;
    parts.window = &window;
    // Left empty without a connection manager, which makes Stop() use the quiet window.
    if (cloud)
        parts.makeStopWindow = [cloud] { return cloud->GetUi().CreateStopWindow(); };
    UpdateNowHost host(std::move(parts));
    UpdateRun run(host, cloud ? cloud->GetDownloadDir() : QString());
    // The window's confirm flag is read for this run and cleared only afterwards, so it applies to
    // one run.
    run.Run(window.confirmUpdate());
    window.SetConfirmUpdate(false);
    postMessage(&window, CQMPlusMainWin::UpdateLastUpdateMessage(), 0, 0);
}
