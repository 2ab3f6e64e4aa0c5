// The table window on tables laid out byte by byte: its layout with and without footnotes,
// back to the article, links from both panes, the first hit's place, pinned headings and row
// labels after scrolling, selection, copying, the dictionary look-up, the sticky-note button,
// footnote scrolling and printing page by page to PDF.
#include "DrawnText.h"
#include "InkGroups.h"
#include "TableBytes.h"
#include "article/ArticleLayout.h"
#include "article/table/ui/CArticleTableTextWin.h"
#include "article/table/ui/CTableFootnoteWin.h"
#include "article/table/ui/CTableMainWin.h"
#include "article/table/ui/TableFontsQt.h"
#include "data/notes/StickyNotes.h"
#include "data/reference/Reference.h"
#include "notes/CStickyNoteWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "support/PdfPrinter.h"
#include "support/PrintDialogAnswer.h"
#include "ui/CDibButton.h"
#include "ui/CRollOverButton.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// Application services with fixed answers: an 800 by 600 screen, no base window and no data path.
// The two fields below are the parts a test may change while the window is open.
class Services : public qmtest::AppServicesStub {
public:
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return nullptr; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return current; }
    CStickyRecordSet* GetStickyNotes() const override { return notes.get(); }

    // Borrowed, not owned: the test that sets it to its window puts it back to null before it
    // ends.
    CQMMainWin* current = nullptr;
    // Null until a test makes a set, so by default GetStickyNotes answers that there is none.
    std::unique_ptr<CStickyRecordSet> notes;
};

/// A table of row labels: a heading row, `rows` body rows of four cells and `notes` footnotes.
/// The first body label links to article 101; the first note links to 102, section 7.
Table labelledTable(int rows, int notes)
{
    Table t;
    t.kind = 3;
    Row head = row({"Planet", "Distance", "Diameter", "Moons"}, 2);
    head.heading = true;
    t.rows.push_back(head);
    for (int r = 0; r < rows; ++r) {
        const std::string n = std::to_string(r);
        t.rows.push_back(row({"Label" + n, "dist" + n, "see (glass), x" + n, "moon" + n}));
    }
    // The heading row takes pieces 0 to 3, so piece 4 is "Label0", the first body label.
    t.links.push_back({4, 1, 101, 0});
    if (notes > 0) {
        t.hasNotes = true;
        // Every row before the notes has four pieces, so five body rows put the first note at 4 +
        // 4 * 5 = 24. The note rows must therefore come after the body rows.
        t.firstNote = static_cast<std::uint16_t>(4 + 4 * rows);
        t.noteCount = static_cast<std::uint16_t>(notes);
        for (int k = 0; k < notes; ++k) {
            Piece note = text("note text " + std::to_string(k), '\r');
            // The note's number goes in the high four bits: the first note gets 0x11, the second
            // 0x21. This has room for 15 notes; a sixteenth would lose its number in the cast to
            // one byte.
            note.marks[0] = static_cast<std::uint8_t>(0x01 | ((k + 1) << 4));
            t.rows.push_back(Row{6, false, {Cell{0, false, 0, {note}}}});
        }
        t.links.push_back({t.firstNote, 1, 102, 7});
    }
    return t;
}

// Makes the reference to article 101 that a table is opened from. With no hits it gets no hit list
// at all, rather than an empty one.
std::unique_ptr<CReference> referenceWithHits(std::vector<CHitLocation> hits)
{
    auto reference = std::make_unique<CReference>(101u, std::string("Mars"));
    if (!hits.empty()) {
        auto list = std::make_unique<CHitList>();
        for (const auto& h : hits)
            list->Add(h);
        reference->SetHitList(std::move(list));
    }
    return reference;
}

// Opens one real table window for each test and records what it sends out: posted references in
// posted_, looked-up words in words_. The services are installed before the window is created, and
// services_ is declared before win_, so it is destroyed after it.
class TableWindow : public ::testing::Test {
protected:
    TableWindow()
    {
        qm::setAppServices(&services_);
        win_.CreateFeatureWindow(QRect(0, 0, 800, 530), nullptr);
        win_.SetReferencePoster(
            [this](std::unique_ptr<CReference> r) { posted_.push_back(std::move(r)); });
        win_.SetWordLookUp([this](const QString& word) { words_.push_back(word); });
        win_.show();
    }
    ~TableWindow() override { qm::setAppServices(nullptr); }

