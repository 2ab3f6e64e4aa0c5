#pragma once

// The content list of Voze Duvizad: a tree list whose rows are measured and drawn a scroll bar
// narrower than the list (in its whole width while it shows every row) and one pixel taller,
// whose selected row is white on black, and on which a double-click does nothing. A change of
// the selected item is reported once (selChanged).

#include "ui/CQMListWindow.h"

class CVozeDuvizadListWin : public CQMListWindow {
    Q_OBJECT
public:
    using CQMListWindow::CQMListWindow;

    /// The height that shows the first `rows` rows whole: their own heights and the frame.
    int HeightForRows(int rows) const;
    /// Rows laid out in the list's whole width, with no room kept for a scroll bar: for a
    /// list that shows every row. The rows are measured again when this changes.
    void SetFullWidthRows(bool full);

protected:
    int MeasureRow(int row, int width) override;
    void DrawRow(QPainter& painter, int row, const QRect& rect, bool selected) override;
    void OnDoubleClick(const QPoint&) override {}

private:
    bool fullWidth_ = false;
};
