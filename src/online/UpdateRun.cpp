/*
 * Carries out one update from list to clean-up, with the host supplying windows, downloads,
 * imports and settings. Run sets up the state and RunSteps does the work in order; a RunAborted
 * thrown below it unwinds to Run, so the closing steps happen for a stopped run as well. The steps
 * share list_, progress_ and result_, and incrementsOwed_ tells Run whether fetched months must be
 * taken back. Names and sizes in list_ stay paired by index throughout.
 */
#include "online/UpdateRun.h"

#include "data/rin/Rin.h"
#include "online/OnlineUpdater.h"
#include "platform/SettingsKeys.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <numeric>

namespace qm {

namespace {

/// Ends a run early; a message, when named, has been shown already.
struct RunAborted {};

const QString kContinue = QStringLiteral("Continue with Update process?");

// The qint64 start value makes accumulate add in 64 bits; with a plain 0 it would add in int.
qint64 sum(const std::vector<qint64>& sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), qint64(0));
}

// The name is ignored, since picture names have no fixed shape to read a month from. The parameter
// is there to fit DownloadGroup's `describe`.
QString pictureDescription(const QString&)
{
    return QStringLiteral("Month-In-Brief picture");
}

} // namespace

UpdateRun::UpdateRun(UpdateRunHost& host, QString downloadFolder)
    : host_(host)
    , folder_(std::move(downloadFolder))
{
    // An empty folder stays empty, as a lone slash would mean the root; PathOf then gives the bare
    // name.
    if (!folder_.isEmpty() && !folder_.endsWith(u'/'))
        folder_ += u'/';
}

QString UpdateRun::PathOf(const QString& name) const
{
    return folder_ + name;
}

// Belongs inside RunSteps, since Run catches the exception around that call alone.
void UpdateRun::CheckStop()
{
    if (host_.Stop().PumpMessages())
        throw RunAborted{};
}

UpdateRunResult UpdateRun::Run(bool confirm)
{
    result_ = {};
    monthFiles_.clear();
    incrementsOwed_ = false;
    // A value other than "FALSE", in whatever case, leaves the clean-up on.
    killFiles_ = host_
                     .Setting(settings::kSectionOnline, settings::kKeyKillFiles,
                              settings::kDefaultKillFiles.toString())
                     .compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0;
    try {
        RunSteps(confirm);
    } catch (const RunAborted&) {
    } catch (const std::bad_alloc&) {
        host_.ShowMessage(QStringLiteral("Update process failed: insufficient memory."));
    } catch (const std::exception& e) {
        // A file or database failure the host did not report: shown, and the run ends as
        // any other stopped run.
        host_.ShowMessage(QString::fromLocal8Bit(e.what()));
    }
    progress_.reset();
    // Withdrawing clears MonthsInBrief from the changes, so it has to come before Notify;
    // otherwise the windows would be told of months that are being taken back.
    if (incrementsOwed_)
        WithdrawUnreachedMonths();
    host_.Notify(result_.changes);
    if (killFiles_)
        CleanUp();
    return result_;
}

