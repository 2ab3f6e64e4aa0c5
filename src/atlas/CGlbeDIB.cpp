/*
 * Loads or takes over the earth-map image and guarantees its form to the globe's renderer. Both
 * constructors end in check(), so an object that exists holds a non-empty image in one of the
 * accepted formats and within the size limit.
 */
#include "atlas/CGlbeDIB.h"

#include "atlas/EarthMapBmp.h"
#include "platform/ByteReader.h"

#include <limits>
#include <string>

using qm::atlas::EarthMapError;

namespace {

constexpr int kMaxSide = std::numeric_limits<std::int16_t>::max();

// These formats have depths of 8, 16, 24 and 32 bits, the pixel sizes CGlobe::RenderView has a
// drawing loop for. A new format here must fit one of those loops.
bool isUsableFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Indexed8:
    case QImage::Format_RGB16:
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return true;
    default:
        return false;
    }
}

} // namespace

CGlbeDIB::CGlbeDIB(int id, const qm::atlas::BitmapSource& source)
    : id_(id)
{
    const std::string name = "bitmap " + std::to_string(id);
    // Calling an empty std::function would throw std::bad_function_call, so an unset source is
    // treated like a missing bitmap.
    const QByteArray bytes = source ? source(id) : QByteArray();
    if (bytes.isEmpty())
        throw EarthMapError("The earth map (" + name + ") is missing.");
    // The program bundle stores its bitmaps as PNG; a ".bmp" image is read by the reader's
    // own decoder. Either way the map keeps an 8-bit colour table.
    if (!bytes.startsWith("BM")) {
        QImage picture;
        if (!picture.loadFromData(bytes))
            throw EarthMapError("The earth map (" + name + ") cannot be read.");
        image_ = picture.format() == QImage::Format_Indexed8
                     ? picture
                     : picture.convertToFormat(QImage::Format_Indexed8);
        check();
        return;
    }
    try {
        image_ = qm::atlas::decodeEarthMapBmp(bytes, name);
    } catch (const qm::FormatError& e) {
        // Decoder errors are rethrown as EarthMapError, so callers need to catch one type for an
        // unreadable map.
        throw EarthMapError(std::string("The earth map cannot be read: ") + e.what());
    }
    check();
}

CGlbeDIB::CGlbeDIB(QImage picture)
    : image_(std::move(picture))
{
    check();
}

void CGlbeDIB::check() const
{
    // Tested first because a null image has an invalid format and would otherwise be reported as a
    // format problem.
    if (image_.isNull())
        throw EarthMapError("The earth map is empty.");
    if (!isUsableFormat(image_.format()))
        throw EarthMapError("The earth map's pixel format cannot be used.");
    if (image_.width() > kMaxSide || image_.height() > kMaxSide)
        throw EarthMapError("The earth map is larger than 32767 pixels a side.");
}
