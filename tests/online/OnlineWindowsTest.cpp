// The new-edition reminder over a fixed clock, and the Online menu's dialogs.
#include "data/disc/TextFile.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "online/NewEditionSchedule.h"
#include "online/ui/ArticleUpdatesWnd.h"
#include "online/ui/CNewEditionReminderDlg.h"
#include "online/ui/CQMPlusLeaveDlg.h"
#include "online/ui/OnlineDialogs.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "support/ArtKitHost.h"
#include "ui/CDibButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using namespace qm;

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and a
// settings file of its own. The members depend on their order: settings_ takes its path from dir_,
// so dir_ has to be declared first.
class ReminderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    /// ShowIfDue on `today` with "Next Prompt" = `stored`; when the reminder shows, `onShown`
    /// runs inside its modal loop.
    int showIfDue(const QString& stored, QDate today,
                  std::function<void(CNewEditionReminderDlg&)> onShown = {})
    {
        // The setting is written even when `stored` is empty, so the empty rows of the table below
        // stand for a first run.
        settings_.writeString(settings::kSectionProduct, settings::kKeyNextPrompt, stored);
        // The clock is a lambda that returns the same date on each call, so the outcome does not
        // depend on the day the test runs.
        CNewEditionReminderDlg reminder(&owner_, settings_, [today] { return today; });
        shown_ = false;
        // Queued before ShowIfDue, because that call blocks while the reminder is open; the zero
        // timer then fires inside the modal loop. The reminder is the timer's context object, so
        // the lambda cannot run once the reminder is gone.
        QTimer::singleShot(0, &reminder, [&] {
            shown_ = reminder.isVisible();
            ownerEnabledWhileShown_ = owner_.isEnabled();
            if (onShown)
                onShown(reminder);
        });
        const int result = reminder.ShowIfDue();
        // When nothing was shown, no modal loop has run the queued lambda yet. It runs here, while
        // the reminder and the captured references still exist, and finds the reminder invisible.
        QCoreApplication::processEvents();
        return result;
    }
    QString stored() const
    {
        return settings_.getString(settings::kSectionProduct, settings::kKeyNextPrompt);
    }

    QTemporaryDir dir_;
    ProfileFile settings_{QDir(dir_.path()).filePath(QStringLiteral("quillmark.ini"))};
    QWidget owner_;
    bool shown_ = false;
    bool ownerEnabledWhileShown_ = true;
};

// The result is 0 when a date is known but lies ahead, and -1 when the setting is "off" or holds
// no usable date. Only an empty setting is filled in: 2026/12/15 plus 120 days gives 2027/04/14.
// Other text must survive unchanged, odd spacing included.
TEST_F(ReminderTest, NothingShowsUntilTheStoredDate)
{
    struct Case {
        const char* stored;
        QDate today;
        int result;
        // The setting as it must read after the call.
        const char* after;
    } const cases[] = {
        {"", QDate(2003, 4, 30), 0, "2003/09/01"},             // first run before the edition
        {"", QDate(2026, 12, 15), 0, "2027/04/14"},            // first run: 120 days ahead
        {"off", QDate(2026, 12, 15), -1, "off"},               // never again
        {"2026-12-01", QDate(2026, 12, 15), -1, "2026-12-01"}, // no date
        {"2026/12/16", QDate(2026, 12, 15), 0, "2026/12/16"},  // not yet
        // Read as "%4d/%2d/%2d": spaces and a sign before each number, anything after.
        {"2026/ 12/\t16", QDate(2026, 12, 15), 0, "2026/ 12/\t16"},
        {"+2026/+12/16 and so on", QDate(2026, 12, 15), 0, "+2026/+12/16 and so on"},
        {"2026/12/161", QDate(2026, 12, 15), 0, "2026/12/161"},
        {"20261/12/16", QDate(2026, 12, 15), -1, "20261/12/16"},
        {"2026/123/16", QDate(2026, 12, 15), -1, "2026/123/16"},
        {"2026 /12/16", QDate(2026, 12, 15), -1, "2026 /12/16"},
        {"2026/12/", QDate(2026, 12, 15), -1, "2026/12/"},
        {"2026/2/30", QDate(2026, 12, 15), -1, "2026/2/30"}, // no such day
    };
    // The field widths decide the odd rows. "2026/12/161" is read as day 16 with a spare "1"
    // ignored, so it is a valid date. In "20261/12/16" the year stops after four digits and a "1"
    // stands where the slash must be; "2026/123/16" fails the same way at the month. A space is
    // skipped before a number but not before a slash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(showIfDue(QString::fromLatin1(c.stored), c.today), c.result);
        EXPECT_FALSE(shown_);
        EXPECT_EQ(stored(), QString::fromLatin1(c.after));
    }
}

