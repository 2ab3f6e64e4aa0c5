/*
 * Tests how DataLocator turns a data type and disc number into a folder. Plain folders pose as
 * drives, and changing their volume labels inserts, swaps or removes discs. ScriptedPrompt is both
 * the prompter and the clock, so waiting only advances a counter, and its hooks can make a disc
 * appear in the middle of a wait. Settings go through a real profile file and may change between
 * calls on the same locator. The feature window records the wait messages sent around prompting.
 */
#include "shell/DataLocator.h"

#include "data/disc/DiscFile.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/VolumeProvider.h"
#include "shell/DiscPrompt.h"
#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Answers the disc prompts from a script and keeps a clock the test moves.
class ScriptedPrompt : public qm::DiscPrompt, public qm::DiscWaitClock {
public:
    std::deque<bool> answers; // OK = true; an empty script answers Cancel
    QStringList asked;
    QStringList warnings;
    QStringList errors;
    std::vector<int> pauses;
    std::function<void()> onAsk;        // runs before each answer (e.g. a disc goes in)
    std::function<void(qint64)> onTime; // runs after each pause with the new time
    qint64 now = 0;
    // A balance of busy on and off calls; zero at the end means that each "on" was matched by an
    // "off".
    int busy = 0;

    bool askOkCancel(const QString& text) override
    {
        asked << text;
        if (onAsk)
            onAsk();
        // Cancel ends the prompting, so a script that runs short cannot leave the locator asking
        // for ever.
        if (answers.empty())
            return false;
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
    void warn(const QString& text) override { warnings << text; }
    void reportError(const QString& text) override { errors << text; }
    void setBusy(bool on) override { busy += on ? 1 : -1; }
    qint64 nowMs() const override { return now; }
    void pause(int ms) override
    {
        pauses.push_back(ms);
        // The clock moves before the hook runs, so the hook sees the time at the end of the pause:
        // 200 after a first pause of 200 ms.
        now += ms;
        if (onTime)
            onTime(now);
    }
};

// The current feature window: records QMM_DISCWAIT.
class FeatureWindow : public QObject {
public:
    // Each pair is the disc number and a state: 0 when the wait begins or fails, 1 when the disc
    // was found.
    std::vector<std::pair<qintptr, qintptr>> discWaits;
    bool event(QEvent* e) override
    {
        if (e->type() == qm::MessageEvent::eventType()) {
            auto* m = static_cast<qm::MessageEvent*>(e);
            if (m->id() == qm::QMM_DISCWAIT)
                discWaits.emplace_back(m->wParam(), m->lParam());
            return true;
        }
        return QObject::event(e);
    }
};

using Waits = std::vector<std::pair<qintptr, qintptr>>;

class DataLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + u'/';
        programDir = root + QStringLiteral("program/");
        QDir().mkpath(programDir);
        // Both drives have a data folder but no label yet, which stands for an empty drive.
        driveD = makeDrive(QStringLiteral("mnt/cdrom0"));
        driveE = makeDrive(QStringLiteral("mnt/cdrom1"));
        volumes.addDrive(driveD);
        volumes.addDrive(driveE);
        // It carries disc 1's label on purpose: a scan that included it would return this folder
        // in the tests that expect a failure.
        volumes.addDrive(makeDrive(QStringLiteral("home")), QStringLiteral("QM03D2SE"),
                         false); // not a disc drive: never scanned
    }

    QString makeDrive(const QString& name)
    {
        const QString path = root + name + u'/';
        QDir().mkpath(path + QStringLiteral("info_dat"));
        return path;
    }

    /// A folder holding the data of `disc` (its media store), as an installed copy is.
    QString makeInstalledCopy(const QString& name, int disc)
    {
        // The number in the file name ties the copy to one disc; a copy made for disc 2 does not
        // serve as disc 1's.
        const QString path = root + name;
        qmtest::writeFile(path + QStringLiteral("/CompressedMedia%1.idx").arg(disc), "");
        return path;
    }

    void set(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(settings.writeString(section, key, value));
    }

    qm::DataLocator& locator()
    {
        // Built on first use, so a test can prepare labels and settings beforehand. `prompt` is
        // passed twice, once to ask and once as the clock. The window is fetched through a lambda,
        // so the locator sees when a test removes it.
        if (!locator_) {
            locator_ =
                std::make_unique<qm::DataLocator>(volumes, settings, programDir, prompt, prompt);
            locator_->setCurrentMainWindow([this] { return window.get(); });
        }
        return *locator_;
    }

    QTemporaryDir temp;
    QString root, programDir, driveD, driveE;
    qm::FakeVolumeProvider volumes;
    // Uses the path of `temp`, which therefore has to be declared earlier. The locator comes last,
    // so it is destroyed before the objects it was built on.
    qm::ProfileFile settings{temp.path() + QStringLiteral("/quillmark.ini")};
    ScriptedPrompt prompt;
    std::unique_ptr<FeatureWindow> window = std::make_unique<FeatureWindow>();
    std::unique_ptr<qm::DataLocator> locator_;
};

