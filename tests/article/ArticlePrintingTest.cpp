// The print choice dialog driven through its modal loop, and the text pane's printing to PDF
// files through a provider without a dialog. QM_SCREENSHOT_DIR receives the dialog
// ("print-choice.png") and the printed pages of a sample article ("article-print-N.png").

#include "article/ui/ArticlePrinting.h"

#include "TextPaneFixture.h"
#include "article/ui/CQMPrintChoiceDlg.h"
#include "platform/MessageIds.h"
#include "support/ArtKitHost.h"
#include "ui/CDibButton.h"
#include "ui/CRadioButton.h"
#include "ui/PrinterProvider.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qm;
using namespace qm::builder;

namespace {

/// Runs the dialog; `act` works on it once it is shown.
int runDialog(CQMPrintChoiceDlg& dialog, const std::function<void()>& act)
{
    // The zero-delay timer is queued before the modal loop starts, so `act` first runs inside
    // DoModal. `act` has to end the dialog itself by Return, a button or close, or DoModal does
    // not come back. Naming the dialog as context drops the call if the dialog is gone by then.
    QTimer::singleShot(0, &dialog, act);
    return dialog.DoModal();
}

void click(CQMPrintChoiceDlg& dialog, int id)
{
    // Sends a press and a release through the button's own mouse handling, so its check and group
    // logic run as they do for a user. The point is given near the top left corner because the
    // default would be the middle of the widget.
    QTest::mouseClick(dialog.Choice(id), Qt::LeftButton, {}, QPoint(5, 5));
}

bool checked(CQMPrintChoiceDlg& dialog, int id)
{
    return dialog.Choice(id)->GetCheck();
}

/// The pages of a PDF file Qt wrote.
int pdfPages(const QString& path)
{
    // Counts the page objects in the raw bytes and gives -1 for a file that can't be opened or
    // doesn't begin with the PDF signature. Latin-1 turns each byte into one character, so binary
    // streams do no harm to the search. The word boundary after Page keeps the page tree node,
    // /Type /Pages, out of the count.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    return static_cast<int>(
        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

} // namespace

TEST(PrintChoiceDialog, GroupExtrasAndResult)
{
    CQMPrintChoiceDlg dialog;
    // Only two fields are switched off; the others keep their defaults, which is why CURRENT PAGE
    // is expected to be enabled below.
    CQMPrintChoiceDlg::Availability available;
    available.selectedParagraphs = false;
    available.relatedOnDisc = false;
    dialog.SetAvailability(available);
    const int result = runDialog(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle().isEmpty(), false);
        EXPECT_TRUE(checked(dialog, CQMPrintChoiceDlg::kEntireArticle));
        EXPECT_FALSE(dialog.Choice(CQMPrintChoiceDlg::kSelectedParagraphs)->isEnabled());
        EXPECT_FALSE(dialog.Choice(CQMPrintChoiceDlg::kRelatedOnDisc)->isEnabled());
        EXPECT_TRUE(dialog.Choice(CQMPrintChoiceDlg::kCurrentPage)->isEnabled());
        EXPECT_EQ(dialog.Choice(CQMPrintChoiceDlg::kCurrentPage)->text(), " CURRENT PAGE");
        // CURRENT SECTION after ENTIRE ARTICLE leaves one checked; the outline keeps it.
        click(dialog, CQMPrintChoiceDlg::kCurrentSection);
        EXPECT_FALSE(checked(dialog, CQMPrintChoiceDlg::kEntireArticle));
        EXPECT_TRUE(checked(dialog, CQMPrintChoiceDlg::kCurrentSection));
        click(dialog, CQMPrintChoiceDlg::kArticleOutline);
        EXPECT_TRUE(checked(dialog, CQMPrintChoiceDlg::kCurrentSection));
        EXPECT_TRUE(checked(dialog, CQMPrintChoiceDlg::kArticleOutline));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    // The numbers are written out rather than built from the constants, so a change in how the
    // choices are encoded fails here. LastSecondary is read from the dialog object after the modal
    // loop has ended.
    EXPECT_EQ(result, 0x120);
    EXPECT_EQ(dialog.LastSecondary(), 0x012);
}

TEST(PrintChoiceDialog, DictionaryAloneLeavesTheGroupAlone)
{
    CQMPrintChoiceDlg dialog;
    const int result = runDialog(dialog, [&] {
        click(dialog, CQMPrintChoiceDlg::kDictionary);
        EXPECT_TRUE(checked(dialog, CQMPrintChoiceDlg::kEntireArticle)) << "not a group choice";
        click(dialog, CQMPrintChoiceDlg::kEntireArticle); // unchecks it: no group choice
        // With the group empty, the dictionary alone accounts for 0x001. Result can be asked while
        // the dialog is still open and must agree with what DoModal returns after OK.
        EXPECT_EQ(dialog.Result(), 0x001);
        dialog.OkButton()->click();
    });
    EXPECT_EQ(result, 0x001);
    EXPECT_EQ(dialog.LastSecondary(), 0x200);
}

TEST(PrintChoiceDialog, CancelEscapeAndCloseGiveZero)
{
    // Each way out gets its own dialog and first clicks a choice, so the zero comes from
    // cancelling and not from an empty selection.
    const std::function<void(CQMPrintChoiceDlg&)> ways[] = {
        [](CQMPrintChoiceDlg& d) { d.CancelButton()->click(); },
        [](CQMPrintChoiceDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CQMPrintChoiceDlg& d) { d.close(); },
    };
    for (const auto& cancel : ways) {
        CQMPrintChoiceDlg dialog;
        EXPECT_EQ(runDialog(dialog,
                            [&] {
                                click(dialog, CQMPrintChoiceDlg::kSearchResults);
                                cancel(dialog);
                            }),
                  0);
    }
}

TEST(PrintChoiceDialog, Screenshot)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    // Declared before the dialog, so it is destroyed after it and the art stays available for as
    // long as the dialog can paint.
    const qmtest::ArtKitHost art;
    CQMPrintChoiceDlg dialog;
    CQMPrintChoiceDlg::Availability available;
    available.relatedOnline = false;
    available.searchResults = false;
    dialog.SetAvailability(available);
    runDialog(dialog, [&] {
        click(dialog, CQMPrintChoiceDlg::kArticleOutline);
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("print-choice.png")));
        dialog.CancelButton()->click();
    });
}