    // Puts a table into the window the way each test needs it: record bytes, then the table model,
    // then the window, then a first painting. It may be called several times in a test, each call
    // replacing the table shown. The title given is the print title; the title in the top band
    // stays "Mars at a glance".
    void show(const Table& t, std::vector<CHitLocation> hits = {}, std::string title = "Mars")
    {
        area_ = tableArea({t});
        auto reference = referenceWithHits(std::move(hits));
        // The table takes its hits from the reference, so it must be built before the reference is
        // moved into the source below.
        auto table = std::make_unique<CArticleTable>(area_, 1, 0, reference->GetHitList(),
                                                     win_.GetScreenFonts());
        CTableMainWin::TableSource source;
        source.reference = std::move(reference);
        source.tableTitle = "Mars at a glance";
        source.printTitle = std::move(title);
        win_.ShowTable(std::move(table), std::move(source));
        render();
    }
    /// Paints the panes, which places the link hot spots.
    QImage render() { return win_.grab().toImage(); }
    CArticleTableTextWin& text() { return *win_.GetTextPane(); }
    CTableFootnoteWin& notes() { return *win_.GetFootnotePane(); }
    // Needs a painted window, which show sees to, and an index below the number of hot spots,
    // which is not checked here. The point is in the coordinates of the pane that holds the link.
    QPoint spotCentre(int spot) const
    {
        const auto& s = win_.GetTable()->GetHotSpots()[static_cast<std::size_t>(spot)];
        return QPoint((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    }
    /// A point inside character `c` of line 0 of piece `p`.
    QPoint inPiece(int p, int c)
    {
        const auto& piece = win_.GetTable()->GetRecord().pieces()[static_cast<std::size_t>(p)];
        const QFontMetrics metrics(win_.GetCellFont(piece.style));
        // Measures the first c characters in the piece's own font, then steps two pixels into the
        // next one: inPiece(5, 2) passes "di" and lands on the "s" of "dist0". c may not exceed
        // the piece's length.
        const QString s = QString::fromLatin1(win_.GetTable()->GetRecord().pieceText(p).data(),
                                              static_cast<qsizetype>(c));
        const int x = text().PieceLineX(p, 0) + metrics.horizontalAdvance(s) + 2;
        return QPoint(x, text().PieceLineY(p, 0) + metrics.height() / 2);
    }

    Services services_;
    CTableMainWin win_;
    std::vector<std::uint8_t> area_;
    std::vector<std::unique_ptr<CReference>> posted_;
    std::vector<QString> words_;
};

} // namespace

// The fixture has already created the window, so the second creation must be refused. Printing and
// selecting all are on offer even before a table is shown.
TEST_F(TableWindow, IsCreatedOnce)
{
    EXPECT_EQ(win_.GetFeatureId(), 8004);
    EXPECT_EQ(win_.windowTitle(), QStringLiteral("Main Table Window"));
    EXPECT_FALSE(win_.CreateFeatureWindow(QRect(0, 0, 100, 100), nullptr));
    EXPECT_TRUE(win_.CanPrint());
    EXPECT_TRUE(win_.OnUpdateSelectAll());
}

TEST_F(TableWindow, LayoutWithAndWithoutFootnotes)
{
    show(labelledTable(5, 2));
    // The window is 530 high and the panes start at 30. With footnotes, the body takes 400 and the
    // notes begin right below it at 430; without them, the body takes all 500.
    EXPECT_EQ(text().geometry(), QRect(0, 30, 800, 400));
    EXPECT_EQ(notes().geometry(), QRect(0, 430, 800, 101));
    EXPECT_TRUE(notes().isVisible());
    EXPECT_FALSE(win_.GetShowFootnotesButton()->isVisible());
    EXPECT_TRUE(win_.GetHideFootnotesButton()->isVisible());
    EXPECT_TRUE(win_.GetHideFootnotesButton()->isEnabled());

    win_.HideFootnotes();
    EXPECT_EQ(text().geometry(), QRect(0, 30, 800, 500));
    EXPECT_FALSE(notes().isVisible());
    EXPECT_TRUE(win_.GetShowFootnotesButton()->isVisible());
    EXPECT_FALSE(win_.GetHideFootnotesButton()->isVisible());
    win_.ShowFootnotes();
    EXPECT_EQ(text().geometry(), QRect(0, 30, 800, 400));
    EXPECT_TRUE(win_.GetHideFootnotesButton()->isVisible());

    // A table without notes keeps the show button in its place but disabled, so the row of buttons
    // looks the same for each table.
    show(labelledTable(5, 0));
    EXPECT_EQ(text().geometry(), QRect(0, 30, 800, 500));
    EXPECT_FALSE(notes().isVisible());
    EXPECT_TRUE(win_.GetShowFootnotesButton()->isVisible());
    EXPECT_FALSE(win_.GetShowFootnotesButton()->isEnabled());
    EXPECT_FALSE(win_.GetHideFootnotesButton()->isVisible());
    win_.HideFootnotes();
    EXPECT_EQ(text().geometry(), QRect(0, 30, 800, 500)) << "nothing to hide";
    const int bw = win_.GetBackButton()->width();
    const int right = 800 - CTableMainWin::kButtonMargin; // the faces stay whole
    EXPECT_EQ(win_.GetBackButton()->x(), right - 2 * bw) << "back, then show or hide";
    EXPECT_EQ(win_.GetShowFootnotesButton()->x(), right - bw);
    EXPECT_EQ(win_.GetHideFootnotesButton()->x(), right - bw);
    // QRect::right() is the last column inside the rectangle, so the limit of 797 leaves columns
    // 798 and 799 free beside the button.
    EXPECT_LE(win_.GetHideFootnotesButton()->geometry().right(), 800 - 1 - 2);
}

TEST_F(TableWindow, TheTopBandShowsTheTablesTitle)
{
    // Counts the dark pixels, those with a grey value below 100, so the test needs no knowledge of
    // the title's font or exact place.
    const auto ink = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return n;
    };
    const QRect titleArea(0, 0, 300, CTableMainWin::kBandHeight);
    // The empty band must count 0 first; only then does the ink found after show belong to the
    // title.
    EXPECT_EQ(ink(render().copy(titleArea)), 0) << "no table yet";
    show(labelledTable(3, 0));
    EXPECT_GT(ink(render().copy(titleArea)), 40) << "\"Mars at a glance\"";
}