TEST_F(DataLocatorTest, FolderOfEveryDataDirTypeFromTheInstalledCopy)
{
    const QString installed = makeInstalledCopy(QStringLiteral("installed"), 1);
    set("Files", "DataDir", installed); // no trailing slash: one is added
    volumes.setLabel(driveD, QStringLiteral("QM03D2SE"));
    const QString data = installed + u'/';
    const struct {
        DataDirType type;
        QString folder;
    } rows[] = {
        {DATADIR_ROOT, driveD}, // the root always needs the disc itself
        {DATADIR_DATA, data},
        {DATADIR_SEARCH, data},
        {DATADIR_MOVIES, data + "Movies/"},
        {DATADIR_ANIMATIONS, data + "Movies/"},
        {DATADIR_PHOTO, data + "Photo/"},
        {DATADIR_SOUND, data + "Sound/"},
        {DATADIR_RESOURCE, programDir + "Resource/"},
        {DATADIR_WIZARDS, programDir + "Wizards/"},
        {DATADIR_COMPANION, data + "Chronicle/"},
        {DATADIR_SIMS, data + "Sims/"},
        {DATADIR_CONTENT, data},
        {DATADIR_ATLAS, data},
        {DATADIR_DICTIONARY, data},
        {DATADIR_DISTANCE, data},
    };
    // The root comes from the labelled drive, resources and wizards from the program folder, and
    // the rest from the installed copy. The test makes none of the subfolders, so the default
    // spellings are returned.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(locator().LocateDataPath(row.type, 1, false), row.folder);
    }
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_TRUE(prompt.errors.isEmpty());
}

TEST_F(DataLocatorTest, ExistingSubfolderKeepsItsSpelling)
{
    volumes.setLabel(driveD, QStringLiteral("QM03D2SE"));
    // The small-letter folder has to go first, or a file system that tells case apart would hold
    // two candidates. The capitals must then come back in place of the default "Movies/".
    QDir().rmdir(driveD + QStringLiteral("info_dat"));
    QDir().mkpath(driveD + QStringLiteral("INFO_DAT/MOVIES"));
    EXPECT_EQ(locator().LocateDataPath(DATADIR_MOVIES, 1, false),
              driveD + QStringLiteral("INFO_DAT/MOVIES/"));
}

TEST_F(DataLocatorTest, WizardsAndCompanionSettingsNeedNoDisc)
{
    set("Files", "Wizards", "/opt/wizards");
    set("Files", "Chronicle", "/opt/chronicle/");
    // Prompting is allowed and no drive holds a disc, yet nothing is asked and no label is read:
    // these settings answer first. A slash is added only where it is lacking.
    EXPECT_EQ(locator().LocateDataPath(DATADIR_WIZARDS, 1, true), "/opt/wizards/");
    EXPECT_EQ(locator().LocateDataPath(DATADIR_COMPANION, 2, true), "/opt/chronicle/");
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(volumes.labelQueries(), 0);
}

