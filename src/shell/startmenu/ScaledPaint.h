#pragma once

// Paints a picture that is composed on demand (never held whole) at another size, pixel for
// pixel as a painter with a smooth scaling transform paints the whole picture's image.
//
// The part of the picture under the window's dirty rectangle is composed a band of rows at a
// time, with the rows and columns around it that the filter reads, and drawn scaled at its
// place in the picture with the rows it serves as the clip: each window pixel is filtered from
// the same picture pixels with the same weights as when the whole image is drawn over the same
// dirty rectangle.

#include <QRect>
#include <QSize>
#include <functional>

class QPainter;

namespace qm {

/// Draws the part `part` of the picture (picture coordinates) with `painter`, whose origin is
/// the picture's top-left corner.
using PictureComposer = std::function<void(QPainter& painter, const QRect& part)>;

/// Paints `dirty` (window coordinates) of a window that shows a `picture`-sized picture at
/// `scale`; `painter` paints the window untransformed and is left as it was.
void paintPictureScaled(QPainter& painter, const QRect& dirty, double scale, QSize picture,
                        const PictureComposer& compose);

} // namespace qm
