#pragma once

// The content list of Voze Duvizad: a tree list whose rows are measured and drawn a scroll bar
// narrower than the list and one pixel taller, whose selected row is white on black, and on which
// a double-click does nothing. A change of the selected item is reported once (selChanged).

#include "ui/CQMListWindow.h"

class CVozeDuvizadListWin : public CQMListWindow {
    Q_OBJECT
public:
    using CQMListWindow::CQMListWindow;

    /// The height that shows the first `rows` rows whole: their own heights and the frame.
    int HeightForRows(int rows) const;

protected:
    int MeasureRow(int row, int width) override;
    void OnDoubleClick(const QPoint&) override {}
};
