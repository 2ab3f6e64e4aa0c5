/*
 * Drives the frame's menu bar through a fake application and checks what each command does to the
 * frame, the feature windows, the settings and the help window. The fixture builds the frame and
 * takes the menu from it; tests then run commands by id through the frame, trigger an action, or
 * send events to the menu bar. Results are read from three records: the messages a fake feature
 * window received, the journal the fakes write to, and the saved profile values. These records
 * accumulate, so a test clears one before a step whose effect it wants to see alone. Enabled
 * states are computed by UpdateCommands, so it has to run after a state change and before
 * isEnabled is read.
 */
#include "shell/FrameMenu.h"

#include "ShellFakes.h"
#include "platform/SettingsKeys.h"
#include "shell/HelpWindow.h"
#include "ui/PrinterProvider.h"
#include "ui/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <gtest/gtest.h>

using namespace shelltest;
using namespace qm;

namespace {

// Adds to the frame fixture the menu and short ways to read an action's state, a window's messages
// and a saved setting.
class FrameMenuTest : public FrameFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the menu is fetched from the frame it leaves
        // behind.
        FrameFixture::SetUp();
        menu = frame->GetFrameMenu();
    }

    // The result is dereferenced unchecked by the tests, so the id must belong to a command that
    // has an action.
    QAction* item(int id) { return frame->GetCommandAction(id); }
    bool enabled(int id)
    {
        // Refreshes first; otherwise the answer would be the state left by the last refresh, not
        // the one the test has just arranged.
        menu->UpdateCommands();
        return item(id)->isEnabled();
    }
    /// The messages of `id` that feature `featureId` received, as their lParam values.
    std::vector<qintptr> received(int featureId, int id)
    {
        // Values stay in the order of arrival, so a test can check both how often and with what a
        // message came. Nothing is removed from the window's list: an earlier message of the same
        // id is counted again unless the test clears the list.
        std::vector<qintptr> out;
        for (const auto& [message, lParam] : win(featureId)->messages) {
            if (message == id)
                out.push_back(lParam);
        }
        return out;
    }
    // A key that is absent reads as an empty string, so a removed key and one saved empty look the
    // same to the caller.
    QString setting(QStringView section, QStringView key)
    {
        return app.GetProfileValue(section, key, {});
    }

    /// A state of the frame and the enabled state it gives some commands.
    struct EnableCase {
        // Shown in the trace of a failed check, which otherwise gives just the command id.
        const char* name;
        // Runs after the article has been reset to its default, so a case that needs an article
        // must set it here.
        std::function<void()> arrange;
        // Command id to expected enabled state; a command left out of the map is not checked for
        // that case.
        std::map<int, bool> expected;
    };
    /// Registers the commands other windows handle, then arranges each case in turn and checks
    /// its commands and the font size menu (enabled over the article only).
    void expectEnabling(std::initializer_list<EnableCase> cases)
    {
        // The handlers do nothing, since the cases read enabled states and run none of these
        // commands.
        for (int id : {9003, 9014, 9015, 9017, 40022})
            frame->RegisterCommand(id, [] {});
        for (const EnableCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Only the article is reset between cases. The current window, the profile and the
            // fakes' flags carry over, so the order of cases matters: the start view case must
            // come before any case that shows a window.
            parts->article = {};
            c.arrange();
            menu->UpdateCommands();
            for (const auto& [id, on] : c.expected)
                EXPECT_EQ(item(id)->isEnabled(), on) << id;
            // Checked for every case without being listed: the menu must be enabled exactly when
            // the current window is the article window, whatever article is set.
            EXPECT_EQ(frame->GetFontSizeMenu()->isEnabled(),
                      frame->GetCurrentMainWin() == frame->GetArticleMainWin());
        }
    }

    FrameMenu* menu = nullptr;
};

} // namespace

