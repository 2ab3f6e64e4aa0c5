#pragma once

// Where the picture window shows a picture's hot spot and its caption box: the scroll position
// that brings an area into view, and the place a caption box hangs at. Plain geometry, shared
// by the picture window and the disc builder's check of the atlas's place lists.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qm::media {

/// Room kept between an area brought into view and the view's edges.
inline constexpr int kScrollMargin = 40;

/// Along one axis: the scroll position that shows the pixels `first` to `last` in a view
/// `room` long now at `current`: left in place when they show whole and kScrollMargin clear
/// of the edges, else centred; an area larger than the view shows from its start, a little
/// in from the view's edge. `greatest` is the largest position the picture allows.
int scrollPositionToShow(int first, int last, int current, int room, int greatest);

/// Where a caption box of `box` size goes in a client area of `client` size: its top left at
/// `spotLeftBottom` (the left and bottom edges of its hot spot, client coordinates), so it
/// hangs below the spot. A box passing the client's bottom moves up by the excess and left by
/// its own width, then right by its width and 90 more when that puts it left of the client;
/// a box passing the client's right moves left by the excess.
QRect captionBoxPlace(QPoint spotLeftBottom, QSize box, QSize client);

} // namespace qm::media
