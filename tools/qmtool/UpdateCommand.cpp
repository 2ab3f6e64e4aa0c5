// qmtool update: one Update Now run headless against an online site, printing each request,
// import and deletion.
#include "Commands.h"
#include "ConsoleCloud.h"
#include "article/ArticleFileCheck.h"
#include "data/db/BackInTimeList.h"
#include "data/db/DatabaseError.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"
#include "data/disc/TextFile.h"
#include "data/import/ImportProgress.h"
#include "data/import/VozeDuvizadImporter.h"
#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/UpdateRun.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qmtool {

namespace {

/// The run's own checks do not wait for events; the requests wait in the console window.
class PollingStopWindow : public qm::StopWindow {
public:
    // Only a reference is kept, so the console window must outlive this object.
    explicit PollingStopWindow(qm::StopWindow& console)
        : console_(console)
    {
    }
    // Handles the events already waiting and returns at once. Both this and IsStopped answer
    // false, so the run is not stopped through this window.
    bool PumpMessages() override
    {
        QCoreApplication::processEvents();
        return false;
    }
    bool IsStopped() const override { return false; }
    void SetStatusText(const QString& text) override { console_.SetStatusText(text); }
    void SetProgress(int) override {}

private:
    qm::StopWindow& console_;
};

// Turns the run's file and byte counts into status text and a percentage. It is moved on from
// outside through NextFile and AddBytes.
class CountingProgress : public qm::UpdateProgress {
public:
    CountingProgress(int files, qint64 bytes)
        : files_(files)
        , total_(bytes)
    {
    }
    // current_ counts the files already passed, so the one under way is one higher. The minimum
    // holds the number at the end: after the third of 3 files it still reads "File 3 of 3" and not
    // 4.
    QString GetStatusText(qint64) const override
    {
        return QStringLiteral("File %1 of %2").arg(std::min(current_ + 1, files_)).arg(files_);
    }
    // The argument is the part of the current file received so far, added to the bytes already
    // booked in done_. With 1000 in total, 400 booked and 100 under way this gives 50. The result
    // is capped at 100 in case more arrives than was announced, and a total of 0 gives 0 instead
    // of a division by zero.
    int GetPercent(qint64 bytes) const override
    {
        return total_ > 0 ? static_cast<int>(std::min<qint64>(100, (done_ + bytes) * 100 / total_))
                          : 0;
    }
    void NextFile() override { ++current_; }
    void AddBytes(qint64 bytes) override { done_ += bytes; }

private:
    int files_;
    qint64 total_;
    int current_ = 0;
    qint64 done_ = 0;
};

// Fills the importer's need for a progress window but shows nothing; ImportFlagIncrement prints
// the outcome from what Import returns.
class ImportOnConsole : public qm::ImportProgress {
public:
    void SetProgress(int) override {}
    bool PumpMessages() override { return false; }
    void SetComplete(bool) override {}
};

// Answers everything the update run asks of its surroundings: downloads go to the cloud, settings
// to the profile file, and questions are answered without waiting for a user. It borrows all three
// constructor arguments, so they must outlive it; database may be null.
class ConsoleUpdateHost : public qm::UpdateRunHost {
public:
    ConsoleUpdateHost(CCloud& cloud, qm::ProfileFile& settings, CXDatabase* database)
        : cloud_(cloud)
        , settings_(settings)
        , database_(database)
    {
    }
    qm::StopWindow& Stop() override { return polling_; }
    bool RequestUpdateList() override
    {
        std::printf("request online.upd\n");
        return cloud_.RequestUpdatesFile(&console_);
    }
    bool DownloadFile(const QString& name, const QString& description,
                      const qm::UpdateProgress& progress) override
    {
        std::printf("request %s (%s)\n", qPrintable(name), qPrintable(description));
        return cloud_.DownloadFile(&console_, name, description, &progress, true);
    }
    std::unique_ptr<qm::UpdateProgress> MakeProgress(int files, qint64 bytes) override
    {
        std::printf("%d files, %lld bytes\n", files, static_cast<long long>(bytes));
        return std::make_unique<CountingProgress>(files, bytes);
    }
    // An empty string is returned in three cases the caller cannot tell apart: no database, no row
    // in the system table, or a database error.
    QString LastFlagIncrement() override
    {
        if (!database_)
            return {};
        try {
            CSystemSet system(database_);
            system.OpenSet(QString(), true);
            return system.IsEOF() ? QString() : system.m_LastFlagIncrement;
        } catch (const qm::DatabaseError&) {
            return {};
        }
    }
    // False means no database, a failed import or a database error. In the last case no import
    // line is printed here.
    bool ImportFlagIncrement(const QString& path, qm::UpdateProgress&) override
    {
        const QString name = QFileInfo(path).fileName();
        if (!database_) {
            std::printf("import %s: no database given\n", qPrintable(name));
            return false;
        }
        try {
            CVozeDuvizadImporter importer(database_);
            ImportOnConsole window;
            const bool ok = importer.Import(path, &window);
            std::printf("import %s: %s\n", qPrintable(name), ok ? "done" : "failed");
            return ok;
        } catch (const qm::DatabaseError&) {
            return false;
        }
    }
    void RebuildBackInTime() override
    {
        const qm::BackInTimeRebuild result = qm::RebuildOurCenturyList(database_);
        std::printf("Back in Time list %s\n",
                    result == qm::BackInTimeRebuild::Rebuilt ? "rebuilt" : "not rebuilt");
    }
    bool VerifyChecksum(const QString& path) override { return VerifyFileChecksum(path); }
    void ShowMessage(const QString& text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    // Nobody is there to answer, so the question is printed for the record and yes is returned at
    // once.
    bool AskContinue() override
    {
        std::fprintf(stderr, "Continue with Update process? [yes]\n");
        return true;
    }
    // Accepts the whole list. Setting suppress to false gives the caller's variable a definite
    // value whatever it held before.
    bool ConfirmUpdates(const QStringList& lines, bool& suppress) override
    {
        std::printf("updates available: %s\n", qPrintable(lines.join(QLatin1String(", "))));
        suppress = false;
        return true;
    }
    qint64 Now() override { return QDateTime::currentSecsSinceEpoch(); }
    QString Setting(QStringView section, QStringView key, const QString& def) override
    {
        return settings_.getString(section, key, def);
    }
    void WriteSetting(QStringView section, QStringView key, const QString& value) override
    {
        settings_.writeString(section, key, value);
    }
    void SetFrameStatus(const QString& text) override { std::printf("%s\n", qPrintable(text)); }
    void Notify(int) override {}

private:
    CCloud& cloud_;
    qm::ProfileFile& settings_;
    CXDatabase* database_;
    ConsoleStopWindow console_;
    // Must stay below console_: members are built in order of declaration, and polling_ is bound
    // to console_ here.
    PollingStopWindow polling_{console_};
};

// Returns the word after the option's name. A missing name and a name at the very end both give an
// empty string, so one isEmpty test in runUpdate covers both.
QString option(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

} // namespace

// Returns 2 for a usage error, 1 when the database, the cloud or the run fails, and 0 only for a
// completed update.
int runUpdate(const QStringList& args)
{
    const QString site = option(args, QStringLiteral("--site"));
    const QString dir = option(args, QStringLiteral("--dir"));
    const QString databasePath = option(args, QStringLiteral("--database"));
    // The tests run left to right, so the folder is created only once both options are present.
    // mkpath also succeeds when the folder already exists.
    if (site.isEmpty() || dir.isEmpty() || !QDir().mkpath(dir)) {
        std::fprintf(stderr, "usage: qmtool %s\n", kUpdateUsage);
        return 2;
    }
    // The settings live in a temporary folder that is deleted with this object, so each run starts
    // with just the two values written below. The folder is declared before settings and therefore
    // outlives it.
    QTemporaryDir home;
    qm::ProfileFile settings(QDir(home.path()).filePath(QStringLiteral("quillmark.ini")));
    settings.writeString(qm::settings::kSectionOnline, qm::settings::kKeySite, site);
    settings.writeString(qm::settings::kSectionOnline, qm::settings::kKeyDownload,
                         QDir(dir).absolutePath() + u'/');
    CXDatabase database;
    // Set before Open, so that the reporter is already in place while the database is being
    // opened.
    database.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    if (!databasePath.isEmpty()) {
        try {
            database.Open(databasePath);
        } catch (const qm::DatabaseError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }
    ConsoleCloudUi ui;
    // The callback holds settings by reference, so settings must outlive the cloud. The time
    // limits are read each time it is called, not once at the start.
    CCloud cloud(settings, ui, [&settings] {
        return std::make_unique<qm::CTrueIp>(nullptr, qm::ReadRequestTimeLimits(settings));
    });
    cloud.SetArticleCheck(qm::OpensAsArticle);
    cloud.SetProgramDir(home.path() + u'/');
    // Only 1 counts as success; any other result ends the command.
    if (cloud.Initialize() != 1)
        return 1;
    // Without --database the database object exists but is not open. The host then gets null,
    // which is what its own checks look for.
    ConsoleUpdateHost host(cloud, settings, database.IsOpen() ? &database : nullptr);
    const qm::UpdateRunResult result = qm::UpdateRun(host, cloud.GetDownloadDir()).Run(false);
    for (const QString& name : result.deleted)
        std::printf("delete %s\n", qPrintable(name));
    std::printf("%s\n", result.completed ? "update complete" : "update not complete");
    return result.completed ? 0 : 1;
}

} // namespace qmtool
