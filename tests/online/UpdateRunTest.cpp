// Update Now without the window: the update list and its checks, the flag-increment plan, the
// clean-up, the months since the last update, and whole runs over a scripted host.
#include "online/UpdateRun.h"

#include "data/disc/TextFile.h"
#include "online/OnlineUpdater.h"
#include "online/UpdateList.h"
#include "online/UpdatedThrough.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qm;

// Feeds one list that mixes good lines with awkward ones and checks what survives: blanks around a
// name are trimmed, a name given twice is kept once, and reading ends at the checksum line, so the
// MB line after it is ignored.
TEST(UpdateList, ParsesKeysValuesCommentsAndTheChecksumEnd)
{
    const UpdateList list = ParseUpdateList({
        QStringLiteral("; a comment UP:up200301.001"),
        QStringLiteral("UP:up200301.002| up200302.001|up200302.001"),
        QStringLiteral("UPSZ:120|9x|"),
        QStringLiteral("up:up200303.001"), // keys have case
        QStringLiteral("UP:up200304.001"), // a repeated key appends
        QStringLiteral("FL:flg00003.inc|flg00009.inc"),
        QStringLiteral("FL:flg00004.inc"), // a later FL replaces the first
        QStringLiteral("no colon here"),
        QStringLiteral("CHECKSUM: 1234"),
        QStringLiteral("MB:mb200301.001"),
    });
    EXPECT_EQ(list.up, (QStringList{"up200301.002", "up200302.001", "up200304.001"}));
    // Three pieces in "120|9x|" give two sizes: the digits at the front of "9x" are read as 9, and
    // the empty piece after the last bar adds no entry.
    EXPECT_EQ(list.upsz, (std::vector<qint64>{120, 9}));
    EXPECT_EQ(list.fl, QStringLiteral("flg00004.inc"));
    EXPECT_TRUE(list.mb.isEmpty());
}

TEST(UpdateList, SizesPastTheLargestAreReadAsTheLargest)
{
    // Found by fuzzing: a size of many digits overflowed while it was read.
    const UpdateList list = ParseUpdateList({QStringLiteral("UPSZ:") + QString(130, u'7') +
                                             QStringLiteral("|4294967296|4294967295|12")});
    // The expected sizes keep the order and number of the pieces, since a size is matched to its
    // file by position. 4294967295 does not fit a signed 32-bit integer and must come back exact.
    EXPECT_EQ(list.upsz,
              (std::vector<qint64>{kLargestListedNumber, kLargestListedNumber, 4294967295, 12}));
}

TEST(UpdateList, CountAndNameChecks)
{
    // Joins the two stages, parsing and checking. CheckUpdateList gives no value for a valid list,
    // which becomes an empty string here, so an empty result means the list passed.
    const auto check = [](const QString& text) {
        return CheckUpdateList(ParseUpdateList(text.split(u'\n'))).value_or(QString());
    };
    // The counts of names and sizes must agree: two UP names with one UPSZ size fail. A
    // mini-article and its picture are tied together, so either one alone is reported as a missing
    // graphic size. Names are checked as well: month 13, a path such as "../" or "a/b.gif", and an
    // increment number of four digits are refused. An FL line without FLSZ passes here, because
    // increment sizes are judged only when the increments are planned.
    struct Case {
        const char* list;
        const char* error; ///< a part of the message, empty for none
    } const cases[] = {
        {"", ""},
        {"UP:up200301.001|up200302.001\nUPSZ:5", "Missing Article Update file size"},
        {"MB:mb200301.001\nMBSZ:5", "Missing Month-In-Brief graphic size"},
        {"MB:mb200301.001\nMBSZ:5\nMBGIF:pic1.gif\nMBGIFSZ:7", ""},
        {"MBGIF:pic1.gif", "Missing Month-In-Brief graphic size"},
        {"SO:so103x01.001", "Missing \"Spotlight On\" file size"},
        {"SO:so103x01.001\nSOSZ:1", ""},
        {"UP:up200313.001\nUPSZ:5", "\"up200313.001\" is not a valid UP file name"},
        {"UP:../up200301.001\nUPSZ:5", "not a valid UP"},
        {"MB:mb2003x1.001\nMBSZ:5\nMBGIF:p.gif\nMBGIFSZ:1", "not a valid MB"},
        {"MB:mb200301.001\nMBSZ:5\nMBGIF:a/b.gif\nMBGIFSZ:1", "not a valid MBGIF"},
        {"FL:flg0001.inc", "not a valid FL"},
        {"FL:flg00010.inc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const QString error = check(QString::fromLatin1(c.list));
        // An empty expected text means that no error may be reported. Otherwise both the common
        // prefix and the part specific to the case must be there.
        if (*c.error == 0)
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.startsWith(QLatin1String("Invalid online.upd format.  ")) &&
                        error.contains(QString::fromLatin1(c.error)))
                << error.toStdString();
    }
}

