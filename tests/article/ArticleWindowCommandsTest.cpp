// The article window's commands: Select All and Copy, the print choices and Save As.

#include "ArticleMainWinFixture.h"
#include "article/ui/CArticleTextWin.h"
#include "dictionary/ui/DictionaryPrinting.h"
#include "ui/PrinterProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace qm;
using articlewin::drain;

TEST_F(ArticleWindow, SelectAllCoversTheLastSectionAndCopyNeedsTheTextFocused)
{
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    open(article(114));
    CArticleTextWin* text = win().GetTextWin();
    text->setFocus();
    ASSERT_TRUE(win().CanSelectAll());
    sendMessage(&win(), QMM_SELECTALL);
    ASSERT_TRUE(text->IsAllSelected());
    const std::string last(win().GetDocument()->GetSection(2)->GetText());
    EXPECT_TRUE(text->GetSelectedText().ends_with(last.substr(last.size() - 20)));
    // At the end of the article the last section's lines are lavender.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(text, &end);
    const QImage& page = text->Page();
    const int bottom = (text->ClientHeight() / text->LineHeight()) * text->LineHeight();
    int painted = 0;
    for (int y = bottom - 3 * text->LineHeight(); y < bottom; ++y)
        for (int x = 0; x < page.width(); ++x)
            painted += (page.pixel(x, y) & 0xFFFFFF) == 0xDAC8E6u ? 1 : 0;
    EXPECT_GT(painted, 100);

    QApplication::clipboard()->setText(QStringLiteral("before"));
    QLineEdit elsewhere(&win()); // as a pane's or a tab's field would hold it
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_TRUE(elsewhere.hasFocus());
    win().Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before") << "the focus is elsewhere";
    text->setFocus();
    win().Copy();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Photosynthesis"));
}

namespace {

/// Records the print messages the text window gets.
class PrintLog : public QObject {
public:
    std::vector<int> log;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType() &&
            static_cast<MessageEvent*>(e)->id() == QMM_PRINTARTICLETEXT)
            log.push_back(static_cast<int>(static_cast<MessageEvent*>(e)->lParam()));
        return false;
    }
};

} // namespace

TEST_F(ArticleWindow, PrintChoicesGoToTheirPanesInOrder)
{
    open(article(101));
    QTemporaryDir printed;
    auto provider = std::make_unique<qm::PdfPrinterProvider>(printed.path());
    const qm::PdfPrinterProvider* pdfs = provider.get();
    qm::setPrinterProvider(std::move(provider));
    std::vector<int> paneLog;
    auto* related = new RecordingPane;
    related->log = &paneLog;
    related->Create(QStringLiteral("RELATED INFO: CD-ROM"), {}, nullptr, 2);
    win().SetPane(CArticleMainWin::kRelatedPane, related);
    PrintLog text;
    win().GetTextWin()->installEventFilter(&text);

    win().PrintChoices(2);
    EXPECT_TRUE(text.log.empty());
    win().PrintChoices(0x210);
    EXPECT_EQ(text.log, std::vector<int>({0x200}));
    EXPECT_EQ(paneLog, std::vector<int>({0x10}));
    // The text pane printed the article, once.
    ASSERT_EQ(pdfs->files().size(), 1);
    EXPECT_TRUE(QFile::exists(pdfs->files().front()));

    // The choice is offered what is available: Mars has related articles, no selection.
    CArticleMainWin::PrintOffer offered;
    win().SetPrintChooser([&](const CArticleMainWin::PrintOffer& o) {
        offered = o;
        return 0;
    });
    win().Print();
    EXPECT_TRUE(offered.related);
    EXPECT_FALSE(offered.online);
    EXPECT_FALSE(offered.selectedParagraphs);
    EXPECT_FALSE(offered.searchResults);
    EXPECT_FALSE(offered.dictionary);

    // The frame's dictionary tab prints its visible pane (here its dialog is cancelled).
    int dictionaryPrints = 0;
    qm::dict::setPrintDialogRunner([&](QPrinter&, QWidget*) {
        ++dictionaryPrints;
        return false;
    });
    win().PrintChoices(0x001);
    qm::dict::setPrintDialogRunner({});
    EXPECT_EQ(dictionaryPrints, 1);
    EXPECT_EQ(pdfs->files().size(), 1) << "no article text printed";
    qm::setPrinterProvider(nullptr);
}

TEST_F(ArticleWindow, SaveAsAndCopy)
{
    open(article(101));
    QTemporaryDir out;
    const QString path = out.filePath("article.txt");
    win().SetSaveAsChooser([&] { return path; });
    sendMessage(&win(), QMM_SAVEAS);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("fourth planet"));

    win().SetSaveAsChooser([&] { return out.filePath("no/such/folder/article.txt"); });
    sendMessage(&win(), QMM_SAVEAS);
    EXPECT_EQ(kit->messages, QStringList{"Error writing file.  File not saved."});

    // Copy with nothing selected leaves the clipboard alone; a selection is copied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    win().Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_FALSE(win().OnUpdateCopy());
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    win().GetTextWin()->setFocus();
    win().GetTextWin()->SetSelection({0, 0, 0, 3}, {0, 3, 0, 3}); // the first four characters
    EXPECT_TRUE(win().OnUpdateCopy());
    win().Copy();
    EXPECT_EQ(QApplication::clipboard()->text(),
              fromCp1252(win().GetDocument()->GetSection(0)->GetText().substr(0, 4)));
    sendMessage(&win(), QMM_SELECTALL);
    win().Copy();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("fourth planet"));
}
