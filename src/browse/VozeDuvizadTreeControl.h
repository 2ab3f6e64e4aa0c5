#pragma once

// The title lists of Voze Duvizad and of the Browse Media window: a virtual list whose rows are
// text, with the online mark after an online article whose ".rcv" file has not been downloaded,
// or, for the media viewers' lists (child ids 28930 and 160002), kind-icon rows. The kit's
// virtual list draws both forms; this class names the list for its users.

#include "ui/CQMVListWnd.h"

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
};
