// The article window's side panes: the pane buttons, the online pane with its update pop-up,
// and which pane or the text takes over when going back.

#include "ArticleMainWinFixture.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CMiniArticlePane.h"
#include "data/disc/TextFile.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "online/ui/COnlineExtrasWin.h"
#include "ui/CRollOverButton.h"
#include "ui/PrinterProvider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace qm;
using articlewin::drain;

TEST_F(ArticleWindow, PaneButtonsToggleTheirPanes)
{
    open(article(101));
    auto [outline, related] = plugOutlineAndRelated(win());
    frame().show();

    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOutlinePane);
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->geometry(), win().GetLayout().leftColumn);
    win().OnPaneButton(CArticleMainWin::kRelatedPane);
    EXPECT_FALSE(outline->isVisible());
    EXPECT_TRUE(related->isVisible());
    EXPECT_TRUE(win().GetPaneButton(CArticleMainWin::kRelatedPane)->GetCheckState());
    win().OnPaneButton(CArticleMainWin::kRelatedPane);
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kNoPane);
    EXPECT_FALSE(related->isVisible());

    // The online pane takes the same place; showing a tab closes the panes, and opening a
    // pane hides the tab again.
    win().OnPaneButton(CArticleMainWin::kOnlinePane);
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOnlinePane);
    EXPECT_EQ(win().GetOnlinePane()->geometry(), win().GetLayout().leftColumn);
    EXPECT_FALSE(related->isVisible());
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    frame().ShowSearchTab();
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kNoPane);
    EXPECT_FALSE(outline->isVisible());
    EXPECT_TRUE(frame().GetSearchTabWin()->isVisible());
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    EXPECT_FALSE(frame().GetSearchTabWin()->isVisible());
}

TEST_F(ArticleWindow, TheOnlinePaneListsTheArticlesUpdatesAndShowsOneUnderIt)
{
    QFile updates(QDir(app->downloads.path()).filePath("up200212.001"));
    ASSERT_TRUE(updates.open(QIODevice::WriteOnly));
    updates.write(WithChecksumTrailer("Mars|000101|up000101|up000102\r\n\r\n"
                                      "up000101|Dust storms|<b>Dust storms</b> in December.\r\n"
                                      "up000102|A new crater|A crater is named.\r\n"));
    updates.close();
    open(article(101));
    EXPECT_TRUE(win().GetPaneButton(CArticleMainWin::kOnlinePane)->isEnabled());
    ASSERT_EQ(win().GetOnlineList()->GetCount(), 2);

    // The pane's double-click on the second update reaches the window as QMM_ARTICLEGOTO 2, 1.
    win().OnPaneButton(CArticleMainWin::kOnlinePane);
    sendMessage(&win(), QMM_ARTICLEGOTO, 2, 1);
    CMiniArticlePane* popup = win().GetUpdatePopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->shownTitle(), QStringLiteral("ARTICLE UPDATE"));
    EXPECT_EQ(popup->geometry(), win().GetLayout().leftBottom);
    EXPECT_EQ(win().GetOnlinePane()->geometry(), win().GetLayout().leftTop);
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
        win().grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("article-online-pane.png"));
    // Another pane closes the pop-up and the online pane has the column again.
    win().OnPaneButton(CArticleMainWin::kOutlinePane);
    drain();
    EXPECT_FALSE(win().GetUpdatePopup());
    EXPECT_EQ(win().GetOnlinePane()->geometry(), win().GetLayout().leftColumn);

    // The Article Updates page's open road: the article with the update under the online pane.
    auto updated = article(101);
    updated->SetUpdateRin(CRin("up000101", true).GetRin());
    postMessage<CReference>(&frame(), QMM_OPENUPDATEDARTICLE, kFeatureArticle, std::move(updated));
    drain();
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOnlinePane);
    ASSERT_TRUE(win().GetUpdatePopup());
    EXPECT_TRUE(win().GetUpdatePopup()->View());

    // Print offers "RELATED INFO: ONLINE", and that choice prints the pane's outline.
    CArticleMainWin::PrintOffer offered;
    win().SetPrintChooser([&](const CArticleMainWin::PrintOffer& o) {
        offered = o;
        return 0;
    });
    win().Print();
    EXPECT_TRUE(offered.online);
    QTemporaryDir printed;
    auto provider = std::make_unique<qm::PdfPrinterProvider>(printed.path());
    const qm::PdfPrinterProvider* pdfs = provider.get();
    qm::setPrinterProvider(std::move(provider));
    win().PrintChoices(CArticleMainWin::kPrintOnline);
    EXPECT_EQ(pdfs->files().size(), 1);
    EXPECT_GT(QFileInfo(pdfs->files().value(0)).size(), 0);
    qm::setPrinterProvider(nullptr);

    // Another article without updates: the online button is off.
    open(article(105));
    EXPECT_FALSE(win().GetPaneButton(CArticleMainWin::kOnlinePane)->isEnabled());
    EXPECT_EQ(win().GetOnlineList()->GetCount(), 0);
}

TEST_F(ArticleWindow, GoingBackSwitchesTheRelatedPaneToTheOutlineOrFocusesTheText)
{
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    open(article(101));
    open(article(102));
    auto [outline, related] = plugOutlineAndRelated(win());
    win().OnPaneButton(CArticleMainWin::kRelatedPane);
    frame().OnBack();
    drain();
    EXPECT_EQ(title(), "Mars");
    EXPECT_EQ(win().GetOpenPane(), CArticleMainWin::kOutlinePane);
    EXPECT_TRUE(outline->isVisible());

    win().OnPaneButton(CArticleMainWin::kOutlinePane); // no pane open
    frame().setFocus();
    frame().OnForward();
    drain();
    EXPECT_EQ(title(), "Jupiter");
    EXPECT_TRUE(win().GetTextWin()->hasFocus());
}
