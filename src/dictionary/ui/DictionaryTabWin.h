#pragma once

// The dictionary tab (feature 8008): a word combo, "Go", the "Word List" / "Definitions"
// toggle and the two panes in one place, of which one is visible. Go looks the word up with
// the application's dictionary engine, places the definitions document on the entry found
// and shows its definitions; the toggle carries the entry in view from one pane to the other.
//
// Other windows use LookUpWord (a word picked in an article), PrintVisiblePane and
// IsOwnWindow. The frame's Copy command reaches Copy and OnUpdateCopy by name. Hiding the
// tab closes "DICTDEFS.ROM" and "dicmain.ndx"; showing it opens them again.
// User-interface thread only.

#include "dictionary/DictionaryServices.h"
#include "ui/CGenericTabWin.h"

#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class CCustomEditCombo;
class CDibButton;
class CDictionaryDefnWin;
class CDictionaryDoc;
class CDictionaryWordListWin;
class QLineEdit;

class CDictionaryTabWin : public CGenericTabWin {
    Q_OBJECT
public:
    enum ControlId : int { kWordCombo = 12001, kToggleButton = 12002, kGoButton = 12003 };
    /// The width the controls are laid out for at least.
    static constexpr int kMinLayoutWidth = 234;
    /// The scroll codes the panes take (as a vertical scroll bar sends them).
    enum ScrollCode : int {
        kLineUp = 0,
        kLineDown = 1,
        kPageUp = 2,
        kPageDown = 3,
        kThumbPosition = 4,
        kThumbTrack = 5,
        kTop = 6,
        kBottom = 7,
    };

    /// What the tab asks of the frame: running a frame command (40015 shows this tab) and
    /// its toolbar. Unset members do nothing.
    struct FrameHooks {
        std::function<void(int command)> runCommand;
        std::function<QObject*()> toolbar;
    };

    CDictionaryTabWin();
    ~CDictionaryTabWin() override;

    /// Creates the tab, hidden, from `topLeft` to (220, 461) in `parent`, and looks up the
    /// pending word (or "a"). False, after a message box, when it could not be created.
    bool Create(const QPoint& topLeft, QWidget* parent);
    void SetFrameHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    /// Where the document finds its folder and files; by default the references' locator.
    void SetServices(qm::dict::DictionaryServices services) { services_ = std::move(services); }

    /// Shows the tab and the definitions of `word` (a word picked in another window).
    Q_INVOKABLE void LookUpWord(const QString& word);
    /// Prints the visible pane; returns 0.
    Q_INVOKABLE int PrintVisiblePane(int unused1 = 0, int unused2 = 0);
    /// True for the tab and every window inside it.
    bool IsOwnWindow(const QWidget* window) const;
    /// Puts the definition pane's selection on the clipboard (only while it is visible).
    Q_INVOKABLE void Copy();
    /// Whether Copy has something to copy; true while the word list is visible (the command
    /// is left as it was).
    Q_INVOKABLE bool OnUpdateCopy();

    /// Go: looks up the pending word, else the edit's text, else "a", and shows its
    /// definitions.
    void Go();
    /// Switches panes, carrying the entry in view.
    void Toggle();

    // What the panes use.
    CDictionaryDoc* Document() const { return doc_.get(); }
    /// The document, created on first need; null when the dictionary folder is not found.
    CDictionaryDoc* EnsureDocument();
    /// Focus to the edit, emptied, then `word` (Windows-1252 bytes) in it.
    void SetEditFromPane(const std::string& word);
    /// The current word and the edit become `word`, then Go (Home and End of the panes).
    void GoToWord(const QString& word);
    /// The scrolls both panes answer alike: a jump of the scroll box to `position` of
    /// `visibleRows` (the pane is rebuilt at the entry there), Home and End. False for the
    /// other codes.
    bool PaneJump(int code, int position, int visibleRows);
    /// A key pressed in a pane, handed to the tab.
    void ForwardKey(const QKeyEvent& event);
    void FocusEdit();
    bool DefinitionsVisible() const { return paneState_ == 1; }

    /// The word last looked up and the word LookUpWord hands to the next Go; both outlive
    /// the window.
    static QString& CurrentWord();
    static QString& PendingWord();

    CCustomEditCombo* combo() const { return combo_; }
    QLineEdit* edit() const;
    CDibButton* goButton() const { return goButton_; }
    CDibButton* wordListButton() const { return wordListButton_; }
    CDibButton* definitionsButton() const { return definitionsButton_; }
    CDictionaryDefnWin* definitionPane() const { return defnPane_; }
    CDictionaryWordListWin* wordListPane() const { return wordList_; }
    int margin() const { return margin_; }

    qm::ColorRef GetActiveCaptionTextColor() const override
    {
        return qm::paletteRgb(255, 255, 255);
    }
    qm::ColorRef GetInactiveCaptionTextColor() const override
    {
        return qm::paletteRgb(198, 198, 222);
    }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool createControls();
    void Layout();
    void LookUpPendingWord();
    void LookUpCurrentWord();
    /// Puts the document on the entry at `offset`, the window read around it.
    void PlaceOnEntry(std::int64_t offset);
    /// The document's headword becomes the current word when there is one; the document
    /// goes to the entry it was read from, or else to where the current word looks up.
    void GoToHeadword();
    /// QMM_DICTTOGGLEPANE and QMM_DICTSHOWDEFINITION.
    void OnPaneMoved(bool showDefinition);
    /// The scroll a key asks of the visible pane.
    void ScrollVisiblePane(int code);
    QObject* frame() const;

    FrameHooks hooks_;
    qm::dict::DictionaryServices services_;
    std::unique_ptr<CDictionaryDoc> doc_;
    CCustomEditCombo* combo_ = nullptr;
    CDibButton* wordListButton_ = nullptr;
    CDibButton* definitionsButton_ = nullptr;
    CDibButton* goButton_ = nullptr;
    CDictionaryDefnWin* defnPane_ = nullptr;
    CDictionaryWordListWin* wordList_ = nullptr;
    QFont editFont_;
    QFont labelFont_;
    int margin_ = 12;
    int paneState_ = 1;
    bool skip_ = false;
    bool toggleGuard_ = false;
};