TEST_F(FrameMenuTest, EveryMenuHoldsItsItemsInOrder)
{
    QStringList titles;
    for (QAction* a : menu->GetMenuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Tools", "&Online", "&Help"}));

    // Writes a menu as "id text" lines. An entry that opens a submenu gets 0 in place of an id, as
    // in "0 F&ont size". A separator would show up as a line with 0 and no text, so the lists
    // below also fix that there are none.
    const auto entries = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            out << QStringLiteral("%1 %2").arg(a->menu() ? 0 : a->data().toInt()).arg(a->text());
        return out;
    };
    // Positions follow the titles checked above: 0 File, 1 Edit, 2 Tools, 3 Online, 4 Help.
    const auto bar = menu->GetMenuBar()->actions();
    EXPECT_EQ(entries(bar[0]->menu()),
              QStringList({"9001 Save &As...", "40038 &Options...", "9015 &History",
                           "9003 Print &Setup...", "9002 &Print...", "9004 E&xit"}));
    EXPECT_EQ(entries(bar[1]->menu()),
              QStringList({"9005 &Copy\tCtrl+C", "9007 Select all\tCtrl+A", "9008 &Find",
                           "9009 Find &next\tCtrl+N", "0 F&ont size"}));
    EXPECT_EQ(entries(frame->GetFontSizeMenu()),
              QStringList({"9036 &Small", "9037 &Medium", "9038 &Large"}));
    EXPECT_EQ(entries(bar[2]->menu()),
              QStringList({"9017 &Sticky List", "40047 Word &Processor", "40036 &Notepad",
                           "9018 &Clear all highlights", "40037 Clear &article highlights",
                           "40044 &Wizards", "40048 C&hronowalk"}));
    EXPECT_EQ(entries(bar[3]->menu()),
              QStringList({"9011 &Connect", "9012 &Disconnect", "9014 Co&nfigure",
                           "40022 Down&load directory"}));
    const QStringList help = entries(bar[4]->menu());
    EXPECT_EQ(help, QStringList({"57671 &Help topics", "9024 &Monthly Spotlight",
                                 "9021 &About Quillmark", "0 &Contributors"}));
    // Entry 3 of Help is the Contributors submenu, written as 0 in the list above.
    EXPECT_EQ(entries(bar[4]->menu()->actions()[3]->menu()),
              QStringList({"9046 &A - F", "9047 &G - L", "9048 &M - S", "9049 &T - Z"}));

    // An item runs its command through the frame.
    frame->ShowMainWin(8001);
    // Goes through the action itself, not RunCommand, so the link from the menu item to the
    // frame's command is covered as well. Save As needs the article window, which is why that is
    // shown first.
    item(FrameMenu::kSaveAs)->trigger();
    EXPECT_EQ(received(8001, QMM_SAVEAS).size(), 1u);
}

TEST_F(FrameMenuTest, EnablingRulesFollowTheViewAndArticle)
{
    // The article is given as six positional values. Comparing cases shows what the last three
    // decide: the fourth goes with 40037 (Clear article highlights), the fifth with 9009 (Find
    // next), and with the sixth false both 9008 (Find) and 9009 are off.
    expectEnabling({
        {"start view",
         [] {},
         {{9001, false},
          {9007, false},
          {9008, false},
          {9009, false},
          {9036, false},
          {9002, false},
          {9005, false},
          {40038, true},
          {9014, true},
          {40022, true},
          {9011, false},
          {9012, false},
          {40037, false},
          {9015, true},
          {40047, true}}},
        {"article without an article",
         [&] { frame->ShowMainWin(8001); },
         {{9001, true}, {9007, false}, {9008, false}, {9009, false}, {9037, true}}},
        {"article opened from a link",
         [&] {
             frame->ShowMainWin(8001);
             parts->article = {true, 101, 101, true, false, true};
         },
         {{9007, true}, {9008, true}, {9009, false}, {40037, true}}},
        {"article opened from Find",
         [&] {
             frame->ShowMainWin(8001);
             parts->article = {true, 101, 101, false, true, true};
         },
         {{9008, true}, {9009, true}, {40037, false}}},
        {"downloaded article (the monthly feature) found in",
         [&] {
             frame->ShowMainWin(8001);
             // Differs from the case before it in the two numbers, not in the flags, and Find and
             // Find next must come out the same.
             parts->article = {true, 0, 10'000'123, false, true, true};
         },
         {{9008, true}, {9009, true}}},
        {"article without text",
         [&] {
             frame->ShowMainWin(8001);
             // The same values as the case opened from Find except for the last, so that flag
             // alone turns Find and Find next off.
             parts->article = {true, 101, 101, false, true, false};
         },
         {{9008, false}, {9009, false}}},
        {"another feature that prints and copies",
         [&] {
             frame->ShowMainWin(8003);
             win(8003)->canPrint = true;
             win(8003)->canCopy = true;
             // All flags are on, yet Find and Find next stay off because another window is
             // current, while 40037 follows the article even here. Print and Copy follow the two
             // flags set on the current window.
             parts->article = {true, 101, 101, true, true, true};
         },
         {{9001, false},
          {9007, false},
          {9008, false},
          {9009, false},
          {9002, true},
          {9005, true},
          {9038, false},
          {40037, true}}},
    });
    // Without the connection manager neither online state is checked.
    EXPECT_FALSE(item(9011)->isChecked());
    EXPECT_FALSE(item(9012)->isChecked());
}