TEST_F(DataLocatorTest, UnknownTypeAndBadDiscNumberAreReported)
{
    set("Files", "DataDir", makeInstalledCopy(QStringLiteral("installed"), 1));
    // A valid copy is configured, so the failure comes from the type and not from an absent disc.
    EXPECT_FALSE(locator().LocateDataPath(DATADIR_OTHER, 1, true));
    EXPECT_EQ(prompt.warnings, QStringList{"Unknown DataDirType."});
    EXPECT_EQ(prompt.errors.size(), 1);

    prompt.errors.clear();
    EXPECT_FALSE(locator().LocateDataPath(DATADIR_DATA, 3, true));
    EXPECT_EQ(prompt.errors.size(), 1);
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(DataLocatorTest, LabelsComeFromSettingsOrDefaults)
{
    EXPECT_EQ(locator().discLabel(1), "QM03D2SE");
    EXPECT_EQ(locator().discLabel(2), "QM03D2SE2");
    EXPECT_FALSE(locator().discLabel(0));
    EXPECT_FALSE(locator().discLabel(3));
    set("Files", "CD2Label", "MYDISC2");
    // The locator already exists here, so the label must be read from the settings at each call
    // and not kept from its construction.
    EXPECT_EQ(locator().discLabel(2), "MYDISC2");

    // The volume test compares labels without regard to case.
    volumes.setLabel(driveE, QStringLiteral("mydisc2"));
    EXPECT_EQ(locator().LocateDataPath(DATADIR_DATA, 2, false), driveE + "info_dat/");
}

TEST_F(DataLocatorTest, DriveWhereTheDiscWasFoundIsTriedFirstUntilItShowsAnotherLabel)
{
    volumes.setLabel(driveE, QStringLiteral("QM03D2SE"));
    EXPECT_EQ(locator().LocateDataPath(DATADIR_DATA, 1, false), driveE + "info_dat/");
    EXPECT_EQ(locator().driveOfDisc(1), driveE);

    // The counter runs on from the first scan, so only the difference tells what the second lookup
    // cost.
    const int before = volumes.labelQueries();
    EXPECT_EQ(locator().LocateDataPath(DATADIR_DATA, 1, false), driveE + "info_dat/");
    EXPECT_EQ(volumes.labelQueries() - before, 1); // only the remembered drive

    // The reader swaps the discs between the drives.
    volumes.setLabel(driveE, QStringLiteral("QM03D2SE2"));
    volumes.setLabel(driveD, QStringLiteral("QM03D2SE"));
    // The remembered drive now shows disc 2's label, so the lookup goes on to the other drive and
    // remembers that one.
    EXPECT_EQ(locator().LocateDataPath(DATADIR_DATA, 1, false), driveD + "info_dat/");
    EXPECT_EQ(locator().driveOfDisc(1), driveD);
}

TEST_F(DataLocatorTest, AbsentDiscWithoutPromptFailsAtOnceAndTellsNobody)
{
    EXPECT_FALSE(locator().LocateDataPath(DATADIR_DATA, 1, false));
    EXPECT_TRUE(prompt.asked.isEmpty());
    // The feature window hears of a wait only when the reader may be prompted.
    EXPECT_TRUE(window->discWaits.empty());
    EXPECT_FALSE(locator().driveOfDisc(1));
}

TEST_F(DataLocatorTest, ScanPromptsUntilTheReaderCancels)
{
    prompt.answers = {true, false};
    EXPECT_FALSE(locator().LocateDataPath(DATADIR_DATA, 1, true));
    EXPECT_EQ(prompt.asked, QStringList({"Please insert Disc 1.", "Please insert Disc 1."}));
    // OK leads to one pause of three seconds and a new scan; Cancel at the second prompt ends the
    // search without another pause.
    EXPECT_EQ(prompt.pauses, std::vector<int>{3000});
    EXPECT_EQ(prompt.busy, 0);
    // One message opens the wait and one closes it, however many prompts lie between. The second 0
    // says that the disc was not found.
    EXPECT_EQ(window->discWaits, (Waits{{1, 0}, {1, 0}}));
}

TEST_F(DataLocatorTest, ScanFindsTheDiscInsertedDuringThePause)
{
    prompt.answers = {true};
    // The label appears only after OK was answered, so the scan that follows the pause has to find
    // it without a second prompt.
    prompt.onTime = [&](qint64) { volumes.setLabel(driveE, QStringLiteral("QM03D2SE2")); };
    EXPECT_EQ(locator().LocateDataPath(DATADIR_SOUND, 2, true), driveE + "info_dat/Sound/");
    EXPECT_EQ(prompt.asked, QStringList{"Please insert Disc 2."});
    EXPECT_EQ(window->discWaits, (Waits{{2, 0}, {2, 1}}));
}

TEST_F(DataLocatorTest, NoWindowToTellStillPrompts)
{
    // The lambda given to the locator now returns null, so there is nobody to notify.
    window.reset();
    prompt.answers = {false};
    EXPECT_FALSE(locator().LocateDataPath(DATADIR_DATA, 1, true));
    EXPECT_EQ(prompt.asked.size(), 1);
}

TEST_F(DataLocatorTest, ConfiguredFolderIsPolledAfterOkAndPromptedAgainAfterEightSeconds)
{
    const QString share = makeDrive(QStringLiteral("net/share"));
    // Added as a drive that is not for discs, which gives the "network drive" wording below.
    volumes.addDrive(share, {}, false);
    set("File Locations", "CD1", root + QStringLiteral("net/share"));
    prompt.answers = {true, true};
    // The disc shows up 1.4 seconds into the second wait.
    prompt.onTime = [&](qint64 now) {
        if (now >= 8000 + 1400)
            volumes.setLabel(share, QStringLiteral("QM03D2SE"));
    };
    EXPECT_EQ(locator().LocateDataPath(DATADIR_DATA, 1, true), share + "info_dat/");
    const QString text = QStringLiteral("Please insert disc 1 into network drive %1").arg(share);
    EXPECT_EQ(prompt.asked, QStringList({text, text}));
    // A configured folder is polled every 200 ms. The first wait runs its full 8000 ms, giving 40
    // pauses; in the second the disc appears at 9400 ms, after 1400 / 200 = 7 more.
    EXPECT_EQ(prompt.pauses.size(), 40u + 7u);
    for (int ms : prompt.pauses)
        EXPECT_EQ(ms, 200);
    EXPECT_EQ(prompt.busy, 0);
    EXPECT_EQ(window->discWaits, (Waits{{1, 0}, {1, 1}}));
}

TEST_F(DataLocatorTest, ConfiguredLocationTextNamesTheDrive)
{
    set("File Locations", "CD2", "E:\\");
    // The answer script is empty, so the prompt is cancelled at once and only its wording matters.
    // The backslash of the setting is left out of the text.
    EXPECT_FALSE(locator().LocateDataPath(DATADIR_DATA, 2, true));
    EXPECT_EQ(prompt.asked, QStringList{"Please insert disc 2 into drive E:"});

    // A mount point of a disc drive is a drive too; the Options dialog's choice stands in for
    // an empty configured location.
    ASSERT_TRUE(settings.writeString(u"File Locations", u"CD2", std::nullopt));
    set("Quillmark 2003 (Select)", "CD2", driveD);
    prompt.asked.clear();
    EXPECT_FALSE(locator().LocateDataPath(DATADIR_DATA, 2, true));
    EXPECT_EQ(prompt.asked, QStringList{"Please insert disc 2 into drive " + driveD});
    // The list was not cleared between the calls: each of the two failed lookups adds an opening
    // and a closing message.
    EXPECT_EQ(window->discWaits, (Waits{{2, 0}, {2, 0}, {2, 0}, {2, 0}}));
}

TEST_F(DataLocatorTest, DiscTwoSuspendsDiscFilesAndDiscOneResumesThem)
{
    volumes.setLabel(driveD, QStringLiteral("QM03D2SE"));
    qmtest::writeFile(driveD + QStringLiteral("info_dat/index.dat"), "0123456789");
    ASSERT_EQ(locator().LocateDataPath(DATADIR_DATA, 1, false), driveD + "info_dat/");
    CDiscFile file;
    ASSERT_TRUE(file.Open(driveD + QStringLiteral("info_dat/index.dat")));
    ASSERT_TRUE(file.Seek(4));

    // One drive: disc 2 goes in where disc 1 was.
    volumes.setLabel(driveD, QStringLiteral("QM03D2SE2"));
    // Looking up disc 2 closes the stream of a file opened from disc 1, but its position of 4
    // survives. The locator is not handed the file; the test only sees the effect on it.
    ASSERT_TRUE(locator().LocateDataPath(DATADIR_SOUND, 2, false));
    EXPECT_FALSE(file.IsStreamOpen());
    EXPECT_EQ(file.GetPosition(), 4);

    // Disc 1 comes back, this time in the other drive.
    volumes.setLabel(driveE, QStringLiteral("QM03D2SE"));
    // The same content is put on the other drive, so the kept position still means the same bytes
    // after the file reopens there.
    qmtest::writeFile(driveE + QStringLiteral("info_dat/index.dat"), "0123456789");
    ASSERT_TRUE(locator().LocateDataPath(DATADIR_CONTENT, 1, false));
    ASSERT_TRUE(file.IsStreamOpen());
    EXPECT_EQ(file.GetFilePath(), driveE + "info_dat/index.dat");
    // Reading goes on at offset 4 of "0123456789", which gives "45" and not "01".
    EXPECT_EQ(file.Read(2), "45");
}

TEST_F(DataLocatorTest, FirstDiscAtStartUp)
{
    int dialogs = 0;
    // Cancel in the Options dialog gives up.
    EXPECT_FALSE(locator().locateFirstDisc([&] { return ++dialogs, false; }));
    EXPECT_EQ(dialogs, 1);

    // OK there looks again; the reader has put the disc in meanwhile.
    dialogs = 0;
    // The disc goes in while the dialog callback runs. Its true result asks for another look,
    // which succeeds, so the dialog is not opened twice.
    EXPECT_TRUE(locator().locateFirstDisc([&] {
        volumes.setLabel(driveD, QStringLiteral("QM03D2SE"));
        return ++dialogs, true;
    }));
    EXPECT_EQ(dialogs, 1);

    // An installed copy needs no drive at all.
    set("Files", "DataDir", makeInstalledCopy(QStringLiteral("installed"), 1));
    // Disc 1 is still in a drive and would be found there too, so only the unchanged query count
    // proves that the copy was used.
    const int queries = volumes.labelQueries();
    EXPECT_TRUE(locator().locateFirstDisc([] { return false; }));
    EXPECT_EQ(volumes.labelQueries(), queries);
}

TEST_F(DataLocatorTest, AnInstalledCopyThatHoldsNoDataIsNoneAndTheDiscIsLookedFor)
{
    QDir().mkpath(root + QStringLiteral("empty"));
    // A path that does not exist, a bare word, a folder without data, and a copy that belongs to
    // the other disc.
    const QString rows[] = {root + QStringLiteral("nonexistent/x/"), QStringLiteral("garbage"),
                            root + QStringLiteral("empty"),
                            makeInstalledCopy(QStringLiteral("disc2copy"), 2)};
    // The last row is a valid copy for disc 2, so its CD2 setting is left empty; otherwise disc 2
    // would be found there and not on its drive.
    for (const QString& wrong : rows) {
        SCOPED_TRACE(wrong.toStdString());
        set("Files", "DataDir", wrong);
        set("Files", "CD2", wrong.contains("disc2copy") ? QString() : wrong);
        prompt.asked.clear();
        // The previous row ended with both discs in their drives, and one locator serves all rows,
        // so the drives are emptied again.
        volumes.setLabel(driveD, {});
        volumes.setLabel(driveE, {});

        // At start-up the reader is asked for the disc, then given Options to repair.
        int dialogs = 0;
        // With no scripted answers the disc prompt is cancelled, which leads to the Options
        // callback; its false result then ends the search after one round.
        EXPECT_FALSE(locator().locateFirstDisc([&] { return ++dialogs, false; }));
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(prompt.asked, QStringList{"Please insert Disc 1."});

        // A disc in a drive is found as if no copy were set, for either disc.
        volumes.setLabel(driveD, QStringLiteral("QM03D2SE"));
        volumes.setLabel(driveE, QStringLiteral("QM03D2SE2"));
        EXPECT_EQ(locator().LocateDataPath(DATADIR_DATA, 1, false), driveD + "info_dat/");
        EXPECT_EQ(locator().LocateDataPath(DATADIR_DATA, 2, false), driveE + "info_dat/");
    }
}

} // namespace
