// The dictionary tab over a small dictionary: Go, look-ups from other windows, the toggle,
// the word list, keys, copying, hiding and showing, the layout, and printing to PDF.
#include "DictionaryUiSupport.h"
#include "builder/DictionaryWriter.h"
#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/ui/DictionaryDefnWin.h"
#include "dictionary/ui/DictionaryEdit.h"
#include "dictionary/ui/DictionaryPrinting.h"
#include "dictionary/ui/DictionaryTabWin.h"
#include "dictionary/ui/DictionaryWordListWin.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/PrintDialogAnswer.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/CustomCombo.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

using dicttest::DictionaryApp;

namespace {

/// The headword of a display line that starts an entry, or empty.
std::string headwordOf(const std::string& line)
{
    // Collects the headword without its markup: 0xBD followed by "bear (1), v. t." gives "bear",
    // because the blank ends it.
    std::string word;
    // The cast matters where char is signed: the byte would then be negative and never equal 0xBD,
    // and each line would look like a definition line.
    if (line.empty() || static_cast<unsigned char>(line[0]) != 0xBD)
        return word;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const auto byte = static_cast<unsigned char>(line[k]);
        // This test must come before the markup filter below, since 0xBF lies inside the filtered
        // range and would otherwise be skipped instead of ending the word.
        if (byte == 0xBF || line[k] == ' ' || line[k] == ',')
            break;
        // Bytes from 0xB3 to 0xDA are left out as markup, so a headword wrapped in face codes
        // compares equal to plain text.
        if (byte < 0xB3 || byte > 0xDA)
            word += line[k];
    }
    return word;
}

/// Two homographs whose headwords are set in no face, so that nothing but the 0xBF a pane's
/// lines drop ends them.
class HomographApp : public dicttest::FolderApp {
public:
    HomographApp()
    {
        using qm::builder::entryText;
        // The two bears are spelled out by hand to place the 0xBF exactly: after "bear" in the
        // first, after "bear (2)" in the second. Their keys BEAR and BEAR2 keep them apart in the
        // index.
        std::vector<qm::builder::DictionaryEntry> entries = {
            {"A", entryText("a", " (a), n.", {"   1. The first letter."})},
            {"BEAR", "\xBD"
                     "bear\xBF (1), v. t.\n   1. To carry.\n\xCA\n"},
            {"BEAR2", "\xBD"
                      "bear (2)\xBF, n.\n   1. A large animal with thick fur.\n\xCA\n"},
        };
        // Enough entries after them for the panes to scroll.
        for (int i = 10; i < 40; ++i) {
            const std::string word = "word" + std::to_string(i);
            entries.push_back({"WORD" + std::to_string(i),
                               entryText(word, ", n.", {"   1. The word " + word + "."})});
        }
        // One call builds the definitions and both indexes from the same entries, so the three
        // files agree. They are written before the engine opens them.
        const auto files = qm::builder::buildDictionaryFiles(entries);
        folder.write(qm::dict::kDefinitionsName, QByteArray::fromStdString(files.definitions));
        folder.write(qm::dict::kBlockIndexName, QByteArray::fromStdString(files.blockIndex));
        folder.write(qm::dict::kMasterIndexName, QByteArray::fromStdString(files.masterIndex));
        OpenEngine();
    }
};

/// The same indexes over a definitions file that holds nothing.
class EmptyDefinitionsApp : public HomographApp {
public:
    // The base constructor has already written the full set and opened the engine. Replacing the
    // definitions afterwards leaves indexes that still find words whose text can't be read.
    EmptyDefinitionsApp() { folder.write(qm::dict::kDefinitionsName, QByteArray()); }
};