TEST_F(FrameMenuTest, EnablingRulesFollowTheLock)
{
    // "Y" turns off Options, Configure and Download directory; "n" leaves them on, as does the
    // start view case above, which writes no lock value.
    expectEnabling({
        {"locked",
         [&] { app.WriteProfileValue(settings::kSectionProduct, u"LOCKED", "Y"); },
         {{40038, false}, {9014, false}, {40022, false}}},
        {"not locked",
         [&] { app.WriteProfileValue(settings::kSectionProduct, u"LOCKED", "n"); },
         {{40038, true}, {9014, true}, {40022, true}}},
    });
}

TEST_F(FrameMenuTest, PrintSetupAndCommandsTheMenuRuns)
{
    // Print Setup opens the page set-up of the printer every print job uses.
    auto provider = std::make_unique<qm::PdfPrinterProvider>(QDir::tempPath());
    // Ownership moves to the program on the next line; this pointer is kept to read the count and
    // must not be used once the provider is replaced.
    const qm::PdfPrinterProvider* printers = provider.get();
    qm::setPrinterProvider(std::move(provider));
    EXPECT_TRUE(enabled(FrameMenu::kPrintSetup));
    item(FrameMenu::kPrintSetup)->trigger();
    EXPECT_EQ(printers->pageSetups(), 1);
    // The provider is set for the whole program, not for this frame, so it is taken out again
    // before later tests run.
    qm::setPrinterProvider(nullptr);
    // No handler is registered for these two here, unlike in expectEnabling, and they must be
    // enabled all the same.
    EXPECT_TRUE(enabled(FrameMenu::kStickyList));
    EXPECT_TRUE(enabled(FrameMenu::kHistory)); // the menu runs the history window itself
}

TEST_F(FrameMenuTest, FontSizeIsCheckedSavedAndSent)
{
    frame->ShowMainWin(8001); // nothing saved: screen class 1 chooses Medium
    menu->UpdateCommands();
    EXPECT_TRUE(item(9037)->isChecked());
    // Drops what showing the window sent, so that the list below holds the command's own message
    // alone.
    win(8001)->messages.clear();
    frame->RunCommand(FrameMenu::kFontLarge);
    // Read without UpdateCommands: running the command must move the check mark by itself.
    EXPECT_TRUE(item(9038)->isChecked());
    EXPECT_FALSE(item(9036)->isChecked());
    // Large is the third size, counted from 0, so 2 is both saved and sent. The default of -1
    // cannot be mistaken for a saved size.
    EXPECT_EQ(app.GetProfileInt(u"Screen", u"Font Size", -1), 2);
    EXPECT_EQ(received(8001, QMM_SETFONTSIZE), std::vector<qintptr>({2}));

    frame->RunCommand(FrameMenu::kFontSmall);
    // A refresh after the command must keep the mark on the size just chosen.
    menu->UpdateCommands();
    EXPECT_TRUE(item(9036)->isChecked());
    EXPECT_FALSE(item(9038)->isChecked());
}

