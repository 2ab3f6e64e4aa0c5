#pragma once

// Synthetic earth maps for the globe tests.

#include <QByteArray>
#include <QImage>

namespace qm::atlas::test {

/// A 32-bit map whose every pixel holds its own column and row: 0xFF000000 | column << 12 | row.
QImage encodedMap(int width, int height);
int encodedColumn(QRgb pixel);
int encodedRow(QRgb pixel);

/// An indexed 8-bit map of `width` x `height` with a 256-entry grey ramp and varied pixels.
QImage indexedMap(int width, int height);

/// The ".bmp" file image of an indexed 8-bit picture, plain (rows bottom-up) or RLE8.
QByteArray bmp8(const QImage& picture, bool rle8);

} // namespace qm::atlas::test

#include <QPoint>
#include <memory>

class CGlobe;

namespace qm::atlas::test {

/// A globe with `map` and a view of `width` x `height` at the origin, turned and rendered.
std::unique_ptr<CGlobe> renderedGlobe(const QImage& map, int width, int height, int latitude,
                                      int longitude);
/// The view pixel at `p` relative to the view's centre.
QRgb pixelAt(const CGlobe& globe, QPoint p);
/// The angle in degrees between two places on the sphere.
double degreesApart(double lat1, double lon1, double lat2, double lon2);

inline const QColor kBackground(0x12, 0x34, 0x56);

} // namespace qm::atlas::test
