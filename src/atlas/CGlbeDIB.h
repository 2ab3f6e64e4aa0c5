#pragma once

// The globe's earth-map picture: an equirectangular map of the whole earth, north up, longitude
// -180 at the left edge to +180 at the right, latitude +90 at the top row to -90 at the bottom.
// It comes from a bitmap resource by id (an 8-bit ".bmp", plain or RLE8) or from an image made
// elsewhere; any size serves.

#include <QByteArray>
#include <QImage>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace qm::atlas {

/// The bitmap resource of the program that holds the earth map.
inline constexpr int kEarthMapBitmap = 240;

/// An earth map that cannot be found, read or used.
class EarthMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The bytes of bitmap resource `id`, empty when there is none.
using BitmapSource = std::function<QByteArray(int id)>;

} // namespace qm::atlas

class CGlbeDIB {
public:
    /// Loads bitmap resource `id` from `source`. Throws qm::atlas::EarthMapError when it is
    /// missing or is not an 8-bit ".bmp".
    CGlbeDIB(int id, const qm::atlas::BitmapSource& source);
    /// A map drawn elsewhere: indexed 8-bit, or 16, 24 or 32 bits a pixel. Throws
    /// qm::atlas::EarthMapError for an empty image, another format or a side over 32,767.
    explicit CGlbeDIB(QImage picture);

    int GetWidth() const { return image_.width(); }
    int GetHeight() const { return image_.height(); }
    /// The colour-table entries: 256 for an 8-bit map, none for a deeper one.
    int GetNumColors() const { return static_cast<int>(image_.colorTable().size()); }
    QVector<QRgb> GetColorTable() const { return image_.colorTable(); }
    /// The resource id, or 0 for a map drawn elsewhere.
    int resourceId() const { return id_; }
    const QImage& image() const { return image_; }

private:
    void check() const;

    QImage image_;
    int id_ = 0;
};
