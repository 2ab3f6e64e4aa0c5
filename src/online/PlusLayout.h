#pragma once

// The What's Online window's layout rules, as pure functions of the sizes they depend on.

#include <QRect>

namespace qm {

/// The Update Now button's left edge in a window `clientWidth` wide: 10 pixels from the right
/// edge, but never left of x = 541.
int UpdateNowLeft(int clientWidth, int buttonWidth);

/// A page's description paragraph ends at x = width - 40 from a width of 620 on, else at 580.
int DescriptionRightEdge(int pageWidth);

/// A caption panel's client area inside its window rectangle: one pixel in on the left, right
/// and bottom, 24 pixels down at the top (below the caption band). A panel lower than 49
/// pixels keeps a 24-pixel client area that reaches below its window.
QRect CaptionPanelClientRect(const QRect& window);

} // namespace qm
