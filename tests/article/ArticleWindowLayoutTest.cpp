// The article window's look: where its panes go for each screen class, the title fitted to
// its band, the category band and its pictures, and the clear window. QM_ARTICLE_SCREENSHOT
// writes the window on a sample article.

#include "ArticleMainWinFixture.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CClearWin.h"
#include "ui/CRollOverButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTest>

using namespace qm;
using articlewin::drain;

TEST(ArticleLayout, PanesByScreenClass)
{
    struct Case {
        int screenClass;
        QSize size;
        QRect text, strip, outline, leftColumn, leftBottom;
    };
    // clang-format off
    const Case cases[] = {
        {0, {640, 400},  {257, 62, 383, 338}, {162, 36, 60, 364}, {257, 42, 100, 15},
                         {10, 10, 237, 380},  {10, 222, 237, 168}},
        // Classes 0 and 1: the text pane reaches the right edge, whatever the window's width.
        {0, {700, 400},  {257, 62, 443, 338}, {162, 36, 60, 364}, {257, 42, 100, 15},
                         {10, 10, 237, 380},  {10, 222, 237, 168}},
        {1, {900, 500},  {255, 66, 645, 434}, {160, 38, 60, 462}, {255, 42, 148, 19},
                         {10, 10, 235, 480},  {10, 228, 235, 262}},
        {2, {1024, 700}, {320, 70, 694, 630}, {225, 42, 60, 658}, {320, 42, 180, 23},
                         {10, 10, 292, 680},  {10, 337, 292, 353}},
        // Wider than 1025: the text pane ends 10 pixels before the toolbar's right edge.
        {2, {1280, 700}, {320, 70, 950, 630}, {225, 42, 60, 658}, {320, 42, 180, 23},
                         {10, 10, 292, 680},  {10, 337, 292, 353}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto l = CArticleMainWin::ComputeLayout(c.screenClass, c.size, 60, c.size.width());
        SCOPED_TRACE(c.screenClass);
        EXPECT_EQ(l.text, c.text);
        EXPECT_EQ(l.filmStrip, c.strip);
        EXPECT_EQ(l.outlineButton, c.outline);
        EXPECT_EQ(l.leftColumn, c.leftColumn);
        EXPECT_EQ(l.leftBottom, c.leftBottom);
    }

    // Any other class takes the layout of class 0.
    const auto other = CArticleMainWin::ComputeLayout(5, {640, 400}, 60, 640);
    const auto zero = CArticleMainWin::ComputeLayout(0, {640, 400}, 60, 640);
    EXPECT_EQ(other.text, zero.text);
    EXPECT_EQ(other.leftColumn, zero.leftColumn);
    EXPECT_EQ(other.titleLeft, zero.titleLeft);
}

TEST_F(ArticleWindow, TheWindowPlacesItsPanesForEachScreenClass)
{
    for (int screenClass : {0, 1, 2}) {
        start(screenClass);
        open(article(101));
        SCOPED_TRACE(screenClass);
        const auto expected = CArticleMainWin::ComputeLayout(
            screenClass, win().size(), win().GetFilmStrip()->width(), win().width());
        EXPECT_EQ(win().GetTextWin()->geometry(), expected.text);
        EXPECT_EQ(win().GetFilmStrip()->pos(), expected.filmStrip.topLeft());
        EXPECT_EQ(win().GetPaneButton(CArticleMainWin::kOutlinePane)->pos(),
                  expected.outlineButton.topLeft());
        EXPECT_TRUE(win().GetTextWin()->isVisible());
    }
}

TEST(ArticleTitle, ShrinksUntilItFits)
{
    const QRect band(QPoint(257, 4), QPoint(629, 37)); // 373 pixels wide
    const auto measureOf = [](const QString& title) {
        return [title](int px, int width) {
            const QFontMetrics m(CArticleMainWin::TitleFont(px));
            if (width <= 0)
                return QSize(m.horizontalAdvance(title), m.height());
            return m.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, title).size();
        };
    };
    const QString word(60, QLatin1Char('M'));
    const auto fit = CArticleMainWin::FitTitle(word, band, measureOf(word));
    EXPECT_EQ(fit.pixelHeight, 12) << "60 capitals never fit: the last step is 12";

    const QString shortTitle = QStringLiteral("Mars");
    EXPECT_EQ(CArticleMainWin::FitTitle(shortTitle, band, measureOf(shortTitle)).pixelHeight, 32);
    // A height is the face's whole cell: a one-line title at the first height fits the band,
    // the descender of "Gravity" included.
    const QFontMetrics first(CArticleMainWin::TitleFont(32));
    EXPECT_LE(first.ascent() + first.descent(), band.height());
    EXPECT_GE(first.ascent() + first.descent(), 30);

    // A wrapped title shrinks while taller than 34 pixels and then ends at the band's bottom.
    const QString words =
        QStringLiteral("The history of the printing press in early modern Europe");
    const auto wrapped = CArticleMainWin::FitTitle(words, band, measureOf(words));
    EXPECT_LT(wrapped.pixelHeight, 32);
    EXPECT_LE(measureOf(words)(wrapped.pixelHeight, band.width()).height(), 34);
    EXPECT_EQ(wrapped.rect.bottom(), band.bottom());
}