// The stored day itself already counts as due. OK with the box clear puts the next prompt 30 days
// after today, so 2026/12/15 becomes 2027/01/14; with the box ticked, the word "OFF" replaces the
// date for good.
TEST_F(ReminderTest, DueReminderShowsAndSchedulesTheNextOrStops)
{
    const QDate today(2026, 12, 15);
    EXPECT_EQ(showIfDue(QStringLiteral("2026/12/15"), today,
                        [](CNewEditionReminderDlg& r) { r.okButton()->click(); }),
              1);
    EXPECT_TRUE(shown_);
    // Seen from inside the modal loop the owner is disabled; the next check makes sure that it is
    // usable again after the return.
    EXPECT_FALSE(ownerEnabledWhileShown_);
    EXPECT_TRUE(owner_.isEnabled());
    EXPECT_EQ(stored(), QStringLiteral("2027/01/14"));

    // A date 348 days in the past is as good as today's: the reminder shows once and does not
    // catch up on missed prompts.
    EXPECT_EQ(showIfDue(QStringLiteral("2026/01/01"), today,
                        [](CNewEditionReminderDlg& r) {
                            EXPECT_EQ(r.size(), QSize(450, 275));
                            EXPECT_EQ(r.okButton()->geometry(), QRect(187, 198, 76, 32));
                            EXPECT_EQ(r.checkBox()->geometry(), QRect(97, 243, 256, 24));
                            // The picture is written only when the environment variable names a
                            // folder; the checks do not depend on it.
                            if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
                                r.grab().save(QDir(dir).filePath("new-edition-reminder.png"));
                            // The box must be ticked before OK, since OK ends the dialog.
                            r.checkBox()->click();
                            r.okButton()->click();
                        }),
              1);
    EXPECT_EQ(stored(), QStringLiteral("OFF"));
}

// Enter gives 1, the same as OK, and Escape gives 2. The keys are sent to the check box rather
// than to the OK button, so the dialog has to answer them wherever the focus is.
TEST_F(ReminderTest, BelongsToItsOwnerAndAnswersEnterAndEscape)
{
    const QDate today(2026, 12, 15);
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, 1}, std::pair{Qt::Key_Escape, 2}}) {
        SCOPED_TRACE(key);
        QWindow* transientParent = nullptr;
        // A C++17 lambda may not capture a structured binding by its name alone, hence the copy
        // `key = key`.
        EXPECT_EQ(showIfDue(QStringLiteral("2026/12/15"), today,
                            [&, key = key](CNewEditionReminderDlg& r) {
                                // Read while the reminder is open, because showIfDue destroys it
                                // before returning.
                                transientParent = r.windowHandle()->transientParent();
                                QTest::keyClick(r.checkBox(), key);
                            }),
                  result);
        EXPECT_EQ(transientParent, owner_.windowHandle());
        EXPECT_TRUE(owner_.isEnabled());
    }
}