/// A dictionary tab, made over `App`'s dictionary (which its creation looks "a" up in).
template <class App> class TabOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pending word is reached through the class and not through a tab, so one left by an
        // earlier test would still be there.
        CDictionaryTabWin::PendingWord().clear();
        app.frame->resize(600, 560);
        tab = new CDictionaryTabWin;
        tab->SetServices(app.folder.services());
        // The hooks stand in for the main frame: commands are noted in order, and messages for the
        // toolbar go to the recorder.
        tab->SetFrameHooks({[this](int command) { commands.push_back(command); },
                            [this]() -> QObject* { return &toolbar; }});
        // The services must be set before this call, because creation already runs a look-up.
        ASSERT_TRUE(tab->Create(QPoint(10, 10), app.frame.get()));
        tab->resize(237, 520);
        // Only the frame is shown. The tab stays hidden until showTab() or a look-up shows it, and
        // some tests start from that state.
        app.frame->show();
    }
    // Runs before the fixture's members are destroyed, so the folder, the toolbar and the command
    // list that the tab refers to are still there.
    void TearDown() override { delete tab; }

    void showTab()
    {
        tab->show();
        QCoreApplication::processEvents();
    }
    void go(const QString& word)
    {
        tab->edit()->setText(word);
        tab->Go();
    }
    std::string topHeadword(const CDictionaryDefnWin& pane)
    {
        // FirstLine() is an index into Lines(). The result is empty when the top line is inside an
        // entry, so comparing it with a word also proves that the pane stands at an entry's start.
        return headwordOf(pane.Lines()[std::size_t(pane.FirstLine())]);
    }
    void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(target, &press);
        // Lets anything the key handler posted run before the test looks at the result.
        QCoreApplication::processEvents();
    }

    App app;
    dicttest::MessageRecorder toolbar;
    std::vector<int> commands;
    CDictionaryTabWin* tab = nullptr;
};

using DictionaryTabTest = TabOver<DictionaryApp>;
using HomographTabTest = TabOver<HomographApp>;
using EmptyDefinitionsTabTest = TabOver<EmptyDefinitionsApp>;

} // namespace

TEST_F(DictionaryTabTest, CreationLooksUpAWhenTheEditIsEmpty)
{
    EXPECT_TRUE(tab->isHidden());
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "a");
    EXPECT_EQ(tab->edit()->text(), "a");
    EXPECT_TRUE(tab->DefinitionsVisible());
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "a");

    showTab();
    // An empty edit makes Go fall back to "a", the same word that creation looked up.
    go(QString());
    EXPECT_EQ(tab->edit()->text(), "a");
    EXPECT_EQ(tab->edit()->selectedText(), "a");
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "a");
    // Only the button leading to the other pane is offered. This has to be checked after
    // showTab(), as isVisible() is false for children of a hidden window.
    EXPECT_FALSE(tab->definitionsButton()->isVisible());
    EXPECT_TRUE(tab->wordListButton()->isVisible());
}

TEST_F(DictionaryTabTest, LookUpWordOnAHiddenTabShowsItsDefinitionsAndSetsTheToolbar)
{
    ASSERT_TRUE(tab->isHidden());
    tab->LookUpWord(QStringLiteral("glasses"));
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, std::vector<int>{40015});
    EXPECT_TRUE(tab->isVisible());
    EXPECT_TRUE(tab->DefinitionsVisible());
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "glass"); // GLASSES, GLASSE, GLASS
    EXPECT_EQ(tab->edit()->text(), "glasses");
    // The order counts, since the vectors are compared element by element: the toolbar gets the
    // release first and then the press.
    const std::vector<std::pair<int, qintptr>> expected = {{qm::QMM_TOOLBARRELEASE, 1},
                                                           {qm::QMM_TOOLBARPRESS, 2}};
    EXPECT_EQ(toolbar.messages, expected);

    // Without the disc nothing happens at all.
    app.folder.located = false;
    // Emptying the list keeps the command of the first look-up from being taken for one of the
    // second.
    commands.clear();
    tab->hide();
    tab->LookUpWord(QStringLiteral("apple"));
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(tab->isHidden());
}

