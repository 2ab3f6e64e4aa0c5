// Sticky notes in the article text and their dialog: marks side by side, dragging a mark to
// the nearer paragraph end, slots renumbered, a twelfth note refused; the dialog's commands
// on a real store (Cancel, Delete, Delete All, Okay, Place), offscreen.

#include "../data/ReferenceTestSupport.h"
#include "TextPaneFixture.h"
#include "data/notes/StickyNotes.h"
#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "notes/CStickyNoteDlg.h"
#include "notes/CStickyNoteWin.h"
#include "notes/NoteEdits.h"
#include "notes/OpenNoteItem.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using namespace articletest;

namespace {

// Shared by the pane's article and the dialog fixture's query, so notes placed in either belong to
// one known item.
constexpr std::uint32_t kRin = 1234;

// Long enough to wrap at the pane's width of 420. The drag tests need lines of text between the
// home lines of two paragraphs and assert that they are there.
const std::string kText =
    "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron "
    "pi rho sigma tau upsilon phi chi psi omega alpha beta gamma delta epsilon "
    "zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau";

/// A pane whose article has a RIN, with a store of its own and a scripted dialog.
struct NotesPane {
    // The store is loaded and the window has its store and dialog runner before the document is
    // set, so the first marks and the first dialog already use them. The closing settle lets a
    // test start from a finished layout.
    explicit NotesPane(int paragraphs = 3)
        : store(dir.filePath(QStringLiteral("sticky.nte")))
    {
        store.Load();
        std::vector<ArticleParagraphDraft> ps;
        for (int i = 0; i < paragraphs; ++i)
            ps.push_back(para(kText));
        attachWithHits(doc, article(ps), {});
        doc.SetReference(std::make_unique<CReference>(kRin, "Test"));
        win = new CArticleTextWin(&parent);
        noteWin()->SetStore(&store);
        // DoModal blocks until the dialog ends, so the script is queued first and runs inside the
        // dialog's own event loop. A script must therefore end the dialog itself, or the test
        // hangs. Without a script the dialog is answered with Place. The script is looked up when
        // the timer fires, so a test may swap it between dialogs.
        noteWin()->SetDialogRunner([this](CStickyNoteDlg& dialog) {
            QTimer::singleShot(0, &dialog, [this, &dialog] {
                if (script)
                    script(dialog);
                else
                    dialog.OnPlace();
            });
            return dialog.DoModal();
        });
        parent.resize(420, 400);
        win->resize(420, 400);
        parent.show();
        win->ResetArticle();
        win->SetDocument(&doc);
        win->Refresh();
        settle();
    }
    CStickyNoteWin* noteWin() const { return win->GetStickyNoteWin(); }
    /// Delivers what was posted (the note window's answers rebuild the marks).
    void settle()
    {
        // Several passes, because handling one posted message may post the next.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The line holding a paragraph's last empty line (its home line).
    int homeLine(int paragraph) const
    {
        int home = -1;
        const auto& lines = win->Layout().lines();
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            if (lines[i].paragraph == paragraph && lines[i].length == 0 && home < 0)
                home = i;
            else if (home >= 0 && lines[i].paragraph == paragraph && lines[i].length == 0 &&
                     i == home + 1)
                home = i;
        }
        return home;
    }
    QPoint onLine(int line, int x = 5) const
    {
        return QPoint(x, line * win->LineHeight() + win->LineHeight() / 2);
    }
    // On return the script has answered the dialog and the marks are rebuilt, so the counts and
    // positions can be read at once.
    void placeNote()
    {
        win->PlaceStickyNote();
        settle();
    }

    // The order of these members matters. The store takes its path from the folder, so the folder
    // comes first. The window belongs to the parent, which is destroyed before the document and
    // the store that the window points to.
    QTemporaryDir dir;
    CStickyRecordSet store;
    CArticleDoc doc;
    MessageSpy parent;
    CArticleTextWin* win = nullptr;
    std::function<void(CStickyNoteDlg&)> script;
};

/// Keeps the kit's messages instead of showing them.
struct QuietKit : qm::UiKitHost {
    // The host is one global pointer, and the destructor resets it to null rather than to an
    // earlier host. Keep only one of these alive at a time.
    QuietKit() { qm::setUiKitHost(this); }
    ~QuietKit() override { qm::setUiKitHost(nullptr); }
    void showMessage(const QString& text) override { messages << text; }
    void beep() override { ++beeps; }
    QStringList messages;
    int beeps = 0;
};

// Only builds the note. It is in no store until the caller hands it to Add, and its text keeps its
// default.
std::unique_ptr<CStickyNote> note(std::string title, std::uint32_t rin, CStickyPosition at = {})
{
    auto n = std::make_unique<CStickyNote>();
    n->title = std::move(title);
    n->rin = rin;
    n->position = at;
    return n;
}

} // namespace

