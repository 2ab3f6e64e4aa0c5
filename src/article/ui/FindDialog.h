#pragma once

// The Find box of Edit > Find: asks for a word and finds it within the article on show through
// the keyword engine (in the shown text for an article the index does not hold). Found, the dialog
// ends with kFound and hands over a reference carrying the hits; not found, "Text not found." shows
// and the box stays open for another word.

#include "ui/CGenericTabWinDialog.h"

#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>

class CDibButton;
class CQMEdit;
class CReference;

class CFindWin : public CGenericTabWinDialog {
    Q_OBJECT
public:
    static constexpr int kFound = 4;
    static constexpr QSize kSize{277, 135};

    /// Runs the search for a word within an article; null when it does not occur.
    using Finder =
        std::function<std::unique_ptr<CReference>(const QString& word, std::uint32_t rin)>;
    /// Shows a message over the box (the small message box by default).
    using Notifier = std::function<void(const QString& message, const QPoint& at)>;

    CFindWin();
    ~CFindWin() override;

    void SetArticleRin(std::uint32_t rin) { rin_ = rin; }
    /// The keyword engine of the application by default (the shown text for a downloaded
    /// article).
    void SetFinder(Finder finder) { finder_ = std::move(finder); }
    void SetNotifier(Notifier notifier) { notifier_ = std::move(notifier); }
    /// What the last Find found; the caller takes it over.
    std::unique_ptr<CReference> GetFoundReference() { return std::move(found_); }

    bool InitDialog() override;
    /// Command 1: finds the edit's word.
    void OnFind();
    CQMEdit* edit() const { return edit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();

    CDibButton* find_ = nullptr;
    CDibButton* cancel_ = nullptr;
    CQMEdit* edit_ = nullptr;
    std::uint32_t rin_ = 0;
    QFont captionFont_;
    Finder finder_;
    Notifier notifier_;
    std::unique_ptr<CReference> found_;
};
