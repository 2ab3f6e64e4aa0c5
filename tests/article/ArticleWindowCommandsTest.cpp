// The article window's commands: Select All and Copy, the print choices and Save As.

#include "ArticleMainWinFixture.h"
#include "article/ui/CArticleTextWin.h"
#include "builder/ArticleRecordWriter.h"
#include "dictionary/ui/DictionaryPrinting.h"
#include "support/FileSizeLimit.h"
#include "support/PdfPrinter.h"
#include "support/PrintDialogAnswer.h"
#include "ui/PrinterProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TEST_F(ArticleWindow, FindAfterSelectAllShowsTheHitWithNoSelection)
{
    open(article(101));
    CArticleTextWin* text = win().GetTextWin();
    sendMessage(&win(), QMM_SELECTALL);
    ASSERT_TRUE(text->IsAllSelected());
    // What Edit > Find hands the window: the article with the hits of "moons".
    const CArticleDoc& doc = *win().GetDocument();
    std::vector<CHitLocation> hits;
    for (int s = 0; s < doc.GetSectionCount(); ++s) {
        const std::string_view body = doc.GetSection(s)->GetText();
        for (auto at = body.find("moons"); at != std::string_view::npos;
             at = body.find("moons", at + 1))
            hits.emplace_back(s, static_cast<int>(at), 5);
    }
    ASSERT_FALSE(hits.empty());
    postMessage<CReference>(&win(), QMM_OPENREFERENCE, CArticleMainWin::kModeFoundText,
                            article(101, hits));
    drain();
    EXPECT_FALSE(text->HasSelection());
    EXPECT_FALSE(text->IsAllSelected());
    // The first hit's line is in view, and the page shows red.
    const int v = text->ClientHeight() / text->LineHeight();
    const int hitLine = text->Layout().firstHitLine();
    ASSERT_GE(hitLine, 0);
    EXPECT_GE(hitLine, text->TopLine());
    EXPECT_LT(hitLine, text->TopLine() + v);
    const QImage& page = text->Page();
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            red += qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90 ? 1 : 0;
        }
    EXPECT_GT(red, 5);
}

TEST_F(ArticleWindow, IdleLayoutPausesWhileTheContentFolderIsOut)
{
    // A long article on the window's own text pane, whose first layout stops at 7 sections.
    builder::ArticleDraft draft;
    draft.title = "Long";
    for (int s = 0; s < 12; ++s) {
        auto& section = draft.sections.emplace_back();
        section.title = "Section " + std::to_string(s);
        section.paragraphs.push_back(
            builder::ArticleParagraphDraft::textParagraph({{"words", builder::kPlain}}));
    }
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(builder::writeArticleRecord(draft)));
    CArticleTextWin* text = win().GetTextWin();
    text->ResetArticle();
    text->SetDocument(&doc);
    text->Refresh();
    ASSERT_EQ(text->Layout().sectionsLaidOut(), 7);
    app->contentReachable = false;
    EXPECT_EQ(win().OnIdle(5), 1);
    EXPECT_EQ(win().OnIdle(15), 1);
    EXPECT_EQ(text->Layout().sectionsLaidOut(), 7) << "paused: no step reaches for the disc";
    app->contentReachable = true;
    EXPECT_EQ(win().OnIdle(25), 1);
    EXPECT_EQ(text->Layout().sectionsLaidOut(), 7) << "until the next paint";
    text->Refresh();
    EXPECT_EQ(win().OnIdle(35), 1);
    EXPECT_EQ(text->Layout().sectionsLaidOut(), 8);
    text->ResetArticle();
    text->SetDocument(win().GetDocument());
}

namespace {

/// Every print job from now on goes to a new PDF file in `folder`, without a dialog.
const qm::PdfPrinterProvider* printToPdfs(const QString& folder)
{
    auto provider = std::make_unique<qm::PdfPrinterProvider>(folder);
    const qm::PdfPrinterProvider* pdfs = provider.get();
    qm::setPrinterProvider(std::move(provider));
    return pdfs;
}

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
    const qm::PdfPrinterProvider* pdfs = printToPdfs(printed.path());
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

