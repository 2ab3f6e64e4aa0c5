// A reader's way through the sample discs: following a link in the text to another article's
// section, then moving about that article with its outline; opening a table from its icon,
// hiding its footnotes and following a footnote link, and coming back to the article's tools.

#include "ArticleWindowFixture.h"
#include "article/ArticleDoc.h"
#include "article/table/ui/CTableFootnoteWin.h"
#include "article/table/ui/CTableMainWin.h"
#include "ui/AppReferences.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleMainWin.h"
#include "article/ui/CArticleOutlineWin.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/Reference.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CQMListWindow.h"
#include "ui/CRollOverButton.h"
#include "ui/CTKRollOverButton.h"
#include "ui/CToolkit.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace qm;
using articlewin::drain;

namespace {

class ArticleJourney : public ::testing::Test {
protected:
    ArticleJourney()
        : kit(1)
        , app(settings.filePath("quillmark.ini"), 1)
    {
        app.MakeFrame().show();
        drain();
    }
    CArticleMainWin& win()
    {
        return *static_cast<CArticleMainWin*>(app.frame->GetArticleMainWin());
    }
    void open(std::uint32_t rin)
    {
        postMessage<CReference>(app.frame.get(), QMM_OPENREFERENCE, kFeatureArticle,
                                makeReference(rin, {}));
        drain();
    }
    QString title() { return fromCp1252(win().GetDocument()->GetTitle()); }
    void click(QWidget* w, QPoint p)
    {
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }

    QTemporaryDir settings;
    articlewin::BundleKit kit;
    articlewin::App app;
};

bool sectionInView(const CArticleTextWin& text, int section)
{
    const int visible = text.ClientHeight() / text.LineHeight();
    for (int i = text.TopLine(); i < text.LineCount() && i < text.TopLine() + visible; ++i) {
        if (text.Layout().lines()[static_cast<std::size_t>(i)].section == section)
            return true;
    }
    return false;
}

} // namespace

TEST_F(ArticleJourney, ALinkLeadsToTheSectionAndTheOutlineFollowsTheText)
{
    open(106); // Kilimanjaro: "see the surface of Mars"
    ASSERT_EQ(title(), QStringLiteral("Kilimanjaro"));
    CArticleTextWin& text = *win().GetTextWin();
    text.Refresh();
    QPoint onMars;
    for (const QRect& r : text.LinkRects()) {
        const QPoint centre((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        const int link = text.HitTestLink(centre);
        if (link >= 0 && text.Links()[static_cast<std::size_t>(link)].rin == 101)
            onMars = centre;
    }
    ASSERT_FALSE(onMars.isNull()) << "the link to Mars is on the first screen";

    // Should the article window refuse what a link named (here a picture in its place), the
    // text takes the mouse again.
    const LinkRecord& toMars = text.Links()[static_cast<std::size_t>(text.HitTestLink(onMars))];
    ASSERT_TRUE(text.OpenLink(toMars.link));
    EXPECT_TRUE(text.IsBusy());
    QCoreApplication::removePostedEvents(app.frame.get(), MessageEvent::eventType());
    postMessage<CReference>(app.frame.get(), QMM_OPENREFERENCE, kFeatureArticle,
                            makeReference(1'001'011, {}));
    drain();
    EXPECT_EQ(title(), QStringLiteral("Kilimanjaro"));
    EXPECT_FALSE(text.IsBusy());

    click(&text, onMars);
    drain();
    ASSERT_EQ(title(), QStringLiteral("Mars"));
    EXPECT_EQ(win().GetDocument()->GetFirstHitSection(), 2) << "Surface and air";
    EXPECT_TRUE(sectionInView(text, 2));
    EXPECT_FALSE(text.IsBusy());

    // The outline button shows the outline of Mars; choosing "Moons" moves the text there.
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    CArticleOutlineWin* outline = win().GetOutline();
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->isVisible());
    CQMListWindow& tree = *outline->Tree();
    EXPECT_EQ(tree.GetItemText(outline->ItemHandle(0)), QStringLiteral("Introduction"));
    int moons = -1;
    for (int s = 0; s < outline->GetItemCount(); ++s) {
        if (tree.GetItemText(outline->ItemHandle(s)) == QStringLiteral("  Moons"))
            moons = s;
    }
    ASSERT_GE(moons, 0);
    tree.SelectItem(outline->ItemHandle(moons));
    drain();
    EXPECT_TRUE(sectionInView(text, 3));
    EXPECT_EQ(tree.GetSelectedItem(), outline->ItemHandle(moons));

    // Scrolled to the top by the reader, the text reports its new top section and the outline
    // follows without sending the text anywhere.
    text.OnVScroll(CArticleTextWin::kThumbTrack, 0);
    text.Refresh();
    drain();
    EXPECT_EQ(text.TopLine(), 0);
    EXPECT_EQ(tree.GetSelectedItem(), outline->ItemHandle(0));

    // The close box hides the pane and the article window knows no pane is open.
    outline->close();
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kNoPane);
    EXPECT_FALSE(win().GetPaneButton(CArticleMainWin::kOutlinePane)->GetCheckState());

    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        win().OnPaneButton(CArticleMainWin::kOutlinePane);
        drain();
        app.frame->grab().save(QDir(folder).filePath(QStringLiteral("article-outline-window.png")));
    }
}

