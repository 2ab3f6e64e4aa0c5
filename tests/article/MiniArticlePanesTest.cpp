// The article window's mini-article pane and related-articles pane: the related list built
// from an article's entries, opening a link, printing to PDF, and copying from the pane.
#include "article/ArticleDoc.h"
#include "article/ui/CMiniArticlePane.h"
#include "article/ui/CRelatedArticlesWin.h"
#include "article/ui/RelatedPrinting.h"
#include "builder/ArticleRecordWriter.h"
#include "data/reference/Reference.h"
#include "media/ui/CMiniArtThumb.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "support/PdfPrinter.h"
#include "ui/CQMListWindow.h"
#include "ui/CQMMainWin.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qm;

namespace {

// Takes the references posted to the frame.
class FakeFrame : public QWidget {
public:
    // The two vectors grow together, so the same index gives a reference and the feature it was
    // posted with. The frame owns the references it has taken.
    std::vector<std::unique_ptr<CReference>> opened;
    std::vector<qintptr> features;

protected:
    bool event(QEvent* e) override
    {
        // The cast is valid only after this type check. A matching message is consumed by
        // returning true, and its reference is taken out of the event, which would otherwise not
        // outlive delivery. Other events go on to QWidget.
        if (e->type() == MessageEvent::eventType()) {
            auto& m = static_cast<MessageEvent&>(*e);
            if (m.id() == QMM_OPENREFERENCE) {
                features.push_back(m.wParam());
                opened.push_back(m.take<CReference>());
                return true;
            }
        }
        return QWidget::event(e);
    }
};

class Services : public qmtest::AppServicesStub {
public:
    FakeFrame frame;
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return dir.path() + "/"; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    // The pane's opened references reach the fake frame through this window. The method is const
    // but must return a pointer that can be changed, hence the cast.
    QWidget* GetBaseWindow() const override { return const_cast<FakeFrame*>(&frame); }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
};

qm::builder::ArticleRelatedDraft entry(std::string title, bool heading, bool nested,
                                       std::string link = {})
{
    return {std::move(title), heading, nested, std::move(link)};
}

qm::builder::ArticleDraft articleWithRelated(std::vector<qm::builder::ArticleRelatedDraft> related)
{
    qm::builder::ArticleDraft a;
    a.title = "Mars";
    auto& s = a.sections.emplace_back();
    s.title = "Mars";
    s.paragraphs.emplace_back().text = {{"The red planet.", qm::builder::kPlain}};
    a.related = std::move(related);
    return a;
}

std::unique_ptr<CArticleDoc> document(const qm::builder::ArticleDraft& article)
{
    auto doc = std::make_unique<CArticleDoc>();
    doc->Attach(ArticleControlRecord(qm::builder::writeArticleRecord(article)));
    return doc;
}

// The fields are title, heading, nested and link. The list mixes a heading with nested entries,
// one without, an unnested link after a heading, and a nested heading at the end. The blanks
// around "Earth" check trimming, and the headings have no link, so link numbers and entry indexes
// drift apart.
const std::vector<qm::builder::ArticleRelatedDraft> kRelated = {
    entry("The solar system", true, false),          entry("  Earth ", false, true, "qm://000103"),
    entry("Venus", false, true, "qm://000102"),      entry("Alone", true, false),
    entry("Telescope", false, false, "qm://000117"), entry("Makers", true, true),
};

struct PaneFixture : ::testing::Test {
    Services services;
    QWidget host;
    CRelatedArticlesWin* related = new CRelatedArticlesWin;
    PaneFixture()
    {
        // The services must be set before Create. The pane object itself is already constructed by
        // then, as member initialisers run before this body.
        setAppServices(&services);
        host.resize(300, 500);
        related->Create(QStringLiteral("RELATED INFO: CD-ROM"), QRect(0, 0, 240, 480), &host, 0);
        related->show();
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // services object still exists.
    ~PaneFixture() override { setAppServices(nullptr); }
};

using qmtest::pdfPages;
using qmtest::PdfPrinter;

} // namespace

TEST_F(PaneFixture, EntriesBecomeItemsOfTheirKinds)
{
    auto doc = document(articleWithRelated(kRelated));
    related->LoadForArticle(doc.get());
    CQMListWindow* list = related->List();
    ASSERT_EQ(list->GetCount(), 6);

    struct Row {
        QString text;
        int kind;
        int number;
        int image;
        bool nested;
    };
    // Kind 3 is a heading with nested entries, 1 a heading without, 2 a link. Headings carry their
    // entry index, links their count among the links alone: "Telescope" is entry 4 but link 2,
    // since two headings stand before it.
    const Row expected[] = {
        {"The solar system", 3, 0, 138, false},
        {"Earth", 2, 0, 323, true},
        {"Venus", 2, 1, 323, true},
        {"Alone", 1, 3, 323, false},
        {"Telescope", 2, 2, 323, false},
        {"Makers", 1, 5, 323, true}, // a nested heading keeps the picture before it
    };
    // Every row is shown: the headings with nested entries are open.
    for (int row = 0; row < 6; ++row) {
        const HTREEITEM item = list->GetItemAtRow(row);
        const Row& e = expected[row];
        EXPECT_EQ(list->GetItemText(item), e.text) << row;
        // The item value packs the kind into the upper 16 bits and the number into the lower 16.
        // "Telescope" is 2 * 65536 + 2 = 131074.
        EXPECT_EQ(int(list->GetItemParam(item) >> 16), e.kind) << row;
        EXPECT_EQ(int(list->GetItemParam(item) & 0xFFFF), e.number) << row;
        EXPECT_EQ(list->GetItemImage(item), e.image) << row;
        EXPECT_EQ(list->GetNextItem(item, TVGN_PARENT) != kRootItem, e.nested) << row;
        EXPECT_EQ(related->Entries()[std::size_t(row)].level, e.nested ? 1 : 0) << row;
    }

    // An article without entries clears the list.
    auto empty = document(articleWithRelated({}));
    // The filled pane is loaded again, so rows and entries left from the first article would show
    // up here.
    related->LoadForArticle(empty.get());
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(related->Entries().empty());
}

TEST_F(PaneFixture, ADoubleClickOpensTheLinkOfItsNumber)
{
    auto doc = document(articleWithRelated(kRelated));
    related->LoadForArticle(doc.get());
    doc.reset(); // the pane keeps what it needs
    CQMListWindow* list = related->List();

    // Headings open nothing.
    related->OpenItem(list->GetItemParam(list->GetItemAtRow(0)), "The solar system");
    related->OpenItem(list->GetItemParam(list->GetItemAtRow(3)), "Alone");
    // A number past the article's links does nothing.
    related->OpenItem(CRelatedArticlesWin::ItemValue(CRelatedArticlesWin::kLink, 9), "x");
    // References are posted, not sent, so the queue has to be emptied before an empty vector
    // proves that nothing was opened.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(services.frame.opened.empty());

    // The third link, after the headings between: the third link string.
    const HTREEITEM telescope = list->GetItemAtRow(4);
    // The notification is filled by hand and the list's signal emitted directly, so the test
    // covers the pane's handling and not the list's mouse code.
    NMTreeView notify;
    notify.code = NM_DBLCLK;
    notify.item = telescope;
    notify.lParam = list->GetItemParam(telescope);
    emit list->dblClicked(notify);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(services.frame.opened.size(), 1u);
    EXPECT_EQ(services.frame.features[0], kFeatureArticle);
    // Number 2 leads to the third link string. An entry index used by mistake would be 4, past the
    // three links, and nothing would open.
    EXPECT_EQ(services.frame.opened[0]->GetLinkString(), "qm://000117");
    EXPECT_EQ(services.frame.opened[0]->GetTitle(), "Telescope");
}

TEST_F(PaneFixture, ThePrintoutIsHeadedByTheArticleTitleNotItsFirstSection)
{
    auto draft = articleWithRelated(kRelated);
    // The helper calls both the article and its first section "Mars", so the section has to be
    // renamed before the test can tell which title is printed.
    draft.sections.front().title = "Introduction";
    auto doc = document(draft);
    related->LoadForArticle(doc.get());
    EXPECT_EQ(related->PrintTitle(), QStringLiteral("Mars"));
}

TEST_F(PaneFixture, PrintingWrapsWideTitlesAndKeepsThePageLimit)
{
    std::vector<qm::builder::ArticleRelatedDraft> many;
    std::string wide;
    for (int w = 0; w < 40; ++w)
        wide += "Overwide" + std::to_string(w) + " ";
    many.push_back(entry(wide, true, false));
    // With the wide heading at index 0, the 120 entries take indexes 1 to 120. Every second one is
    // nested, so both indents are printed.
    for (int i = 0; i < 120; ++i)
        many.push_back(entry("Entry " + std::to_string(i), false, i % 2 == 1,
                             "qm://000" + std::to_string(100 + i)));
    auto doc = document(articleWithRelated(many));
    related->LoadForArticle(doc.get());
    int full = 0;
    {
        PdfPrinter pdf;
        const std::vector<int> pages = related->PrintTo(pdf.printer);
        ASSERT_GE(pages.size(), 2u);
        // The returned vector has one element per page, the index of the last entry on it. The
        // final element must therefore be 120, or entries were lost at the end.
        EXPECT_EQ(pages.back(), 120);
        // The pages are also counted in the finished PDF, so the returned list can't claim pages
        // that were not printed.
        EXPECT_EQ(pdfPages(pdf.path), int(pages.size()));
        EXPECT_EQ(pdf.printer.docName(), CRelatedArticlesWin::kPrintDocName);
        full = int(pages.size());
    }
    {
        // "LPL" = "y" with "MP" = 1: one page.
        services.WriteProfileValue(settings::kSectionProduct, settings::kKeyLimitPrintout,
                                   QStringLiteral("Y"));
        // The limit is written only after the full printout above, which needs to run without it.
        // The same entries that filled several pages must then stop after one.
        services.WriteProfileInt(settings::kSectionProduct, settings::kKeyMaxPages, 1);
        PdfPrinter pdf;
        EXPECT_EQ(related->PrintTo(pdf.printer).size(), 1u);
        EXPECT_EQ(pdfPages(pdf.path), 1);
        EXPECT_GT(full, 1);
    }
}

TEST(RelatedPrinting, AnEntryTallerThanAPageStillMovesThePrintoutOn)
{
    QString huge;
    for (int w = 0; w < 2500; ++w)
        huge += QStringLiteral("word ");
    const std::vector<RelatedEntry> entries = {{"First", 0}, {huge, 1}, {"Last", 0}};
    PdfPrinter pdf;
    // The huge entry, 12,500 characters long, gets a page to itself and is not continued on
    // another. The next entry still starts a new page, so the last entries per page are 0, 1 and
    // 2. A page break that waited for the entry to fit would never end.
    EXPECT_EQ(printRelatedEntries(pdf.printer, entries, "Mars", 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pdfPages(pdf.path), 3);
}

namespace {

// A main window whose Copy takes the pane's text, as the article window does.
class CopyingWindow : public CQMMainWin {
public:
    CMiniArticlePane* pane = nullptr;
    int copies = 0;
    bool CreateFeatureWindow(const QRect&, QWidget*) override { return true; }
    void Copy() override
    {
        // The call is counted before the pane is asked for text, so the count shows that the key
        // reached the window even if nothing was selected.
        ++copies;
        if (pane && pane->HasText())
            pane->CopyText();
    }
};

} // namespace

TEST(MiniArticlePane, CtrlCCopiesADoubleClickedWordThroughTheWindow)
{
    CopyingWindow window;
    window.resize(400, 400);
    auto* pane = new CMiniArticlePane(&window);
    // The pane needs the window as its parent, so the window exists first and learns of the pane
    // here. Until then its pointer is null, which Copy checks.
    window.pane = pane;
    pane->Create(QStringLiteral("ARTICLE UPDATE"), QRect(0, 0, 260, 300), &window, 0);
    pane->show();
    window.show();
    EXPECT_FALSE(pane->HasText());

    CReference update;
    update.SetLinkString("<B>Update</B><P>The probe landed safely near the equator.");
    pane->ShowMiniArticle(&update);
    CMiniArtThumb* view = pane->View();
    ASSERT_TRUE(view);
    // A rectangle equals its intersection with the client area only if it lies wholly inside, so
    // this checks that the view doesn't stick out of the pane.
    EXPECT_EQ(view->geometry(), pane->clientRect().intersected(view->geometry()));
    CMiniArtThumb::LookUpServices quiet;
    // Look-up is answered with no, which leaves the double-click to select the word.
    quiet.canLookUp = [] { return false; };
    view->SetLookUpServices(quiet);

    // A known other text is put on the clipboard first, so the last check can't pass on something
    // left there earlier.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const auto& runs = view->Runs();
    int probe = -1;
    // A run holds a word with its trailing blank, so the search is for "probe " while the copied
    // text is expected without the blank.
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].text == "probe ")
            probe = int(i);
    // The index stays -1 when the word isn't found, so the test must stop here before using it.
    ASSERT_GE(probe, 0);
    const qm::MiniRect& r = runs[std::size_t(probe)].rect;
    // The click goes to the middle of the run. Its rectangle counts from the contents area, so
    // that area's top left corner is added to get a point in the widget.
    QTest::mouseDClick(view, Qt::LeftButton, {},
                       QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) +
                           view->contentsRect().topLeft());
    EXPECT_TRUE(pane->HasText());
    // The key goes to the pane, but the count is the window's: the shortcut has to travel from the
    // pane through the window's Copy and back to the pane's text.
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window.copies, 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("probe"));

    // A picture is saved only when the variable names a folder; the test's result doesn't depend
    // on it.
    if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty())
        window.grab().save(QString::fromLocal8Bit(dir) + "/miniarticle-pane.png");
}
