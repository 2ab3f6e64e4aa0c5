#pragma once

// One item of a tree list (CQMListWindow) with its children. The list owns the root; deleting
// an item deletes its whole subtree.

#include "ui/TreeViewTypes.h"

#include <QString>
#include <memory>
#include <vector>

class CTreeViewItem {
public:
    virtual ~CTreeViewItem() = default;

    /// Copies text, image, value, state and level; the copy loses its own children.
    CTreeViewItem& operator=(const CTreeViewItem& other);

    QString text;
    int image = 0;
    std::uintptr_t param = 0;
    unsigned state = 0;
    int level = -1; ///< depth below the root: the root -1, top-level items 0
    HTREEITEM handle = kRootItem;
    CTreeViewItem* parent = nullptr;
    std::vector<std::unique_ptr<CTreeViewItem>> children;
    bool expanded = false;
    bool onlineTested = false;
    bool onlineAvailable = false;

    /// The height measured for `measuredWidth`, -1 when not measured.
    int height = -1;
    int measuredWidth = -1;

    /// The index of `child` among the children, -1 when it is none of them.
    int indexOf(const CTreeViewItem* child) const;
};