TEST_F(DictionaryTabTest, TheToggleCarriesTheFirstEntryAtOrBelowTheTopLine)
{
    showTab();
    go(QStringLiteral("word120"));
    auto* defn = tab->definitionPane();
    ASSERT_EQ(topHeadword(*defn), "word120"); // three definition lines
    // The entry's lines are 0, 1 and 2. Two steps down leave its last line on top, so the first
    // headword at or below the top is "word121", which the toggle must carry over.
    tab->definitionPane()->VScroll(CDictionaryTabWin::kLineDown);
    tab->definitionPane()->VScroll(CDictionaryTabWin::kLineDown);
    ASSERT_EQ(defn->FirstLine(), 2);

    tab->Toggle();
    EXPECT_FALSE(tab->DefinitionsVisible());
    EXPECT_TRUE(tab->wordListPane()->isVisible());
    EXPECT_TRUE(tab->definitionsButton()->isVisible());
    EXPECT_EQ(headwordOf(tab->wordListPane()->Lines()[0]), "word121");
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "word121");

    // One step down the list moves one word, from "word121" to "word122", and the toggle back must
    // follow it.
    tab->wordListPane()->VScroll(CDictionaryTabWin::kLineDown);
    tab->Toggle();
    EXPECT_TRUE(tab->DefinitionsVisible());
    EXPECT_EQ(topHeadword(*defn), "word122");
}

TEST_F(DictionaryTabTest, TheWheelScrollsBothPanesByTheDesktopsWheelLines)
{
    // A delta of 120 is one wheel notch in Qt, and a negative one turns the wheel towards the
    // user, which scrolls down.
    const auto wheel = [](QWidget* pane, int delta) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pane, &event);
    };
    // The setting belongs to the desktop, so the expected distance is read from it and not written
    // as a fixed number.
    const int lines = QApplication::wheelScrollLines();
    ASSERT_GT(lines, 0);
    showTab();
    go(QStringLiteral("word120"));
    auto* defn = tab->definitionPane();
    wheel(defn, -120);
    EXPECT_EQ(defn->FirstLine(), lines);
    // A fine-grained wheel adds up to whole notches.
    wheel(defn, 60);
    EXPECT_EQ(defn->FirstLine(), lines);
    wheel(defn, 60);
    EXPECT_EQ(defn->FirstLine(), 0);
    EXPECT_EQ(topHeadword(*defn), "word120");

    tab->Toggle();
    auto* list = tab->wordListPane();
    const auto row = [list](int k) {
        return headwordOf(list->Lines().at(std::size_t(list->FirstLine() + k)));
    };
    // Notes the word that lies one notch below the top, which must be the top row after the wheel
    // turns. That works wherever the list happens to start.
    const std::string below = row(lines);
    wheel(list, -120);
    EXPECT_EQ(row(0), below);
}

TEST_F(HomographTabTest, TheToggleLandsOnTheEntryShownNotOnAWordReadFromItsLines)
{
    showTab();
    go(QStringLiteral("bear"));
    auto* defn = tab->definitionPane();
    auto* list = tab->wordListPane();
    // With the 0xBF dropped, the line no longer shows where the headword ends. Reading the word
    // back from it could give "bear (1)", which is not what the index knows.
    ASSERT_EQ(defn->Lines()[0], "\xBD"
                                "bear (1), v. t."); // the 0xBF is gone from the pane's line
    tab->Toggle();
    ASSERT_FALSE(tab->DefinitionsVisible());
    EXPECT_EQ(list->Lines()[std::size_t(list->FirstLine())], "\xBD"
                                                             "bear");
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "bear");
    tab->Toggle();
    EXPECT_EQ(defn->Lines()[std::size_t(defn->FirstLine())], "\xBD"
                                                             "bear (1), v. t.");

    // The second homograph at the top: the toggle keeps it, where a look-up of its headword
    // would land on the first.
    defn->VScroll(CDictionaryTabWin::kLineDown);
    // The first homograph takes two lines, its headword and its one sense, so two steps down bring
    // the second one to the top.
    defn->VScroll(CDictionaryTabWin::kLineDown);
    ASSERT_EQ(defn->Lines()[std::size_t(defn->FirstLine())], "\xBD"
                                                             "bear (2), n.");
    tab->Toggle();
    EXPECT_EQ(list->Lines()[std::size_t(list->FirstLine())], "\xBD"
                                                             "bear (2)");
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "bear (2)"); // the headword as the entry has it
    tab->Toggle();
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "bear "); // the word list stops at "("
    EXPECT_EQ(defn->Lines()[std::size_t(defn->FirstLine())], "\xBD"
                                                             "bear (2), n.");
}

