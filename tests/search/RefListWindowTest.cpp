/*
 * Fills a reference list window with hand-made references and checks the rows and icons it shows,
 * the article it picks first, what reaches its parent, and how it splits a printout into pages.
 * listOf and entries build the lists, and SetList hands them over whole in place of the former
 * contents. The printing tests write PDF files and study the result of PrintTo, which holds one
 * number per printed page: the index of the last reference on it.
 */
#include "search/ui/RefListWindow.h"

#include "SearchUiSupport.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"

#include "support/PdfPrinter.h"
#include "support/PrintDialogAnswer.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A reference with a title, kind, RIN, list level and origin.
class Ref : public CReference {
public:
    // The level is kept in the reserved field: 0 makes a heading, 3 an entry. The origin has to go
    // through the base constructor, the rest is set afterwards.
    Ref(std::string title, std::uint32_t kind, std::uint32_t rin, int level,
        int origin = kOriginPlain)
        : CReference(origin)
    {
        SetTitle(std::move(title));
        SetMediaType(kind);
        SetRin(rin);
        SetReserved(level);
    }
};

// Moves each reference into a heap object of its own, because the list takes them as owned
// pointers. Ref must stay copyable, since a vector filled from a braced list copies its elements.
std::unique_ptr<CReferenceList> listOf(std::vector<Ref> refs)
{
    auto list = std::make_unique<CReferenceList>();
    for (Ref& r : refs)
        list->AddTail(std::make_unique<Ref>(std::move(r)));
    return list;
}

std::vector<std::string> rows(const CQMListWindow& list)
{
    return qmtest::resultRows(list);
}

// A window that prints without asking, or refuses to.
class Printing : public CQMRefListWindow {
public:
    bool answer = true;
    // Counts the dialogs, so that a test can tell a cancelled print from one that never asked.
    // Only Print comes through here; PrintTo prints without a dialog.
    int asked = 0;

protected:
    bool RunPrintDialog(QPrinter&, const QString&) override
    {
        ++asked;
        return answer;
    }
};

constexpr int kTopic = CReference::kOriginTopic;

} // namespace

