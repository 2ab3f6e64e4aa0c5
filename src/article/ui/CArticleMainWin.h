#pragma once

// The article window (feature 8001): the reading room. It owns the article on show and lays
// its panes out by screen class: the text pane on the right, the media strip in a narrow
// column left of it, the title band across the top with the category picture, three pane
// buttons under the band and, in the left column, one captioned pane at a time (outline,
// related articles, online extras). It opens every article the program asks for, records each
// one as a navigation state and keeps the five most recent articles in the settings.
//
// The window makes its three side panes; tests may plug others in with SetPane().

#include "article/HiliteStore.h"
#include "article/ui/CArticleStateObj.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CMiniArticlePane.h"
#include "ui/CQMMainWin.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CArticleDoc;
class CArticleFilmStrip;
class CArticleOutlineWin;
class CArticleTextWin;
class CGenericTabWin;
class CMiniArticlePane;
class COnlineExtrasWin;
class CReference;
class CReferenceList;
class CRollOverButton;
class QDate;
class QFont;

namespace qm {
class ArticleRecordLoader;
}

class CArticleMainWin : public CQMMainWin {
    Q_OBJECT
public:
    /// The panes of the left column, by their number in the open-pane value.
    enum Pane { kNoPane = -1, kOutlinePane = 0, kRelatedPane = 1, kOnlinePane = 3 };
    /// Commands of the pane buttons.
    enum : int { kOutlineButtonId = 20001, kRelatedButtonId = 20002, kOnlineButtonId = 20004 };
    /// Opening modes (wParam of QMM_OPENREFERENCE).
    enum : int { kModeOpen = 0, kModeFoundText = 1, kModeReload = 2 };
    /// Print choices.
    enum : int {
        kPrintEntireArticle = qm::kPrintWholeArticle,
        kPrintCurrentSection = qm::kPrintCurrentSection,
        kPrintCurrentPage = qm::kPrintScreenPage,
        kPrintSelectedText = qm::kPrintSelection,
        kPrintOutline = 0x20,
        kPrintRelated = 0x10,
        kPrintSearchResults = 0x8,
        kPrintOnline = 0x4,
        kPrintDictionary = 0x1,
    };
    static constexpr std::uint32_t kFallbackArticle = 199999;
    static constexpr std::uint32_t kFirstContributorsPage = 900001;
    static constexpr std::uint32_t kOnlineRinMark = 10'000'000;
    static constexpr int kFirstTableSection = 200;
    /// The title band's top and bottom.
    static constexpr int kTitleTop = 4;
    static constexpr int kTitleBottom = 38;

    /// The rectangles of the window's layout.
    struct Layout {
        QRect client, text, leftColumn, leftTop, leftBottom, filmStrip;
        QRect outlineButton, relatedButton, onlineButton;
        int titleLeft = 0;
    };
    /// The layout for `screenClass` in a client area of `size`, with a film strip `stripWidth`
    /// wide; `toolbarRight` is the right edge of the toolbar's last button (class 2 only).
    static Layout ComputeLayout(int screenClass, QSize size, int stripWidth, int toolbarRight);

    /// The pixel height the title is drawn with in `band`, and where: titles with a space wrap
    /// and shrink by 4 from 32 while taller than 34 (the last step reaches 12); one word shrinks
    /// while wider than the band. `heightOf`/`widthOf` measure with a font of that height.
    struct TitleFit {
        int pixelHeight = 32;
        QRect rect;
    };
    static TitleFit FitTitle(const QString& title, const QRect& band,
                             const std::function<QSize(int pixelHeight, int width)>& measure);
    /// The title font at a pixel height.
    static QFont TitleFont(int pixelHeight);
    /// The file code of the monthly feature of the month of `date`: "yb%01d%02d9%02d" with the
    /// year divided by 1000, the year modulo 100 and the month.
    static QString MonthlyFeatureCode(const QDate& date);
    /// The category picture for a reference's subject category; 0 (none) for category 0.
    static int CategoryBitmap(std::uint32_t category);

    /// What the print choice is offered: the choices that are available.
    struct PrintOffer {
        bool related = true;
        bool online = true;
        bool selectedParagraphs = true;
        bool searchResults = true;
        bool dictionary = true;
    };
    /// Runs the print choice and returns the chosen bits (0 when cancelled).
    using PrintChooser = std::function<int(const PrintOffer&)>;
    /// Asks for the file to save the article in, proposing `proposed` (a folder and a name);
    /// empty when cancelled.
    using SaveAsChooser = std::function<QString(const QString& proposed)>;