TEST(ArticleNotes, ThreeNotesSideBySideAndATwelfthRefused)
{
    NotesPane p;
    for (int i = 0; i < 3; ++i)
        p.placeNote();
    // Asserted, not just expected, because the loop below asks for marks 0 to 2 by index.
    ASSERT_EQ(p.win->GetNoteCount(), 3);
    ASSERT_EQ(p.store.GetSize(), 3);
    const int home = p.homeLine(0);
    ASSERT_GE(home, 0);
    for (int i = 0; i < 3; ++i) {
        // Each mark is 27 wide and starts where the one before it ends: x is 0, 27 and 54 for
        // slots 0, 1 and 2. All stand on the paragraph's home line.
        EXPECT_EQ(p.win->GetNoteMark(i)->geometry(),
                  QRect(27 * i, home * p.win->LineHeight(), 27, 17))
            << i;
        EXPECT_TRUE(p.win->GetNoteMark(i)->isVisible());
        EXPECT_EQ(p.win->GetNotePosition(i).GetSlot(), i);
    }
    // A screenshot with the marks: QM_SCREENSHOT_DIR=/some/folder.
    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty())
        p.parent.grab().save(folder + QStringLiteral("/article-notes.png"));

    // Nine more attempts after the first three make twelve. The eighth of them fills the paragraph
    // with eleven notes and the ninth must leave the store as it is.
    for (int i = 3; i < 12; ++i)
        p.placeNote();
    EXPECT_EQ(p.store.GetSize(), 11) << "eleven notes to a paragraph";

    // The notes came from the file: a new store reads them back.
    CStickyRecordSet again(p.store.Path());
    again.Load();
    EXPECT_EQ(again.GetSize(), 11);
}

TEST(ArticleNotes, ClickOpensDragMovesToTheNearerParagraphEnd)
{
    NotesPane p;
    p.placeNote();
    ASSERT_EQ(p.win->GetNoteCount(), 1);
    const int home0 = p.homeLine(0);
    const int home1 = p.homeLine(1);
    // At least one line must lie between the two home lines, or there would be no text of
    // paragraph 1 to drop the mark on.
    ASSERT_GT(home1, home0 + 1);

    // A click on the mark opens the note (the dialog ends with Cancel here).
    int opened = 0;
    p.script = [&opened](CStickyNoteDlg& dialog) {
        ++opened;
        dialog.OnCancelButton();
    };
    // An x of 10 is inside slot 0, which covers 0 to 26. The mouse events go to the text window,
    // not to the mark's own widget.
    const QPoint mark = p.onLine(home0, 10);
    QTest::mousePress(p.win, Qt::LeftButton, {}, mark);
    QTest::mouseRelease(p.win, Qt::LeftButton, {}, mark);
    p.settle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(p.win->GetNoteCount(), 1) << "Cancel keeps a stored note";

    // Dropped on the text of paragraph 1 nearer its end than paragraph 0's: it moves there.
    p.script = nullptr;
    // The line just above the home line of paragraph 1, so its distance to that end is 1.
    const int textLine = home1 - 1;
    // The distance must be strictly smaller, since a tie would send the mark up to paragraph 0 and
    // the drop would prove nothing.
    ASSERT_LT(home1 - textLine, textLine - home0);
    QTest::mousePress(p.win, Qt::LeftButton, {}, mark);
    QTest::mouseMove(p.win, p.onLine(textLine, 40));
    QTest::mouseRelease(p.win, Qt::LeftButton, {}, p.onLine(textLine, 40));
    p.settle();
    ASSERT_EQ(p.win->GetNoteCount(), 1);
    EXPECT_EQ(p.win->GetNotePosition(0).GetOffset(), 1) << "paragraph 1";
    EXPECT_EQ(p.store.GetAt(0)->position.GetOffset(), 1) << "stored at once";
    EXPECT_EQ(p.win->GetNoteMark(0)->y(), home1 * p.win->LineHeight());
}

