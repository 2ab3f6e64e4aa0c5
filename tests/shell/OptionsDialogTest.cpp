// The Options dialog offscreen: its layout without the playback group, the drives offered,
// the checks on leaving an edit and on OK, what OK and Cancel write and whom OK tells.
// QM_SCREENSHOT_DIR=/some/folder writes a picture of it.

#include "OptionsFakes.h"
#include "browse/wizard/CWizardSelectDlg.h"
#include "online/ui/OnlineDialogs.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "platform/VolumeProvider.h"
#include "shell/DataLocator.h"
#include "shell/DiscPrompt.h"
#include "support/FileSizeLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qm;
using namespace optionstest;
namespace s = qm::settings;

namespace {

/// A top-level window that counts the private messages it gets.
class MessageCounter : public QWidget {
public:
    bool event(QEvent* e) override
    {
        // The event is noted and still passed on, so the window behaves as a plain QWidget
        // otherwise.
        if (e->type() == MessageEvent::eventType())
            ids << static_cast<MessageEvent*>(e)->id();
        return QWidget::event(e);
    }
    QList<int> ids;
};

/// The next start's disc prompts: every question is answered Cancel.
class CancellingDiscPrompt : public DiscPrompt, public DiscWaitClock {
public:
    // Questions, warnings and errors go into one list, so an empty list proves that the reader was
    // shown nothing at all.
    bool askOkCancel(const QString& text) override
    {
        asked << text;
        return false;
    }
    void warn(const QString& text) override { asked << text; }
    void reportError(const QString& text) override { asked << text; }
    void setBusy(bool) override {}
    // The clock stands still and pause returns at once, so the test spends no real time waiting.
    qint64 nowMs() const override { return 0; }
    void pause(int) override {}
    QStringList asked;
};

// Each test gets its own settings, volumes and prompts. A dialog made in a test body is destroyed
// before these members, which it was given by reference or pointer.
class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { volumes.addDrive(QStringLiteral("/media/cdrom/"), "QM03D2SE"); }
    std::unique_ptr<COptionsDlg> make(QWidget* parent = nullptr)
    {
        // The scripted prompts take the place of message boxes and folder choosers, which would
        // otherwise wait for a user.
        return std::make_unique<COptionsDlg>(app, volumes, parent, &prompts);
    }
    template <class T> static T* control(const COptionsDlg& dialog, int id)
    {
        // Gives null when the control is missing or is of another class, so a wrong id or type
        // shows up as a null pointer.
        return qobject_cast<T*>(dialog.Control(id));
    }
    static void leave(QLineEdit* edit)
    {
        // The event is sent straight to the edit because an offscreen window cannot be relied on
        // to hold the focus. sendEvent returns only after the event is handled, so the edit's text
        // can be compared at once.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    // Creates an empty file; the QFile closes it on leaving the function. A failed ASSERT ends
    // only this helper, and the calling test goes on with the failure recorded.
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString value(QStringView key)
    {
        // Reads the product section only. Keys of the files section are read through
        // GetProfileValue directly in the tests.
        return app.GetProfileValue(s::kSectionProduct, key, QStringLiteral("<none>"));
    }

    RecordingServices app;
    FakeVolumeProvider volumes;
    ScriptedPrompts prompts;
    QTemporaryDir dir;
};

TEST_F(OptionsDialogTest, IsShorterWithoutThePlaybackGroupAndOffersTheDiscDrives)
{
    auto dialog = make();
    for (int id : {COptionsDlg::kPlaybackGroup, COptionsDlg::kDvdVideo, COptionsDlg::kQuickTime})
        EXPECT_TRUE(dialog->Control(id)->isHidden()) << id;
    // The full layout is 226 by 300 dialog units and the hidden group takes 25 of them. Both
    // heights are turned into pixels before subtracting, since mapping 275 in one go could round
    // differently.
    const QRect full = dialog->MapDialogRect(QRect(0, 0, 226, 300));
    const int group = dialog->MapDialogRect(QRect(0, 0, 0, 25)).height();
    EXPECT_EQ(dialog->size(), QSize(full.width(), full.height() - group));
    QWidget* ok = dialog->Control(COptionsDlg::kOk);
    QWidget* cancel = dialog->Control(COptionsDlg::kCancel);
    // The buttons must follow the multimedia group and still lie inside the shortened dialog.
    EXPECT_GT(ok->y(), dialog->Control(COptionsDlg::kMultimediaGroup)->geometry().bottom());
    EXPECT_EQ(cancel->y(), ok->y());
    EXPECT_LE(ok->geometry().bottom(), dialog->height());
    EXPECT_TRUE(static_cast<QPushButton*>(ok)->isDefault());

    auto* drive1 = control<QComboBox>(*dialog, COptionsDlg::kDrive1);
    ASSERT_NE(drive1, nullptr);
    // The two entries are "any drive" and the drive added in SetUp.
    EXPECT_EQ(drive1->count(), 2);
    EXPECT_EQ(drive1->currentText(), DiscPlace::kAnyDrive);
    EXPECT_NE(drive1->findText("/media/cdrom/"), -1);

    // The page count follows "Limit Print Length".
    QWidget* pages = dialog->Control(COptionsDlg::kMaxPages);
    EXPECT_FALSE(pages->isEnabled());
    control<QCheckBox>(*dialog, COptionsDlg::kLimitPrintLength)->click();
    EXPECT_TRUE(pages->isEnabled());
    EXPECT_TRUE(dialog->Control(COptionsDlg::kMaxPagesLabel)->isEnabled());
}

TEST_F(OptionsDialogTest, DiscBoxesOfferAnyDriveFirstThenTheVolumesHoldingEachDisc)
{
    // A stick holding disc 2's data, a share holding nothing of either disc, and disc 1 in
    // the disc drive.
    const QString stick = dir.filePath("stick");
    // The folder and index file names differ in case from those used elsewhere in these tests, so
    // the search has to ignore case. The box then shows the folder's name as it is on the disk.
    ASSERT_TRUE(QDir().mkpath(stick + "/INFO_DAT"));
    touch(stick + "/INFO_DAT/compressedmedia2.IDX");
    volumes.addDrive(stick, "STICK", false);
    volumes.addDrive(dir.filePath("share"), "SHARE", false);
    auto dialog = make();
    const auto texts = [&](int id) {
        QStringList items;
        auto* box = control<QComboBox>(*dialog, id);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    // Each box leaves out the volumes that lack its own disc: the stick is missing from the first,
    // the disc drive from the second and the share from both.
    EXPECT_EQ(texts(COptionsDlg::kDrive1), QStringList({DiscPlace::kAnyDrive, "/media/cdrom/"}));
    EXPECT_EQ(texts(COptionsDlg::kDrive2),
              QStringList({DiscPlace::kAnyDrive, stick + "/INFO_DAT/"}));

    // Where each disc is found with the place chosen.
    auto* found1 = control<QLabel>(*dialog, COptionsDlg::kDisc1Found);
    auto* found2 = control<QLabel>(*dialog, COptionsDlg::kDisc2Found);
    EXPECT_EQ(found1->toolTip(), "Found in /media/cdrom/info_dat/");
    // Disc 2 is not found while "any drive" is chosen, although the stick holds it. Choosing the
    // stick's entry, at index 1, updates the label at once, before OK.
    EXPECT_EQ(found2->text(), "Not found");
    control<QComboBox>(*dialog, COptionsDlg::kDrive2)->setCurrentIndex(1);
    EXPECT_EQ(found2->toolTip(), "Found in " + stick + "/INFO_DAT/");

    app.written.clear();
    dialog->accept();
    // The stick's data folder is stored as a folder in the files section, not as a drive. Disc 1
    // stays at "any drive", which is stored as no CD1 key at all.
    EXPECT_EQ(app.GetProfileValue(s::kSectionFiles, s::kKeyCD2Dir, {}), stick + "/INFO_DAT/");
    EXPECT_EQ(value(s::kKeyCD1Drive), "<none>");
}

TEST_F(OptionsDialogTest, BrowseKeepsOnlyAFolderHoldingTheDisc)
{
    // Works while there is no frame, as at start-up with settings that point nowhere.
    auto dialog = make();
    auto* box = control<QComboBox>(*dialog, COptionsDlg::kDrive1);
    auto* browse = control<QPushButton>(*dialog, COptionsDlg::kBrowseDisc1);
    // The scripted chooser returns this folder. It holds no disc yet, so the choice is refused
    // with a warning that names the disc's number, and the box keeps its entry.
    prompts.chosen = dir.path();
    browse->click();
    EXPECT_EQ(prompts.chooserTitles, QStringList{"Choose the folder of disc 1."});
    EXPECT_EQ(prompts.warnings, QStringList{COptionsDlg::kNotADiscFolder.arg(1)});
    EXPECT_EQ(box->currentText(), DiscPlace::kAnyDrive);

    // The disc's own folder or its data folder: the data folder is kept.
    const QString disc = dir.filePath("discs/disc1");
    ASSERT_TRUE(QDir().mkpath(disc + "/info_dat"));
    touch(disc + "/info_dat/CompressedMedia1.idx");
    prompts.chosen = disc;
    browse->click();
    EXPECT_EQ(box->currentText(), disc + "/info_dat/");
    EXPECT_EQ(box->itemText(0), DiscPlace::kAnyDrive);
    prompts.chosen = disc + "/info_dat";
    browse->click();
    // The entries are "any drive", the disc drive and the browsed folder. Choosing the same disc a
    // second time through its data folder adds no duplicate.
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(control<QLabel>(*dialog, COptionsDlg::kDisc1Found)->toolTip(),
              "Found in " + disc + "/info_dat/");

    dialog->accept();
    // A browsed disc 1 is stored under the data folder key, and the drive key stays absent.
    EXPECT_EQ(app.GetProfileValue(s::kSectionFiles, s::kKeyDataDir, {}), disc + "/info_dat/");
    EXPECT_EQ(value(s::kKeyCD1Drive), "<none>");
}

TEST_F(OptionsDialogTest, FoldersNamedInAnyScriptAreFoundAgainAtTheNextStart)
{
    // The desktop's own folders as they are named in the reader's language.
    const QString names[] = {
        QStringLiteral("\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0438"), // Загрузки
        QStringLiteral("\u30c0\u30a6\u30f3\u30ed\u30fc\u30c9"),             // ダウンロード
        QStringLiteral("\u039b\u03ae\u03c8\u03b5\u03b9\u03c2"),             // Λήψεις
        QStringLiteral("T\u00e9l\u00e9chargements \u20ac"),
    };
    QWidget frame;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString home = dir.filePath(name);
        for (int disc : {1, 2}) {
            // The number is filled into the literal before the join, so a percent sign in the home
            // path could not be taken for a placeholder.
            const QString data = home + QStringLiteral("/disc%1/info_dat").arg(disc);
            ASSERT_TRUE(QDir().mkpath(data));
            touch(data + QStringLiteral("/CompressedMedia%1.idx").arg(disc));
        }
        // Both folders exist beforehand, so no question about creating them comes up.
        ASSERT_TRUE(QDir().mkpath(home + "/notes"));
        ASSERT_TRUE(QDir().mkpath(home + "/temp"));

        RecordingServices services; // a settings file of its own
        services.frame = &frame;
        COptionsDlg dialog(services, volumes, nullptr, &prompts);
        // Disc 1 is chosen by its own folder and disc 2 by its data folder, so both accepted forms
        // go through saving and loading.
        const std::pair<int, QString> choices[] = {
            {COptionsDlg::kBrowseDisc1, home + "/disc1"},
            {COptionsDlg::kBrowseDisc2, home + "/disc2/info_dat"},
            {COptionsDlg::kBrowseStickyNotes, home + "/notes"},
            {COptionsDlg::kBrowseTemp, home + "/temp"},
        };
        for (const auto& [button, folder] : choices) {
            // The folder must be set before the click, because the chooser is opened and answered
            // while click() runs.
            prompts.chosen = folder;
            control<QPushButton>(dialog, button)->click();
        }
        control<QPushButton>(dialog, COptionsDlg::kOk)->click();
        // An ASSERT, because the steps after it read what this OK stored.
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('|').toStdString();

        // The next start reads the settings file afresh and finds disc 1 without asking.
        const ProfileFile next(services.profile.path());
        // With no drives to search, disc 1 can come only from the stored folder.
        const FakeVolumeProvider noDrives;
        CancellingDiscPrompt discPrompt;
        // The same object serves as the prompt and as the clock, so the locator can neither get a
        // yes nor really wait.
        DataLocator locator(noDrives, next, services.programDir, discPrompt, discPrompt);
        bool optionsOpened = false;
        // Stands in for opening the Options dialog. It must not be called: the stored folder has
        // to be enough.
        EXPECT_TRUE(locator.locateFirstDisc([&] {
            optionsOpened = true;
            return false;
        }));
        EXPECT_FALSE(optionsOpened);
        EXPECT_EQ(locator.LocateDataPath(DATADIR_DATA, 2, true), home + "/disc2/info_dat/");
        EXPECT_TRUE(discPrompt.asked.isEmpty()) << discPrompt.asked.join('|').toStdString();
        EXPECT_EQ(next.getString(s::kSectionProduct, s::kKeyStickyNoteFolder), home + "/notes/");
        EXPECT_EQ(next.getString(s::kSectionProduct, s::kKeyTempFolder), home + "/temp/");
    }
}

TEST_F(OptionsDialogTest, ADriveNotMountedNowStaysChosen)
{
    // This drive is not among the volumes. If the box dropped it, the next OK would replace the
    // reader's choice with another place.
    app.WriteProfileValue(s::kSectionProduct, s::kKeyCD2Drive, QStringLiteral("/media/usb/"));
    auto dialog = make();
    EXPECT_EQ(control<QComboBox>(*dialog, COptionsDlg::kDrive2)->currentText(), "/media/usb/");
}

TEST_F(OptionsDialogTest, OkWritesTheCheckedValuesAndTellsTheTopLevelParent)
{
    // The dialog's parent is a child of the counting window, so the message counts only if it goes
    // to the top-level window and not to the direct parent.
    MessageCounter frame;
    QWidget inner(&frame);
    auto dialog = make(&inner);
    control<QComboBox>(*dialog, COptionsDlg::kDrive1)->setCurrentText("/media/cdrom/");
    control<QLineEdit>(*dialog, COptionsDlg::kStickyNoteFolder)->setText(dir.path());
    // This folder does not exist yet, so OK has to ask about it. The other folder and the program
    // do exist and raise no question.
    control<QLineEdit>(*dialog, COptionsDlg::kTempFolder)->setText(dir.path() + "/tmp/");
    control<QLineEdit>(*dialog, COptionsDlg::kWordProcessor)->setText("/bin/sh");
    control<QCheckBox>(*dialog, COptionsDlg::kLimitPrintLength)->click();
    control<QLineEdit>(*dialog, COptionsDlg::kMaxPages)->setText("070");
    control<QCheckBox>(*dialog, COptionsDlg::kSoundClips)->click();
    prompts.answer = true; // create the temporary folder
    app.written.clear();
    control<QPushButton>(*dialog, COptionsDlg::kOk)->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(prompts.questions, QStringList{options::kAskCreate});
    // One write for each key in the list of WritesTheKeysInOrder, whether or not its value
    // changed.
    EXPECT_EQ(app.written.size(), 13);
    EXPECT_EQ(value(s::kKeyCD1Drive), "/media/cdrom/");
    EXPECT_EQ(value(s::kKeyCD2Drive), "<none>");
    EXPECT_EQ(value(s::kKeyStickyNoteFolder), dir.path() + '/');
    EXPECT_EQ(value(s::kKeyTempFolder), dir.path() + "/tmp/");
    EXPECT_TRUE(QFileInfo(dir.path() + "/tmp").isDir());
    EXPECT_EQ(value(s::kKeyWordProcessor), "/bin/sh");
    EXPECT_EQ(value(s::kKeyLimitPrintout), "y");
    EXPECT_EQ(value(s::kKeyMaxPages), "070");
    // Sound clips are on by default, so one click turns them off, and the key, which says whether
    // they are disabled, becomes "y".
    EXPECT_EQ(value(s::kKeyDisableSound), "y");
    // The message may still be waiting in the event queue, so the queue is emptied before
    // counting. The list must hold exactly one message.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.ids, QList<int>{QMM_OPTIONSCHANGED});
}

TEST_F(OptionsDialogTest, CancelWritesNothing)
{
    auto dialog = make();
    control<QLineEdit>(*dialog, COptionsDlg::kStickyNoteFolder)->setText(dir.path());
    control<QCheckBox>(*dialog, COptionsDlg::kVideo)->click();
    dialog->show();
    auto* pages = control<QLineEdit>(*dialog, COptionsDlg::kMaxPages);
    // A page count that the check would refuse and replace. If the text is still "x" at the end,
    // no check was run.
    pages->setText("x");
    app.written.clear();
    control<QPushButton>(*dialog, COptionsDlg::kCancel)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(app.written.isEmpty());
    // The closed dialog checks nothing more.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Closing a window can take the focus from an edit afterwards. That late event must not alter
    // the text or raise a prompt.
    QApplication::sendEvent(pages, &out);
    EXPECT_EQ(pages->text(), "x");
}

TEST_F(OptionsDialogTest, LeavingAnEditChecksItAndPutsBackARefusedValue)
{
    auto dialog = make();
    dialog->show();
    auto* temp = control<QLineEdit>(*dialog, COptionsDlg::kTempFolder);
    // The value to be restored is whatever the edit held when the dialog opened.
    const QString before = temp->text();
    temp->setText(dir.path() + "/missing");
    leave(temp); // the reader declines to create it
    EXPECT_EQ(temp->text(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/missing"));
    // A valid folder is rewritten in its checked form, with the separator added, as soon as the
    // edit is left.
    temp->setText(dir.path());
    leave(temp);
    EXPECT_EQ(temp->text(), dir.path() + '/');

    auto* pages = control<QLineEdit>(*dialog, COptionsDlg::kMaxPages);
    // The value cut down to 65535 becomes the new one to fall back on: refusing "12a" restores
    // 65535 and not the count the dialog opened with.
    pages->setText("65536");
    leave(pages);
    EXPECT_EQ(pages->text(), "65535");
    pages->setText("12a");
    leave(pages);
    EXPECT_EQ(pages->text(), "65535");

    auto* program = control<QLineEdit>(*dialog, COptionsDlg::kWordProcessor);
    const QString editor = program->text();
    program->setText("/nonexistent/writer");
    leave(program);
    EXPECT_EQ(program->text(), editor);
    // The list was never cleared, so it also shows that the declined folder and the refused page
    // count gave no warning.
    EXPECT_EQ(prompts.warnings, QStringList{options::kFileNotFound});
}

TEST_F(OptionsDialogTest, EnterWithAnUncheckedFieldStoresNothing)
{
    auto dialog = make();
    dialog->show();
    control<QCheckBox>(*dialog, COptionsDlg::kLimitPrintLength)->click();
    auto* pages = control<QLineEdit>(*dialog, COptionsDlg::kMaxPages);
    // Two fields are wrong at once. The first OK warns about the sticky note folder, restores it
    // and stops; the second stops at the page count and restores "0"; the third finds nothing
    // wrong and writes all 13 keys.
    pages->setText("1e3");
    auto* notes = control<QLineEdit>(*dialog, COptionsDlg::kStickyNoteFolder);
    notes->setText("/tmp/a:b:c");
    app.written.clear();
    // Enter in the edit presses the default button without the edit losing the focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent directly to the edit, so no focus change checks the folder first and OK itself has to
    // do it.
    QApplication::sendEvent(notes, &enter);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(app.written.isEmpty());
    EXPECT_EQ(prompts.warnings, QStringList{options::kInvalidPath});
    // The folder put back is the program's, the default for sticky notes when no key is stored.
    EXPECT_EQ(notes->text(), app.GetProgramDir());
    // The next OK finds the folder put back and stops at the page count.
    dialog->accept();
    EXPECT_TRUE(app.written.isEmpty());
    EXPECT_EQ(pages->text(), "0");
    dialog->accept();
    EXPECT_EQ(app.written.size(), 13);
    EXPECT_EQ(value(s::kKeyStickyNoteFolder), app.GetProgramDir());
}

// Opened from File > Options or from "Please insert Disc 1." > Cancel > Options before the
// frame exists, both folder Browse buttons take the chosen folder.
TEST_F(OptionsDialogTest, FolderBrowseWorksWithOrWithoutAFrame)
{
    QWidget frame;
    // The first pass has no frame and the second has one. The settings are shared, so the second
    // dialog opens with the values the first one stored.
    for (QWidget* base : {static_cast<QWidget*>(nullptr), &frame}) {
        SCOPED_TRACE(base ? "from File > Options" : "before the discs are found");
        app.frame = base;
        auto dialog = make();
        for (const auto& [button, edit] :
             {std::pair{COptionsDlg::kBrowseStickyNotes, COptionsDlg::kStickyNoteFolder},
              std::pair{COptionsDlg::kBrowseTemp, COptionsDlg::kTempFolder}}) {
            prompts.chooserTitles.clear();
            // The folder is named after the button's id, so a button that filled the wrong edit
            // would be noticed.
            prompts.chosen = dir.filePath(QString::number(button));
            control<QPushButton>(*dialog, button)->click();
            EXPECT_EQ(prompts.chooserTitles, QStringList{COptionsDlg::kBrowseTitle});
            // The chooser belongs to the frame if there is one, and otherwise to the dialog
            // itself.
            EXPECT_EQ(prompts.chooserOwner, base ? base : dialog.get());
            EXPECT_EQ(control<QLineEdit>(*dialog, edit)->text(), prompts.chosen + '/');
        }
        app.written.clear();
        dialog->accept();
        EXPECT_EQ(value(s::kKeyStickyNoteFolder),
                  dir.filePath(QString::number(COptionsDlg::kBrowseStickyNotes)) + '/');
        EXPECT_EQ(value(s::kKeyTempFolder),
                  dir.filePath(QString::number(COptionsDlg::kBrowseTemp)) + '/');
    }
    // The frame is a local of this test while the settings object lives on in the fixture, so the
    // pointer is taken back before the frame goes.
    app.frame = nullptr;
}

// On a full disc every OK names every change the settings file could not take, in the words
// of the dialog; the file's own report comes once a run of failures, the dialog's at each OK.
TEST_F(OptionsDialogTest, EveryOkNamesTheChangesTheSettingsFileCouldNotTake)
{
    // Counts the file's own failure reports, which follow another rhythm than the dialog's
    // warnings.
    int fileReports = 0;
    app.profile.setWriteFailureReport([&](const FileFailure&) { ++fileReports; });
    const QString notSaved = QStringLiteral("These settings were not saved:\n");
    {
        // A file without the keys yet: what the reader left as shown is no loss.
        const qmtest::ScopedFileSizeLimit fullDisc(0);
        auto dialog = make();
        control<QCheckBox>(*dialog, COptionsDlg::kSoundClips)->click();
        dialog->accept();
        // Of all the keys that failed, only the one whose box was clicked is named.
        EXPECT_EQ(prompts.warnings, QStringList{notSaved + "\"Enable Sound Clips\""});
        // Written as the dialog showed it, a key the file lacked is no choice of the reader's.
        EXPECT_TRUE(app.unchosen.contains("Quillmark 2003 (Select)/DVA"))
            << app.unchosen.join(' ').toStdString();
        EXPECT_FALSE(app.unchosen.contains("Quillmark 2003 (Select)/DSC"));
    }
    // The limit is gone, so this OK succeeds. It also ends the first run of failures, which lets
    // the file report again at the next one.
    make()->accept(); // every key in the file
    ASSERT_EQ(fileReports, 1);
    struct Step {
        std::vector<int> boxes; ///< clicked before OK
        QString told;           ///< empty: nothing to tell
    };
    // The names come in the dialog's own order, not in that of the clicks: video is clicked first
    // but named second. The last step changes nothing, so its OK has nothing to tell although the
    // file is still limited.
    const Step steps[] = {
        {{COptionsDlg::kSoundClips}, notSaved + "\"Enable Sound Clips\""},
        {{COptionsDlg::kVideo, COptionsDlg::kGraphicsPrinting},
         notSaved + "\"Enable Graphics Printing\"\n\"Enable Video/Animation\""},
        {{}, {}},
    };
    for (const Step& step : steps) {
        // Too small for the file now that it holds every key, so saving fails again. The limit is
        // set anew for each step and lifted at its end.
        const qmtest::ScopedFileSizeLimit fullDisc(64);
        prompts.warnings.clear();
        // A new dialog for each step starts from the stored values, so the clicks of an earlier
        // step do not carry over.
        auto dialog = make();
        for (int box : step.boxes)
            control<QCheckBox>(*dialog, box)->click();
        dialog->accept();
        // A failed save does not keep the dialog open: it closes as accepted and only the warning
        // tells of the loss.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(prompts.warnings, step.told.isEmpty() ? QStringList() : QStringList{step.told});
    }
    // One report came from the first block and one from the three steps together, because no write
    // succeeded between those steps.
    EXPECT_EQ(fileReports, 2) << "once a run of failures";
    // The sound clips were switched off in the first step, but neither the file nor the values
    // read from it kept that.
    EXPECT_EQ(value(s::kKeyDisableSound), "n") << "the file as it was";

    prompts.warnings.clear();
    auto dialog = make();
    // The same change as in the first step, now without a limit, so it is stored and nothing is
    // told.
    control<QCheckBox>(*dialog, COptionsDlg::kSoundClips)->click();
    dialog->accept();
    EXPECT_TRUE(prompts.warnings.isEmpty()) << "saved once there is room";
    EXPECT_EQ(value(s::kKeyDisableSound), "y");
}

TEST_F(OptionsDialogTest, DialogsAskForACloseButtonOnly)
{
    // Reads the flags that the dialog asks for. None of the dialogs has to be shown for this.
    const auto frameOf = [](QWidget& dialog) { return dialog.windowFlags(); };
    std::vector<std::pair<const char*, Qt::WindowFlags>> dialogs;
    auto options = make();
    dialogs.emplace_back("Options", frameOf(*options));
    CWizardSelectDlg wizards;
    dialogs.emplace_back("wizard chooser", frameOf(wizards));
    COnlineConfigDlg configure(nullptr, nullptr, [](const QString&) { return true; });
    dialogs.emplace_back("Configure", frameOf(configure));
    CDeleteFilesDlg deleteFiles(nullptr);
    dialogs.emplace_back("Delete Downloaded Files", frameOf(deleteFiles));
    for (const auto& [name, flags] : dialogs) {
        // The low bits of the flags hold the window type, so they are masked out and compared as a
        // whole; the hints are single bits and can be tested one by one.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << name;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << name;
        // The three unwanted buttons are tested together: one of them is enough to fail.
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowContextHelpButtonHint))
            << name;
    }
}

TEST_F(OptionsDialogTest, WritesAPicture)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    // Skipping ends the test here, so an ordinary run writes no file.
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    auto dialog = make();
    dialog->show();
    // Creates missing parent folders as well, and an existing folder is no error.
    QDir().mkpath(folder);
    // The widget is drawn straight into a pixmap, so this works without a visible screen. The test
    // fails if the picture cannot be saved.
    EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("options-dialog.png"), "PNG"));
}

} // namespace