TEST_F(HomographTabTest, AClickedRowKeepsTheBlankBeforeItsParenthesis)
{
    showTab();
    go(QStringLiteral("bear"));
    tab->Toggle();
    auto* list = tab->wordListPane();
    ASSERT_EQ(list->Lines()[1], "\xBD"
                                "bear (2)");
    // The list's rows start 2 pixels down: with a line height of 16, the middle of row 1 is at 2 +
    // 16 + 8 = 26.
    const QPoint row1(20, 2 + list->lineHeight() + list->lineHeight() / 2);
    QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, row1);
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, row1);
    // The word read from the row "bear (2)" stops at the parenthesis and is not trimmed, so the
    // blank stays both in the current word and in the edit.
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "bear ");
    EXPECT_EQ(tab->edit()->text(), "bear ");
}

TEST_F(EmptyDefinitionsTabTest, OneGoTellsTheReadErrorOnce)
{
    const QString readError = QStringLiteral("search: >>> Error reading dict_definition_file");
    // Creation ran one Go.
    EXPECT_EQ(app.folder.reports.messages, QStringList{readError});
    showTab();
    // A second Go adds exactly one more report. If a single look-up told of the failure for each
    // read it tried, the list would be longer than two.
    go(QStringLiteral("bear"));
    EXPECT_EQ(app.folder.reports.messages, QStringList({readError, readError}));
    EXPECT_FALSE(tab->definitionPane()->model().HasLines());
}

TEST_F(DictionaryTabTest, ClickingAWordListRowLooksItsHeadwordUp)
{
    showTab();
    go(QStringLiteral("word130"));
    tab->Toggle();
    auto* list = tab->wordListPane();
    ASSERT_TRUE(list->isVisible());
    // The third row, counted from 0 as row 2. The list starts at "word130", so this row holds
    // "word132".
    const QPoint row2(20, 2 + 2 * list->lineHeight() + list->lineHeight() / 2);
    QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, row2);
    // The press only moves the cursor row. The look-up and the change of pane come with the
    // release.
    EXPECT_EQ(list->model().CursorRow(), 2);
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, row2);
    EXPECT_TRUE(tab->DefinitionsVisible());
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "word132");
    EXPECT_EQ(tab->edit()->text(), "word132");
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "word132");
}

TEST_F(DictionaryTabTest, ADoubleClickShowsTheWordUnderItsFirstClick)
{
    // Through the window, as the desktop delivers it: the first click goes to the word list,
    // the second to the definitions its release brought up under the pointer.
    showTab();
    go(QStringLiteral("apple"));
    tab->Toggle();
    auto* list = tab->wordListPane();
    auto* defn = tab->definitionPane();
    // The native window handle exists only once the frame has been shown, so it is checked before
    // use.
    QWindow* window = app.frame->windowHandle();
    ASSERT_NE(window, nullptr);
    // Events sent to the window are routed to whichever widget is under the point at that moment,
    // which is what lets the second click reach a different pane. The point is given in the pane's
    // coordinates and mapped to the frame's.
    const auto doubleClick = [&](QWidget* pane, QPoint point) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, pane->mapTo(app.frame.get(), point));
    };
    // Row 1 ("glass"), where the definitions show a word of its first sense.
    doubleClick(list, QPoint(70, 2 + list->lineHeight() + list->lineHeight() / 2));
    EXPECT_TRUE(tab->DefinitionsVisible());
    // Had the second click counted as a click in the definitions, the current word would now be
    // the word under the pointer and not "glass".
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "glass");
    EXPECT_EQ(tab->edit()->text(), "glass");
    EXPECT_EQ(topHeadword(*defn), "glass");

    // Both clicks on the definitions: the word under them is looked up.
    const auto& lines = defn->Lines();
    // The search starts at the top line in view, so the entry found lies at or below it.
    const auto next = std::find_if(lines.begin() + defn->FirstLine(), lines.end(),
                                   [](const std::string& l) { return headwordOf(l) == "word100"; });
    ASSERT_NE(next, lines.end());
    const int row = int(next - lines.begin()) - defn->FirstLine();
    // Unlike the word list, the rows here are aimed at without the 2 pixel offset. An x of 12
    // falls on the headword at the start of the line.
    doubleClick(defn, QPoint(12, row * defn->lineHeight() + defn->lineHeight() / 2));
    EXPECT_EQ(CDictionaryTabWin::CurrentWord(), "word100");
    EXPECT_EQ(topHeadword(*defn), "word100");
}