TEST(ArticleNotes, NearestLineTiesGoUpAndSlotsCloseUp)
{
    NotesPane p(2);
    const int home0 = p.homeLine(0);
    const int home1 = p.homeLine(1);
    // Every text line of paragraph 1 between the two ends: the nearer end wins, a tie goes up.
    for (int b = home0 + 1; b < home1; ++b) {
        const int expected = (home1 - b < b - home0) ? home1 : home0;
        const int got = p.win->NearestNoteLine(p.onLine(b));
        // Compares paragraphs, not line numbers, so it does not matter which line of the right
        // paragraph is returned.
        EXPECT_EQ(p.win->Layout().lines()[got].paragraph,
                  p.win->Layout().lines()[expected].paragraph)
            << "line " << b;
    }

    // Three notes at paragraph 0; the marks in slots 0 and 2 move to paragraph 1, whose
    // slots then run from 0 without gaps.
    for (int i = 0; i < 3; ++i)
        p.placeNote();
    ASSERT_EQ(p.win->GetNoteCount(), 3);
    // Slot 2 is still found at x = 64 after slot 0 has left, because the paragraph a mark leaves
    // is not renumbered. If it were, the second press would miss the mark.
    for (int slot : {0, 2}) {
        const QPoint from = p.onLine(home0, 27 * slot + 10);
        QTest::mousePress(p.win, Qt::LeftButton, {}, from);
        // An x of 100 lies past slots 0 and 1, yet the marks end up in exactly those. The slot
        // comes from what the paragraph already holds, not from where the mouse lets go.
        QTest::mouseMove(p.win, p.onLine(home1, 100));
        QTest::mouseRelease(p.win, Qt::LeftButton, {}, p.onLine(home1, 100));
        p.settle();
    }
    std::map<int, std::vector<int>> placed;
    for (int i = 0; i < p.win->GetNoteCount(); ++i)
        placed[p.win->GetNotePosition(i).GetOffset()].push_back(
            p.win->GetNotePosition(i).GetSlot());
    // Sorted because the order in which the window lists its marks is not part of what is tested.
    for (auto& [paragraph, list] : placed)
        std::sort(list.begin(), list.end());
    // If no note were left at paragraph 0, the lookup would add an empty list and the comparison
    // would fail cleanly.
    EXPECT_EQ(placed[0], std::vector<int>{1}) << "the note left behind keeps its slot";
    EXPECT_EQ(placed[1], (std::vector<int>{0, 1}));
}

/// A note window over a store of its own, whose dialog runs `script` and records its code.
class StickyNoteDialogRoad : public ::testing::Test {
protected:
    // The query sets the item that new notes are made for: its title "Item" is what an untouched
    // new note carries, and its RIN is what the matches are found by.
    void SetUp() override
    {
        store.Load();
        win.SetStore(&store);
        win.Create(&owner);
        win.QueryNotesForRin("Item", kRin);
        win.SetDialogRunner([this](CStickyNoteDlg& dialog) {
            // There is no default answer here, unlike in the article pane. Each test must set a
            // script before it opens the dialog, since calling an empty std::function throws.
            QTimer::singleShot(0, &dialog, [this, &dialog] { script(dialog); });
            code = dialog.DoModal();
            return code;
        });
    }

    /// Opens the dialog for a new note at a position, or for the current note.
    void display(bool atPosition)
    {
        // The message is handled before the send returns, so a test can read the code and the
        // store right after this call. The position travels as an owned payload, and its presence
        // is what asks for a new note.
        if (atPosition)
            qm::sendMessage<CStickyPosition>(&win, qm::QMM_NOTEDISPLAY, -1,
                                             std::make_unique<CStickyPosition>(1, 2, 0, 3));
        else
            qm::sendMessage(&win, qm::QMM_NOTEDISPLAY, -1, 0);
    }

