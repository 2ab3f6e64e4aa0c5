/*
 * Assigns one tree item's content to another in place, and finds a child's index by its address.
 */
#include "ui/CTreeViewItem.h"

CTreeViewItem& CTreeViewItem::operator=(const CTreeViewItem& other)
{
    if (this == &other)
        return *this;
    children.clear();
    text = other.text;
    image = other.image;
    param = other.param;
    state = other.state;
    level = other.level;
    // The old height belonged to the replaced text, so it must be measured again.
    height = -1;
    return *this;
}

int CTreeViewItem::indexOf(const CTreeViewItem* child) const
{
    for (std::size_t k = 0; k < children.size(); ++k) {
        if (children[k].get() == child)
            return int(k);
    }
    return -1;
}