    CArticleMainWin();
    ~CArticleMainWin() override;

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override;
    bool CanPrint() const override { return true; }
    /// The first line of the item link `link` opens, for the status line; empty when unknown.
    QString LinkFirstLine(int link) const;
    void Copy() override;
    bool OnUpdateCopy() const override;
    void Activate(bool becomingCurrent) override;
    int OnIdle(int count) override;
    int OpenFeature(int featureId, int mode) override;
    void SelectAll() override;
    bool OnUpdateSelectAll() const override { return CanSelectAll(); }
    /// Remembers the frame's search and dictionary tabs, which panes hide and raise.
    void AdoptTabWindow(QWidget* tab) override;

    /// Carries out the chosen print bits in their order.
    void PrintChoices(int choices);
    void SetPrintChooser(PrintChooser chooser) { printChooser_ = std::move(chooser); }
    void SetSaveAsChooser(SaveAsChooser chooser) { saveAsChooser_ = std::move(chooser); }
    /// The file name Save As proposes for an article titled `title`: the title without '/' or
    /// control characters, no longer than a file name may be, with ".txt"; "article.txt" when
    /// nothing of it is left.
    static QString SaveAsName(const QString& title);
    /// Plugs a pane of the left column in (the window owns it from then on).
    void SetPane(Pane pane, CGenericTabWin* window);
    CGenericTabWin* GetPane(Pane pane) const;
    /// The outline pane, made with the window.
    CArticleOutlineWin* GetOutline() const;
    /// The online extras pane, made with the window.
    COnlineExtrasWin* GetOnlinePane() const;
    /// The online extras' article updates of the article on show.
    const CReferenceList* GetOnlineList() const { return onlineList_.get(); }
    /// Shows entry `index` of the online list in the update pop-up under the online pane
    /// (QMM_ARTICLEGOTO with wParam 2); an index of no entry only closes the pop-up.
    void ShowArticleUpdate(int index);
    /// The update pop-up, null when none is shown.
    CMiniArticlePane* GetUpdatePopup() const { return updatePopup_.data(); }
    /// The pane buttons.
    void OnPaneButton(Pane pane);
    /// A pane closed by its close box: no pane is open, its button is released and the window
    /// takes the focus.
    void PaneClosed(CGenericTabWin* pane);
    int GetOpenPane() const { return openPane_; }
    CRollOverButton* GetPaneButton(Pane pane) const;

    std::uint32_t GetCurrentRin() const;
    std::uint32_t GetCurrentArticleNumber() const;
    /// Whether an article with text is on show, for Edit > Find.
    bool HasFindableText() const;
    /// The article on show carrying the hits of `word` in its text, for Find in an article
    /// the keyword index does not hold; null when the word does not occur.
    std::unique_ptr<CReference> FindInShownText(const QString& word) const;
    bool CanSelectAll() const;
    /// Whether the article on show has highlighter marks (Clear article highlights).
    bool HasHighlights() const;
    bool IsFoundText() const { return foundText_; }
    void SetOpenedFromRelated(bool set) { fromRelated_ = set; }

    // Recent articles.
    void LoadRecentArticles();
    /// Lists the article on show as the newest recent article; `chosen`: the reader opened it
    /// (else the window shows it on its own, and losing it from the file is no loss of theirs).
    bool AddToRecent(bool chosen = true);
    int GetRecentCount() const;
    /// The titles of the recent articles, newest first; empty when no article is shown.
    QStringList GetRecentTitles() const;

    const CArticleDoc* GetDocument() const { return doc_.get(); }
    CArticleTextWin* GetTextWin() const { return textWin_; }
    CArticleFilmStrip* GetFilmStrip() const { return filmStrip_; }
    const Layout& GetLayout() const { return layout_; }
    int GetScreenClass() const { return screenClass_; }
    const CReference* GetSpecialReference() const { return special_.get(); }

protected:
    bool OnPrivateMessage(qm::MessageEvent& message) override;
    bool OnTextPaneMessage(qm::MessageEvent& message);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// Repaints the category band when a pane or tab of the left column shows, hides or moves.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Gives the text pane the document and the article's highlighter marks.
    void showDocument();
    /// The tool palette offers what this window does (another window may have changed it).
    void enablePaletteTools();
    /// What the text pane's pointing asks of this window and the frame.
    CArticleTextWin::PointingServices pointingServices();
    enum class Road { Open, WithHits, Restore };