    /// Places two notes of one title.
    void placeTwoNotes()
    {
        // Both notes ask for the same position and carry the same title, so nothing but the record
        // itself tells them apart. The script stays set afterwards, and a test has to replace it
        // before its own dialog.
        for (int i = 0; i < 2; ++i) {
            script = [](CStickyNoteDlg& d) {
                d.TitleEdit()->setText(QStringLiteral("Same"));
                d.TextEdit()->setPlainText(QStringLiteral("line one\nline two"));
                d.OnPlace();
            };
            display(true);
        }
    }

    // Declared before the store, whose initializer takes its path from this folder. The note
    // window comes after the store and the owner and is destroyed before them.
    QTemporaryDir dir;
    CStickyRecordSet store{dir.filePath(QStringLiteral("sticky.nte"))};
    MessageSpy owner;
    CStickyNoteWin win;
    std::function<void(CStickyNoteDlg&)> script;
    int code = 0;
};

TEST_F(StickyNoteDialogRoad, CancelDiscardsANewNoteAndDeleteOfOneNeverPlacedChangesNothing)
{
    script = [](CStickyNoteDlg& d) { d.OnCancelButton(); };
    display(true);
    // Cancel ends the dialog with 2. Delete ends it with 1, even for a note that was never stored.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(store.GetSize(), 0);
    EXPECT_EQ(win.CurrentNote(), nullptr);

    script = [](CStickyNoteDlg& d) { d.OnDelete(); };
    display(true);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(store.GetSize(), 0);
}

TEST_F(StickyNoteDialogRoad, PlaceStoresTheEditsAndCancelKeepsAStoredNote)
{
    placeTwoNotes();
    ASSERT_EQ(store.GetSize(), 2) << "two notes of one title both survive";
    EXPECT_EQ(store.GetAt(0)->title, "Same");
    // The edit gives line breaks as \n, and the store holds them as \r\n.
    EXPECT_EQ(store.GetAt(1)->text, "line one\r\nline two");
    EXPECT_EQ(win.Matches().size(), 2u);

    script = [](CStickyNoteDlg& d) {
        d.TitleEdit()->setText(QStringLiteral("Changed"));
        d.OnCancelButton();
    };
    display(false);
    EXPECT_EQ(store.GetAt(0)->title, "Same");
}

