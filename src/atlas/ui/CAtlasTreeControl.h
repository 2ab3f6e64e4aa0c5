#pragma once

// The virtual list window over one of the atlas's place lists: the map search's list and the
// distance calculator's two drop-down lists. It reads only the rows it shows from its
// provider (not owned). A bordered list draws a one-pixel black frame around its rows.

#include "ui/CQMVListWnd.h"

#include <QPainter>

class CAtlasTreeControl : public CQMVListWnd {
    Q_OBJECT
public:
    explicit CAtlasTreeControl(CBaseListData* provider, QWidget* parent = nullptr)
        : CQMVListWnd(provider, parent)
    {
    }

    void setBordered(bool bordered) { bordered_ = bordered; }

    void Paint(QPainter& painter) override
    {
        CQMVListWnd::Paint(painter);
        if (!bordered_)
            return;
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    bool bordered_ = false;
};
