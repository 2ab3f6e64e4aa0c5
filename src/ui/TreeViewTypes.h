#pragma once

// The records and constants of the tree-list interface: items are inserted with an insert
// record, addressed by handles and reported to the parent in a notify record, with the values
// the program's callers use.

#include <QPoint>
#include <QString>
#include <cstdint>

/// An item's handle: a stable id, never reused while the list lives. 0 names no item; the
/// invisible root is −1.
using HTREEITEM = std::intptr_t;

inline constexpr HTREEITEM kRootItem = -1;

// Special parent and insert-after values.
inline constexpr HTREEITEM TVI_ROOT = 0xFFFF0000;
inline constexpr HTREEITEM TVI_FIRST = 0xFFFF0001;
inline constexpr HTREEITEM TVI_LAST = 0xFFFF0002;
inline constexpr HTREEITEM TVI_SORT = 0xFFFF0003;

// Which fields of a TVItem are given.
inline constexpr unsigned TVIF_TEXT = 0x1;
inline constexpr unsigned TVIF_IMAGE = 0x2;
inline constexpr unsigned TVIF_PARAM = 0x4;
inline constexpr unsigned TVIF_STATE = 0x8;
inline constexpr unsigned TVIF_HANDLE = 0x10;

// Item state bits.
inline constexpr unsigned TVIS_SELECTED = 0x2;
inline constexpr unsigned TVIS_BOLD = 0x10;

// Expand codes.
inline constexpr int TVE_COLLAPSE = 1;
inline constexpr int TVE_EXPAND = 2;
inline constexpr int TVE_TOGGLE = 3;

// GetNextItem code for the parent.
inline constexpr int TVGN_PARENT = 3;

// Notification codes.
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int TVN_SELCHANGED = -402;

/// The fields of one item, as given to InsertItem; `mask` says which of them count.
struct TVItem {
    unsigned mask = 0;
    QString text;
    int image = 0;             ///< icon resource id, 0 for none
    std::uintptr_t lParam = 0; ///< the caller's value: a RIN or an object pointer
    unsigned state = 0;
    unsigned stateMask = 0;
};

struct TVInsertStruct {
    HTREEITEM hParent = TVI_ROOT;      ///< 0 or TVI_ROOT: a top-level item
    HTREEITEM hInsertAfter = TVI_LAST; ///< TVI_FIRST, TVI_LAST (or 0), TVI_SORT or a sibling
    TVItem item;
};

/// What a tree list reports to its parent (TVN_SELCHANGED, NM_DBLCLK). The old and the new
/// item are both the selected item; its state carries TVIS_SELECTED.
struct NMTreeView {
    int code = 0;
    int idFrom = 0;      ///< the list's child id
    unsigned action = 0; ///< always 0
    unsigned mask = TVIF_PARAM | TVIF_STATE | TVIF_HANDLE;
    HTREEITEM item = 0;
    unsigned state = 0;
    std::uintptr_t lParam = 0;
    QPoint point; ///< the click point of a double-click, (0, 0) otherwise
};
