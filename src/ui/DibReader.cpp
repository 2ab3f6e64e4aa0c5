#include "ui/DibReader.h"

#include <QVector>
#include <bit>

namespace qm {

namespace {

// Information header, little-endian, at the start of the block:
//
//   offset  size  field
//   0       4     header size: 40, or 52 / 56 / 108 / 124 with the colour masks at 40
//   4       4     width
//   8       4     height (negative: rows top-down; never for run-length data)
//   12      2     planes
//   14      2     bit count: 1, 4, 8, 16, 24 or 32
//   16      4     compression: 0 none, 1 RLE8, 2 RLE4, 3 colour masks
//   20      4     image size (bytes of run-length data; may be 0 otherwise)
//   24      8     resolution x and y
//   32      4     colours used
//   36      4     colours important
//   40      12    red, green and blue masks (header of 52 bytes or more)
//
// A 40-byte header with compression 3 is followed by the three masks. Then comes the colour
// table (blue, green, red, reserved; "colours used" entries, else 2^bits for 8 bits or less),
// then the pixel rows.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaskedHeaderSize = 52;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

/// One colour channel of a masked pixel, scaled to 0-255.
class Channel {
public:
    explicit Channel(std::uint32_t mask)
        : mask_(mask)
        , shift_(mask ? std::countr_zero(mask) : 0)
        , max_(mask ? (mask >> shift_) : 0)
    {
    }
    int value(std::uint32_t pixel) const
    {
        if (max_ == 0)
            return 0;
        const std::uint64_t v = (pixel & mask_) >> shift_;
        return static_cast<int>(v * 255 / max_);
    }

private:
    std::uint32_t mask_;
    int shift_;
    std::uint32_t max_;
};

struct Masks {
    Channel red, green, blue;
};

struct Header {
    std::int32_t width = 0;
    std::int32_t rawHeight = 0;
    int height = 0;
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t masks[3] = {};
};

Header readHeader(ByteReader& in, std::size_t start)
{
    Header h;
    const std::uint32_t headerSize = in.u32le();
    in.require(headerSize >= kInfoHeaderSize, "bitmap header too small");
    h.width = in.i32le();
    h.rawHeight = in.i32le();
    in.u16le(); // planes
    h.bits = in.u16le();
    h.compression = in.u32le();
    h.sizeImage = in.u32le();
    in.skip(8);
    h.clrUsed = in.u32le();

    in.require(h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24
                   || h.bits == 32,
               "unsupported bit count");
    const bool known = h.compression == kRgb || (h.compression == kRle8 && h.bits == 8)
                       || (h.compression == kRle4 && h.bits == 4)
                       || (h.compression == kBitFields && (h.bits == 16 || h.bits == 32));
    in.require(known, "unsupported compression");
    in.require(h.width > 0 && h.rawHeight != 0 && h.rawHeight != INT32_MIN, "bad bitmap size");
    h.height = h.rawHeight < 0 ? -h.rawHeight : h.rawHeight;
    in.require(h.compression != kRle8 && h.compression != kRle4 ? true : h.rawHeight > 0,
               "run-length bitmaps cannot be top-down");
    in.require(static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(h.height)
                   <= kDibMaxPixels,
               "bitmap too large");
    const std::uint32_t maxColors = h.bits <= 8 ? (1u << h.bits) : 256u;
    in.require(h.clrUsed <= maxColors, "too many colour entries");

    if (h.compression == kBitFields) {
        // The masks end a long header, or follow a short one.
        in.seek(start + (headerSize >= kMaskedHeaderSize ? kInfoHeaderSize : headerSize));
        for (std::uint32_t& mask : h.masks)
            mask = in.u32le();
        if (headerSize >= kMaskedHeaderSize)
            in.seek(start + headerSize);
    } else {
        in.seek(start + headerSize);
        if (h.bits == 16) {
            h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
        } else if (h.bits == 32) {
            h.masks[0] = 0xFF0000, h.masks[1] = 0x00FF00, h.masks[2] = 0x0000FF;
        }
    }
    return h;
}

/// Writes run-length pixels into an indexed image; pixels outside it are dropped.
class RunTarget {
public:
    explicit RunTarget(QImage& image)
        : image_(image)
    {
    }
    void put(int index)
    {
        if (x_ < image_.width() && y_ < image_.height())
            image_.scanLine(image_.height() - 1 - static_cast<int>(y_))[x_] =
                static_cast<uchar>(index);
        ++x_;
    }
    void endLine()
    {
        x_ = 0;
        ++y_;
    }
    void move(int dx, int dy)
    {
        x_ += dx;
        y_ += dy;
    }
    bool done() const { return y_ >= image_.height(); }

private:
    QImage& image_;
    std::int64_t x_ = 0; // 64 bits: deltas may run far past the picture
    std::int64_t y_ = 0;
};

// Run-length data: pairs (count, value) paint count pixels; (0, 0) ends a row, (0, 1) the
// bitmap, (0, 2, dx, dy) moves right and up, (0, n >= 3) gives n pixels literally, padded to
// an even number of bytes. RLE4 values hold two pixels, high half first.
void decodeRunLength(ByteReader& data, bool fourBits, QImage& image)
{
    RunTarget target(image);
    while (!data.atEnd() && !target.done()) {
        const int count = data.u8();
        const int value = data.u8();
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                target.put(fourBits ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            target.endLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            const int dx = data.u8();
            target.move(dx, data.u8());
        } else {
            const std::size_t bytes = fourBits ? (static_cast<std::size_t>(value) + 1) / 2
                                               : static_cast<std::size_t>(value);
            const auto literal = data.bytes(bytes);
            for (int i = 0; i < value; ++i) {
                const std::uint8_t b = literal[static_cast<std::size_t>(fourBits ? i / 2 : i)];
                target.put(fourBits ? (i % 2 ? b & 0x0F : b >> 4) : b);
            }
            if (bytes % 2)
                data.skip(1);
        }
    }
}

void decodeRows(const std::uint8_t* rows, std::uint64_t stride, const Header& h, QImage& image)
{
    const Masks masks{Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
    for (int y = 0; y < h.height; ++y) {
        const int fileRow = h.rawHeight > 0 ? h.height - 1 - y : y;
        const std::uint8_t* src = rows + static_cast<std::size_t>(fileRow) * stride;
        uchar* dst = image.scanLine(y);
        auto* rgb = reinterpret_cast<QRgb*>(dst);
        for (int x = 0; x < h.width; ++x) {
            switch (h.bits) {
            case 1:
                dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
                break;
            case 4:
                dst[x] = (src[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                break;
            case 8:
                dst[x] = src[x];
                break;
            case 24: {
                const std::uint8_t* p = src + static_cast<std::size_t>(x) * 3;
                rgb[x] = qRgb(p[2], p[1], p[0]);
                break;
            }
            default: {
                const std::uint8_t* p = src + static_cast<std::size_t>(x) * (h.bits / 8);
                const std::uint32_t pixel =
                    h.bits == 16 ? p[0] | (p[1] << 8)
                                 : p[0] | (p[1] << 8) | (p[2] << 16)
                                       | (static_cast<std::uint32_t>(p[3]) << 24);
                rgb[x] = qRgb(masks.red.value(pixel), masks.green.value(pixel),
                              masks.blue.value(pixel));
            }
            }
        }
    }
}

} // namespace

DibInfo readPackedDib(ByteReader& in)
{
    const std::size_t start = in.position();
    const Header h = readHeader(in, start);
    const int colors =
        h.clrUsed != 0 ? static_cast<int>(h.clrUsed) : (h.bits <= 8 ? 1 << h.bits : 0);
    QVector<QRgb> table;
    for (int i = 0; i < colors; ++i) {
        const auto e = in.bytes(4);
        table.append(qRgb(e[2], e[1], e[0]));
    }

    const bool runLength = h.compression == kRle8 || h.compression == kRle4;
    const std::uint64_t stride = dibRowStride(h.bits, h.width);
    // The rows must be present before the picture is allocated.
    const std::size_t dataSize = runLength
                                     ? (h.sizeImage != 0 ? h.sizeImage : in.remaining())
                                     : static_cast<std::size_t>(stride * static_cast<std::uint64_t>(h.height));
    ByteReader data = in.sub(in.position(), dataSize);

    DibInfo info;
    info.bitCount = h.bits;
    info.clrUsed = static_cast<int>(h.clrUsed);
    info.sizeImage = static_cast<int>(std::min<std::uint32_t>(h.sizeImage, INT32_MAX));
    if (h.bits <= 8) {
        info.image = QImage(h.width, h.height, QImage::Format_Indexed8);
        // Pixel values beyond the table show black.
        QVector<QRgb> full = table;
        full.resize(1 << h.bits, qRgb(0, 0, 0));
        info.image.setColorTable(full);
    } else {
        info.image = QImage(h.width, h.height, QImage::Format_RGB32);
    }
    if (info.image.isNull())
        throw std::bad_alloc();

    if (runLength) {
        info.image.fill(0);
        decodeRunLength(data, h.compression == kRle4, info.image);
    } else {
        decodeRows(data.data().data(), stride, h, info.image);
    }
    return info;
}

} // namespace qm
