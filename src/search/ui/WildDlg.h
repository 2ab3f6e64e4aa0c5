#pragma once

// The wildcard word list: the words that match a query word's wildcard pattern, offered for
// picking before a word search runs. OK with at least one word selected sets the flag of each
// selected row (at most 500) and ends with 1; Cancel ends with 2.
//
// qm::WildWordPicker puts the keyword engine's word choices before the reader through it.

#include "search/WordChoices.h"
#include "ui/CGenericTabWinDialog.h"

#include <QFont>
#include <QListWidget>
#include <functional>
#include <vector>

class CDibButton;

/// The dialog's word list: several rows may be selected.
class CWildWordListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CWildWordListBox(QWidget* parent = nullptr);
};

class CWildDlg : public CGenericTabWinDialog {
    Q_OBJECT
public:
    static constexpr int kOkId = 200;
    static constexpr int kListId = 505;
    static constexpr int kMaxSelected = 500;

    CWildDlg();
    ~CWildDlg() override;

    /// The words, separated by any of '|', CR and LF, and one flag per word (not owned; it
    /// must outlive the dialog's run).
    void SetWords(const QString& words, std::vector<int>* flags);
    /// The dialog's top-left corner on the screen.
    void SetPosition(const QPoint& position) { position_ = position; }

    CWildWordListBox* list() const { return list_; }
    CDibButton* okButton() const { return ok_; }
    CDibButton* cancelButton() const { return cancel_; }
    /// What OK does.
    void OnWildOK();

protected:
    bool InitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();

    QString words_;
    std::vector<int>* flags_ = nullptr;
    QPoint position_;
    QFont bold_;
    CWildWordListBox* list_ = nullptr;
    CDibButton* ok_ = nullptr;
    CDibButton* cancel_ = nullptr;
};

namespace qm {

/// The word picker of the search tab's searches: the wildcard dialog at the place the tab
/// gives, and the wait cursor while the search runs.
class WildWordPicker : public WordPicker {
public:
    /// `position` gives the dialog's top-left corner on the screen.
    explicit WildWordPicker(std::function<QPoint()> position)
        : position_(std::move(position))
    {
    }
    bool pick(WordChoices& choices) override;
    void setBusy(bool busy) override;

private:
    std::function<QPoint()> position_;
    int busy_ = 0;
};

} // namespace qm