// Increments are numbered in sequence, and FLSZ gives their sizes newest first. With 7 imported
// and 10 offered, files 8, 9 and 10 are needed, to be imported in that order. 10 takes the first
// size, 1000, 9 takes 200 and 8 takes 30. The last size, 4, belongs to a file already imported and
// is left over.
TEST(UpdateList, FlagIncrementsPairSizesBackwards)
{
    UpdateList list;
    list.fl = QStringLiteral("flg00010.inc");
    list.flsz = {1000, 200, 30, 4};
    const FlagIncrementPlan plan = PlanFlagIncrements(QStringLiteral("flg00007.inc"), list);
    ASSERT_EQ(plan.files.size(), 3u);
    EXPECT_EQ(plan.files[0].name, QStringLiteral("flg00008.inc"));
    EXPECT_EQ(plan.files[0].size, 30);
    EXPECT_EQ(plan.files[1].size, 200);
    EXPECT_EQ(plan.files[2].name, QStringLiteral("flg00010.inc"));
    EXPECT_EQ(plan.files[2].size, 1000);
    // Nothing newer: no file and no size check.
    list.flsz.clear();
    EXPECT_TRUE(PlanFlagIncrements(QStringLiteral("flg00010.inc"), list).files.empty());
    EXPECT_TRUE(PlanFlagIncrements(QStringLiteral("flg00010.inc"), list).error.isEmpty());
    // Too few sizes; no increment imported yet counts from 0.
    list.flsz = {5};
    // Counting from 0 to 10 calls for ten sizes and the list has one, so the plan reports an error
    // instead of leaving files without a size.
    EXPECT_TRUE(
        PlanFlagIncrements(QString(), list).error.contains(QLatin1String("flag increment")));
}

TEST(UpdateList, DescriptionsNoticeLinesAndSupersededFiles)
{
    EXPECT_EQ(ArticleUpdateDescription(QStringLiteral("up200303.001")),
              QStringLiteral("March 2003 Update"));
    EXPECT_EQ(MonthInBriefDescription(QStringLiteral("mb200212.002")),
              QStringLiteral("December 2002 Month In Brief"));
    EXPECT_EQ(SpotlightDescription(QStringLiteral("so203x01.001")),
              QStringLiteral("January 2003 Spotlight On Quillmark"));
    // The lines run in date order, not in the order of the names given, and January 2003 appears
    // once although both an article update and a mini-article carry it.
    EXPECT_EQ(UpdateNoticeLines({"up200301.002", "up200212.001"}, {"mb200301.001"}),
              (QStringList{"December 2002", "January 2003"}));
    // Only versions of the same item compete. UP200301.002 replaces up200301.001 whatever the case
    // of the letters, and an .rcv file gives way to a numbered version. The two mb files are of
    // different months, so both stay, as do an .rcv file with no other version and a name of no
    // known form.
    EXPECT_EQ(SupersededFiles({"up200301.001", "UP200301.002", "mb200212.001", "mb200211.002",
                               "yb1239xy.rcv", "yb1239xy.001", "yb1238xy.rcv", "notes.txt"}),
              (QStringList{"up200301.001", "yb1239xy.rcv"}));
}

// Seconds since the epoch for a local date, at noon unless told otherwise. The tests below expect
// local calendar dates, so building the times in the same zone makes them hold on a machine in any
// zone.
qint64 localTime(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0)).toSecsSinceEpoch();
}

