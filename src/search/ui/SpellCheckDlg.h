#pragma once

// The spell check that runs before every search of the search tab: it finds the query's words
// that the keyword index does not hold and have spelling candidates, and offers the candidates
// of each in turn, so that the reader can replace the word before the search runs.
//
// "Go" (or a double-click on a candidate) replaces every whole-word occurrence of the word
// with the edit's text, lower case where the query has the word in lower case, capitalised
// where it has it capitalised; "Cancel" leaves the query as typed.

#include "search/WordChoices.h"
#include "ui/CGenericTabWinDialog.h"

#include <string>
#include <string_view>
#include <vector>

class CDibButton;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace qm {
class KeywordEngine;
}

class CSpellCheckDlg : public CGenericTabWinDialog {
    Q_OBJECT
public:
    static constexpr int kMaxUnmatched = 10;
    static constexpr int kMaxToken = 255;
    static constexpr int kMaxReplacement = 79;
    static constexpr int kEditId = 133;
    static constexpr int kListId = 134;

    /// `position` is in `owner`'s client coordinates (the screen when there is no owner).
    CSpellCheckDlg(const QPoint& position, QWidget* owner, qm::KeywordEngine& engine);
    ~CSpellCheckDlg() override;

    /// Offers the candidates of each unmatched word of `query`. True when the reader went
    /// through every word with "Go" and a replacement was made: `query` then holds the
    /// corrected text. False, with `query` as it was, when there was nothing to offer or the
    /// reader cancelled.
    bool Check(QString& query);

    /// The unmatched words of a query (Windows-1252), each with its candidates, at most 10.
    static std::vector<qm::WordChoices> CollectUnmatched(qm::KeywordEngine& engine,
                                                         std::string_view query);
    /// Replaces every whole-word occurrence of `word` (any case) in `query`; true when one was.
    static bool ReplaceWord(std::string& query, std::string_view word,
                            std::string_view replacement);

    // The controls, for the reader's hands and for tests.
    QLineEdit* edit() const { return edit_; }
    QListWidget* list() const { return list_; }
    CDibButton* goButton() const { return go_; }
    CDibButton* cancelButton() const { return cancel_; }
    /// The line shown above the edit ("Words that match: " and the word).
    QString textLine() const { return textLine_; }
    /// What "Go" does: replace the word on show and move to the next one.
    void OnGo();

protected:
    bool InitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showWord(int index);
    void layoutControls();
    QRect textRect() const;

    QPoint position_;
    qm::KeywordEngine& engine_;
    std::vector<qm::WordChoices> unmatched_;
    std::string query_;
    bool changed_ = false;
    int current_ = 0;
    QString textLine_;
    CDibButton* go_ = nullptr;
    CDibButton* cancel_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QListWidget* list_ = nullptr;
};
