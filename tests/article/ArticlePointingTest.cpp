// Pointing in the article text pane on the offscreen platform: selecting by pressing and
// moving, clicks, double-click look-up, dropping a selection, the copied text and hovering
// over links.

#include "TextPaneFixture.h"
#include "article/ArticleSection.h"
#include "article/HiliteStore.h"
#include "platform/MessageIds.h"
#include "ui/TabDropTargets.h"
#include "ui/TextCursors.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qm;
using namespace qm::builder;
using namespace articletest;

namespace {

// Note the order of the last two parameters: `held` comes before `button` here, while the
// QMouseEvent constructor takes the button before the held ones. sendEvent delivers at once, so a
// test can check the pane on its next line, and the event may live on the stack.
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held,
           Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// As Qt reports it, a press already counts the new button among those held, while a release no
// longer does; the helpers below keep to this, so the pane sees the same button states as from a
// real mouse.
void press(QWidget* w, QPoint p)
{
    mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
}
// A move is caused by no button, so Left appears only among the held ones. That is the sole
// difference from hoverAt, and it is what makes the move a drag.
void moveHeld(QWidget* w, QPoint p)
{
    mouse(w, QEvent::MouseMove, p, Qt::LeftButton, Qt::NoButton);
}
void hoverAt(QWidget* w, QPoint p)
{
    mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
}
void release(QWidget* w, QPoint p)
{
    mouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

/// A point in the middle of character `offset` of visible line `line`.
QPoint pointAt(CArticleTextWin& w, int line, int offset)
{
    // Asks the pane itself, pixel by pixel, which character lies at each x, so the tests need no
    // font widths. The first and last matching x give the middle: a character found from x 48 to
    // 55 yields 51.
    int first = -1;
    int last = -1;
    for (int x = 0; x < w.ClientWidth(); ++x) {
        if (w.CharFromPoint(line, x) == offset) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // This failure does not stop the test: a character that is not on the line leaves both ends at
    // -1, and the point returned has x -1. `line` counts from the top of the pane, but `offset`
    // runs through the whole section text.
    EXPECT_GE(first, 0) << "character " << offset << " on line " << line;
    return QPoint((first + last) / 2, line * w.LineHeight() + w.LineHeight() / 2);
}

// The tests use offsets into these texts as plain numbers. Here "alpha" starts at 0, "beta" at 6
// and "gamma" at 11, 16 characters in all. The next paragraph follows with no separator counted,
// so when kSecond comes second its "delta" starts at 16, "epsilon" at 22 and "zeta" at 30.
// Changing either text moves these numbers.
const std::string kFirst = "alpha beta gamma";
const std::string kSecond = "delta epsilon zeta";

} // namespace

TEST(ArticlePointing, AClickDoesNotSelectAndPressAndMoveSelectsWholeWords)
{
    Pane pane(article({para(kFirst), para(kSecond)}));
    CArticleTextWin& w = *pane.win;
    // Offset 7 is the "e" of "beta", and 12 below is the first "a" of "gamma". Both ends lie
    // inside words, so the expected "beta gamma" shows the selection growing to whole words at
    // each end.
    const QPoint beta = pointAt(w, 0, 7);
    press(&w, beta);
    release(&w, beta);
    EXPECT_FALSE(w.HasSelection()) << "a click selects nothing";

    press(&w, beta);
    // One pixel is enough to turn the press into a selection; the click above differs only in
    // having no move.
    moveHeld(&w, beta + QPoint(1, 0));
    EXPECT_TRUE(w.IsSelecting());
    moveHeld(&w, pointAt(w, 0, 12)); // inside "gamma"
    release(&w, pointAt(w, 0, 12));
    EXPECT_FALSE(w.IsSelecting());
    EXPECT_EQ(w.GetSelectedText(), "beta gamma");

    // A click without moving clears it.
    const QPoint alpha = pointAt(w, 0, 1);
    press(&w, alpha);
    release(&w, alpha);
    EXPECT_FALSE(w.HasSelection());
}

TEST(ArticlePointing, ADragIsAnchoredWhereTheButtonWentDown)
{
    Pane pane(article({para(kFirst), para(kSecond), para(kFirst)}));
    CArticleTextWin& w = *pane.win;
    ASSERT_EQ(w.Layout().lines()[1].length, 0u) << "line 1 is the gap between paragraphs";
    const QPoint gap(40, w.LineHeight() + w.LineHeight() / 2);
    // 16 + 18 - 2 = 32, the "t" of "zeta", given as an offset in the section because the second
    // paragraph's characters count on from the first's.
    const int zeta = static_cast<int>(kFirst.size() + kSecond.size()) - 2;
    const int alpha = 1;
    // A drag that starts in the gap has no word under its anchor, so it takes only the paragraph
    // on the side it moves to: all of kSecond going down, all of kFirst going up, and no line
    // break from the gap itself.
    const struct {
        const char* name;
        QPoint from;
        QPoint to;
        std::string selected;
    } cases[] = {
        // One move, far from the press, as a quick drag gives it.
        {"from a word", pointAt(w, 0, 7), pointAt(w, 2, zeta), "beta gamma\r\n\r\n" + kSecond},
        {"from the gap down", gap, pointAt(w, 2, zeta), kSecond},
        {"from the gap up", gap, pointAt(w, 0, alpha), kFirst},
    };
    for (const auto& c : cases) {
        // Without this, the press of the next case could land inside the selection left by the
        // last one, and the move would then drag that selection instead of starting a new one.
        w.ClearSelection();
        press(&w, c.from);
        moveHeld(&w, c.to);
        release(&w, c.to);
        EXPECT_EQ(w.GetSelectedText(), c.selected) << c.name;
    }
}

TEST(ArticlePointing, CopyJoinsParagraphsAndCentredPartsStartWithBlanks)
{
    auto centred = para("centred words");
    centred.centered = true;
    Pane pane(article({para(kFirst), para(kSecond), centred}));
    CArticleTextWin& w = *pane.win;
    // From "gamma" on the first line to "delta" on the second paragraph's line.
    const int second = [&] {
        // Looks for the next line that holds text rather than assuming its number, since the gap
        // between paragraphs is a line of length 0. The -1 for no such line is stopped by the
        // assertion below, before it could reach pointAt.
        for (int i = 1; i < w.LineCount(); ++i)
            if (w.Layout().lines()[static_cast<std::size_t>(i)].length > 0)
                return i;
        return -1;
    }();
    ASSERT_GT(second, 0);
    press(&w, pointAt(w, 0, 12));
    moveHeld(&w, pointAt(w, 0, 12) + QPoint(1, 0));
    const int deltaOffset = static_cast<int>(kFirst.size()) + 1;
    moveHeld(&w, pointAt(w, second, deltaOffset + 2));
    release(&w, pointAt(w, second, deltaOffset + 2));
    EXPECT_EQ(w.GetSelectedText(), "gamma\r\n\r\ndelta");
    // The argument caps the number of characters returned; the selection itself stays whole, as
    // the copy below shows.
    EXPECT_EQ(w.GetSelectedText(3), "gam");

    std::string copied;
    CArticleTextWin::PointingServices services;
    // The text is read inside the callback, so `copied` holds what was selected when Ctrl+C
    // arrived. It stays empty if the key never reaches the service.
    services.copy = [&] { copied = w.GetSelectedText(); };
    w.SetPointingServices(services);
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&w, &ctrlC);
    EXPECT_EQ(copied, "gamma\r\n\r\ndelta");

    w.SelectAll();
    // Paragraphs are joined by two line breaks, and the centred one gets 20 blanks in front, which
    // exist only in the copied text and not in the section.
    EXPECT_EQ(w.GetSelectedText(),
              kFirst + "\r\n\r\n" + kSecond + "\r\n\r\n" + std::string(20, ' ') + "centred words");
}

TEST(ArticlePointing, DroppingASelectionGivesAtMostFortyCharactersToTheTarget)
{
    const std::string longWords = "one two three four five six seven eight nine ten eleven";
    Pane pane(article({para(longWords), para(kSecond)}), {}, {900, 170});
    CArticleTextWin& w = *pane.win;
    QWidget* seenTarget = nullptr;
    QString dropped;
    // The target's answer, read by the callback at each drop: false for the first drop, which must
    // leave the selection in place for the second, then true.
    bool take = false;
    CArticleTextWin::PointingServices services;
    services.dropText = [&](QWidget* target, const QString& text) {
        seenTarget = target;
        dropped = text;
        return take;
    };
    w.SetPointingServices(services);
    const auto select = [&] {
        press(&w, pointAt(w, 0, 1));
        moveHeld(&w, pointAt(w, 0, 2));
        moveHeld(&w, pointAt(w, 0, static_cast<int>(longWords.size()) - 2));
        release(&w, pointAt(w, 0, static_cast<int>(longWords.size()) - 2));
        // An ASSERT inside a lambda leaves only the lambda; the test itself goes on after a
        // failure here.
        ASSERT_EQ(w.GetSelectedText(), longWords);
    };
    select();
    // Press inside the selection, move: a selection drag; release: the drop.
    press(&w, pointAt(w, 0, 9));
    moveHeld(&w, pointAt(w, 0, 10));
    EXPECT_TRUE(w.IsDraggingSelection());
    EXPECT_EQ(w.cursor().shape(), Qt::UpArrowCursor);
    release(&w, pointAt(w, 0, 10));
    EXPECT_FALSE(w.IsDraggingSelection());
    EXPECT_EQ(dropped, QString::fromStdString(longWords.substr(0, 40)));
    EXPECT_EQ(seenTarget, &w) << "the window under the pointer";
    EXPECT_TRUE(w.HasSelection()) << "a target that does not take the text leaves it selected";

    take = true;
    press(&w, pointAt(w, 0, 9));
    moveHeld(&w, pointAt(w, 0, 10));
    release(&w, pointAt(w, 0, 10));
    EXPECT_FALSE(w.HasSelection()) << "a taken drop clears the selection";
}

TEST(ArticlePointing, ADraggedWordIsTheSelectionAndALookUpTakesItWithoutItsComma)
{
    Pane pane(article({para("Most of Egypt is desert, and the Nile brings water.")}));
    CArticleTextWin& w = *pane.win;
    QString dropped;
    CArticleTextWin::PointingServices services;
    services.dropText = [&](QWidget*, const QString& text) {
        dropped = text;
        return false; // a target that does not take it: the selection stays to be seen
    };
    w.SetPointingServices(services);
    // "desert," takes offsets 17 to 23, so 18 is its second letter. A word runs up to the next
    // blank, which is why the comma is selected with it.
    const QPoint desert = pointAt(w, 0, 18);
    press(&w, desert);
    moveHeld(&w, desert + QPoint(1, 0));
    release(&w, desert + QPoint(1, 0));
    ASSERT_EQ(w.GetSelectedText(), "desert,");
    // Pressed in the selection and dragged away in one move: the selection is dragged as it
    // is; no other word is selected on the way.
    press(&w, desert);
    moveHeld(&w, QPoint(5, -40));
    EXPECT_TRUE(w.IsDraggingSelection());
    release(&w, QPoint(5, -40));
    EXPECT_EQ(dropped, QStringLiteral("desert,"));
    EXPECT_EQ(w.GetSelectedText(), "desert,");
    // A look-up takes the word without the punctuation around it.
    const struct {
        const char* selected;
        const char* looked;
    } trims[] = {{"desert,", "desert"},        {"(Nile).", "Nile"},         {"\"water\"", "water"},
                 {"north-east", "north-east"}, {"\xe9t\xe9,", "\xe9t\xe9"}, {"...", ""}};
    // The strings are Latin-1 bytes, so both sides go through fromLatin1; read as UTF-8 the
    // accented word would be invalid. Only the ends are trimmed: the hyphen within "north-east"
    // stays, and a text of nothing but dots becomes empty.
    for (const auto& t : trims)
        EXPECT_EQ(lookUpText(QString::fromLatin1(t.selected)), QString::fromLatin1(t.looked))
            << t.selected;
}

TEST(ArticlePointing, DoubleClickSelectsTheWordAndLooksItUp)
{
    Pane pane(article({para(kFirst), para(kSecond)}));
    CArticleTextWin& w = *pane.win;
    QString looked;
    CArticleTextWin::PointingServices services;
    services.lookUp = [&](const QString& word) { looked = word; };
    w.SetPointingServices(services);
    const QPoint beta = pointAt(w, 0, 6);
    // The order in which Qt delivers a double-click: press, release, double-click, release. The
    // last release must not be taken for a plain click, which would clear the word just selected.
    press(&w, beta);
    release(&w, beta);
    mouse(&w, QEvent::MouseButtonDblClick, beta, Qt::LeftButton);
    release(&w, beta);
    EXPECT_EQ(looked, QStringLiteral("beta"));
    EXPECT_EQ(w.GetSelectedText(), "beta") << "the word stays selected after the release";
}

TEST(ArticlePointing, HoverOverALinkShowsItsLineAndMovingOffClearsTheStatusOnce)
{
    Pane pane(article({para(kFirst), para(kSecond)}));
    CArticleTextWin& w = *pane.win;
    // The first link covers "beta" (offset 6, length 4) and has number 3; the second covers
    // "gamma" (offset 11, length 5) and has number 4. The numbers are what linkStatus receives.
    w.SetLinks({{0, 6, 4, 3, false}, {0, 11, 5, 4, true}});
    CArticleTextWin::PointingServices services;
    services.linkStatus = [](int link) { return QStringLiteral("Item %1").arg(link); };
    w.SetPointingServices(services);
    w.SetFrame(&pane.parent);
    pane.drain();
    pane.parent.messages.clear();

    hoverAt(&w, pointAt(w, 0, 7));
    EXPECT_EQ(w.cursor().shape(), Qt::PointingHandCursor);
    hoverAt(&w, pointAt(w, 0, 13)); // the Time Frame link: its own cursor, no status text
    EXPECT_NE(w.cursor().shape(), Qt::PointingHandCursor);
    hoverAt(&w, pointAt(w, 0, 1));
    hoverAt(&w, pointAt(w, 0, 2));
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    pane.drain();
    std::vector<QString> status;
    for (const auto& [id, text] : pane.parent.texts) {
        if (id == QMM_SETSTATUSTEXT)
            status.push_back(text);
    }
    // Covers all four hovers. "Item 4" would show up here if the Time Frame link asked for its
    // text, and a second empty entry if each move over plain text cleared the status again.
    EXPECT_EQ(status, (std::vector<QString>{QStringLiteral("Item 3"), QString()}))
        << "the text, then one clear";
}

TEST(ArticlePointing, WhileTheHighlighterIsOnTheMarkCursorShowsOverTheTextAndItsLinks)
{
    Pane pane(article({para(kFirst), para(kSecond)}));
    CArticleTextWin& w = *pane.win;
    w.SetLinks({{0, 6, 4, 3, false}});
    // Without the bundles the mark cursor (258) is the text beam.
    const Qt::CursorShape mark = qm::highlighterCursor().shape();
    w.ToggleHighlighter();
    EXPECT_EQ(w.cursor().shape(), mark) << "at once, before the pointer moves";
    hoverAt(&w, pointAt(w, 0, 7));
    EXPECT_EQ(w.cursor().shape(), mark) << "a link is marked, not followed, and says so";
    hoverAt(&w, pointAt(w, 0, 1));
    EXPECT_EQ(w.cursor().shape(), mark);
    w.ToggleHighlighter();
    hoverAt(&w, pointAt(w, 0, 2));
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

namespace {

/// A pane over a temporary highlights file, highlighter on.
struct HighlightPane {
    // The order of these members matters: the store's path comes from `dir`, and the pane is given
    // a bare pointer to the store. Being destroyed in reverse, the pane goes first, then the
    // store, then the folder.
    QTemporaryDir dir;
    qm::CHiliteRecordSet store{dir.filePath(QStringLiteral("hilite.dat"))};
    Pane pane;
    explicit HighlightPane(const ArticleDraft& given)
        : pane(given)
    {
        // Load comes first so that LoadHighlights finds the file's marks in the store. The
        // highlighter is switched on last, with nothing selected, because switching it on turns a
        // selection into a mark.
        store.Load();
        pane.win->SetHighlightStore(&store, 77);
        pane.win->LoadHighlights();
        pane.win->ToggleHighlighter();
    }
    void drag(QPoint from, QPoint to)
    {
        CArticleTextWin& w = *pane.win;
        press(&w, from);
        moveHeld(&w, to);
        release(&w, to);
    }
};

std::vector<CStoredHilite> marksOf(const qm::CHiliteRecordSet& store)
{
    // An article without a record counts as one without marks. The result is a copy, so a list
    // taken before an erase can still be compared after it.
    const auto* record = store.FindRecord(77);
    return record ? record->marks : std::vector<CStoredHilite>{};
}

} // namespace

TEST(ArticlePointing, HighlighterMarksErasesAndTheMarksComeBackFromTheFile)
{
    HighlightPane h(article({para(kFirst)}, 3));
    CArticleTextWin& w = *h.pane.win;
    const int stamp = h.pane.doc.GetRevisionStamp();
    // "beta gamma" marked: one mark from the start of "beta" to the end of "gamma".
    h.drag(pointAt(w, 0, 7), pointAt(w, 0, 12));
    EXPECT_EQ(marksOf(h.store), (std::vector<CStoredHilite>{{0, 6, 9, stamp}}));
    EXPECT_FALSE(w.HasSelection()) << "the highlighter does not select";

    // Erasing from inside the mark ("gamma") past its end leaves only "beta".
    h.drag(pointAt(w, 0, 13), pointAt(w, 0, 15));
    // Offset 6 with length 4 is "beta" alone. The drag began at 13, within "gamma", yet the whole
    // word went, and the blank before it too.
    EXPECT_EQ(marksOf(h.store), (std::vector<CStoredHilite>{{0, 6, 4, stamp}}));

    // A look at the mark and a selection: QM_SCREENSHOT_DIR=/some/folder.
    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty())
        w.Page().save(folder + QStringLiteral("/article-highlight.png"));

    // Saved after each change: a new store reads the mark back.
    qm::CHiliteRecordSet again(h.store.Path());
    again.Load();
    EXPECT_EQ(marksOf(again), marksOf(h.store));
}

TEST(ArticlePointing, MarksAcrossThreeSectionsAndTheMiddleErased)
{
    HighlightPane h(article({para(kFirst)}, 3));
    CArticleTextWin& w = *h.pane.win;
    const int stamp = h.pane.doc.GetRevisionStamp();
    // Three sections through the drag range directly.
    TextPos a{0, 6, 6, 9};
    TextPos f{2, 6, 6, 9};
    w.SetHighlighterDrag(a, f, false);
    w.CommitHighlight();
    const int length = static_cast<int>(h.pane.doc.GetSection(1)->GetText().size());
    const auto marks = marksOf(h.store);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1], (CStoredHilite{1, 0, length, stamp})) << "the middle section whole";

    // Erasing "beta" in the middle of the first mark leaves what is before and after.
    w.SetHighlighterDrag({0, 0, 0, 4}, {0, 0, 0, 4}, true);
    w.EraseHighlight();
    // Offsets 0 to 4 of section 0 lie before its mark, which starts at 6, so the number of marks
    // does not change.
    EXPECT_EQ(marksOf(h.store).size(), 3u);
    // Offset 8 lies inside the mark of section 2, which runs from 0 through 9. Taking out that one
    // character splits the mark in two, hence the count of 2 below.
    w.SetHighlighterDrag({2, 8, 8, 8}, {2, 8, 8, 8}, true);
    w.EraseHighlight();
    const auto after = marksOf(h.store);
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const CStoredHilite& m) { return m.section == 2; }),
              2);

    // A mark of another revision: every mark of the article goes when it is shown.
    h.store.AddHighlight(77, 0, 0, 3, stamp + 1);
    w.LoadHighlights();
    EXPECT_TRUE(marksOf(h.store).empty());
    EXPECT_FALSE(w.HasHighlights());
}