TEST_F(DictionaryTabTest, HomeAndEndShowTheFirstAndLastEntries)
{
    showTab();
    go(QStringLiteral("glass"));
    key(tab, Qt::Key_End);
    // The edit and the pane differ at the end of the dictionary: the edit gets the last word,
    // while the top line belongs to "zebra".
    EXPECT_EQ(tab->edit()->text(), "z-zero");
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "zebra");
    tab->Toggle(); // the word list answers Home too
    key(tab, Qt::Key_Home);
    EXPECT_TRUE(tab->DefinitionsVisible());
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "a");
    // The edit hands Enter to the tab: Go, and the focus stays in the edit.
    tab->edit()->setText(QStringLiteral("apple"));
    key(tab->edit(), Qt::Key_Return);
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "apple");
    // No widget has the focus when the window is not active, as can happen on a test machine, so
    // that outcome is accepted too.
    EXPECT_TRUE(tab->edit()->hasFocus() || QApplication::focusWidget() == nullptr);
}

TEST_F(DictionaryTabTest, CopiesTheSelectionOnlyWhileTheDefinitionsShow)
{
    showTab();
    go(QStringLiteral("glass"));
    auto* defn = tab->definitionPane();
    EXPECT_FALSE(tab->OnUpdateCopy());
    // Drag across the first words of the first definition line.
    const int y = defn->lineHeight() + defn->lineHeight() / 2;
    QTest::mousePress(defn, Qt::LeftButton, Qt::NoModifier, QPoint(30, y));
    // A move names no button of its own, so the held left button appears only in the set of
    // buttons. Without it the move would not be a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, y), defn->mapToGlobal(QPointF(30, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(defn, &move);
    QMouseEvent further(QEvent::MouseMove, QPointF(90, y), defn->mapToGlobal(QPointF(90, y)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(defn, &further);
    QTest::mouseRelease(defn, Qt::LeftButton, Qt::NoModifier, QPoint(90, y));
    const auto selected = defn->GetSelectedText(-1);
    // The selection is optional, so the test must stop here if there is none, before the lines
    // below dereference it.
    ASSERT_TRUE(selected);
    EXPECT_FALSE(selected->empty());
    // Selecting also puts the selected text in the edit.
    EXPECT_EQ(tab->edit()->text().toStdString(), *selected);
    EXPECT_TRUE(tab->OnUpdateCopy());

    QApplication::clipboard()->setText(QStringLiteral("before"));
    key(tab, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), *selected);

    tab->Toggle();
    // The clipboard still holds the earlier copy. Putting "before" back makes a second, unwanted
    // copy visible.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    key(tab, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(DictionaryTabTest, HidingClosesBothFilesAndShowingRestoresTheWord)
{
    showTab();
    go(QStringLiteral("glass"));
    CDictionaryDoc* doc = tab->Document();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->IsOpen());
    ASSERT_TRUE(app.engine->IsIndexOpen());
    // This text is typed but never looked up, so showing the tab again must replace it with the
    // last word that was.
    tab->edit()->setText(QStringLiteral("something else"));

    tab->hide();
    EXPECT_FALSE(doc->IsOpen());
    EXPECT_FALSE(app.engine->IsIndexOpen());

    showTab();
    EXPECT_TRUE(doc->IsOpen());
    EXPECT_TRUE(app.engine->IsIndexOpen());
    EXPECT_EQ(tab->edit()->text(), "glass");
    EXPECT_EQ(topHeadword(*tab->definitionPane()), "glass");
    // Paging down checks that the reopened definitions can be read further, beyond the text
    // already in view.
    tab->definitionPane()->VScroll(CDictionaryTabWin::kPageDown);
    EXPECT_GT(tab->definitionPane()->FirstLine(), 0); // reading goes on
}

TEST_F(DictionaryTabTest, AResizeRewrapsTheEntryInView)
{
    showTab();
    go(QStringLiteral("word120"));
    tab->Toggle(); // leaves "word120" as the document's headword
    tab->Toggle();
    // "apple" is now in view while the document still holds "word120". A rewrap that went by the
    // document's headword would show the wrong entry.
    go(QStringLiteral("apple"));
    auto* defn = tab->definitionPane();
    defn->VScroll(CDictionaryTabWin::kLineDown); // inside "apple"
    const int rows = defn->model().Visible();
    tab->resize(tab->width(), tab->height() - 60);
    EXPECT_LT(defn->model().Visible(), rows);
    EXPECT_TRUE(tab->DefinitionsVisible());
    // A match also shows that the view went back to the entry's first line, since a line inside
    // the entry gives an empty headword.
    EXPECT_EQ(topHeadword(*defn), "apple");
}

TEST_F(DictionaryTabTest, ANarrowTabIsLaidOutAsIf234Wide)
{
    tab->resize(150, 400);
    const int m = tab->margin();
    EXPECT_EQ(m, 12);
    // With margins of 12 on both sides, a layout width of 234 leaves 210, which is wider than the
    // 150 of the tab itself.
    EXPECT_EQ(tab->combo()->width(), CDictionaryTabWin::kMinLayoutWidth - 2 * m);
    EXPECT_EQ(tab->definitionPane()->width(), CDictionaryTabWin::kMinLayoutWidth - 2 * m);
    EXPECT_EQ(tab->wordListPane()->width(), CDictionaryTabWin::kMinLayoutWidth - 2 * m);
    // The button's right edge reaches 4 pixels into the margin: 234 - 12 + 4 = 226 from the left
    // of the client area.
    EXPECT_EQ(tab->goButton()->x() + tab->goButton()->width(),
              tab->clientRect().left() + CDictionaryTabWin::kMinLayoutWidth - m + 4);
}

TEST_F(DictionaryTabTest, IsOwnWindowCoversTheTabAndItsControls)
{
    EXPECT_TRUE(tab->IsOwnWindow(tab));
    EXPECT_TRUE(tab->IsOwnWindow(tab->edit()));
    EXPECT_TRUE(tab->IsOwnWindow(tab->wordListPane()));
    // The parent frame doesn't count as the tab's own, and a null pointer is answered with false.
    EXPECT_FALSE(tab->IsOwnWindow(app.frame.get()));
    EXPECT_FALSE(tab->IsOwnWindow(nullptr));
}

TEST(DictionaryEdit, HandsNavigationKeysToItsParent)
{
    dicttest::MessageRecorder parent;
    // Returning false from the filter lets each event go on to the parent, so the recorder only
    // watches.
    struct KeyRecorder : QObject {
        std::vector<int> keys;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
    } recorder;
    parent.installEventFilter(&recorder);
    auto* edit = new CDictionaryEdit(&parent);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), "x");
    // The X is missing here because the edit kept it as text, while Return and F2 were passed on
    // in the order they were pressed.
    EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_Return, Qt::Key_F2}));
}

