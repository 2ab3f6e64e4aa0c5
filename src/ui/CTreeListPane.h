#pragma once

// A captioned pane whose client area is one tree list on white, a pixel in from the sides and
// two below the caption: the article window's related-articles and online extras panes. The
// article window's print command reaches it as QMM_PRINTARTICLETEXT, which runs Print.

#include "ui/CGenericTabWin.h"

class CQMListWindow;

class CTreeListPane : public CGenericTabWin {
    Q_OBJECT
public:
    using CGenericTabWin::CGenericTabWin;

    CQMListWindow* List() const { return list_; }
    /// Prints what the list shows.
    virtual void Print() = 0;

protected:
    /// Makes the list, child id `listId`, over the client area; false when that fails.
    bool CreateList(int listId);
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CQMListWindow* list_ = nullptr;
};
