#include "atlas/EarthMapBmp.h"

#include "platform/ByteReader.h"

#include <cstdint>
#include <limits>

namespace qm::atlas {

namespace {

// ".bmp" layout, little-endian: a 14-byte file header starting "BM"; an information header
// (size 40 or more; width, height (negative: top-down), planes, bit count, compression, image
// size, two resolutions, colours used, colours important); the colour table (blue, green, red,
// reserved) right after the information header; then the pixels, rows bottom-up.
constexpr std::uint16_t kBitmapMark = 0x4D42; // "BM"
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
// Map columns and rows are held in 16-bit table entries.
constexpr std::int32_t kMaxSide = std::numeric_limits<std::int16_t>::max();

void readPlainRows(ByteReader& in, QImage& image, bool bottomUp)
{
    const int width = image.width();
    const int height = image.height();
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    const auto rows = in.bytes(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int fileRow = bottomUp ? height - 1 - y : y;
        const std::uint8_t* src = rows.data() + stride * static_cast<std::size_t>(fileRow);
        std::copy(src, src + width, image.scanLine(y));
    }
}

// RLE8: pairs (count, value) repeat value count times; a count of 0 escapes: 0 ends the row,
// 1 ends the picture, 2 moves right and up by the next two bytes, 3..255 starts that many
// literal bytes padded to an even length. Pixels the runs never reach stay 0, and runs past
// the right edge are cut there.
void readRle8Rows(ByteReader& in, QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    int x = 0;
    int row = 0; // counted from the bottom
    auto put = [&](std::uint8_t value) {
        if (x < width && row < height)
            image.scanLine(height - 1 - row)[x] = value;
        ++x;
    };
    while (row < height) {
        const std::uint8_t count = in.u8();
        const std::uint8_t value = in.u8();
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(value);
            continue;
        }
        switch (value) {
        case 0:
            x = 0;
            ++row;
            break;
        case 1:
            return;
        case 2:
            x += in.u8();
            row += in.u8();
            break;
        default:
            for (int k = 0; k < value; ++k)
                put(in.u8());
            if (value % 2 != 0)
                in.u8();
        }
    }
}

} // namespace

QImage decodeEarthMapBmp(const QByteArray& bytes, const std::string& source)
{
    ByteReader in(bytes.constData(), static_cast<std::size_t>(bytes.size()), source);
    in.require(in.u16le() == kBitmapMark, "not a bitmap");
    in.seek(kFileHeaderSize);
    const std::uint32_t headerSize = in.u32le();
    in.require(headerSize >= kInfoHeaderSize, "bitmap header too small");
    const std::int32_t width = in.i32le();
    const std::int32_t rawHeight = in.i32le();
    in.u16le(); // planes
    const int bits = in.u16le();
    const std::uint32_t compression = in.u32le();
    in.skip(12); // image size, resolutions
    const std::uint32_t clrUsed = in.u32le();

    in.require(bits == 8, "the earth map must have 8 bits per pixel");
    in.require(compression == kCompressionRgb || compression == kCompressionRle8,
               "the earth map must be plain or RLE8");
    in.require(rawHeight > -kMaxSide && rawHeight != 0 && rawHeight <= kMaxSide && width > 0 &&
                   width <= kMaxSide,
               "bad bitmap size");
    in.require(compression == kCompressionRgb || rawHeight > 0, "a top-down bitmap cannot be RLE8");
    in.require(clrUsed <= 256, "too many colour entries");
    const int colors = clrUsed != 0 ? static_cast<int>(clrUsed) : 256;

    in.seek(kFileHeaderSize + headerSize);
    QVector<QRgb> table;
    table.reserve(256);
    for (int i = 0; i < colors; ++i) {
        const auto e = in.bytes(4);
        table.append(qRgb(e[2], e[1], e[0]));
    }
    // Pixel values beyond the table show black.
    table.resize(256, qRgb(0, 0, 0));

    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
        throw std::bad_alloc();
    image.setColorTable(table);
    image.fill(0);
    if (compression == kCompressionRle8)
        readRle8Rows(in, image);
    else
        readPlainRows(in, image, rawHeight > 0);
    return image;
}

} // namespace qm::atlas