TEST(OnlineUpdater, MonthsDaysAndTheReminder)
{
    const QString march15 = QString::number(localTime(2003, 3, 15));
    // A month counts only once the day of the month comes round again: 15 March to 14 April is 0
    // months and 30 days, and one day later it is 1 month.
    EXPECT_EQ(COnlineUpdater::GetMonthsSinceUpdate(march15, localTime(2003, 4, 14)), 0);
    EXPECT_EQ(COnlineUpdater::GetDaysSinceUpdate(march15, localTime(2003, 4, 14)), 30);
    EXPECT_EQ(COnlineUpdater::GetMonthsSinceUpdate(march15, localTime(2003, 4, 15)), 1);
    // The reminder moves to a coarser unit as time passes: days until a whole month is reached,
    // then months, and from exactly twelve months on "over a year". A stored value of "0" or one
    // that is no number counts as never updated.
    struct Case {
        QString last;
        qint64 now;
        const char* text;
    } const cases[] = {
        {"0", localTime(2003, 4, 1), "You must update to receive this month's information."},
        {"soon", localTime(2003, 4, 1), "You must update to receive this month's information."},
        {march15, localTime(2003, 3, 15, 23), "You updated today."},
        {march15, localTime(2003, 3, 16), "You have not updated in 1 day."},
        {march15, localTime(2003, 4, 14), "You have not updated in 30 days."},
        {march15, localTime(2003, 4, 20), "You have not updated in 1 month."},
        {march15, localTime(2003, 7, 20), "You have not updated in 4 months."},
        {march15, localTime(2004, 3, 15), "You have not updated in over a year."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(COnlineUpdater::GetReminderText(c.last, c.now), QString::fromLatin1(c.text));
    // Midnight 30 days on, local time.
    const QDateTime sleep = QDateTime::fromSecsSinceEpoch(
        COnlineUpdater::UpdateNoticeSleepUntil(localTime(2003, 3, 15, 23)));
    EXPECT_EQ(sleep.date(), QDate(2003, 4, 14));
    EXPECT_EQ(sleep.time(), QTime(0, 0));
}

// Shows why the sleep time cannot be found by adding seconds. Thirty days of 86400 seconds after
// midnight on 15 March end at 01:00 on 14 April in London, because the clocks went forward in
// between. The right moment is local midnight, which is 23:00 UTC on the 13th.
TEST(OnlineUpdater, SleepIsLocalMidnightAcrossADaylightSavingChange)
{
    // Local time is the zone of TZ while the test runs.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/London");
    // The C library reads TZ again here; without the call it could go on using the zone it had
    // before.
    tzset();
    // 15 March 2003, 23:30 GMT; summer time begins on 30 March.
    const qint64 sleep = COnlineUpdater::UpdateNoticeSleepUntil(
        QDateTime(QDate(2003, 3, 15), QTime(23, 30)).toSecsSinceEpoch());
    const QDateTime until = QDateTime::fromSecsSinceEpoch(sleep);
    EXPECT_EQ(until.date(), QDate(2003, 4, 14));
    EXPECT_EQ(until.time(), QTime(0, 0));
    EXPECT_EQ(sleep, 1050274800); // 13 April 2003, 23:00 UTC
    // A null value means that TZ was not set at all, which differs from set but empty, so it is
    // removed instead of being written back as an empty string. The zone is shared by the whole
    // process, and later tests would otherwise run in London time.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

// ---- Whole runs ----

class ScriptedStop : public StopWindow {
public:
    int stopAfterPumps = -1; ///< press Stop on this pump, -1 never
    int pumps = 0;
    // Nothing here sets this back to false, so once Stop is pressed each later run on the same
    // host sees it too.
    bool stopped = false;
    QStringList statuses;
    bool PumpMessages() override
    {
        // The count starts at zero: 0 stops on the first pump and 2 on the third. While
        // stopAfterPumps is -1 the pumps are not counted, because the second test is never
        // reached.
        if (stopAfterPumps >= 0 && ++pumps > stopAfterPumps)
            stopped = true;
        return stopped;
    }
    bool IsStopped() const override { return stopped; }
    void SetStatusText(const QString& text) override { statuses.push_back(text); }
    void SetProgress(int) override {}
};

class CountingProgress : public UpdateProgress {
public:
    QString GetStatusText(qint64) const override { return QStringLiteral("file %1").arg(file); }
    int GetPercent(qint64) const override { return 0; }
    void NextFile() override { ++file; }
    void AddBytes(qint64 bytes) override { this->bytes += bytes; }
    int file = 0;
    qint64 bytes = 0;
};

/// The site as a folder: every file there can be fetched, unless it is named in `failing`.
class ScriptedHost : public UpdateRunHost {
public:
    // The settings are held by reference, so the ProfileFile must outlive the host.
    ScriptedHost(ProfileFile& settings, const QString& site, const QString& downloads)
        : settings_(settings)
        , site_(site)
        , downloads_(downloads)
    {
    }
    StopWindow& Stop() override { return stop; }
    bool RequestUpdateList() override
    {
        log.push_back(QStringLiteral("list"));
        return fetch(QStringLiteral("online.upd"));
    }
    bool DownloadFile(const QString& name, const QString& description,
                      const UpdateProgress&) override
    {
        // Logged before the outcome is known, so the log shows each attempt, including the failed
        // ones.
        log.push_back(QStringLiteral("get %1 (%2)").arg(name, description));
        // Stop is set before the result is worked out, so the file during which it is pressed is
        // not copied and the call fails, as an interrupted download would.
        if (stopDuringDownload == name)
            stop.stopped = true;
        return !failing.contains(name) && !stop.stopped && fetch(name);
    }
    std::unique_ptr<UpdateProgress> MakeProgress(int files, qint64 bytes) override
    {
        totals = {files, bytes};
        return std::make_unique<CountingProgress>();
    }
    QString LastFlagIncrement() override { return lastIncrement; }
    bool ImportFlagIncrement(const QString& path, UpdateProgress&) override
    {
        const QString name = QFileInfo(path).fileName();
        log.push_back(QStringLiteral("import %1").arg(name));
        if (stopDuringImport == name)
            stop.stopped = true;
        // A failed or stopped import returns before lastIncrement changes, so the next plan offers
        // the same increment again. On success the new name is what keeps later runs from fetching
        // the file a second time.
        if (!QFileInfo::exists(path) || failingImports.contains(name) || stop.stopped)
            return false;
        lastIncrement = name;
        return true;
    }
    void RebuildBackInTime() override { log.push_back(QStringLiteral("rebuild")); }
    bool VerifyChecksum(const QString& path) override { return VerifyFileChecksum(path); }
    void ShowMessage(const QString& text) override { log.push_back(QStringLiteral("say ") + text); }
    bool AskContinue() override
    {
        log.push_back(QStringLiteral("ask continue"));
        return continueAnswer;
    }
    bool ConfirmUpdates(const QStringList& lines, bool& suppress) override
    {
        log.push_back(QStringLiteral("notice ") + lines.join(u','));
        suppress = suppressNotice;
        return noticeAnswer;
    }
    // This moment is 10 April 2003, 18:40 UTC, far enough from either end of the month to be April
    // in every time zone. The name of the month's feature depends on it.
    qint64 Now() override { return 1'050'000'000; }
    QString Setting(QStringView section, QStringView key, const QString& def) override
    {
        return settings_.getString(section, key, def);
    }
    void WriteSetting(QStringView section, QStringView key, const QString& value) override
    {
        settings_.writeString(section, key, value);
    }
    void SetFrameStatus(const QString& text) override
    {
        log.push_back(QStringLiteral("status ") + text);
    }
    // Keeps one entry for each call, so a test can check how often the windows were told as well
    // as what had changed.
    void Notify(int changes) override { notified.push_back(changes); }

    ScriptedStop stop;
    QStringList log;
    QStringList failing;
    QStringList failingImports;
    QString stopDuringDownload;
    QString stopDuringImport;
    QString lastIncrement;
    bool continueAnswer = true;
    bool noticeAnswer = true;
    bool suppressNotice = true;
    // The files and bytes announced by the last MakeProgress call; -1 shows that none was made.
    std::pair<int, qint64> totals{-1, -1};
    std::vector<int> notified;

private:
    bool fetch(const QString& name)
    {
        // QFile::copy does not overwrite, so the old copy has to go first. When the site lacks the
        // file, the old copy is gone all the same, and a failed request cannot leave last time's
        // list to be read.
        QFile::remove(QDir(downloads_).filePath(name));
        return QFile::copy(QDir(site_).filePath(name), QDir(downloads_).filePath(name));
    }
    ProfileFile& settings_;
    QString site_;
    QString downloads_;
};

/// The month's feature article on the host's date (April 2003).
const QString kFeature = QStringLiteral("yb203904.rcv");

class UpdateRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site_.isValid() && downloads_.isValid());
        // The reader has the month's feature unless a test says otherwise.
        put(downloads_, kFeature, "feature", false);
    }

    // Writes a file into one of the two folders. The trailer is what VerifyChecksum looks for in a
    // fetched file; the update list and the feature article are written without one.
    void put(const QTemporaryDir& dir, const QString& name, const QByteArray& content,
             bool trailer = true)
    {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(trailer ? WithChecksumTrailer(content) : content);
    }
    void list(const char* text) { put(site_, QStringLiteral("online.upd"), text, false); }
    // QDir sorts the names by default, so the expected lists in the tests are in alphabetical
    // order.
    QStringList downloads() const { return QDir(downloads_.path()).entryList(QDir::Files); }
    // Each call makes a new UpdateRun, so what one run hands to the next is only what lies in the
    // folders, the settings and host_.
    UpdateRunResult run(bool confirm = false)
    {
        UpdateRun run(host_, downloads_.path());
        return run.Run(confirm);
    }
    QString setting(QStringView key) const
    {
        return settings_.getString(settings::kSectionProduct, key);
    }

    // The order of these members matters: host_ is built from settings_ and the folder paths, and
    // so must come after them. The settings file has a folder of its own, which keeps it out of
    // the listings of the download folder.
    QTemporaryDir site_;
    QTemporaryDir downloads_;
    QTemporaryDir home_;
    ProfileFile settings_{QDir(home_.path()).filePath(QStringLiteral("quillmark.ini"))};
    ScriptedHost host_{settings_, site_.path(), downloads_.path()};
};

TEST_F(UpdateRunTest, FetchesInOrderImportsAndNotifies)
{
    list("; sample\r\nUP:up200301.002\r\nUPSZ:100\r\nMB:mb200301.001\r\nMBSZ:50\r\n"
         "MBGIF:pic0301.gif\r\nMBGIFSZ:70\r\nSO:so203x01.001\r\nSOSZ:9\r\n"
         "FL:flg00002.inc\r\nFLSZ:20|10\r\nChecksum: 0\r\n");
    for (const char* name : {"up200301.002", "mb200301.001", "pic0301.gif", "so203x01.001",
                             "flg00001.inc", "flg00002.inc"})
        put(site_, QString::fromLatin1(name), "data");
    put(downloads_, QStringLiteral("up200301.001"), "older"); // superseded by 002
    const UpdateRunResult result = run();
    EXPECT_TRUE(result.completed);
    // The order is the run's own, not that of the list: the picture comes before its mini-article,
    // and each increment is imported before the next is fetched. The list names only flg00002.inc;
    // flg00001.inc is added because nothing has been imported yet.
    EXPECT_EQ(host_.log, (QStringList{
                             "list",
                             "get up200301.002 (January 2003 Update)",
                             "get pic0301.gif (Month-In-Brief picture)",
                             "get mb200301.001 (January 2003 Month In Brief)",
                             "get flg00001.inc (Flag Increment File)",
                             "import flg00001.inc",
                             "get flg00002.inc (Flag Increment File)",
                             "import flg00002.inc",
                             "get so203x01.001 (January 2003 Spotlight On Quillmark)",
                             "status Download complete.",
                             "rebuild",
                         }));
    // Six files: the update, the mini-article, its picture, the spotlight and two increments. The
    // increment sizes 20 and 10 count twice, which makes 229 + 60 = 289 bytes.
    EXPECT_EQ(host_.totals, (std::pair<int, qint64>{6, 100 + 50 + 70 + 9 + 2 * 30}));
    EXPECT_EQ(host_.notified,
              (std::vector<int>{UpdateRunHost::FlagFile | UpdateRunHost::ArticleUpdates |
                                UpdateRunHost::MonthsInBrief}));
    EXPECT_EQ(setting(settings::kKeyLastUpdate), QStringLiteral("1050000000"));
    EXPECT_TRUE(host_.stop.statuses.contains(QStringLiteral("Building 'Back in Time' list.")));
    // Imported increments and the superseded update are gone; the rest stays.
    EXPECT_EQ(downloads(), (QStringList{"mb200301.001", "online.upd", "pic0301.gif", "so203x01.001",
                                        "up200301.002", kFeature}));

    // A second run finds everything there and fetches nothing.
    host_.log.clear();
    // The increments were deleted after their import, yet they are not fetched again, because the
    // plan goes by the last increment imported and not by the files in the folder.
    EXPECT_TRUE(run().completed);
    EXPECT_EQ(host_.log, (QStringList{"list", "status Download complete."}));
}

TEST_F(UpdateRunTest, CommentsOnlyListStillStampsTheUpdate)
{
    list("; nothing this month\nChecksum\n");
    const UpdateRunResult result = run();
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(host_.log, (QStringList{"list", "status Download complete."}));
    // The windows are told once even when nothing has changed, with no change flag set.
    EXPECT_EQ(host_.notified, std::vector<int>{0});
}

TEST_F(UpdateRunTest, ABadListStopsBeforeAnyDownload)
{
    list("UP:up200301.001|up200302.001\nUPSZ:5\n");
    EXPECT_FALSE(run().completed);
    ASSERT_EQ(host_.log.size(), 2);
    EXPECT_TRUE(host_.log[1].startsWith(QLatin1String("say Invalid online.upd format.")));
    EXPECT_TRUE(setting(settings::kKeyLastUpdate).isEmpty());
    // A failed request: nothing read, but the windows still hear and the clean-up runs.
    host_.log.clear();
    QFile::remove(QDir(site_.path()).filePath("online.upd"));
    put(downloads_, QStringLiteral("flg00003.inc"), "left over");
    EXPECT_FALSE(run().listRead);
    EXPECT_EQ(host_.notified.back(), 0);
    EXPECT_FALSE(downloads().contains(QStringLiteral("flg00003.inc")));
}

TEST_F(UpdateRunTest, ConfirmationModeAsksOrEndsSilently)
{
    list("UP:up200301.001\nUPSZ:5\n");
    put(site_, QStringLiteral("up200301.001"), "u");
    host_.noticeAnswer = false;
    EXPECT_FALSE(run(true).completed);
    EXPECT_EQ(host_.log, (QStringList{"list", "notice January 2003"}));
    // The host ticks "suppress" in both runs, but the sleep date is written only when the reader
    // agrees to the update.
    EXPECT_TRUE(setting(settings::kKeyUpdateNoticeSleep).isEmpty());
    host_.noticeAnswer = true;
    EXPECT_TRUE(run(true).completed);
    EXPECT_FALSE(setting(settings::kKeyUpdateNoticeSleep).isEmpty());
    // Everything present: no notice, no "Last Update".
    host_.log.clear();
    // The run before this one stamped the setting, so it is removed here to show that a run with
    // nothing to fetch does not write it.
    settings_.writeString(settings::kSectionProduct, settings::kKeyLastUpdate, std::nullopt);
    EXPECT_FALSE(run(true).completed);
    EXPECT_EQ(host_.log, QStringList{"list"});
    EXPECT_TRUE(setting(settings::kKeyLastUpdate).isEmpty());
}

TEST_F(UpdateRunTest, FailedDownloadsAskAndStopEnds)
{
    list("UP:up200301.001|up200302.001\nUPSZ:5|6\nMB:mb200301.001\nMBSZ:1\n"
         "MBGIF:pic.gif\nMBGIFSZ:1\n");
    for (const char* name : {"up200302.001", "mb200301.001", "pic.gif"})
        put(site_, QString::fromLatin1(name), "x");
    // The first update fails: Cancel ends the run there.
    host_.continueAnswer = false;
    EXPECT_FALSE(run().completed);
    EXPECT_EQ(host_.log.back(), QStringLiteral("ask continue"));
    // One attempt only: after Cancel neither the second update nor the mini-article is tried.
    EXPECT_EQ(host_.log.filter(QStringLiteral("get ")).size(), 1);
    // OK goes on with the next; with a file missing the download is not called complete.
    host_.log.clear();
    host_.continueAnswer = true;
    const UpdateRunResult goneOn = run();
    EXPECT_TRUE(goneOn.completed);
    EXPECT_EQ(goneOn.failed, QStringList{QStringLiteral("up200301.001")});
    // The four attempts are the update the site lacks, the second update, the picture and the
    // mini-article.
    EXPECT_EQ(host_.log.filter(QStringLiteral("get ")).size(), 4);
    EXPECT_TRUE(host_.log.filter(QStringLiteral("status ")).isEmpty())
        << host_.log.join(u'|').toStdString();
    // Stop during a download ends the run without a question.
    QFile::remove(QDir(downloads_.path()).filePath("mb200301.001"));
    host_.log.clear();
    host_.stopDuringDownload = QStringLiteral("mb200301.001");
    EXPECT_FALSE(run().completed);
    EXPECT_TRUE(host_.log.back().startsWith(QLatin1String("get mb200301.001")));
}

TEST_F(UpdateRunTest, KeepFilesWhenCleanUpIsOff)
{
    // Clean-up is on when the setting is absent, as the other tests show. Switched off, it leaves
    // both the imported increment and the older version of the update.
    settings_.writeString(settings::kSectionOnline, settings::kKeyKillFiles,
                          QStringLiteral("false"));
    list("FL:flg00001.inc\nFLSZ:4\n");
    put(site_, QStringLiteral("flg00001.inc"), "rows");
    put(downloads_, QStringLiteral("up200301.001"), "a");
    put(downloads_, QStringLiteral("up200301.002"), "b");
    EXPECT_TRUE(run().completed);
    EXPECT_EQ(downloads(), (QStringList{"flg00001.inc", "online.upd", "up200301.001",
                                        "up200301.002", kFeature}));
}

// Update Now fetches the month's feature article whenever the download folder lacks it (Delete
// Downloaded Files removes it with the other articles), under the name the article window
// looks for; a feature the site does not have stops nothing and is tried again next time.
TEST_F(UpdateRunTest, FetchesTheMonthsFeatureWhenItIsMissing)
{
    struct Case {
        const char* name;
        const char* present; ///< the feature's file in the download folder, empty for none
        bool onSite;
        bool fetched; ///< the run asks for it
    };
    const Case cases[] = {
        {"present", "yb203904.rcv", true, false},
        {"present under another version", "yb203904.001", true, false},
        {"deleted, on the site", "", true, true},
        {"deleted, not on the site", "", false, true},
    };
    list("UP:up200301.001\nUPSZ:5\n");
    put(site_, QStringLiteral("up200301.001"), "u");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state. The update is removed as well, so every run has
        // exactly one other file to fetch and the total is 1 without the feature and 2 with it.
        QFile::remove(QDir(downloads_.path()).filePath(kFeature));
        QFile::remove(QDir(downloads_.path()).filePath(QStringLiteral("yb203904.001")));
        QFile::remove(QDir(downloads_.path()).filePath(QStringLiteral("up200301.001")));
        if (*c.present)
            put(downloads_, QString::fromLatin1(c.present), "feature", false);
        QFile::remove(QDir(site_.path()).filePath(kFeature));
        if (c.onSite)
            put(site_, kFeature, "feature", false);
        host_.log.clear();
        const UpdateRunResult result = run();
        EXPECT_TRUE(result.completed);
        const QString asked = QStringLiteral("get %1 (Monthly Spotlight)").arg(kFeature);
        EXPECT_EQ(host_.log.contains(asked), c.fetched) << host_.log.join(u'|').toStdString();
        EXPECT_EQ(host_.totals.first, c.fetched ? 2 : 1);
        EXPECT_FALSE(host_.log.contains(QStringLiteral("ask continue")));
        const bool has = QFileInfo::exists(QDir(downloads_.path()).filePath(kFeature));
        // Looks for the .rcv name itself. In the second case the .001 version is enough to prevent
        // the fetch, so the .rcv file stays absent although the site has it.
        EXPECT_EQ(has, c.onSite && (c.fetched || QString::fromLatin1(c.present) == kFeature));
        // A feature missing from the site is listed as failed and holds back "Download complete.",
        // but the run still completes and the reader is not asked whether to go on.
        EXPECT_EQ(result.failed.contains(kFeature), c.fetched && !c.onSite);
        EXPECT_EQ(host_.log.contains(QStringLiteral("status Download complete.")),
                  !c.fetched || c.onSite);
    }
}

