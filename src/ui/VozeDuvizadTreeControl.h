#pragma once

// The title lists of Voze Duvizad and of the Browse Media window: a virtual list whose rows are
// text, with the online mark after an online article whose ".rcv" file has not been downloaded,
// or, for the media viewers' lists (child ids 28930 and 160002), kind-icon rows. The kit's
// virtual list draws both forms; this class names the list for its users.

#include "ui/CQMVListWnd.h"

#include <QPainter>

class CVozeDuvizadTreeControl : public CQMVListWnd {
public:
    /// Child ids of the media viewers' lists, drawn with kind icons.
    static constexpr int kMediaListId = 28930;
    static constexpr int kReferenceTabListId = 160002;

    /// `provider` is kept and deleted by the owner.
    explicit CVozeDuvizadTreeControl(CBaseListData* provider, QWidget* parent = nullptr)
        : CQMVListWnd(provider, parent)
    {
    }

    // The box the lists stand in: white with a black one-pixel border, each list inside it.
    static void PaintBox(QWidget& box)
    {
        QPainter painter(&box);
        painter.fillRect(box.rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
    }
    /// Places `list` (may be null) in `box` within its border and lays its rows out again.
    static void FitInBox(CVozeDuvizadTreeControl* list, const QWidget& box)
    {
        if (!list)
            return;
        list->setGeometry(box.rect().adjusted(1, 1, -1, -1));
        list->Relayout();
    }
};