TEST_F(FrameMenuTest, ArticleCommandsReachTheArticleWindow)
{
    frame->ShowMainWin(8001);
    win(8001)->messages.clear();
    frame->RunCommand(FrameMenu::kSelectAll);
    frame->RunCommand(FrameMenu::kFindNext);
    frame->RunCommand(FrameMenu::kClearAllHighlights);
    frame->RunCommand(FrameMenu::kClearArticleHighlights);
    // The two ranges count differently: recent entry first + 3 arrives as 3, counted from 0, while
    // contributors entry first + 2 arrives as 3, counted from 1.
    frame->RunCommand(FrameMenu::kRecentFirst + 3);
    frame->RunCommand(FrameMenu::kContributorsFirst + 2);
    EXPECT_EQ(received(8001, QMM_SELECTALL).size(), 1u);
    EXPECT_EQ(received(8001, QMM_FINDNEXT).size(), 1u);
    EXPECT_EQ(received(8001, QMM_CLEARALLHIGHLIGHTS).size(), 1u);
    EXPECT_EQ(received(8001, QMM_CLEARARTICLEHIGHLIGHTS).size(), 1u);
    EXPECT_EQ(received(8001, QMM_OPENRECENT), std::vector<qintptr>({3}));
    EXPECT_EQ(received(8001, QMM_SHOWCONTRIBUTORS), std::vector<qintptr>({3}));

    // Elsewhere, Save As and Find next do nothing; contributors wait for disc 1.
    frame->ShowMainWin(8003);
    // The article window's list is emptied although another window is current, because a command
    // sent there by mistake would otherwise be hidden among the earlier messages.
    win(8001)->messages.clear();
    frame->RunCommand(FrameMenu::kSaveAs);
    frame->RunCommand(FrameMenu::kFindNext);
    app.refusedDiscs = {1};
    frame->RunCommand(FrameMenu::kContributorsFirst);
    EXPECT_TRUE(received(8001, QMM_SAVEAS).empty());
    EXPECT_TRUE(received(8001, QMM_SHOWCONTRIBUTORS).empty());
    EXPECT_TRUE(received(8003, QMM_FINDNEXT).empty());
    frame->RunCommand(FrameMenu::kCopy); // the dictionary tab does not have the focus
    EXPECT_TRUE(journal().contains("copy 8003"));
}

TEST_F(FrameMenuTest, FindOpensWhatTheDialogFoundInTheArticle)
{
    frame->ShowMainWin(8001);
    // The two numbers differ on purpose: the journal's "find dialog 4242" shows that the dialog
    // gets the third value, not the 101 before it.
    parts->article = {true, 101, 4242, false, false, true};

    // Disc 1 refused: no dialog.
    app.refusedDiscs = {1};
    frame->RunCommand(FrameMenu::kFind);
    EXPECT_FALSE(journal().contains("find dialog 4242"));

    // Cancelled: nothing is opened.
    app.refusedDiscs.clear();
    frame->RunCommand(FrameMenu::kFind);
    // Lets queued work run before the checks, so that the absence of an offered reference means
    // something.
    drain();
    EXPECT_TRUE(journal().contains("find dialog 4242"));
    EXPECT_EQ(win(8001)->referencesOffered, 0);

    // Stands for a hit chosen in the dialog; with nothing set, as in the run before, the dialog
    // counts as cancelled.
    parts->found = std::make_unique<CReference>(4242, "Mars");
    frame->RunCommand(FrameMenu::kFind);
    drain();
    EXPECT_EQ(win(8001)->referencesOffered, 1);
    EXPECT_EQ(win(8001)->openWParam, 1); // keep the article, mark the hits
}