TEST_F(TableWindow, BackToTheArticleDropsOnlyHitsInsideTables)
{
    // The two hits differ in their first number: 200, as the hits within tables have in these
    // tests, and 4. The first is dropped and, being the only one, leaves the reference with no
    // list at all; the second goes back to the article with it.
    show(labelledTable(3, 0), {CHitLocation(200, 2, 3)});
    win_.BackToArticle();
    show(labelledTable(3, 0), {CHitLocation(4, 10, 3)});
    win_.BackToArticle();
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_[0]->GetRin(), 101u);
    EXPECT_EQ(posted_[0]->GetHitList(), nullptr);
    ASSERT_NE(posted_[1]->GetHitList(), nullptr);
    EXPECT_EQ(posted_[1]->GetHitList()->GetCount(), 1);
}

TEST_F(TableWindow, LinksPostOneReferenceUntilTheWindowIsBack)
{
    show(labelledTable(3, 2));
    const auto& spots = win_.GetTable()->GetHotSpots();
    ASSERT_EQ(spots.size(), 2u);
    QTest::mouseClick(&text(), Qt::LeftButton, {}, spotCentre(0));
    QTest::mouseClick(&text(), Qt::LeftButton, {}, spotCentre(0));
    ASSERT_EQ(posted_.size(), 1u) << "a second quick click is ignored";
    EXPECT_EQ(posted_[0]->GetRin(), 101u);
    EXPECT_TRUE(text().IsBusy());

    // Each pane is busy on its own: the text pane's pending link does not stop the first click in
    // the notes, but the second click there is ignored like the one above.
    QTest::mouseClick(&notes(), Qt::LeftButton, {}, spotCentre(1));
    QTest::mouseClick(&notes(), Qt::LeftButton, {}, spotCentre(1));
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_[1]->GetRin(), 102u);

    win_.Activate(true);
    EXPECT_FALSE(text().IsBusy()) << "back in the window, the panes hear the mouse again";
    EXPECT_FALSE(notes().IsBusy());
    QTest::mouseClick(&text(), Qt::LeftButton, {}, spotCentre(0));
    EXPECT_EQ(posted_.size(), 3u);
    // A point outside all hot spots gives -1, not a spot index.
    EXPECT_EQ(text().FindHotSpot(QPoint(-5, -5)), -1);
}

