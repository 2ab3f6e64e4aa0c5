#pragma once

// The table window (feature 8004, "Main Table Window"): one table of an article in the table
// text pane, its footnotes in the footnotes pane below it (8/10 and 2/10 of the height under a
// 30-pixel band), the back-to-article, show-footnotes and hide-footnotes buttons in that band,
// and a sticky-note button when a note is attached to the table. It owns the table model and
// the fonts the model measures with, forwards copy and select-all to the text pane, and prints
// the table page by page.
//
// The article window's document is read once when a table opens: the window keeps its own
// copies of the reference, the titles and the RIN, so the document may go at any time.

#include "article/table/ArticleTable.h"
#include "article/table/ui/TableFontsQt.h"
#include "ui/CQMMainWin.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class CArticleDoc;
class CArticleTableTextWin;
class CDibButton;
class CReference;
class CRollOverButton;
class CStickyNoteWin;
class CTableFootnoteWin;
class QPainter;
class QPrinter;

class CTableMainWin : public CQMMainWin, public qm::TablePrintHost {
    Q_OBJECT
public:
    static constexpr int kFeatureId = 8004;
    static constexpr int kBandHeight = 30;
    /// Between the right-hand button and the window's right edge.
    static constexpr int kButtonMargin = 3;
    static constexpr int kStickyOffset = 200;
    static constexpr int kPrintTopMarginLines = 3;
    static constexpr int kTitleLimit = 127;
    static constexpr const char* kPrintDocName = "Quillmark Multimedia Encyclopedia Table";
    static constexpr const char* kNoPrinter = "Error:Cannot Locate Printer!";

    /// What the window keeps of the document a table comes from.
    struct TableSource {
        std::unique_ptr<CReference> reference; ///< the article's, with its hits
        std::string tableTitle;
        std::string printTitle; ///< the document's first section title
    };

    CTableMainWin();
    ~CTableMainWin() override;

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override;
    bool CanPrint() const override { return true; }
    void Copy() override;
    bool OnUpdateCopy() const override;
    void SelectAll() override;
    bool OnUpdateSelectAll() const override;
    void Activate(bool becomingCurrent) override;

    /// Opens the document's current table (QMM_OPENREFERENCE); false when it cannot be read.
    bool OpenDocumentTable(const CArticleDoc& doc);
    /// Shows `table` (laid out with GetScreenFonts()) from `source`.
    void ShowTable(std::unique_ptr<CArticleTable> table, TableSource source);

    void BackToArticle();
    void ShowFootnotes();
    void HideFootnotes();
    /// Opens the sticky note of this table (found or new).
    void OpenStickyNote();
    /// Builds the reference of `link` and posts it to the frame for the article window; false
    /// when the link is refused.
    bool OpenLink(const std::string& link);
    void LookUpWord(const QString& word);

    /// Prints to `printer` (already chosen); returns the pages printed.
    int PrintTo(QPrinter& printer, int pageLimit);

    // What the panes read.
    CArticleTable* GetTable() const { return table_.get(); }
    const qm::QtTableFonts& GetScreenFonts() const { return *screenFonts_; }
    /// The screen font of a piece style.
    const QFont& GetCellFont(int style) const { return screenFonts_->styleFont(style); }
    int GetLeftMargin() const { return leftMargin_; }
    int GetTextPaneHeight() const { return textPaneHeight_; }
    int GetFootnotePaneHeight() const { return footnotePaneHeight_; }
    bool IsFootnotesHidden() const { return footnotesHidden_; }
    bool HasStickyNote() const { return stickyShown_; }
    void SetTextBackground(const QColor& colour) { textBackground_ = colour; }

    CArticleTableTextWin* GetTextPane() const { return textPane_; }
    CTableFootnoteWin* GetFootnotePane() const { return footnotePane_; }
    CRollOverButton* GetBackButton() const { return backButton_; }
    CRollOverButton* GetShowFootnotesButton() const { return showButton_; }
    CRollOverButton* GetHideFootnotesButton() const { return hideButton_; }
    CDibButton* GetStickyButton() const { return stickyButton_; }
    CStickyNoteWin* GetStickyNoteWin() const { return stickyWin_; }
    const std::string& GetPrintTitle() const { return printTitle_; }
    const CReference* GetReference() const { return source_.reference.get(); }

    // Hooks for tests; by default the frame gets the message, the print dialog and the
    // message boxes run modally and the dictionary tab takes the word.
    using ReferencePoster = std::function<void(std::unique_ptr<CReference>)>;
    void SetReferencePoster(ReferencePoster poster) { poster_ = std::move(poster); }
    using PrintDialogRunner = std::function<bool(QPrinter&)>;
    void SetPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }
    using WordLookUp = std::function<void(const QString&)>;
    void SetWordLookUp(WordLookUp lookUp) { lookUp_ = std::move(lookUp); }

    // qm::TablePrintHost
    bool AdviseLandscape(std::string_view text) override;
    const qm::TableFontSet& CreatePrintFonts(int sizeValue) override;

protected:
    bool OnPrivateMessage(qm::MessageEvent& message) override;
    void paintEvent(QPaintEvent* event) override;
    /// The table's title in the top band, left of the buttons.
    /// Where the sticky-note button stands, left of the back-to-article button.
    int stickyButtonLeft() const;
    void paintTitle(QPainter& painter);
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCreate();
    void CreateButtons();
    void LayoutChildren();
    void QueryStickyNote();
    void OnNoteResult(bool found);
    void postToFrame(std::unique_ptr<CReference> reference);
    bool ask(const QString& text);
    void tell(const QString& text);
    bool hasFootnotes() const;

    bool created_ = false;
    bool busy_ = false;
    bool footnotesHidden_ = false;
    bool stickyShown_ = false;
    int leftMargin_ = 30;
    int textPaneHeight_ = 0;
    int footnotePaneHeight_ = 0;
    int buttonWidth_ = 90;
    int buttonHeight_ = 24;
    QColor textBackground_{255, 255, 231};
    CArticleTableTextWin* textPane_ = nullptr;
    CTableFootnoteWin* footnotePane_ = nullptr;
    CRollOverButton* backButton_ = nullptr;
    CRollOverButton* showButton_ = nullptr;
    CRollOverButton* hideButton_ = nullptr;
    CDibButton* stickyButton_ = nullptr;
    CStickyNoteWin* stickyWin_ = nullptr;
    std::unique_ptr<CArticleTable> table_;
    TableSource source_;
    std::unique_ptr<qm::QtTableFonts> screenFonts_;
    std::unique_ptr<qm::QtTableFonts> printerFonts_;
    const QPrinter* printer_ = nullptr; ///< while printing
    std::string printTitle_;
    ReferencePoster poster_;
    PrintDialogRunner printDialog_;
    WordLookUp lookUp_;
};