// The What's Online window says the reader is updated through the newest month in brief in the
// download folder: a run that leaves an offered flag-increment file unimported takes back the
// months it fetched, whatever stopped it, so the month shown stays the one before the run.
TEST_F(UpdateRunTest, AMonthIsReachedOnlyWithItsFlagIncrements)
{
    // Each script breaks the run at a different point through the fields of the host. The
    // mini-article and its picture are fetched before the increments, so in each failing case they
    // are already in the folder when the run goes wrong.
    struct Case {
        const char* name;
        std::function<void(ScriptedHost&)> script;
        bool reached;
    };
    const Case cases[] = {
        {"every increment imported", [](ScriptedHost&) {}, true},
        {"the import fails (a full disc)",
         [](ScriptedHost& h) { h.failingImports = {QStringLiteral("flg00002.inc")}; }, false},
        {"the download fails",
         [](ScriptedHost& h) { h.failing = {QStringLiteral("flg00002.inc")}; }, false},
        {"Stop during the import",
         [](ScriptedHost& h) { h.stopDuringImport = QStringLiteral("flg00001.inc"); }, false},
        {"Stop during a download",
         [](ScriptedHost& h) { h.stopDuringDownload = QStringLiteral("flg00001.inc"); }, false},
    };
    list("MB:mb200301.001\nMBSZ:5\nMBGIF:pic0301.gif\nMBGIFSZ:7\n"
         "FL:flg00002.inc\nFLSZ:20|10\n");
    for (const char* name : {"mb200301.001", "flg00001.inc", "flg00002.inc"})
        put(site_, QString::fromLatin1(name), "data");
    put(site_, QStringLiteral("pic0301.gif"), "gif", false);
    const YearMonth december{2002, 12};
    const YearMonth january{2003, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listing is taken once, before the loop, so deleting files does not disturb it.
        for (const QString& name : downloads())
            QFile::remove(QDir(downloads_.path()).filePath(name));
        // December is the month reached before the run. It has to survive both outcomes, since
        // clean-up removes only older versions of the same month.
        put(downloads_, QStringLiteral("mb200212.001"), "december");
        put(downloads_, kFeature, "feature", false);
        // A new host for each case, because a pressed Stop and the last increment imported would
        // carry over from one case to the next.
        ScriptedHost host(settings_, site_.path(), downloads_.path());
        c.script(host);
        const UpdateRunResult result = UpdateRun(host, downloads_.path()).Run(false);
        // In the second case flg00001.inc was imported and only flg00002.inc failed; January is
        // still taken back, since the month needs every increment on offer.
        EXPECT_EQ(NewestMonthInBrief(downloads_.path()), c.reached ? january : december);
        EXPECT_EQ(downloads().contains(QStringLiteral("pic0301.gif")), c.reached);
        ASSERT_EQ(host.notified.size(), 1u);
        // The windows are told once in each case, but a month that was taken back must not be
        // announced as a change.
        EXPECT_EQ((host.notified[0] & UpdateRunHost::MonthsInBrief) != 0, c.reached);
        EXPECT_EQ(result.withdrawn.isEmpty(), c.reached);
    }
}

} // namespace