TEST_F(FrameMenuTest, OptionsPutsTheDiscPlacesBackWhenDiscOneIsLost)
{
    // The old state has disc 2 absent from the product section but present in the files section.
    // The dialog below writes the reverse, so putting the places back must both rewrite values and
    // remove one that was not there before.
    const auto keepOldPlaces = [this] {
        app.WriteProfileValue(settings::kSectionProduct, u"CD1", "/media/old1/");
        app.WriteProfileValue(settings::kSectionProduct, u"CD2", std::nullopt);
        app.WriteProfileValue(settings::kSectionFiles, u"CD2", "/srv/old2/");
    };
    keepOldPlaces();
    parts->duringOptions = [&] {
        app.WriteProfileValue(settings::kSectionProduct, u"CD1", "/media/new1/");
        app.WriteProfileValue(settings::kSectionProduct, u"CD2", "/media/new2/");
        app.WriteProfileValue(settings::kSectionFiles, u"CD2", std::nullopt);
    };
    std::vector<bool> firstDiscAnswers;
    // Answers are used up from the front, and an empty list answers false. With {false, true} the
    // first search fails, which brings the old places back, and the second one succeeds.
    menu->SetFirstDiscLocator([&] {
        journal() << "first disc";
        const bool found = !firstDiscAnswers.empty() && firstDiscAnswers.front();
        if (!firstDiscAnswers.empty())
            firstDiscAnswers.erase(firstDiscAnswers.begin());
        return found;
    });

    // Cancelled: the new places stay and disc 1 is not searched again.
    frame->RunCommand(FrameMenu::kOptions);
    // No "first disc" entry: the locator is not called after a cancelled dialog.
    EXPECT_EQ(journal(), QStringList({"locate 1 1", "options dialog"}));
    EXPECT_EQ(setting(settings::kSectionProduct, u"CD1"), "/media/new1/");

    // Confirmed, disc 1 lost: the kept places come back, the data folder of disc 2 with them,
    // and the search runs once more.
    journal().clear();
    parts->optionsConfirmed = true;
    // The cancelled run left the new places in the profile, so the old ones are written again
    // before the confirmed run.
    keepOldPlaces();
    firstDiscAnswers = {false, true};
    frame->RunCommand(FrameMenu::kOptions);
    EXPECT_EQ(journal(), QStringList({"locate 1 1", "options dialog", "first disc", "first disc"}));
    EXPECT_EQ(setting(settings::kSectionProduct, u"CD1"), "/media/old1/");
    // The dialog had written "/media/new2/"; the key was absent before, so it has to read as empty
    // again.
    EXPECT_EQ(setting(settings::kSectionProduct, u"CD2"), "");
    EXPECT_EQ(setting(settings::kSectionFiles, u"CD2"), "/srv/old2/");

    // Disc 1 refused before the dialog: no dialog.
    journal().clear();
    app.refusedDiscs = {1};
    frame->RunCommand(FrameMenu::kOptions);
    EXPECT_EQ(journal(), QStringList({"locate 1 1"}));
}

TEST_F(FrameMenuTest, WizardChooserRunsWithHelpOffAndAboutShowsTheCredits)
{
    // Starts as true, so it can turn false only if the chooser really ran its hook and help was
    // off at that moment.
    bool helpDuring = true;
    parts->duringWizardChooser = [&] { helpDuring = app.IsContextHelpEnabled(); };
    EXPECT_EQ(sendMessage(frame.get(), QMM_WIZARDCHOOSER), 0);
    EXPECT_FALSE(helpDuring);
    // Help must be switched on again once the chooser has returned.
    EXPECT_TRUE(app.IsContextHelpEnabled());

    frame->RunCommand(FrameMenu::kAbout);
    EXPECT_EQ(received(8001, QMM_ACTIVATE), std::vector<qintptr>({0}));
    EXPECT_TRUE(journal().contains("credits"));

    // About without disc 1: no article, no credits.
    journal().clear();
    app.refusedDiscs = {1};
    frame->RunCommand(FrameMenu::kAbout);
    EXPECT_FALSE(journal().contains("credits"));
}

TEST_F(FrameMenuTest, HelpOpensTheTopicOfTheCurrentFeature)
{
    // Asks for text as well as the page name, so a window that has the right address but shows an
    // empty page does not pass. The null check covers the time before a help window exists.
    const auto helpShows = [&](const QString& page) {
        HelpWindow* help = menu->GetHelpWindow();
        return help && help->isVisible() && help->source().toString().endsWith(page) &&
               !help->toPlainText().isEmpty();
    };
    frame->ShowMainWin(8003);
    emit frame->contextHelpRequested();
    EXPECT_TRUE(helpShows("/8003.html"));
    // It opens centred over the frame (give or take the window decorations), not at the
    // screen's corner. The test's frame is wider than the screen, so only its height counts
    // here.
    EXPECT_LE(
        std::abs(menu->GetHelpWindow()->geometry().center().y() - frame->geometry().center().y()),
        12);
    EXPECT_GT(menu->GetHelpWindow()->x(), frame->x());

    frame->ShowMainWin(8004); // the table window has no page of its own
    emit frame->contextHelpRequested();
    EXPECT_TRUE(helpShows("/index.html"));

    frame->ShowMainWin(8001);
    // The menu command opens the index whatever window is current, unlike the context help signal
    // above, which looks for the window's own page.
    frame->RunCommand(FrameMenu::kHelpTopics);
    EXPECT_TRUE(helpShows("/index.html"));

    // Not while help is off or the start menu is up.
    menu->GetHelpWindow()->hide();
    app.helpEnabled = false;
    emit frame->contextHelpRequested();
    frame->RunCommand(FrameMenu::kHelpTopics);
    EXPECT_FALSE(menu->GetHelpWindow()->isVisible());
    // Help is on again before the start menu is reported as up, so that the query alone keeps the
    // window closed.
    app.helpEnabled = true;
    menu->SetStartMenuQuery([] { return true; });
    emit frame->contextHelpRequested();
    EXPECT_FALSE(menu->GetHelpWindow()->isVisible());
}