TEST(ArticlePointing, AMarkPastWhatTheFileCanCountIsRefusedWithAMessage)
{
    HighlightPane h(article({para(kFirst)}, 3));
    CArticleTextWin& w = *h.pane.win;
    const int stamp = h.pane.doc.GetRevisionStamp();
    // Fills the list to its limit directly instead of by that many drags. The marks carry the
    // current stamp, otherwise LoadHighlights would drop them all and the drag would be accepted.
    h.store.GetListFor(77).assign(CHiliteRecordSet::kMaxMarks, CStoredHilite{0, 0, 1, stamp});
    w.LoadHighlights();
    std::vector<QString> warnings;
    CArticleTextWin::PointingServices services;
    services.warn = [&](const QString& text) { warnings.push_back(text); };
    w.SetPointingServices(services);
    // Marks "gamma", well away from the stored marks on character 0, so this is one mark more than
    // the list may hold. It must be refused with a single warning and push no older mark out.
    h.drag(pointAt(w, 0, 11), pointAt(w, 0, 14));
    EXPECT_EQ(warnings, std::vector<QString>{CHiliteRecordSet::kTooManyMarks});
    EXPECT_EQ(marksOf(h.store).size(), CHiliteRecordSet::kMaxMarks);
    // What was saved reads back whole.
    qm::CHiliteRecordSet again(h.store.Path());
    EXPECT_EQ(again.Load(), QString());
    EXPECT_EQ(marksOf(again).size(), CHiliteRecordSet::kMaxMarks);
}