namespace {

/// Three sections of long paragraphs (several printed pages), a stored highlight in the first.
ArticleDraft longArticle()
{
    ArticleDraft given;
    given.title = "Printing Test";
    // Paragraph 0 of section 0 has ten words of 6 characters with their space and fifty of 7, 410
    // in all; paragraphs 1 to 9 there have sixty words of 8, 480 each. The selection test below
    // depends on these lengths.
    for (int s = 0; s < 3; ++s) {
        auto& section = given.sections.emplace_back();
        section.title = "Section " + std::to_string(s);
        for (int p = 0; p < 12; ++p) {
            std::string text;
            for (int w = 0; w < 60; ++w)
                text += "word" + std::to_string(s * 1000 + p * 100 + w) + ' ';
            section.paragraphs.push_back(articletest::para(text));
        }
    }
    return given;
}

// Installs a PDF provider for the life of a test. Ownership passes to setPrinterProvider, and
// `provider` is a borrowed pointer for looking at the files written. The destructor body runs
// before the members are destroyed, so the provider is taken out of use before the temporary
// folder is deleted.
struct PdfProvider {
    QTemporaryDir folder;
    PdfPrinterProvider* provider = nullptr;
    PdfProvider()
    {
        auto owned = std::make_unique<PdfPrinterProvider>(folder.path());
        // The plain pointer has to be taken before the move, which leaves `owned` null.
        provider = owned.get();
        setPrinterProvider(std::move(owned));
    }
    ~PdfProvider() { setPrinterProvider(nullptr); }
};

} // namespace