void UpdateRun::RunSteps(bool confirm)
{
    host_.Stop();
    if (!host_.RequestUpdateList())
        return;
    CheckStop();
    ReadList();
    // The counts must be checked before DropPresent, which erases names and sizes by the same
    // index.
    if (const auto error = CheckUpdateList(list_)) {
        host_.ShowMessage(*error);
        throw RunAborted{};
    }
    result_.listRead = true;
    // Article updates and months in brief are dropped when present with a good checksum, pictures
    // and Spotlight files on presence alone.
    DropPresent(list_.up, list_.upsz, true);
    DropPresent(list_.mbgif, list_.mbgifsz, false);
    DropPresent(list_.mb, list_.mbsz, true);
    DropPresent(list_.so, list_.sosz, false);
    if (confirm && !Confirm())
        throw RunAborted{};

    const FlagIncrementPlan flags = PlanFlagIncrements(host_.LastFlagIncrement(), list_);
    if (!flags.error.isEmpty()) {
        host_.ShowMessage(flags.error);
        throw RunAborted{};
    }
    // Set before the downloads, so that a failure or Stop between here and the last import leaves
    // it true for Run.
    incrementsOwed_ = !flags.files.empty();
    qint64 flagBytes = 0;
    for (const FlagIncrementFile& file : flags.files)
        flagBytes += file.size;
    const QString feature = MissingMonthlyFeature();
    const int files =
        static_cast<int>(list_.up.size() + list_.mb.size() + list_.mbgif.size() +
                         flags.files.size() + list_.so.size() + (feature.isEmpty() ? 0 : 1));
    // A flag-increment file counts once for its download and once for its import.
    const qint64 bytes =
        sum(list_.upsz) + sum(list_.mbsz) + sum(list_.mbgifsz) + sum(list_.sosz) + 2 * flagBytes;
    progress_ = host_.MakeProgress(files, bytes);

    DownloadGroup(list_.up, list_.upsz, ArticleUpdateDescription, UpdateRunHost::ArticleUpdates);
    DownloadGroup(list_.mbgif, list_.mbgifsz, pictureDescription, 0, &monthFiles_);
    DownloadGroup(list_.mb, list_.mbsz, MonthInBriefDescription, UpdateRunHost::MonthsInBrief,
                  &monthFiles_);
    // Can return with increments still owed and without throwing; the Spotlight files and the
    // feature are then fetched all the same.
    FetchAndImportFlagIncrements(flags.files);
    DownloadGroup(list_.so, list_.sosz, SpotlightDescription, 0);
    if (!feature.isEmpty())
        FetchMonthlyFeature(feature);

    host_.WriteSetting(settings::kSectionProduct, settings::kKeyLastUpdate,
                       QString::number(host_.Now()));
    result_.completed = true;
    // A file that did not come (each was named when it failed) leaves the download incomplete.
    if (result_.failed.isEmpty())
        host_.SetFrameStatus(QStringLiteral("Download complete."));
    if (result_.changes & UpdateRunHost::FlagFile) {
        host_.Stop().SetStatusText(QStringLiteral("Building 'Back in Time' list."));
        host_.RebuildBackInTime();
        host_.Stop().SetStatusText(QString());
    }
}

void UpdateRun::ReadList()
{
    const QString name = host_.Setting(settings::kSectionOnline, settings::kKeyUpdateList,
                                       settings::kDefaultUpdateList.toString());
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly)) {
        host_.ShowMessage(QStringLiteral("Unable to open the update list %1.").arg(name));
        throw RunAborted{};
    }
    UpdateListParser parser;
    for (const QString& line : UpdateListLines(file.readAll())) {
        if (!parser.Feed(line))
            break;
        CheckStop();
    }
    list_ = parser.list();
}

void UpdateRun::DropPresent(QStringList& names, std::vector<qint64>& sizes, bool verify)
{
    // Runs from the end so that removing an entry does not shift those still to visit. With
    // `verify`, a damaged file stays listed and is fetched again.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const QString path = PathOf(names[i]);
        if (QFileInfo::exists(path) && (!verify || host_.VerifyChecksum(path))) {
            names.removeAt(i);
            sizes.erase(sizes.begin() + i);
        }
    }
}

bool UpdateRun::Confirm()
{
    if (list_.up.isEmpty() && list_.mb.isEmpty())
        return false;
    bool suppress = true;
    const bool update = host_.ConfirmUpdates(UpdateNoticeLines(list_.up, list_.mb), suppress);
    if (!update)
        return false;
    // Cancel has returned above, so it leaves the sleep setting as it was.
    if (suppress)
        host_.WriteSetting(settings::kSectionProduct, settings::kKeyUpdateNoticeSleep,
                           QString::number(COnlineUpdater::UpdateNoticeSleepUntil(host_.Now())));
    return true;
}

void UpdateRun::DownloadGroup(const QStringList& names, const std::vector<qint64>& sizes,
                              QString (*describe)(const QString&), int change, QStringList* fetched)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (host_.DownloadFile(names[i], describe(names[i]), *progress_)) {
            result_.downloaded.push_back(names[i]);
            result_.changes |= change;
            if (fetched)
                fetched->push_back(names[i]);
        } else {
            result_.failed.push_back(names[i]);
            // Stop also makes DownloadFile answer false; testing for it first spares the reader a
            // question after pressing Stop.
            CheckStop();
            if (!host_.AskContinue())
                throw RunAborted{};
        }
        // A failed file that the reader passes over is counted too, because the totals given to
        // MakeProgress include it.
        progress_->NextFile();
        progress_->AddBytes(sizes[static_cast<std::size_t>(i)]);
    }
}