    // The frame's dictionary tab prints its visible pane, into the command's document: its
    // own dialog is not asked.
    int dictionaryDialogs = 0;
    qm::dict::setPrintDialogRunner([&](QPrinter&, QWidget*) {
        ++dictionaryDialogs;
        return false;
    });
    win().PrintChoices(0x001);
    qm::dict::setPrintDialogRunner({});
    EXPECT_EQ(dictionaryDialogs, 0);
    ASSERT_EQ(pdfs->files().size(), 2);
    EXPECT_EQ(qmtest::pdfPages(pdfs->files()[1]), 1) << "the dictionary's page, no article text";
    EXPECT_EQ(pdfs->titles(), QStringList({title(), title()})) << "named for the article";
    qm::setPrinterProvider(nullptr);
}

// Printing the article with the dictionary: one print dialog, which proposes the article's
// title in the folder of the last printout to a file, and one document holding both parts,
// with no temporary file left beside it.
TEST_F(ArticleWindow, TheArticleWithTheDictionaryPrintsAsOneJob)
{
    open(article(101));
    QTemporaryDir out;
    app->WriteProfileValue(u"Quillmark 2003 (Select)", u"Print Folder", out.path());
    qm::setPrinterProvider(nullptr); // the print dialog
    const QString file = out.filePath(title() + ".pdf");
    std::vector<int> pages;
    for (const int choices :
         {int(CArticleMainWin::kPrintEntireArticle), int(CArticleMainWin::kPrintDictionary),
          CArticleMainWin::kPrintEntireArticle | CArticleMainWin::kPrintDictionary}) {
        SCOPED_TRACE(choices);
        qmtest::PrintDialogAnswer reader(true);
        win().PrintChoices(choices);
        EXPECT_EQ(reader.proposed, QStringList{file}) << "one dialog";
        pages.push_back(qmtest::pdfPages(file));
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
    }
    ASSERT_GT(pages[0], 0);
    ASSERT_GT(pages[1], 0);
    EXPECT_EQ(pages[2], pages[0] + pages[1]);
}

namespace {

/// A printer provider whose reader always cancels.
class CancellingProvider : public qm::PrinterProvider {
public:
    QPrinter* ChoosePrinter(QWidget*, const QString&) override
    {
        ++asked;
        return nullptr;
    }
    void PageSetup(QWidget*) override {}
    int asked = 0;
};

} // namespace

TEST_F(ArticleWindow, TheArticleWithItsOutlinePrintsAsOneDocument)
{
    open(article(101));
    QTemporaryDir printed;
    const qm::PdfPrinterProvider* pdfs = printToPdfs(printed.path());
    win().PrintChoices(CArticleMainWin::kPrintEntireArticle);
    win().PrintChoices(CArticleMainWin::kPrintOutline);
    ASSERT_EQ(pdfs->files().size(), 2);
    const int articlePages = qmtest::pdfPages(pdfs->files()[0]);
    const int outlinePages = qmtest::pdfPages(pdfs->files()[1]);
    ASSERT_GT(articlePages, 0);
    ASSERT_GT(outlinePages, 0);
    // Both ticked: one printer asked for, one file holding both.
    win().PrintChoices(CArticleMainWin::kPrintEntireArticle | CArticleMainWin::kPrintOutline);
    ASSERT_EQ(pdfs->files().size(), 3);
    EXPECT_EQ(qmtest::pdfPages(pdfs->files()[2]), articlePages + outlinePages);

    // Cancelled once, nothing more is asked.
    auto cancelling = std::make_unique<CancellingProvider>();
    const CancellingProvider* reader = cancelling.get();
    qm::setPrinterProvider(std::move(cancelling));
    win().PrintChoices(CArticleMainWin::kPrintEntireArticle | CArticleMainWin::kPrintOutline);
    EXPECT_EQ(reader->asked, 1);
    qm::setPrinterProvider(nullptr);
}