TEST(RefListWindow, TopicHeadingsHoldTheirEntriesAndWordResultsStayFlat)
{
    CQMRefListWindow list;
    // With topic origin, a level 0 reference opens a heading and the level 3 references after it
    // become its children until the next heading. The helper's rows show a child with two leading
    // spaces.
    list.SetList(listOf({{"Planets", 0, 0, 0, kTopic},
                         {"Mars", MEDIA_ARTICLE, 1001, 3, kTopic},
                         {"Venus", MEDIA_ARTICLE, 1002, 3, kTopic},
                         {"Empty heading", 0, 0, 0, kTopic},
                         {"Dogs", 0, 0, 0, kTopic},
                         {"Cats", MEDIA_ARTICLE, 1004, 3, kTopic}}));
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Planets", "  Mars", "  Venus", "Empty heading",
                                                    "Dogs", "  Cats"}));
    const HTREEITEM planets = list.GetRootItem();
    EXPECT_EQ(list.GetItemImage(planets), CQMRefListWindow::kIconHeading);
    EXPECT_FALSE(list.ItemHasChildren(list.GetNextSiblingItem(planets))); // the empty heading
    // rowCount leaves out the children of closed headings: of the six items only Planets, Empty
    // heading and Dogs count.
    EXPECT_EQ(list.rowCount(), 3);                                        // headings closed

    // The same level 3 without topic origin makes top-level rows, so all three can be reached by
    // row number at once.
    list.SetList(listOf({{"Mars", MEDIA_ARTICLE, 1001, 3},
                         {"Map of Mars", MEDIA_MAP, 2000500, 3},
                         {"Venus", MEDIA_ARTICLE, 1002, 3}}));
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Mars", "Map of Mars", "Venus"}));
    EXPECT_EQ(list.ReferenceOf(list.GetItemAtRow(1))->GetRin(), 2000500u);

    // A title longer than the row holds is cut at 255 characters.
    list.SetList(listOf({{std::string(255, 'x'), MEDIA_ARTICLE, 1, 3},
                         {std::string(256, 'y'), MEDIA_ARTICLE, 2, 3}}));
    EXPECT_EQ(rows(list), (std::vector<std::string>{std::string(255, 'x'), std::string(255, 'y')}));
    list.SetList(nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST(RefListWindow, IconsByLevelKindAndOrigin)
{
    struct Case {
        std::uint32_t kind;
        int level;
        int origin;
        int icon;
    };
    // The order of the checks shows in the pairs: level 0 beats the kind, as an article there gets
    // 138, and topic origin beats it too, as a map gets 143 without it and 323 with it. Kinds
    // without an icon of their own, such as sound, also get 323. The first element names Case so
    // that the type of the braced list can be deduced.
    for (const Case& c : {Case{0, 0, kTopic, 138},
                          {MEDIA_ARTICLE, 0, 0, 138},
                          {MEDIA_ANIMATION, 3, 0, 4030},
                          {MEDIA_VIDEO, 3, 0, 4031},
                          {MEDIA_PICTURE, 2, 3, 4032},
                          {MEDIA_PICTUREANDSOUND, 3, 0, 187},
                          {MEDIA_SIMULATION, 3, 0, 4033},
                          {MEDIA_MAP, 3, 0, 143},
                          {MEDIA_QTVR, 3, 0, 4035},
                          {MEDIA_PHOTOBUBBLES, 3, 0, 4035},
                          {MEDIA_MAP, 3, kTopic, 323}, // a topic entry: the entry icon
                          {MEDIA_ARTICLE, 3, 0, 323},
                          {MEDIA_SOUND, 3, 0, 323}}) {
        const Ref r("x", c.kind, 1, c.level, c.origin);
        EXPECT_EQ(CQMRefListWindow::IconFor(r), c.icon) << c.kind << " level " << c.level;
    }
}

TEST(RefListWindow, FirstArticleIsFoundAtTopLevelOrUnderAHeading)
{
    CQMRefListWindow list;
    // Three other kinds and an article with RIN 0 come before Mars, and none of them may be taken.
    // The find also moves the current row, here to 4, counted from 0.
    list.SetList(listOf({{"Video", MEDIA_VIDEO, 2000501, 3},
                         {"Map", MEDIA_MAP, 2000500, 3},
                         {"Picture", MEDIA_PICTURE, 2000502, 3},
                         {"No RIN", MEDIA_ARTICLE, 0, 3},
                         {"Mars", MEDIA_ARTICLE, 1001, 3},
                         {"Venus", MEDIA_ARTICLE, 1002, 3}}));
    const CReference* first = list.FindFirstArticle();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTitle(), "Mars");
    EXPECT_EQ(list.currentRow(), 4);

    // Maps holds no article, so the search must go on to the second heading, open it and select
    // the child it found.
    list.SetList(listOf({{"Maps", 0, 0, 0, kTopic},
                         {"Map", MEDIA_MAP, 2000500, 3, kTopic},
                         {"Planets", 0, 0, 0, kTopic},
                         {"Venus", MEDIA_ARTICLE, 1002, 3, kTopic}}));
    first = list.FindFirstArticle();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTitle(), "Venus");
    // The map is a child of Maps, which makes Planets the next item at top level.
    const HTREEITEM planets = list.GetNextSiblingItem(list.GetRootItem());
    EXPECT_TRUE(list.IsExpanded(planets));
    EXPECT_EQ(list.GetSelectedItem(), list.GetChildItem(planets));

    list.SetList(listOf({{"Map", MEDIA_MAP, 2000500, 3}}));
    EXPECT_EQ(list.FindFirstArticle(), nullptr);
}

