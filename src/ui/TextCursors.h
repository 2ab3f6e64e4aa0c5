#pragma once

// The text pane's cursors from the resource bundles, with the system's shapes when a bundle
// lacks one.

#include "ui/ResourceCursor.h"

namespace qm {

/// 262: over a link that opens an item, the lead picture or an icon line.
inline QCursor handCursor()
{
    return resourceCursor(262, QPoint(11, 1), Qt::PointingHandCursor);
}

/// 257: over a Time Frame link.
inline QCursor timeFrameLinkCursor()
{
    return resourceCursor(257, QPoint(1, 1), Qt::CrossCursor);
}

/// 258: while the highlighter is on.
inline QCursor highlighterCursor()
{
    return resourceCursor(258, QPoint(3, 28), Qt::IBeamCursor);
}

} // namespace qm