// Walks accept() through its three outcomes: an existing folder closes the dialog without a
// question, "yes" to the question keeps it open, and "no" closes it with the path as typed.
TEST(OnlineDialogs, ConfigurationAcceptsAFolderOrAsks)
{
    QTemporaryDir dir;
    QStringList asked;
    bool answer = true;
    // Stands in for the question box: it records the text and returns `answer`, which the test
    // changes between calls.
    COnlineConfigDlg dialog(nullptr, nullptr, [&](const QString& text) {
        asked.push_back(text);
        return answer;
    });
    EXPECT_FALSE(dialog.ispButton()->isEnabled());
    EXPECT_EQ(dialog.pathEdit()->objectName(), QStringLiteral("182"));

    dialog.SetPath(dir.path() + QStringLiteral("/"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(asked.isEmpty());

    // The dialog never runs a loop here, so the earlier Accepted would remain and hide whether
    // accept() refused. It has to be reset by hand.
    dialog.setResult(QDialog::Rejected);
    dialog.pathEdit()->setText(dir.path() + QStringLiteral("/none/"));
    dialog.accept(); // Yes: enter another one
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The question names the folder without the trailing slash that was typed. value(0) yields an
    // empty string when nothing was asked, so a missing question fails the check instead of
    // crashing the test.
    EXPECT_EQ(asked.value(0), QStringLiteral("The \"%1/none\" directory does not exist or is not "
                                             "a directory.  Do you want to enter another one?")
                                  .arg(dir.path()));
    answer = false;
    dialog.pathEdit()->clear();
    dialog.accept(); // No: accepted as it is
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(asked.value(1), QStringLiteral("No download directory is specified.  Do you want "
                                             "to enter one?"));
    EXPECT_EQ(dialog.GetPath(), QString());
}

// The choice stays 0 until accept(), even though a button is checked from the start, so an
// abandoned dialog can be told from a choice. After accept() it is 1 for the session button and 2
// for the other.
TEST(OnlineDialogs, DeleteChoice)
{
    CDeleteFilesDlg dialog(nullptr);
    EXPECT_EQ(dialog.choice(), 0);
    EXPECT_TRUE(dialog.sessionButton()->isChecked());
    dialog.accept();
    EXPECT_EQ(dialog.choice(), 1);
    dialog.allButton()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.choice(), 2);
}

TEST(LeavePopup, ResultsAndTheMainWindowAfterwards)
{
    qmtest::ArtKitHost art;
    QWidget main;
    // Keys go to the button that has the focus, which hands them on to the popup.
    const auto key = [](CQMPlusLeaveDlg& d, Qt::Key k) { QTest::keyClick(d.focusWidget(), k); };
    struct Case {
        const char* name;
        std::function<void(CQMPlusLeaveDlg&)> act;
        int result;
    } const cases[] = {
        {"OK", [](CQMPlusLeaveDlg& d) { d.okButton()->click(); }, 1},
        {"Cancel", [](CQMPlusLeaveDlg& d) { d.cancelButton()->click(); }, 2},
        {"closed", [](CQMPlusLeaveDlg& d) { d.close(); }, 2},
        {"Enter", [&](CQMPlusLeaveDlg& d) { key(d, Qt::Key_Return); }, 1},
        {"Escape", [&](CQMPlusLeaveDlg& d) { key(d, Qt::Key_Escape); }, 2},
        {"Tab, Enter",
         [&](CQMPlusLeaveDlg& d) {
             // Focus starts on OK, so one Tab reaches Cancel and Enter then gives 2 instead of 1.
             // The helper looks up the focused button anew for each key.
             key(d, Qt::Key_Tab);
             EXPECT_EQ(d.focusWidget(), d.cancelButton());
             key(d, Qt::Key_Enter);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQMPlusLeaveDlg popup(&main);
        bool mainDisabled = false;
        // As with the reminder, the checks are queued first and run inside the loop of DoModal.
        QTimer::singleShot(0, &popup, [&] {
            mainDisabled = !main.isEnabled();
            // It belongs to the main window, so the window manager keeps it in front.
            ASSERT_NE(popup.windowHandle(), nullptr);
            EXPECT_EQ(popup.windowHandle()->transientParent(), main.windowHandle());
            EXPECT_EQ(popup.focusWidget(), popup.okButton());
            EXPECT_EQ(popup.size(), QSize(540, 252));
            EXPECT_EQ(popup.okButton()->geometry(), QRect(289, 214, 103, 23));
            EXPECT_EQ(popup.cancelButton()->geometry(), QRect(147, 214, 103, 23));
            if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
                popup.grab().save(QDir(dir).filePath("leave-popup.png"));
            // Comes last because it closes the popup, which lets DoModal return.
            c.act(popup);
        });
        EXPECT_EQ(popup.DoModal(), c.result);
        EXPECT_TRUE(mainDisabled);
        EXPECT_TRUE(main.isEnabled());
        EXPECT_FALSE(popup.isVisible());
    }
}

/// Takes the references posted to it.
class ReferenceSink : public QObject {
public:
    std::vector<std::pair<int, std::unique_ptr<CReference>>> received;
    // Only posted messages are kept; other events go on to QObject.
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QObject::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        // The sink owns the reference from here on, so the test can examine it after the event is
        // destroyed.
        received.emplace_back(m->id(), m->take<CReference>());
        return true;
    }
};

// The page sorts topics by name, so Jupiter comes before Mars although the file has them the other
// way round. The four rows are Jupiter, Mars and the two updates of Mars, indented by a tab.
TEST(ArticleUpdatesPage, ListsTheUpdatesAndOpensTheChosenOne)
{
    qmtest::ArtKitHost art;
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath("up200301.002"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WithChecksumTrailer("Mars|000101|up000001|up000002\r\nJupiter|000102\r\n\r\n"
                                   "up000001|Dust storms seen from orbit|x\r\n"
                                   "up000002|A long update title that wraps onto a second line "
                                   "of the list when the list is narrow enough|y\r\n"));
    file.close();
    ReferenceSink main;
    ArticleUpdatesWnd page({[&] { return dir.path(); }, [&]() -> QObject* { return &main; }, {}});
    page.resize(640, 480);
    page.show();
    QCoreApplication::processEvents(); // the page's own "LoadData"

    CArticleUpdatesList* list = page.list();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Jupiter"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("\tDust storms seen from orbit"));
    EXPECT_EQ(list->geometry().left(), page.GetDescriptionRect().left());
    // QRect::bottom() is the last row inside the rectangle, so adding 31 leaves 30 free rows
    // between the description and the list.
    EXPECT_EQ(list->geometry().top(), page.GetDescriptionRect().bottom() + 31);
    EXPECT_EQ(list->geometry().right(), 630 - 1);
    // The text starts 27 pixels in and stops 20 before the right edge: 400 - 27 - 20 = 353.
    EXPECT_EQ(CArticleUpdatesList::TextRect(QRect(0, 0, 400, 20), true), QRect(27, 0, 353, 20));

    list->setCurrentRow(3);
    if (const char* shots = std::getenv("QM_SCREENSHOT_DIR"))
        page.grab().save(QDir(shots).filePath("article-updates.png"));
    page.OpenSelected();
    list->setCurrentRow(1);
    page.OpenSelected();
    // The page posts its messages, so nothing reaches the sink until the events are processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(main.received.size(), 2u);
    EXPECT_EQ(main.received[0].first, QMM_OPENUPDATEDARTICLE);
    EXPECT_EQ(main.received[0].second->GetRin(), 101u);
    // An update's number is the article's times a million plus its own, so 101 and up000002 give
    // 101000002, and then the online mark is added. Opening the topic row itself gives 0.
    EXPECT_EQ(main.received[0].second->GetUpdateRin(), 101'000'002u + CRin::kOnlineMark);
    EXPECT_EQ(main.received[0].second->GetMediaType(), static_cast<std::uint32_t>(MEDIA_ARTICLE));
    EXPECT_EQ(main.received[1].second->GetRin(), 101u);
    EXPECT_EQ(main.received[1].second->GetUpdateRin(), 0u);
}

} // namespace