TEST_F(ArticleWindow, SaveAsAndCopy)
{
    open(article(101));
    QTemporaryDir out;
    QString proposed;
    const QString path = out.filePath("saved.txt");
    win().SetSaveAsChooser([&](const QString& name) {
        proposed = name;
        return path;
    });
    sendMessage(&win(), QMM_SAVEAS);
    // The article's title is the name proposed; the first save opens in the documents folder
    // (the home folder when there is none).
    EXPECT_EQ(QFileInfo(proposed).fileName(), title() + ".txt");
    EXPECT_NE(QFileInfo(proposed).absolutePath(), QFileInfo(path).absolutePath());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("fourth planet"));
    EXPECT_TRUE(text.contains("\n\n"));
    EXPECT_FALSE(text.contains('\r')) << "a text file of this system ends its lines in LF";

    // The folder of the last save is kept in the settings: a later start proposes it.
    start(1);
    open(article(101));
    win().SetSaveAsChooser([&](const QString& name) {
        proposed = name;
        return out.filePath("no/such/folder/article.txt");
    });
    sendMessage(&win(), QMM_SAVEAS);
    EXPECT_EQ(proposed, out.filePath(title() + ".txt"));
    // The message gives the cause in the system's words.
    EXPECT_EQ(kit->errorMessages.join('|'),
              "Error writing file.  File not saved.\nNo such file or directory.");
    sendMessage(&win(), QMM_SAVEAS);
    EXPECT_EQ(proposed, out.filePath(title() + ".txt")) << "a failed save is no folder to keep";
    kit->errorMessages.clear();
    {
        const qmtest::ScopedFileSizeLimit fullDisc(0);
        win().SetSaveAsChooser([&](const QString&) { return path; });
        sendMessage(&win(), QMM_SAVEAS);
    }
    EXPECT_EQ(kit->errorMessages.join('|'),
              "Error writing file.  File not saved.\nFile too large.");
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), text) << "the file saved before, as it was";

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
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("fourth planet"));
    EXPECT_TRUE(copied.contains("\n\n"));
    EXPECT_FALSE(copied.contains(u'\r')) << "the clipboard's lines end in LF";
}

TEST_F(ArticleWindow, SaveAsRemembersAFolderNamedInAnyScript)
{
    QTemporaryDir out;
    const QString names[] = {
        QStringLiteral("\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b"), // Документы
        QStringLiteral("\u30c9\u30ad\u30e5\u30e1\u30f3\u30c8"), // ドキュメント
        QStringLiteral("\U0001F4C4 texts"),
        QStringLiteral("Caf\u00e9 \u20ac"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = out.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        open(article(101));
        win().SetSaveAsChooser([&](const QString&) { return folder + "/saved.txt"; });
        sendMessage(&win(), QMM_SAVEAS);
        ASSERT_TRUE(QFileInfo::exists(folder + "/saved.txt"));

        start(1); // the next start proposes the folder of the last save
        open(article(101));
        QString proposed;
        win().SetSaveAsChooser([&](const QString& offered) {
            proposed = offered;
            return QString();
        });
        sendMessage(&win(), QMM_SAVEAS);
        EXPECT_EQ(proposed, QDir(folder).filePath(title() + ".txt"));
    }
}

TEST(ArticleSaveAs, TheProposedNameIsASafeFileNameOfTheTitle)
{
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {"Mars", "Mars.txt"},
        {"AC/DC", "AC DC.txt"},
        {"Line\none\ttab\x7f", "Line one tab.txt"},
        {"  Caf\u00E9  ", "Caf\u00E9.txt"},
        {"..", "article.txt"},
        {"/", "article.txt"},
        {"", "article.txt"},
        {QString(300, u'a'), QString(251, u'a') + ".txt"},
        {QString(200, u'\u00E9'), QString(125, u'\u00E9') + ".txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CArticleMainWin::SaveAsName(c.title), c.name) << c.title.toStdString();
}
