#pragma once

// The search tab (feature 8007): the frame creates it once and moves it into the window that
// shows it. Topic mode sends one line to the subject index; word mode builds a query of up to
// three words joined by operators, with a proximity scope and a filter by kind. Each mode keeps
// its last query and raw results; the search runs through the application's search engine set,
// the results list shows the results, and the first article of every new result opens at once
// with its hits (QMM_OPENWITHHITS to the frame). A double-clicked result opens in its feature:
// articles with their hits, maps in the atlas, other media in the Browse Media window.
//
// Before a search runs the spell check offers candidates for unknown words, and the wildcard
// word list offers the matches of each wildcard word (the engine set's word picker).
//
// Controls carry their ids in the "controlId" property. User-interface thread only.

#include "data/reference/ReferenceList.h"
#include "search/ui/WildDlg.h"
#include "ui/CGenericTabWin.h"

#include <QPointer>
#include <array>
#include <cstdint>

class CDibButton;
class CQMRefListWindow;
class CRadioButton;
class CSearchEngineSet;
class QComboBox;
class QLineEdit;

class CSearchTabWin : public CGenericTabWin {
    Q_OBJECT
public:
    enum ControlId : int {
        kResultsList = 101,
        kScopeSentence = 102,
        kScopeParagraph = 103,
        kScopeArticle = 104,
        kScopeSubHeading = 105,
        kWordsChoice = 106,
        kWordBox2 = 108,
        kWordBox3 = 109,
        kSearchButton = 110,
        kTopicModeButton = 115, ///< shown in topic mode: switches to word mode
        kWordModeButton = 116,  ///< shown in word mode: switches to topic mode
        kOperatorList1 = 117,
        kOperatorList2 = 118,
        kWordBox1 = 119,
        kNumberField = 120,
        kTopicBox = 122,
        kScopeList = 123,
        kScopeChoice = 124,
        kAll = 125,
        kVideos = 126,
        kSounds = 127,
        kAnimations = 128,
        kSimulations = 129,
        kPictures = 130,
        kArticles = 131,
        kAtlas = 132,
        kBubbleViews = 134,
    };
    /// The kinds word-mode results are shown for when no category is chosen.
    static constexpr std::uint32_t kAllKinds = 0x11EF00;
    static constexpr std::uint32_t kAllState = 0x400;
    static constexpr int kWidth = 213;
    static constexpr int kHeight = 402;
    /// The tab's background, behind its radio buttons too.
    static constexpr qm::ColorRef kBackground = qm::paletteIndex(56);

    CSearchTabWin();
    ~CSearchTabWin() override;

    /// Creates the hidden tab at `position` in `parent` with all its controls.
    bool Create(const QPoint& position, QWidget* parent);
    /// The engine set to search with; without one, the application's.
    void SetSearchEngine(CSearchEngineSet* engines) { engines_ = engines; }

    /// Puts `text` into the current mode's first box and searches for it, showing the tab.
    Q_INVOKABLE void SearchForText(const QString& text);
    /// Switches to the given mode first when it is not the current one (without searching
    /// the other mode's query), then SearchForText.
    void DoSearch(const QString& text, bool wordMode);

    /// Runs a command: 110 Search, 115 and 116 switch mode, 102-106 scope, 125-134 categories.
    void OnCommand(int id);

    /// The query the controls state now; word mode also takes the scope they choose.
    QString BuildQuery();
    /// `query` cut before its first operator word ("dogs and cats" -> "dogs"); a word counts
    /// only as a whole token, or followed by a distance ("and8").
    static QString CutBeforeOperator(const QString& query);
    /// Where the tab's message boxes and dialogs stand, in the parent's client coordinates.
    QPoint MessagePosition() const;

    bool IsWordMode() const { return wordMode_; }
    const QString& LastQuery(bool wordMode) const { return wordMode ? lastWord_ : lastTopic_; }
    const CReferenceList& RawResults(bool wordMode) const
    {
        return wordMode ? wordResults_ : topicResults_;
    }
    std::uint32_t FilterMask() const { return filterMask_; }
    bool IsFiltering() const { return filtering_; }
    std::uint32_t FilterState() const { return filterState_; }
    int Scope() const { return scope_; }

    // The controls.
    CQMRefListWindow* results() const { return results_; }
    QComboBox* topicBox() const { return topicBox_; }
    QLineEdit* wordBox(int n) const { return wordBoxes_[std::size_t(n - 1)]; }
    QComboBox* operatorList(int n) const { return operators_[std::size_t(n - 1)]; }
    QComboBox* scopeList() const { return scopeList_; }
    CRadioButton* scopeChoice() const { return scopeChoice_; }
    CRadioButton* wordsChoice() const { return wordsChoice_; }
    QLineEdit* numberField() const { return numberField_; }
    CDibButton* modeButton(bool wordMode) const
    {
        return wordMode ? wordModeButton_ : topicModeButton_;
    }
    CRadioButton* categoryButton(int id) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Category {
        int id;
        const char* label;
        std::uint32_t state;
        std::uint32_t kinds;
        CRadioButton* button;
    };

    bool createControls();
    void createWordControls();
    void createScopeControls();
    void createModeButtons();
    void createCategoryButtons();
    void Search();
    void SwitchMode(bool search);
    void Layout();
    int layOutWordMode(const QRect& client, int xo, int boxWidth);
    int layOutCategories(const QRect& client);
    void ShowModeControls();
    void OnCategory(int id);
    void OpenResult(const CReference& reference);
    void CloseDropDowns();
    QWidget* firstBox() const;
    QWidget* frame() const;
    CSearchEngineSet* engines() const;
    int xOrigin() const;
    QRect searchBox() const;

    CSearchEngineSet* engines_ = nullptr;
    bool wordMode_ = false;
    QString lastTopic_;
    QString lastWord_;
    CReferenceList topicResults_;
    CReferenceList wordResults_;
    bool topicRefused_ = false; ///< the last topic query was refused with a message
    bool wordRefused_ = false;
    std::uint32_t filterMask_ = kAllKinds;
    bool filtering_ = false;
    std::uint32_t filterState_ = kAllState;
    int scope_ = 2;
    int previousScope_ = 2;
    bool modeJustSwitched_ = false;
    QFont labelFont_;
    QFont normalFont_;
    qm::WildWordPicker picker_;

    CQMRefListWindow* results_ = nullptr;
    QComboBox* topicBox_ = nullptr;
    std::array<QLineEdit*, 3> wordBoxes_{};
    std::array<QComboBox*, 2> operators_{};
    QComboBox* scopeList_ = nullptr;
    CRadioButton* scopeChoice_ = nullptr;
    CRadioButton* wordsChoice_ = nullptr;
    QLineEdit* numberField_ = nullptr;
    CDibButton* searchButton_ = nullptr;
    CDibButton* topicModeButton_ = nullptr;
    CDibButton* wordModeButton_ = nullptr;
    std::vector<Category> categories_;
};