TEST_F(ArticleJourney, ATableIconOpensTheTableWindowAndAFootnoteLinkLeadsOn)
{
    open(140); // Solar system: its planets table has two footnotes, each with a link
    CArticleTextWin& text = *win().GetTextWin();
    int icon = -1;
    for (int i = 0; i < text.LineCount(); ++i) {
        if (text.Layout().lines()[static_cast<std::size_t>(i)].kind == kLineTableIcon)
            icon = i;
    }
    ASSERT_GE(icon, 0);
    text.OpenIconLine(icon);
    drain();
    auto* table = dynamic_cast<CTableMainWin*>(app.frame->GetCurrentMainWin());
    ASSERT_TRUE(table) << "the table window is current";
    ASSERT_TRUE(table->GetTable());
    EXPECT_EQ(table->GetTable()->GetIndex(), 0);
    EXPECT_TRUE(table->GetFootnotePane()->isVisible());

    table->HideFootnotes();
    EXPECT_FALSE(table->GetFootnotePane()->isVisible());
    table->ShowFootnotes();
    const QImage shown = table->grab().toImage(); // painting places the links
    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty())
        shown.save(QDir(folder).filePath(QStringLiteral("table-window-planets.png")));
    CTableFootnoteWin& notes = *table->GetFootnotePane();
    const auto& spots = table->GetTable()->GetHotSpots();
    const auto note = std::find_if(spots.begin(), spots.end(),
                                   [](const auto& s) { return s.footnote && s.right > s.left; });
    ASSERT_NE(note, spots.end());
    click(&notes, QPoint((note->left + note->right) / 2, (note->top + note->bottom) / 2));
    drain();
    EXPECT_EQ(app.frame->GetCurrentMainWin(), &win());
    EXPECT_EQ(title(), "Jupiter");
}

TEST_F(ArticleJourney, BackFromATableTheToolsAreTheArticleWindowsAgain)
{
    open(101); // Mars: "Mars at a glance"
    auto* palette = dynamic_cast<CToolkit*>(frameToolPalette());
    ASSERT_TRUE(palette);
    const auto highlighter = [&] { return palette->GetButton(CToolkit::kHighlighter); };
    EXPECT_TRUE(highlighter()->isEnabled());
    postMessage(&win(), QMM_OPENTABLE, 0, 200);
    drain();
    auto* table = dynamic_cast<CTableMainWin*>(app.frame->GetCurrentMainWin());
    ASSERT_TRUE(table);
    EXPECT_FALSE(highlighter()->isEnabled()) << "tables have no highlighter";

    table->BackToArticle();
    drain();
    EXPECT_EQ(app.frame->GetCurrentMainWin(), &win());
    EXPECT_TRUE(highlighter()->isEnabled());
    EXPECT_TRUE(palette->GetButton(CToolkit::kStickyNote)->isEnabled());
}

TEST_F(ArticleJourney, APaneInTheLeftColumnCoversTheWholeFilmStrip)
{
    open(101);
    const QWidget* strip = win().GetFilmStrip();
    for (int screenClass : {0, 1, 2}) {
        SCOPED_TRACE(screenClass);
        const auto layout =
            CArticleMainWin::ComputeLayout(screenClass, QSize(1280, 900), strip->width(), 1280);
        EXPECT_LE(layout.filmStrip.left() + strip->width() - 1, layout.leftColumn.right());
    }
}

TEST_F(ArticleJourney, TheFirstArticleShownHasItsOutline)
{
    // The toolbar's Article button creates the window on the month's feature, here the
    // fallback article with its three sections.
    app.frame->RunCommand(CBaseWindow::kCmdArticle);
    drain();
    ASSERT_EQ(app.frame->GetCurrentMainWin(), &win());
    ASSERT_TRUE(win().GetDocument() && win().GetDocument()->IsLoaded());
    EXPECT_GE(win().GetOutline()->GetItemCount(), 3);
}