// ---- Printing --------------------------------------------------------------------------------

namespace {

/// The pages of a PDF file Qt wrote.
int pdfPages(const QString& path)
{
    QFile file(path);
    // -1 can't equal an expected page count, so a file that was never written fails the
    // comparison.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the binary parts of the file don't upset the
    // search.
    const QString text = QString::fromLatin1(file.readAll());
    // A page object has "/Type /Page", while the page tree's node has "/Type /Pages". The [^s]
    // keeps the latter out of the count.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class PdfPrinter {
public:
    PdfPrinter()
        : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter)); // 11 inches: 60 rows a page
        printer.setOutputFileName(path());
    }
    QString path() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // Declared before the printer so that it is destroyed after it: the folder is removed only
    // once the printer is done with the file.
    QTemporaryDir dir;
    QPrinter printer;
};

std::vector<std::string> lines(int count, const std::string& text)
{
    return std::vector<std::string>(std::size_t(count), text);
}

const std::string kShortLine = "\xB3short\xB4 line";
// The only blank stands between the two runs of 60 letters, so the line is broken there into one
// row of w and one of v.
const std::string kLongLine =
    std::string("\xB4") + std::string(60, 'w') + " " + std::string(60, 'v'); // two rows on a page

} // namespace

TEST(DictionaryPrinting, ThePageLimitOfLplAndMp)
{
    struct Case {
        qm::dict::PageLimit limit;
        int pages;
    };
    // 200 one-row lines at 60 rows a page make 60 + 60 + 60 + 20, so 4 pages. A limit of 2 cuts
    // that to 2, a limit of 0 still prints one page, and 9 is only a ceiling.
    const Case cases[] = {{{false, 0}, 4}, {{true, 2}, 2}, {{true, 0}, 1}, {{true, 9}, 4}};
    for (const Case& c : cases) {
        PdfPrinter pdf;
        EXPECT_EQ(qm::dict::printDefinitionLines(pdf.printer, lines(200, kShortLine), c.limit),
                  c.pages);
        // The returned count is checked against the file as well, so it can't claim pages that
        // were not printed.
        EXPECT_EQ(pdfPages(pdf.path()), c.pages);
    }
}

