#pragma once

// A captioned pane whose client area is one tree list on white, a pixel in from the sides and
// two below the caption: the article window's related-articles and online extras panes. The
// article window's print command reaches it as QMM_PRINTARTICLETEXT, which runs Print.

#include "ui/CGenericTabWin.h"

#include <functional>
#include <vector>

class CQMListWindow;
class QPrinter;

class CTreeListPane : public CGenericTabWin {
    Q_OBJECT
public:
    using CGenericTabWin::CGenericTabWin;

    CQMListWindow* List() const { return list_; }
    /// When there is something to print: the printer of every print job (or the test's own
    /// dialog), then `PrintTo` on it.
    void Print();
    /// What the list shows, printed to `printer` (already set up): where each page ends.
    virtual std::vector<int> PrintTo(QPrinter& printer) = 0;

    /// Replaces the print dialog (tests print to PDF without one).
    using PrintDialogRunner = std::function<bool(QPrinter& printer)>;
    void SetPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }

protected:
    /// Whether the pane holds anything to print.
    virtual bool HasPrintout() const = 0;
    /// Makes the list, child id `listId`, over the client area; false when that fails.
    bool CreateList(int listId);
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CQMListWindow* list_ = nullptr;
    PrintDialogRunner printDialog_;
};