TEST_F(TableWindow, OpensWithTheFirstHitThreeLinesBelowTheHeadings)
{
    // "Label29" is in body row 29: line 2 + 2 * 29; its non-blank offset is counted from 0.
    const Table t = labelledTable(80, 0);
    // Hit positions count characters without blanks, so the table's text is rebuilt here in
    // reading order with the spaces left out. The headings give 27 characters, rows 0 to 9 give 29
    // each and rows 10 to 28 give 33 each, which puts "Label29" at 27 + 290 + 627 = 944.
    std::string nonBlank;
    for (const Row& r : t.rows)
        for (const Cell& c : r.cells)
            for (char ch : c.pieces[0].text)
                if (ch != ' ')
                    nonBlank += ch;
    const auto at = nonBlank.find("Label29");
    show(t, {CHitLocation(200, static_cast<int>(at), 7)});
    const int hitLine = win_.GetTable()->GetFirstHitLine();
    EXPECT_EQ(hitLine, 2 + 2 * 29);
    EXPECT_EQ(text().GetTopLine(), hitLine - win_.GetTable()->GetHeadingLineCount() - 3);
}

TEST_F(TableWindow, ScrollingKeepsTheHeadingsAndTheRowLabels)
{
    // Made narrow before the table is shown, so that the columns do not fit and there is something
    // to scroll sideways.
    win_.resize(500, 330);
    show(labelledTable(30, 0));
    ASSERT_GT(text().GetHScrollMaximum(), 0);
    const QImage before = render();
    // The panes start at 30, so this is where the pinned headings end in the window's picture; the
    // comparisons below split the picture there.
    const int headingBottom =
        30 + win_.GetTable()->GetHeadingLineCount() * win_.GetScreenFonts().body().lineHeight;
    const int labelRight = win_.GetTable()->GetPinnedEdge();
    const int labelX = text().PieceLineX(4, 0);
    const int bodyX = text().PieceLineX(5, 0);
    for (int i = 0; i < 5; ++i)
        text().Scroll(Qt::Vertical, CTableTextPane::ScrollCode::LineDown);
    // LineDown on the horizontal axis is one step to the right.
    text().Scroll(Qt::Horizontal, CTableTextPane::ScrollCode::LineDown);
    const QImage after = render();
    EXPECT_EQ(text().GetTopLine(), 5);
    EXPECT_EQ(text().PieceLineX(4, 0), labelX) << "row labels stay";
    EXPECT_LT(text().PieceLineX(5, 0), bodyX) << "the rest moves";
    // Compared pixel by pixel: the corner above the labels must survive both the vertical and the
    // sideways scroll unchanged.
    EXPECT_EQ(after.copy(0, 30, labelRight, headingBottom - 30),
              before.copy(0, 30, labelRight, headingBottom - 30))
        << "the heading over the row labels stays";
    // The counterpart: the strip below the headings must differ, or the scroll would have changed
    // the numbers without repainting.
    EXPECT_NE(after.copy(0, headingBottom, 480, 100), before.copy(0, headingBottom, 480, 100));
    // Pictures are saved only when this variable names a folder; an ordinary run writes none.
    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        before.save(folder + QStringLiteral("/table-window.png"));
        after.save(folder + QStringLiteral("/table-window-scrolled.png"));
    }
}