    void OnCreate();
    void CreatePaneButtons();
    void CreateOutlinePane();
    void CreateRelatedPane();
    void CreateOnlinePane();
    /// Empties the online list and lets the online pane fill it for the article on show;
    /// enables the online button when it lists anything. Returns the index of the entry the
    /// opened reference asks to show (its update RIN), -1 for none.
    int LoadOnlineExtras();
    /// Closes every pane, opens the online pane and shows entry `index` under it.
    void OpenOnlinePaneWithUpdate(int index);
    void DestroyUpdatePopup();
    /// A visible mini-article pane that holds the focus, or none.
    CMiniArticlePane* FocusedMiniArticlePane() const;
    void RaisePanes(bool showStrip);
    void OnSize();
    void OnStop();
    void OnTabShown();
    void CloseAllPanes();
    void OnSaveAs();
    void OnOpenReference(int mode, std::unique_ptr<CReference> r);
    void OnOpenWithHits(std::unique_ptr<CReference> r);
    void OnRestoreState(std::unique_ptr<CArticleStateObj> state);
    int OnShowContributors(qintptr page);
    void OnOpenRecent(qintptr index);
    void OnOpenTable(qintptr w, qintptr n);
    /// Steps 5 to 8 of the opening road, shared by the three roads. `startAt` is where the
    /// text of the new article starts (empty: at its first hit); `previousAt` where the
    /// article on show is, to come back to when the open fails.
    void OpenArticle(std::unique_ptr<CReference> r, Road road, std::optional<TextTop> startAt,
                     std::optional<TextTop> previousAt);
    /// Whether `r` is an article this road can open (an online one is downloaded first).
    bool CanOpen(CReference& r, Road road);
    /// After a failed load: the previous article (or the fallback) again, then the error.
    void ShowAfterFailedOpen(std::unique_ptr<CReference> previous,
                             std::optional<TextTop> previousAt);
    /// Shows the loaded article as its road asks: its table, or the article recorded as a
    /// state and in the recent list.
    void ShowOpenedArticle(Road road, int updateToShow);
    /// Loads `r` into a fresh document; false when the load failed.
    bool LoadDocument(std::unique_ptr<CReference> r);
    /// Refills the panes; returns the online list's entry to show (-1 for none).
    int RefillPanes(Road road);
    void RecordState(qintptr wParam);
    /// Posts `state` to the frame's back list; it becomes the state on show.
    void PushState(qintptr wParam, std::unique_ptr<CArticleStateObj> state);
    /// Writes where the text is scrolled to into the state on show.
    void RememberPosition();
    void UpdateRecent(bool chosen = true);
    void LoadMonthlyFeature();
    bool SameArticleShown(const CReference& r) const;
    const CReference* ShownReference() const;
    QObject* Frame() const;
    /// Whether the text pane or one of its children has the focus.
    bool textHasFocus() const;
    /// Repaints the title, black while the text has the focus and grey otherwise, when the
    /// focus enters or leaves the text; the focus given to the window goes on to the text.
    void OnFocusChanged(QWidget* previous, QWidget* now);
    /// The band the title is drawn in, from the leftmost title edge to the window's right.
    QRect TitleBand() const;
    /// Whether a visible pane or tab of the left column lies over `band`: the band is then
    /// left out, so that no strip of it shows around the pane.
    bool leftColumnCovers(const QRect& band) const;

    std::unique_ptr<CArticleDoc> doc_;
    std::unique_ptr<CReference> special_;
    std::unique_ptr<qm::ArticleRecordLoader> loader_;
    std::unique_ptr<CReferenceList> recent_;
    std::unique_ptr<CReferenceList> onlineList_;
    QPointer<CMiniArticlePane> updatePopup_;
    std::array<CRollOverButton*, 3> buttons_{};
    std::array<CGenericTabWin*, 3> panes_{};
    std::vector<QPointer<QWidget>> tabs_;
    CArticleTextWin* textWin_ = nullptr;
    CArticleFilmStrip* filmStrip_ = nullptr;
    int openPane_ = kNoPane;
    int screenClass_ = 0;
    Layout layout_;
    QRect categoryRect_; ///< where the category band goes, once painted
    bool foundText_ = false;
    bool fromRelated_ = false;
    bool firstActivation_ = true;
    bool opening_ = false;
    /// The position record of the state on show, shared with that state.
    CArticleStateObj::Position shownPosition_;
    PrintChooser printChooser_;
    SaveAsChooser saveAsChooser_;
    /// The highlighter marks of every article, in "hilite.dat" of the sticky-note folder.
    std::unique_ptr<qm::CHiliteRecordSet> hilites_;
};