// Whatever the reader typed into a note, new or placed, title or text, is kept when List is
// pressed: the note is placed (and saved) as Place does it, and the list shows it. A new note
// left as it came is not placed.
TEST_F(StickyNoteDialogRoad, ListKeepsWhatWasTypedIntoTheNote)
{
    // What is typed is added at the end of what the note already holds: "Same" and a typed "s"
    // give "Sames". An empty typed string leaves that edit untouched.
    struct Case {
        const char* what;
        bool newNote;
        QString titleTyped, textTyped;
        std::string title, text; ///< the kept note; none when `title` is empty
    };
    const Case cases[] = {
        {"text typed into a new note", true, {}, "Remember", "Item", "Remember"},
        {"title typed into a new note", true, " today", {}, "Item today", ""},
        {"text added to a placed note", false, {}, "!", "Same", "line one\r\nline two!"},
        {"title of a placed note changed", false, "s", {}, "Sames", "line one\r\nline two"},
        {"a new note left as it came", true, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty store. The save empties the file too, or a note left by
        // the case before could be found there and pass for this one's.
        while (store.GetSize() > 0)
            store.RemoveAt(0);
        ASSERT_EQ(store.Save(), QString());
        if (!c.newNote)
            placeTwoNotes();
        const int before = store.GetSize();
        // Delivers the notices of the placing before the list is cleared. Otherwise one of them
        // could arrive later and be taken for the notice that List must cause.
        QCoreApplication::processEvents();
        owner.messages.clear();
        // Stays at -1 if the script never gets as far as counting, so no expected count can match
        // by accident.
        int rows = -1;
        script = [&](CStickyNoteDlg& d) {
            for (auto [edit, typed] : {std::pair<QWidget*, QString>{d.TitleEdit(), c.titleTyped},
                                       {d.TextEdit(), c.textTyped}}) {
                if (typed.isEmpty())
                    continue;
                edit->setFocus();
                // The title is one line, so End reaches its end. The text has several, and End
                // alone would stop at the end of the current line, so Ctrl+End is used to put the
                // "!" after "line two".
                QTest::keyClick(edit, Qt::Key_End,
                                edit == d.TextEdit() ? Qt::ControlModifier : Qt::NoModifier);
                QTest::keyClicks(edit, typed);
            }
            // Clicks the real button instead of calling the handler, so the button's connection is
            // tested too. The Cancel that follows must not undo what List has kept.
            d.Button(CStickyNoteDlg::kList)->click();
            rows = d.NoteList()->GetCount();
            d.OnCancelButton();
        };
        display(c.newNote);
        QCoreApplication::processEvents();
        CStickyRecordSet saved(store.Path());
        saved.Load();
        if (c.title.empty()) {
            EXPECT_EQ(store.GetSize(), before);
            EXPECT_EQ(saved.GetSize(), before);
            EXPECT_EQ(rows, before);
            continue;
        }
        // A new note raises the count from 0 to 1. A placed one is changed in its record, so the
        // count stays at 2 and no copy is added.
        ASSERT_EQ(store.GetSize(), c.newNote ? before + 1 : before);
        EXPECT_EQ(rows, store.GetSize()) << "the list shows the kept note";
        bool found = false;
        for (const CStickyRecordSet* set : {static_cast<const CStickyRecordSet*>(&store),
                                            static_cast<const CStickyRecordSet*>(&saved)}) {
            // Reset for each set, so that a match in the store cannot hide one missing from the
            // file.
            found = false;
            for (int i = 0; i < set->GetSize(); ++i)
                found = found || (set->GetAt(i)->title == c.title && set->GetAt(i)->text == c.text);
            EXPECT_TRUE(found) << (set == &store ? "in the store" : "in the file");
        }
        const bool told = std::any_of(owner.messages.begin(), owner.messages.end(),
                                      [](const auto& m) { return m.first == qm::QMM_NOTERESULT; });
        EXPECT_TRUE(told) << "the owner hears where its notes are";
    }
}

TEST_F(StickyNoteDialogRoad, ACharacterTheFileCannotHoldIsRefusedAsTyped)
{
    placeTwoNotes();
    script = [](CStickyNoteDlg& d) {
        d.TitleEdit()->setFocus();
        QTest::keyClicks(d.TitleEdit(), QStringLiteral("ab"));
        for (QWidget* edit :
             {static_cast<QWidget*>(d.TitleEdit()), static_cast<QWidget*>(d.TextEdit())}) {
            // The event is built by hand with key code 0, so the character arrives only as the
            // event's text.
            QKeyEvent omega(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u03A9"));
            QCoreApplication::sendEvent(edit, &omega);
        }
        // Typing goes on after the refusal: "Same", "ab" and "c" give "Sameabc", so the refused
        // character neither ends the input nor moves the cursor.
        QTest::keyClicks(d.TitleEdit(), QStringLiteral("c"));
        EXPECT_FALSE(d.TextEdit()->toPlainText().contains(QChar(0x03A9)));
        EXPECT_EQ(d.TitleEdit()->text(), QStringLiteral("Sameabc"));
        d.OnCancelButton();
    };
    display(false);
}

TEST_F(StickyNoteDialogRoad, AMarkMovedToWhereItWasLeavesTheFileAlone)
{
    placeTwoNotes();
    const QString path = dir.filePath(QStringLiteral("sticky.nte"));
    // With the file gone, its presence afterwards shows whether a move has saved. The store in
    // memory is not affected.
    ASSERT_TRUE(QFile::remove(path));
    const CStickyPosition at = win.Matches()[0]->position;
    win.MoveNote(0, at);
    EXPECT_FALSE(QFile::exists(path)) << "nothing changed, nothing written";
    // Only the third value differs from where the note was, and that is enough to count as a move
    // and write the file.
    win.MoveNote(0, CStickyPosition(at.GetPara(), at.GetOffset(), 1, at.GetExtra()));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(StickyNoteDialogRoad, APasteKeepsWhatTheNoteCanHoldAndNamesWhatWasLeftOut)
{
    QuietKit kit;
    placeTwoNotes();
    QApplication::clipboard()->setText(
        QStringLiteral("Mars \u2713 red \U0001F680 caf\u00E9 \u2713"));
    script = [](CStickyNoteDlg& d) {
        for (QWidget* edit :
             {static_cast<QWidget*>(d.TitleEdit()), static_cast<QWidget*>(d.TextEdit())}) {
            // Select all comes first, so the paste replaces the old content and the stored result
            // is the pasted text alone.
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCoreApplication::processEvents(); // the messages come once the paste is over
        d.OnPlace();
    };
    display(false);
    // Only the characters are dropped, not the spaces around them, hence the double spaces and the
    // one at the end. The é is stored as the single byte E9.
    EXPECT_EQ(store.GetAt(0)->title, "Mars  red  caf\xE9 ");
    EXPECT_EQ(store.GetAt(0)->text, "Mars  red  caf\xE9 ");
    // One message for each of the two edits. The check mark was pasted twice but is named once, in
    // the order of first appearance.
    EXPECT_EQ(kit.messages, QStringList(2, qm::leftOutMessage(QStringLiteral("\u2713\U0001F680"))));
    EXPECT_TRUE(kit.messages[0].endsWith(QStringLiteral("\n\u2713 \U0001F680")));
    EXPECT_EQ(kit.beeps, 0);
}

TEST_F(StickyNoteDialogRoad, DeleteAllEmptiesTheStoreAndTellsTheOwnerOnce)
{
    placeTwoNotes();
    QCoreApplication::processEvents(); // the notices of the placing
    owner.messages.clear();
    store.GetAt(1)->rin = 0; // a note of RIN 0 goes too, without a notice
    script = [](CStickyNoteDlg& d) {
        d.OnList();
        d.OnDeleteAll();
    };
    display(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(store.GetSize(), 0);
    // Both kinds of notice are counted together, so one of each would fail as well as two of a
    // kind.
    const auto notices =
        std::count_if(owner.messages.begin(), owner.messages.end(), [](const auto& m) {
            return m.first == qm::QMM_NOTECHANGED || m.first == qm::QMM_NOTERESULT;
        });
    EXPECT_EQ(notices, 1);
    CStickyRecordSet again(store.Path());
    again.Load();
    EXPECT_EQ(again.GetSize(), 0) << "saved after the change";
}

TEST(StickyNoteDialog, ListViewOpensTheChosenRowsNote)
{
    QuietKit kit;
    QTemporaryDir dir;
    CStickyRecordSet store(dir.filePath(QStringLiteral("sticky.nte")));
    store.Load();
    MessageSpy frame;
    CStickyNoteWin list;
    list.SetStore(&store);
    list.Create(&frame);
    int code = 0;
    CStickyNote* opened = nullptr;
    std::function<void(CStickyNoteDlg&)> script;
    list.SetDialogRunner([&](CStickyNoteDlg& dialog) {
        QTimer::singleShot(0, &dialog, [&] { script(dialog); });
        code = dialog.DoModal();
        // Read after the dialog has ended, when the window's current note is the one the dialog
        // chose.
        opened = list.CurrentNote();
        return code;
    });

    // An empty list: Okay ends with 2.
    script = [](CStickyNoteDlg& d) {
        d.OnList();
        d.OnOpenSelected();
    };
    qm::sendMessage(&list, qm::QMM_SHOWNOTE, -1, 0);
    EXPECT_EQ(code, 2);

    // Rows sort by title; the store keeps its own order until the dialog changes it.
    store.Add(note("Zebra", 101));
    // Added second but sorted first, so row 0 is record 1 of the store. Code that took the row for
    // a store index would open "Zebra".
    store.Add(note("Apple", 102));
    script = [](CStickyNoteDlg& d) {
        d.OnList();
        ASSERT_EQ(d.NoteList()->GetCount(), 2);
        EXPECT_EQ(d.NoteList()->GetItemText(d.NoteList()->GetItemAtRow(0)),
                  QStringLiteral("Apple"));
        // The list view: QM_SCREENSHOT_DIR=/some/folder.
        if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty())
            d.grab().save(folder + QStringLiteral("/sticky-list.png"));
        d.NoteList()->SelectItem(d.NoteList()->GetItemAtRow(0));
        d.OnOpenSelected();
    };
    qm::sendMessage(&list, qm::QMM_SHOWNOTE, -1, 0);
    EXPECT_EQ(code, 1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->title, "Apple") << "the chosen row's note, not the store's first";
    // Without a RIN table the item's kind is unknown here: the reader is told.
    ASSERT_EQ(kit.messages.size(), 1);
    EXPECT_TRUE(kit.messages[0].startsWith(QStringLiteral("Bad Media Type in Topic ")));
}

TEST(StickyNoteDialog, OpeningANotesItemGoesByItsKind)
{
    qmtest::FakeFolderLocator folders;
    // Keeps the address of the folder locator, which is therefore declared first and outlives it.
    qmtest::ScopedReferenceServices services(qmtest::defaultRomLinks(), &folders);
    struct Frame : QObject {
        bool event(QEvent* e) override
        {
            if (e->type() != qm::MessageEvent::eventType())
                return QObject::event(e);
            auto* m = static_cast<qm::MessageEvent*>(e);
            id = m->id();
            feature = m->wParam();
            // Tells three results apart: -1 when no reference came, 0 for a reference without a
            // hit list, otherwise the number of hits. Peek only looks at the payload and gives
            // null for another type.
            if (auto* reference = m->peek<CReference>())
                hits = reference->GetHitList() ? reference->GetHitList()->GetCount() : 0;
            display = m->peek<CMediaDisplayRef>() != nullptr;
            return true;
        }
        int id = 0;
        qintptr feature = 0;
        int hits = -1;
        bool display = false;
    };
    struct Case {
        std::uint32_t rin;
        int id;
        qintptr feature;
        bool display;
    };
    // All three notes get the same position, so the RIN alone decides which message and which
    // feature the frame receives.
    const Case cases[] = {
        {20, qm::QMM_OPENUPDATEDARTICLE, qm::kFeatureArticle, false},
        {3'000'258, qm::QMM_OPENREFERENCE, qm::kFeatureAtlas, false},
        {2'000'461, qm::QMM_SHOWMEDIALIST, qm::kFeatureMedia, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rin);
        Frame frame;
        CStickyNote n;
        n.rin = c.rin;
        n.position = CStickyPosition(3, 1, 0, 40);
        EXPECT_EQ(qm::OpenNoteItem(n, &frame), QString());
        // Delivers what was posted to this frame, so its fields are filled before they are
        // checked.
        QCoreApplication::sendPostedEvents(&frame);
        EXPECT_EQ(frame.id, c.id);
        EXPECT_EQ(frame.feature, c.feature);
        EXPECT_EQ(frame.display, c.display);
        if (c.id == qm::QMM_OPENUPDATEDARTICLE) {
            EXPECT_EQ(frame.hits, 1) << "the article opens at the note's place";
        }
    }
}

TEST(StickyNoteDialog, NotesDeletedFromTheListAreNotOpenedByAnotherWindow)
{
    QTemporaryDir dir;
    CStickyRecordSet store(dir.filePath(QStringLiteral("sticky.nte")));
    store.Load();
    store.Add(note("One", kRin, CStickyPosition(0, 1, 0, 0)));
    MessageSpy owner;
    CStickyNoteWin article;
    article.SetStore(&store);
    article.Create(&owner);
    ASSERT_EQ(article.QueryNotesForRin("Item", kRin), 1);
    int opened = 0;
    // Counts the call and returns 2 without running a dialog, so a note opened by mistake shows up
    // as a count and cannot block the test.
    article.SetDialogRunner([&opened](CStickyNoteDlg&) { return ++opened, 2; });

    CStickyNoteWin list;
    list.SetStore(&store);
    list.Create(&owner);
    list.SetDialogRunner([](CStickyNoteDlg& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.OnDeleteAll(); });
        return dialog.DoModal();
    });
    qm::sendMessage(&list, qm::QMM_SHOWNOTE, -1, 0);
    ASSERT_EQ(store.GetSize(), 0);

    // The article's window still has the mark's index; the note is gone.
    qm::sendMessage(&article, qm::QMM_NOTEOPENINDEX, 0, 0);
    // The target differs from the note's old place, so the call cannot pass merely as a move to
    // the same spot. The stale index must neither open a dialog nor bring the note back.
    article.MoveNote(0, CStickyPosition(1, 1, 0, 0));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(store.GetSize(), 0);
}