TEST_F(TableWindow, SelectingCopyingAndLookingUpAWord)
{
    show(labelledTable(3, 0));
    // A drag from the middle of "dist0" to the middle of "moon0" selects whole words.
    QTest::mousePress(&text(), Qt::LeftButton, {}, inPiece(5, 2));
    // Built by hand so that it reads as a drag: no button caused the event, but the left one is
    // held down during it.
    QMouseEvent move(QEvent::MouseMove, QPointF(inPiece(7, 2)), QPointF(inPiece(7, 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&text(), &move);
    QTest::mouseRelease(&text(), Qt::LeftButton, {}, inPiece(7, 2));
    ASSERT_TRUE(text().HasSelection());
    EXPECT_TRUE(win_.OnUpdateCopy());
    // Both ends were in mid-word, after "di" and after "mo", and have moved out to whole words.
    // The tab after "moon0" is not part of the selection.
    EXPECT_EQ(text().GetSelectionText(), "dist0\tsee (glass), x0\tmoon0");
    // The release of the key does the copying, so no press is sent. The copied text ends with a
    // line break that the selection itself does not have.
    QTest::keyRelease(&text(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("dist0\tsee (glass), x0\tmoon0\n"));

    // Ctrl may come up before the letter.
    QTest::keyPress(&text(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(&text(), Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(text().GetSelectionState(), CTableTextPane::kSelected);
    win_.Copy();
    const QString all = QApplication::clipboard()->text();
    EXPECT_TRUE(all.startsWith(QStringLiteral("Planet\tDistance\tDiameter\tMoons\n")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("moon2\n")));

    QTest::mouseClick(&text(), Qt::LeftButton, {}, inPiece(5, 1));
    EXPECT_FALSE(text().HasSelection()) << "a click without a drag clears the selection";
    // Character 6 of "see (glass), x0" is the "l", so the double-click falls within "(glass),".
    QTest::mouseDClick(&text(), Qt::LeftButton, {}, inPiece(6, 6));
    ASSERT_EQ(words_.size(), 1u);
    EXPECT_EQ(words_[0], QStringLiteral("glass")) << "the bare word of \"(glass),\"";
}

// A power in a cell or a note ("g/cm" then a small "3") stands raised by the article text's
// rule above the line's baseline, and copies as part of its cell.
TEST_F(TableWindow, APowerInACellOrANoteStandsRaised)
{
    Piece power = tabletest::text("2");
    power.style = 4; // the small face
    // The space after the first "2" keeps the ink of the two figures in separate columns, so each
    // forms a group of its own.
    const Cell cellWithPower{0, false, 0, {tabletest::text("2 "), power}};
    Table t;
    t.rows = {Row{1, false, {cell("Density"), cellWithPower}}, Row{6, false, {cellWithPower}}};
    t.hasNotes = true;
    // "Density" and the cell's two pieces are 0 to 2, so the note starts at 3. The count is of
    // pieces: this single note has two.
    t.firstNote = 3;
    t.noteCount = 2;
    show(t);
    const qm::QtTableFonts& fonts = win_.GetScreenFonts();
    const int lift = qm::raisedRunLift(fonts.body().ascent);
    const int line = fonts.body().lineHeight;
    // Expects exactly two ink groups in the band, the plain figure and the raised one. y grows
    // downwards, so a higher foot has the smaller value; a lift of 4, for example, asks for at
    // least 3 pixels, one being allowed for rounding.
    const auto expectRaised = [&](const QImage& image, QRect band) {
        const auto groups = qmtest::inkGroups(image, band);
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_LE(groups[1].bottom, groups[0].bottom - (lift - 1));
    };
    {
        SCOPED_TRACE("cell");
        const int x = text().PieceLineX(1, 0);
        // The band starts one pixel left of the cell's first piece, which keeps "Density" out of
        // it, and is half a line taller than the line, so a figure standing too low would still be
        // seen.
        expectRaised(text().grab().toImage(),
                     QRect(x - 1, text().PieceLineY(1, 0), 60, line + line / 2));
    }
    {
        SCOPED_TRACE("note");
        const QImage notesImage = notes().grab().toImage();
        expectRaised(notesImage, QRect(0, 0, notesImage.width(), line + line / 2));
    }
    // Selecting all in the text pane takes in the notes too: the copy below has the note as its
    // second line.
    text().SelectAll();
    win_.Copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Density\t2 2\n2 2\n");
}

// A power is text: small and raised in the face of the text it stands in, while the footnote
// mark after it stands in the marks' bold face ("cm" and a light "3", then a bold mark "1").
TEST_F(TableWindow, APowerIsDrawnAsTextAndTheMarkAfterItAsAMark)
{
    Piece power = tabletest::text("3");
    power.style = 4;                         // the small face
    power.marks[0] = 0x01 | 0x08 | (1 << 4); // one mark, after the text: mark 1
    Piece notePower = tabletest::text("3", '\r');
    notePower.style = 4;
    Table t;
    t.rows = {Row{1, false, {cell("Density"), Cell{0, false, 0, {tabletest::text("cm"), power}}}},
              Row{6, false, {Cell{0, false, 0, {tabletest::text("cm"), notePower}}}}};
    t.hasNotes = true;
    t.firstNote = 3;
    t.noteCount = 2;
    show(t);
    // Gives the first drawn text that matches exactly, or nothing, so that a missing text fails
    // the assertion below instead of reading past the end.
    const auto find = [](const std::vector<qmtest::DrawnText>& drawn, const char* what) {
        const auto at = std::find_if(drawn.begin(), drawn.end(),
                                     [&](const qmtest::DrawnText& d) { return d.text == what; });
        return at == drawn.end() ? std::optional<qmtest::DrawnText>() : *at;
    };
    const auto cells = qmtest::drawnText(text());
    const auto body = find(cells, "cm");
    const auto figure = find(cells, "3");
    // No cell holds a "1" as its text, so the only one drawn in this pane is the footnote mark.
    const auto mark = find(cells, "1");
    ASSERT_TRUE(body && figure && mark);
    EXPECT_EQ(figure->font.family(), body->font.family());
    EXPECT_FALSE(figure->font.bold()) << "a power in the text's weight";
    EXPECT_LT(figure->font.pixelSize(), body->font.pixelSize());
    // A smaller y is higher up, so the power's baseline lies above that of "cm".
    EXPECT_LT(figure->baseline.y(), body->baseline.y()) << "raised";
    EXPECT_TRUE(mark->font.bold()) << "the mark in the marks' face";
    EXPECT_GT(mark->baseline.x(), figure->baseline.x());

    const auto noteFigure = find(qmtest::drawnText(notes()), "3");
    ASSERT_TRUE(noteFigure);
    EXPECT_EQ(noteFigure->font, figure->font) << "a power in a note is drawn as in a cell";
}

TEST_F(TableWindow, FootnotesScrollALineAtATime)
{
    // Twelve notes are more than the pane can show at once, which gives it a scroll range.
    show(labelledTable(2, 12));
    const int line = win_.GetScreenFonts().body().lineHeight;
    ASSERT_GT(notes().GetScrollMaximum(), 0);
    notes().Scroll(Qt::Vertical, CTableTextPane::ScrollCode::PageDown);
    EXPECT_EQ(notes().GetScrollPosition(), line) << "a page is one line";
    EXPECT_EQ(notes().GetFirstVisibleLine(), 1);
    // A dragged thumb snaps back to a whole line: three lines and two pixels count as three lines.
    notes().Scroll(Qt::Vertical, CTableTextPane::ScrollCode::ThumbTrack, line * 3 + 2);
    EXPECT_EQ(notes().GetScrollPosition(), line * 3);
    notes().Scroll(Qt::Vertical, CTableTextPane::ScrollCode::PageUp);
    EXPECT_EQ(notes().GetScrollPosition(), line * 2);

    // A table without notes must also clear the lines and the range left by the table before it.
    show(labelledTable(2, 0));
    EXPECT_EQ(notes().GetLineCount(), 0);
    EXPECT_EQ(notes().GetScrollMaximum(), 0);
}

TEST_F(TableWindow, TheStickyButtonShowsTheTablesNoteAndStaysWhenTheStickyListOpens)
{
    services_.notes = std::make_unique<CStickyRecordSet>(services_.dir.filePath("sticky.nte"));
    show(labelledTable(2, 0));
    // The test runs no event loop, so queued events are delivered by hand before the button is
    // looked at.
    QApplication::sendPostedEvents();
    EXPECT_FALSE(win_.GetStickyButton()->isVisible());

    // A note at the table's place: the table's own question finds it.
    auto note = std::make_unique<CStickyNote>();
    note->rin = 101;
    // The note is found by article and place together: 101 is the article of the reference that
    // show makes, and the place is the table's index plus a fixed offset.
    note->position = CStickyPosition(
        static_cast<std::uint16_t>(win_.GetTable()->GetIndex() + CTableMainWin::kStickyOffset));
    services_.notes->Add(std::move(note));
    // The table is shown again after the note is added, so that it asks about its note anew.
    show(labelledTable(2, 0));
    QApplication::sendPostedEvents();
    EXPECT_TRUE(win_.GetStickyButton()->isVisible());
    EXPECT_TRUE(win_.HasStickyNote());

    // Tools > Sticky List over the table: its note window tells the table (0, 0) as it opens.
    services_.current = &win_;
    {
        // The inner block destroys the list window before the checks, so they cover its closing as
        // well as its opening.
        CStickyNoteWin list;
        list.Create(nullptr);
        QApplication::sendPostedEvents();
    }
    EXPECT_TRUE(win_.GetStickyButton()->isVisible());
    EXPECT_TRUE(win_.HasStickyNote());
    services_.current = nullptr;

    // The note deleted: the next answer hides the button.
    services_.notes->RemoveAt(0);
    // This message carries (1, 0), unlike the list window's (0, 0), which had to leave the button
    // alone.
    qm::sendMessage(&win_, qm::QMM_NOTERESULT, 1, 0);
    EXPECT_FALSE(win_.GetStickyButton()->isVisible());
}

TEST_F(TableWindow, PrintsPageByPageWithinTheLimit)
{
    // 115 body rows need several pages, and a title of 200 characters is longer than the window
    // keeps.
    show(labelledTable(115, 2), {}, std::string(200, 'T'));
    {
        // Comes before any call to printPages, which sets a runner with a file name of its own, so
        // the proposed name can be checked only here. The answer must exist before Print is
        // called.
        qmtest::PrintDialogAnswer reader(false);
        win_.Print();
        ASSERT_EQ(reader.proposed.size(), 1);
        EXPECT_EQ(QFileInfo(reader.proposed[0]).fileName(), "Mars at a glance.pdf")
            << "printing to a file proposes the table's title";
    }
    // Stores the two limit settings, prints to a temporary PDF and returns its number of pages.
    const auto printPages = [this](const char* limit, const char* pages) {
        services_.WriteProfileValue(qm::settings::kSectionProduct, qm::settings::kKeyLimitPrintout,
                                    QString::fromLatin1(limit));
        services_.WriteProfileValue(qm::settings::kSectionProduct, qm::settings::kKeyMaxPages,
                                    QString::fromLatin1(pages));
        qmtest::PdfPrinter pdf;
        // The runner refers to the local pdf, so it is good only for this call; each call sets a
        // new one before it prints. The paper size is fixed because the page count depends on it.
        win_.SetPrintDialogRunner([&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf.path);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            return true;
        });
        win_.Print();
        if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty())
            QFile::copy(pdf.path, folder + QStringLiteral("/table-printout-%1.pdf").arg(limit));
        return qmtest::pdfPages(pdf.path);
    };
    // With the limit off, the maximum of 2 is ignored and all four pages come out; this count is
    // the measure for the calls below.
    const int all = printPages("N", "2");
    EXPECT_EQ(all, 4);
    EXPECT_EQ(printPages("Y", "2"), 2);
    EXPECT_EQ(printPages("y", "0"), all) << "a limit of 0 stops nothing";
    // Of the 200 characters given, the first 127 are kept.
    EXPECT_EQ(win_.GetPrintTitle(), std::string(127, 'T'));
}