TEST_F(FrameMenuTest, HelpStaysOnTheScreenAndClosesWithEscapeOrCtrlW)
{
    // A frame near the screen's bottom-right corner: help centred over it would leave the
    // screen.
    const QRect available = frame->screen()->availableGeometry();
    // Leaves about 200 by 150 pixels between the frame's top left and the corner of the usable
    // screen.
    frame->move(available.right() - 200, available.bottom() - 150);
    frame->RunCommand(FrameMenu::kHelpTopics);
    HelpWindow* help = menu->GetHelpWindow();
    ASSERT_TRUE(help && help->isVisible());
    // The frame's decoration is added to the help window's geometry, so its title bar and borders
    // have to fit on the screen too.
    EXPECT_TRUE(available.contains(help->geometry().marginsAdded(windowDecoration(frame.get()))))
        << help->geometry().x() << "," << help->geometry().y();

    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        // The key before has closed the window, so it is shown again for each one.
        help->show();
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(help, &press);
        EXPECT_FALSE(help->isVisible()) << key.toCombined();
    }
}

TEST_F(FrameMenuTest, PointerOverTheMenuBarOpensTheMenuUnderIt)
{
    QMenuBar* bar = menu->GetMenuBar();
    const auto items = bar->actions();
    // The centre of a title in the bar's own coordinates, taken afresh at each call.
    const auto at = [&](int index) { return bar->actionGeometry(items[index]).center(); };
    // Delivers the move straight to the bar, so the test does not depend on where the real pointer
    // is.
    const auto move = [&](QPoint pos) {
        QMouseEvent e(QEvent::MouseMove, pos, bar->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    // Run between steps, because a menu left open would decide what the next move does.
    const auto closeMenus = [&] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        drain();
    };

    move(at(2));
    EXPECT_EQ(bar->activeAction(), items[2]);
    closeMenus();

    // The item just clicked does not open again under the pointer until it is left.
    QMouseEvent release(QEvent::MouseButtonRelease, at(2), bar->mapToGlobal(at(2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    closeMenus();
    move(at(2));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    move(at(4)); // leaving it forgets the click
    // The second move on the same item is the one whose result is checked.
    move(at(4));
    EXPECT_EQ(bar->activeAction(), items[4]);
    closeMenus();

    // A click that follows the pointer onto an item (the open menu hands its press to the bar)
    // keeps the menu the pointer opened.
    move(at(3));
    // Stops the test here if there is no menu, since the lines below dereference it.
    ASSERT_NE(items[3]->menu(), nullptr);
    ASSERT_TRUE(items[3]->menu()->isVisible());
    QMouseEvent press(QEvent::MouseButtonPress, at(3), bar->mapToGlobal(at(3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Clicking the title of an open menu normally toggles it shut, which here would undo what the
    // pointer has just opened.
    QApplication::sendEvent(bar, &press);
    EXPECT_TRUE(items[3]->menu()->isVisible());
    EXPECT_EQ(bar->activeAction(), items[3]);
    closeMenus();

    // Opens by position in the bar, counted from 0, so 1 is Edit.
    menu->OpenMenu(1);
    EXPECT_EQ(bar->activeAction(), items[1]);
    closeMenus();
}