void UpdateRun::FetchAndImportFlagIncrements(const std::vector<FlagIncrementFile>& files)
{
    for (const FlagIncrementFile& file : files) {
        StopWindow& stop = host_.Stop();
        stop.SetStatusText(progress_->GetStatusText(0));
        const QString path = PathOf(file.name);
        // A file already in the folder is imported without a download if its checksum is good.
        const bool present = QFileInfo::exists(path) && host_.VerifyChecksum(path);
        if (!present) {
            if (!host_.DownloadFile(file.name, QStringLiteral("Flag Increment File"), *progress_)) {
                // The loop must not go on to a later file: the next plan starts after the last
                // file imported, so a gap would not be filled.
                result_.failed.push_back(file.name);
                CheckStop();
                return; // the next run fetches the rest
            }
            result_.downloaded.push_back(file.name);
        }
        // The first of two counts of this size, made even when the file was already there. The
        // second follows the import, which matches 2 * flagBytes in the total.
        progress_->AddBytes(file.size);
        stop.SetStatusText(progress_->GetStatusText(0));
        if (!host_.ImportFlagIncrement(path, *progress_))
            throw RunAborted{};
        // The rows are in the database: the windows hear of them even if Stop comes now.
        result_.imported.push_back(file.name);
        result_.changes |= UpdateRunHost::FlagFile;
        CheckStop();
        // A Stop throws just before this, and the file is then left for CleanUp.
        if (killFiles_)
            QFile::remove(path);
        progress_->AddBytes(file.size);
        progress_->NextFile();
    }
    incrementsOwed_ = false;
}

QString UpdateRun::MissingMonthlyFeature() const
{
    const QDate today = QDateTime::fromSecsSinceEpoch(host_.Now()).date();
    const QString code = QString::fromStdString(monthlyFeatureCode(today.year(), today.month()));
    // The extension is left open, so another version of the article also keeps the .rcv from being
    // fetched.
    if (!QDir(folder_).entryList({code + QStringLiteral(".*")}, QDir::Files).isEmpty())
        return {};
    return code + QStringLiteral(".rcv");
}

void UpdateRun::FetchMonthlyFeature(const QString& name)
{
    // Not listed, so no size. After a failure the run goes on without asking: this is the last
    // download, and the next run tries again.
    if (host_.DownloadFile(name, QStringLiteral("Monthly Spotlight"), *progress_)) {
        result_.downloaded.push_back(name);
    } else {
        result_.failed.push_back(name);
        // A failure caused by Stop throws here, so "Last Update" is not written; after another
        // failure the run goes on.
        CheckStop();
    }
    progress_->NextFile();
}

void UpdateRun::WithdrawUnreachedMonths()
{
    for (const QString& name : std::as_const(monthFiles_)) {
        // Month files that were in the folder before this run are not in monthFiles_ and stay. A
        // withdrawn name also remains in result_.downloaded.
        if (QFile::remove(PathOf(name)))
            result_.withdrawn.push_back(name);
    }
    result_.changes &= ~UpdateRunHost::MonthsInBrief;
}

void UpdateRun::CleanUp()
{
    QDir folder(folder_);
    // QDir takes an empty path as the current directory, so without this test files there would be
    // deleted.
    if (folder_.isEmpty() || !folder.exists())
        return;
    for (const QString& name : folder.entryList({QStringLiteral("flg*.inc")}, QDir::Files)) {
        if (QFile::remove(folder.filePath(name)))
            result_.deleted.push_back(name);
    }
    for (const QString& name : SupersededFiles(folder.entryList(QDir::Files))) {
        const QString path = folder.filePath(name);
        // Windows does not remove a read-only file, so write permission is added to those the file
        // has.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (QFile::remove(path))
            result_.deleted.push_back(name);
    }
}

} // namespace qm