TEST(DictionaryPrinting, TheSettingsTurnTheLimitOn)
{
    dicttest::FolderApp app;
    using namespace qm::settings;
    EXPECT_FALSE(qm::dict::readPageLimit().on); // "LPL" absent
    // The switch and the number are separate settings, and both are needed for a limit of 2 pages.
    app.WriteProfileValue(kSectionProduct, kKeyLimitPrintout, QStringLiteral("Y"));
    app.WriteProfileInt(kSectionProduct, kKeyMaxPages, 2);
    const auto limit = qm::dict::readPageLimit();
    EXPECT_TRUE(limit.on);
    EXPECT_EQ(limit.pages, 2);
}

TEST(DictionaryPrinting, AContinuationRowCountsTowardThePage)
{
    // 31 short lines fill 31 rows and fit on one page. 31 long ones take 62 rows, two more than a
    // page holds, and so need a second.
    for (const auto& [text, pages] : {std::pair{kShortLine, 1}, std::pair{kLongLine, 2}}) {
        PdfPrinter pdf;
        EXPECT_EQ(qm::dict::printDefinitionLines(pdf.printer, lines(31, text), {}), pages);
    }
    PdfPrinter empty;
    // With no lines to print the count is 0, so no empty page is reported.
    EXPECT_EQ(qm::dict::printDefinitionLines(empty.printer, {}, {}), 0);
}

TEST_F(DictionaryTabTest, TheWordListPrintsExactlyItsVisibleRows)
{
    showTab();
    go(QStringLiteral("word110"));
    tab->Toggle();
    auto* list = tab->wordListPane();
    // Moves off the first screen, so that printing from the top of the list would not pass for
    // printing the visible rows.
    list->VScroll(CDictionaryTabWin::kPageDown);
    const auto rows = list->VisibleRows();
    EXPECT_EQ(int(rows.size()), list->model().Visible());
    EXPECT_GT(int(list->Lines().size()), int(rows.size()));

    {
        // This answerer lives only in the inner scope, so it is gone before the test installs a
        // runner of its own.
        qmtest::PrintDialogAnswer reader(false);
        tab->PrintVisiblePane();
        ASSERT_EQ(reader.proposed.size(), 1);
        EXPECT_EQ(QFileInfo(reader.proposed[0]).fileName(), "word110.pdf")
            << "printing to a file proposes the word";
    }
    PdfPrinter pdf;
    QString docName;
    // Stands in for the print dialog: it points the tab's printer at a PDF file in the temporary
    // folder and returns true, as if the user had accepted.
    qm::dict::setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf.path());
        return true;
    });
    tab->PrintVisiblePane();
    // The runner holds references to local variables, so it must be taken out before the test
    // ends.
    qm::dict::setPrintDialogRunner({});
    EXPECT_EQ(pdfPages(pdf.path()), 1);
    // Called directly, the word list printer returns the number of rows printed, not of pages.
    EXPECT_EQ(qm::dict::printWordListRows(pdf.printer, rows), int(rows.size()));
}