TEST(ArticlePointing, AMarkThatCannotBeSavedIsToldAsAnError)
{
    struct ErrorCatcher : qm::UiKitHost {
        void showErrorMessage(const QString& text) override { errors.push_back(text); }
        std::vector<QString> errors;
    } catcher;
    qm::setUiKitHost(&catcher);
    HighlightPane h(article({para(kFirst)}));
    // The folder "gone" is never created, so the file cannot be opened for writing. The path
    // changes only after the constructor has loaded from the good one, which leaves the save after
    // the drag as the step that fails.
    h.store.SetPathSource([&] { return h.dir.filePath(QStringLiteral("gone/hilite.dat")); });
    h.drag(pointAt(*h.pane.win, 0, 11), pointAt(*h.pane.win, 0, 14));
    // The host is global and points at a local object, so it is reset before the ASSERT, which
    // could leave the test early.
    qm::setUiKitHost(nullptr);
    ASSERT_EQ(catcher.errors.size(), 1u);
    EXPECT_TRUE(catcher.errors[0].startsWith(QStringLiteral("Unable to open hilite file.")));
}

TEST(ArticlePointing, SwitchingTheHighlighterOnTurnsTheSelectionIntoAMark)
{
    QTemporaryDir dir;
    qm::CHiliteRecordSet store(dir.filePath(QStringLiteral("hilite.dat")));
    store.Load();
    // A plain Pane instead of HighlightPane, because the highlighter must still be off while
    // "beta" is being selected.
    Pane pane(article({para(kFirst), para(kSecond)}));
    CArticleTextWin& w = *pane.win;
    w.SetHighlightStore(&store, 77);
    w.LoadHighlights();
    std::vector<bool> tips;
    CArticleTextWin::PointingServices services;
    services.highlighterTip = [&](bool on) { tips.push_back(on); };
    w.SetPointingServices(services);
    press(&w, pointAt(w, 0, 7));
    moveHeld(&w, pointAt(w, 0, 8));
    release(&w, pointAt(w, 0, 8));
    ASSERT_EQ(w.GetSelectedText(), "beta");
    // The selection moves over to the store: it is gone from the pane, and one mark stands in its
    // place without any further drag.
    w.ToggleHighlighter();
    EXPECT_FALSE(w.HasSelection());
    EXPECT_EQ(marksOf(store).size(), 1u);
    w.ClearArticleHighlights();
    EXPECT_TRUE(marksOf(store).empty());
    EXPECT_EQ(tips, (std::vector<bool>{true, false})) << "clearing switches the highlighter off";
}