TEST(ArticleTextPrinting, ChoicesPrintToPdf)
{
    PdfProvider pdf;
    articletest::Pane pane(longArticle());
    CArticleTextWin& win = *pane.win;
    const auto print = [&](int choice) {
        return sendMessage(&win, QMM_PRINTARTICLETEXT, 0, choice);
    };

    // Nothing selected: the selection starts no job.
    EXPECT_EQ(win.PrintArticleText(kPrintSelection), 0);
    EXPECT_TRUE(pdf.provider->files().isEmpty());

    EXPECT_EQ(print(kPrintWholeArticle), 0); // the message answers 0
    ASSERT_EQ(pdf.provider->files().size(), 1);
    const int wholePages = pdfPages(pdf.provider->files().back());
    // The whole article must need several pages, or the comparison with the single section below
    // would prove little.
    EXPECT_GT(wholePages, 3);

    // Called directly, PrintArticleText answers the number of pages, unlike the message, which
    // answers 0. The count is checked against the PDF file just written.
    const int sectionPages = win.PrintArticleText(kPrintCurrentSection);
    EXPECT_GT(sectionPages, 0);
    EXPECT_LT(sectionPages, wholePages);
    EXPECT_EQ(pdfPages(pdf.provider->files().back()), sectionPages);
    EXPECT_EQ(win.PrintRange(kPrintCurrentSection).firstSection, 0);

    // The lines on screen: the paragraphs of the top few lines, one page.
    const ArticlePrintRange screen = win.PrintRange(kPrintScreenPage);
    EXPECT_EQ(screen.firstSection, 0);
    EXPECT_EQ(screen.firstParagraph, 0);
    EXPECT_LT(screen.lastParagraph, 3);
    EXPECT_EQ(win.PrintArticleText(kPrintScreenPage), 1);

    // A selection inside one paragraph prints that paragraph; the highlighter goes off.
    win.ToggleHighlighter();
    // Counted from the start of the section, paragraph 1 covers characters 410 to 889, so a
    // selection between 700 and 721 stays well inside it.
    win.SetSelection({0, 700, 700, 705}, {0, 720, 716, 721});
    EXPECT_EQ(win.PrintArticleText(kPrintSelection), 1);
    EXPECT_FALSE(win.IsHighlighterOn());
    // Whole article, section, screen and selection make four files; the first call, with nothing
    // selected, added none.
    EXPECT_EQ(pdf.provider->files().size(), 4);

    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        ArticlePrintJob job;
        job.doc = &pane.doc;
        job.range = wholeArticleRange(pane.doc);
        const auto pages = renderArticlePages(job, 8.5, 11, 100);
        ASSERT_GE(pages.size(), 2u);
        pages[1].save(QDir(folder).filePath(QStringLiteral("article-print-long-2.png")));
    }
}

TEST(ArticleTextPrinting, PagesAsImages)
{
    // The sample article of the text pane tests, with a stored highlight, drawn at 100 dots
    // an inch on letter paper.
    const QString fixtures = QStringLiteral(QM_ARTICLE_FIXTURES);
    QFile file(fixtures + QStringLiteral("/rich.rcv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    ASSERT_TRUE(doc.IsLoaded());
    ArticlePrintJob job;
    // The job holds only a pointer, so the document must outlive the rendering.
    job.doc = &doc;
    job.range = wholeArticleRange(doc);
    job.marks = {{0, 0, 5, 0}};
    const auto pages = renderArticlePages(job, 8.5, 11, 100);
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages.front();
    // 8.5 by 11 inches at 100 dots an inch make 850 by 1100 pixels.
    EXPECT_EQ(page.size(), QSize(850, 1100));
    // Something is printed in the body and at the foot, nothing in the margins.
    const auto inked = [&](QRect area) {
        // QRect's bottom() and right() are the last row and column inside the area, hence `<=`.
        // QRect(0, 150, 90, 800) covers columns 0 to 89 and rows 150 to 949. Pixels of grey 128 or
        // lighter don't count as ink.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(QRect(100, 300, 600, 300)));
    EXPECT_TRUE(inked(QRect(100, 1050, 650, 40)));
    EXPECT_FALSE(inked(QRect(0, 150, 90, 800)));
    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i].save(QDir(folder).filePath(QStringLiteral("article-print-%1.png").arg(i + 1)));
    }
}