TEST(RefListWindow, DoubleClickReportsTheReferenceAndEscapeAndF2GoToTheParent)
{
    qmtest::FrameRecorder parent;
    auto* list = new CQMRefListWindow(&parent);
    list->SetList(listOf({{"Mars", MEDIA_ARTICLE, 1001, 3}}));
    // The row needs a laid-out window before rowRect can give a point to click; the click goes to
    // the viewport, where a scroll area receives its mouse events.
    list->resize(200, 100);
    list->show();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
    ASSERT_EQ(parent.messages.size(), 1u);
    EXPECT_EQ(parent.messages[0].id, qm::QMM_RESULTOPEN);

    struct KeySpy : QObject {
        std::vector<std::pair<QEvent::Type, int>> keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The filter sees all events sent to the parent. This check keeps the cast below
            // valid, as both types are delivered as QKeyEvent.
            if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
                return false;
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_F2)
                keys.emplace_back(e->type(), key);
            // False lets the parent handle the event as usual; the spy only watches.
            return false;
        }
    } spy;
    parent.installEventFilter(&spy);
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_F2), int(Qt::Key_Down)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &release);
    }
    // Delivers posted events too, so that keys forwarded through the event queue arrive before the
    // comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.keys,
              (std::vector<std::pair<QEvent::Type, int>>{{QEvent::KeyPress, Qt::Key_Escape},
                                                         {QEvent::KeyRelease, Qt::Key_Escape},
                                                         {QEvent::KeyPress, Qt::Key_F2},
                                                         {QEvent::KeyRelease, Qt::Key_F2}}));
}

namespace {

using qmtest::PdfPrinter;
using qmtest::pdfPages;

// The titles are short and alike, so every entry takes the same height. The page arithmetic in the
// tests below relies on that.
std::unique_ptr<CReferenceList> entries(int n)
{
    auto list = std::make_unique<CReferenceList>();
    for (int k = 0; k < n; ++k)
        list->AddTail(
            std::make_unique<Ref>("Entry " + std::to_string(k), MEDIA_ARTICLE, 1000 + k, 3));
    return list;
}

} // namespace