TEST(ArticleTitle, CategoryPictures)
{
    const std::pair<std::uint32_t, int> cases[] = {{1, 224},  {2, 221},   {4, 225},
                                                   {8, 226},  {16, 228},  {32, 231},
                                                   {64, 232}, {128, 233}, {0, 0}};
    for (const auto& [category, bitmap] : cases)
        EXPECT_EQ(CArticleMainWin::CategoryBitmap(category), bitmap) << category;
}

TEST_F(ArticleWindow, TheCategoryBandLeavesNoStripAroundTheLeftColumn)
{
    open(article(101)); // a Physical Sciences article: the band sits at the top left
    auto [outline, related] = plugOutlineAndRelated(win());
    (void)related;
    frame().show();
    drain();
    const QColor background(255, 255, 231);
    const auto corner = [this] { return win().grab().toImage().pixelColor(2, 2); };
    ASSERT_NE(corner(), background) << "the band shows while the left column is empty";

    frame().ShowSearchTab();
    drain();
    EXPECT_EQ(corner(), background) << "no strip of the band around the search tab";
    frame().GetSearchTabWin()->hide();
    drain();
    EXPECT_NE(corner(), background);
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    drain();
    EXPECT_EQ(corner(), background) << "nor around a pane";
    outline->move(400, 300); // dragged away: the band comes back
    drain();
    EXPECT_NE(corner(), background);
}

// Counts the paints of a widget that reach a band of it.
class BandPaints : public QObject {
public:
    BandPaints(QWidget* widget, QRect band)
        : band_(band)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->region().intersects(band_))
            ++count;
        return false;
    }

private:
    QRect band_;
};

TEST_F(ArticleWindow, TheTitleIsRepaintedAsTheFocusEntersAndLeavesTheText)
{
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    open(article(101));
    CArticleTextWin* text = win().GetTextWin();
    const QRect band(QPoint(win().GetLayout().titleLeft, CArticleMainWin::kTitleTop),
                     QPoint(win().width() - 1, CArticleMainWin::kTitleBottom - 1));
    const auto titleHasInk = [&](QRgb ink) {
        const QImage image = win().grab(band).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF))
                    return true;
        return false;
    };

    frame().ShowSearchTab(); // the search tab has the focus: the title is grey
    frame().GetSearchTabWin()->setFocus();
    drain();
    ASSERT_FALSE(text->hasFocus());
    EXPECT_TRUE(titleHasInk(qRgb(128, 128, 128)));

    // A click into the text: the title is painted again, now black.
    BandPaints paints(&win(), band);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(40, text->height() - 10));
    drain();
    ASSERT_TRUE(text->hasFocus());
    EXPECT_GE(paints.count, 1);
    EXPECT_TRUE(titleHasInk(qRgb(0, 0, 0)));

    // The focus leaves for the search tab: painted again.
    paints.count = 0;
    frame().GetSearchTabWin()->setFocus();
    drain();
    EXPECT_GE(paints.count, 1);

    // Focus given to the window itself goes on to the text.
    win().setFocus();
    drain();
    EXPECT_TRUE(text->hasFocus());
}

TEST(ClearWindow, PaintsItsColour)
{
    QWidget parent;
    auto* clearWin = new CClearWin;
    CClearWin& clear = *clearWin;
    ASSERT_TRUE(clear.CreateFeatureWindow(QRect(0, 0, 40, 30), &parent));
    EXPECT_EQ(clear.GetFeatureId(), kFeatureStartView);
    EXPECT_EQ(clear.GetBackgroundColor(), QColor(0, 0, 0));
    QPalette palette = clear.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 231));
    clear.setPalette(palette);
    EXPECT_EQ(clear.grab().toImage().pixelColor(5, 5), QColor(255, 255, 231));
}

// Writes the article window on a sample article to $QM_ARTICLE_SCREENSHOT when it is set, and
// beside it ("-selected") another article wholly selected and scrolled to its end.
TEST_F(ArticleWindow, Screenshot)
{
    const QString path = qEnvironmentVariable("QM_ARTICLE_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "QM_ARTICLE_SCREENSHOT names the PNG to write";
    start(2);
    open(article(101));
    frame().show();
    drain();
    ASSERT_TRUE(win().grab().save(path));

    // The same window with the whole article selected and the end of it on show.
    open(article(114));
    sendMessage(&win(), QMM_SELECTALL);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(win().GetTextWin(), &end);
    QString selected = path;
    selected.replace(QStringLiteral(".png"), QStringLiteral("-selected.png"));
    ASSERT_TRUE(win().grab().save(selected));
}