TEST(RefListPrinting, PagesEndWhereTheNextReferenceNoLongerFits)
{
    {
        // A plain window is used here because Printing replaces the very dialog whose proposed
        // file name is checked.
        CQMRefListWindow plain;
        plain.SetList(entries(1));
        qmtest::PrintDialogAnswer reader(false);
        plain.Print(QStringLiteral("mars"), true);
        ASSERT_EQ(reader.proposed.size(), 1);
        EXPECT_EQ(QFileInfo(reader.proposed[0]).fileName(), "mars.pdf")
            << "printing to a file proposes what was searched for";
    }
    Printing list;
    {
        PdfPrinter pdf;
        list.SetList(entries(1));
        // The last argument selects the document name: true gives Topic Search, false gives Word
        // Search.
        EXPECT_EQ(list.PrintTo(pdf.printer, "mars", true), std::vector<int>{0});
        EXPECT_EQ(pdf.printer.docName(), "Quillmark Multimedia Encyclopedia Topic Search");
        EXPECT_EQ(pdfPages(pdf.path), 1);
    }
    // Measured from a real printout instead of fixed, since it depends on the font and the page
    // size. The blocks below reuse it.
    int perPage = 0;
    {
        PdfPrinter pdf;
        list.SetList(entries(200));
        const std::vector<int> pages = list.PrintTo(pdf.printer, "mars", false);
        // At least three pages make sure that the second one is full and not the short last page.
        // If the first page ended at index 49, perPage would be 50 and the second would have to
        // end at 99.
        ASSERT_GE(pages.size(), 3u);
        perPage = pages[0] + 1;
        EXPECT_EQ(pages[1] + 1, 2 * perPage);
        EXPECT_EQ(pages.back(), 199);
        EXPECT_EQ(pdfPages(pdf.path), int(pages.size()));
        EXPECT_EQ(pdf.printer.docName(), "Quillmark Multimedia Encyclopedia Word Search");
    }
    {
        // Exactly the last reference does not fit: it is printed alone on a further page.
        PdfPrinter pdf;
        // With 50 to a page this prints 51 references and expects the pages to end at 49 and 50.
        list.SetList(entries(perPage + 1));
        EXPECT_EQ(list.PrintTo(pdf.printer, "x", false), (std::vector<int>{perPage - 1, perPage}));
    }
    {
        // Long titles wrap onto continuation lines, so fewer fit on a page.
        PdfPrinter pdf;
        auto list2 = std::make_unique<CReferenceList>();
        std::string title;
        for (int w = 0; w < 60; ++w)
            title += "word ";
        // With one-line titles this many references fill exactly one page, so a second page can
        // only come from the wrapping.
        for (int k = 0; k < perPage; ++k)
            list2->AddTail(std::make_unique<Ref>(title, MEDIA_ARTICLE, 1000 + k, 3));
        list.SetList(std::move(list2));
        EXPECT_GE(list.PrintTo(pdf.printer, "x", false).size(), 2u);
    }
    {
        // A title without a space wider than the page is printed on its line, not wrapped
        // without end.
        PdfPrinter pdf;
        auto wide = std::make_unique<CReferenceList>();
        wide->AddTail(std::make_unique<Ref>(std::string(250, 'W'), MEDIA_ARTICLE, 1, 3));
        wide->AddTail(std::make_unique<Ref>("Next", MEDIA_ARTICLE, 2, 3));
        list.SetList(std::move(wide));
        // One page that ends at index 1: both references fit on it.
        EXPECT_EQ(list.PrintTo(pdf.printer, "x", false), std::vector<int>{1});
    }
    {
        // A reference taller than a page takes a page of its own rather than none.
        PdfPrinter pdf;
        std::string huge;
        for (int w = 0; w < 1500; ++w)
            huge += "word ";
        auto tall = std::make_unique<CReferenceList>();
        tall->AddTail(std::make_unique<Ref>(huge, MEDIA_ARTICLE, 1, 3));
        tall->AddTail(std::make_unique<Ref>("Next", MEDIA_ARTICLE, 2, 3));
        list.SetList(std::move(tall));
        // The first page ends with the tall reference itself, and Next starts a new one.
        EXPECT_EQ(list.PrintTo(pdf.printer, "x", false), (std::vector<int>{0, 1}));
    }
}

TEST(RefListPrinting, PageLimitAndCancelledDialog)
{
    qmtest::SearchApp app;
    Printing list;
    list.SetList(entries(200));
    namespace s = qm::settings;
    PdfPrinter pdf;
    // The page count without a limit, taken before the settings change, is what the unlimited run
    // further down is compared with.
    const auto all = list.PrintTo(pdf.printer, "x", false).size();
    ASSERT_GE(all, 3u);

    app.WriteProfileValue(s::kSectionProduct, s::kKeyLimitPrintout, QStringLiteral("Y"));
    app.WriteProfileInt(s::kSectionProduct, s::kKeyMaxPages, 2);
    // Each run gets a printer of its own, so the pages counted in a file come from that run alone.
    PdfPrinter limited;
    EXPECT_EQ(list.PrintTo(limited.printer, "x", false).size(), 2u);
    EXPECT_EQ(pdfPages(limited.path), 2);

    // The limit switch still says Y here; the 0 alone lifts the limit.
    app.WriteProfileInt(s::kSectionProduct, s::kKeyMaxPages, 0); // no limit
    PdfPrinter unlimited;
    EXPECT_EQ(list.PrintTo(unlimited.printer, "x", false).size(), all);

    // Cancelling the print dialog prints nothing; an empty list does not even ask.
    list.answer = false;
    list.Print("x", false);
    // The three PrintTo calls above have not added to the count, so this 1 comes from Print.
    EXPECT_EQ(list.asked, 1);
    list.SetList(nullptr);
    list.Print("x", false);
    EXPECT_EQ(list.asked, 1);
}
