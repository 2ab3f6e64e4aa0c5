/*
 * Turns bubble files into BubbleFile structures and back. Reading walks a ByteReader from front to
 * back, so the order of the read calls is the layout; a value is checked before later fields lean
 * on it, and a failed check ends the whole read. Writing appends the same fields in the same
 * order, with the panoramas encoded as PNG. A change to the fields of one direction needs the
 * matching change in the other.
 */
#include "media/BubbleFile.h"

#include "platform/ByteReader.h"
#include "platform/Cp1252.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>
#include <stdexcept>

namespace qm::media {
namespace {

constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

std::string number(long long value)
{
    return std::to_string(value);
}

void requireRange(const ByteReader& in, long long value, long long low, long long high,
                  const std::string& what)
{
    in.require(value >= low && value <= high,
               what + " " + number(value) + " is not " + number(low) + " to " + number(high));
}

QString readName(ByteReader& in, const std::string& what)
{
    // The length counts Windows-1252 bytes and is checked before they are taken, so a zero length
    // fails and no empty name gets through.
    const int length = in.u16le();
    requireRange(in, length, 1, kMaxName, what + " length");
    return fromCp1252(in.string(std::size_t(length)));
}

QImage decodePanorama(ByteReader& in, QSize expected, const std::string& what)
{
    const std::uint32_t length = in.u32le();
    in.require(length >= 1 && length <= in.remaining(),
               what + " image length " + number(length) + " exceeds the " +
                   number(static_cast<long long>(in.remaining())) + " bytes left");
    const auto bytes = in.bytes(length);
    // fromRawData borrows the bytes without copying them, so they must stay in place until the
    // reader has finished.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The pixels stay as stored, whatever orientation the image file declares, so the spot
    // rectangles keep matching them.
    reader.setAutoTransform(false);
    // The declared size is checked before anything is decoded.
    const QSize size = reader.size();
    // size() gives an invalid size when it cannot tell the dimensions, so this one comparison
    // catches both unreadable data and a wrong size.
    in.require(size == expected, what + " image is not a " + number(expected.width()) + " x " +
                                     number(expected.height()) + " picture Qt can read");
    QImage image = reader.read();
    // A picture can announce the right size and still have broken pixel data, so the result is
    // checked again.
    in.require(!image.isNull() && image.size() == expected,
               what + " image cannot be decoded: " + reader.errorString().toStdString());
    return image.convertToFormat(QImage::Format_RGB32);
}

BubbleSpot readSpot(ByteReader& in, int viewCount, QSize panorama, const std::string& what)
{
    BubbleSpot spot;
    spot.name = readName(in, what + " name");
    // Declarators are evaluated from left to right, which keeps the four reads in file order; as
    // arguments of one call their order would be unspecified.
    const int left = in.u16le(), top = in.u16le(), right = in.u16le(), bottom = in.u16le();
    in.require(left < right && top < bottom && right <= panorama.width() &&
                   bottom <= panorama.height(),
               what + " rectangle (" + number(left) + ", " + number(top) + ", " + number(right) +
                   ", " + number(bottom) + ") is empty or outside its " + number(panorama.width()) +
                   " x " + number(panorama.height()) + " panorama");
    // QRect built from two points includes both corners, so the exclusive right edge loses one:
    // left 10 and right 20 give corners 10 and 19, width 10.
    spot.rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    spot.target = in.i16le();
    requireRange(in, spot.target, -1, viewCount - 1, what + " target view");
    return spot;
}

BubbleView readView(ByteReader& in, int index, int viewCount)
{
    const std::string what = "view " + number(index);
    BubbleView view;
    view.name = readName(in, what + " name");
    const int width = in.u16le();
    requireRange(in, width, kMinWidth, kMaxWidth, what + " width");
    const int height = in.u16le();
    // The limit depends on the width just checked: a width of 1000 allows heights from 16 to 500,
    // which is at most 180 degrees from top to bottom.
    requireRange(in, height, kMinHeight, width / 2, what + " height");
    view.heading = in.i32le();
    requireRange(in, view.heading, 0, 35999, what + " heading");
    view.pitch = in.i32le();
    requireRange(in, view.pitch, -9000, 9000, what + " pitch");
    view.fieldOfView = in.u16le();
    requireRange(in, view.fieldOfView, kMinFieldOfView, kMaxFieldOfView, what + " zoom");
    const int spotCount = in.u16le();
    requireRange(in, spotCount, 0, kMaxSpots, what + " spot count");
    for (int s = 0; s < spotCount; ++s)
        view.spots.push_back(
            readSpot(in, viewCount, QSize(width, height), what + " spot " + number(s)));
    // The spots were checked against the declared size; requiring the image to have that same size
    // keeps them inside the real picture.
    view.panorama = decodePanorama(in, QSize(width, height), what);
    return view;
}

void putU16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void putU32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

void putName(QByteArray& out, const QString& name)
{
    const std::string bytes = toCp1252(name);
    if (bytes.empty() || bytes.size() > std::size_t(kMaxName))
        throw std::invalid_argument("a bubble name is 1 to 63 characters: " + name.toStdString());
    putU16(out, int(bytes.size()));
    out.append(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

BubbleFile readBubbleFile(std::span<const std::uint8_t> bytes, const std::string& source)
{
    ByteReader in(bytes, source);
    in.require(in.size() >= 4 && std::memcmp(in.bytes(4).data(), kBubbleMagic, 4) == 0,
               "not a bubble file (no \"QMBU\" at its start)");
    const int version = in.u16le();
    in.require(version == kBubbleVersion, "bubble file version " + number(version) + " is not 1");
    const int viewCount = in.u16le();
    requireRange(in, viewCount, 1, kMaxViews, "view count");
    BubbleFile file;
    for (int v = 0; v < viewCount; ++v)
        file.views.push_back(readView(in, v, viewCount));
    in.require(in.atEnd(),
               number(static_cast<long long>(in.remaining())) + " bytes after the last view");
    return file;
}

BubbleFile loadBubbleFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FormatError(path.toStdString() +
                          ": cannot be read: " + file.errorString().toStdString());
    // Tested before readAll so that an oversized file is not pulled into memory.
    if (file.size() > kMaxFileSize)
        throw FormatError(path.toStdString() + ": larger than a bubble file can be");
    const QByteArray bytes = file.readAll();
    return readBubbleFile(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())},
        path.toStdString());
}

QByteArray writeBubbleFile(const BubbleFile& file)
{
    if (file.views.empty() || file.views.size() > std::size_t(kMaxViews))
        throw std::invalid_argument("a bubble file has 1 to 16 views");
    QByteArray out(kBubbleMagic, 4);
    putU16(out, kBubbleVersion);
    putU16(out, int(file.views.size()));
    for (const BubbleView& view : file.views) {
        putName(out, view.name);
        // The size comes from the image itself, so it agrees with the PNG stored below, as the
        // reader demands.
        putU16(out, view.panorama.width());
        putU16(out, view.panorama.height());
        putU32(out, std::uint32_t(view.heading));
        // A negative pitch goes out as two's complement: -9000 becomes D8 DC FF FF, which a signed
        // read turns back into -9000.
        putU32(out, std::uint32_t(view.pitch));
        putU16(out, view.fieldOfView);
        if (view.spots.size() > std::size_t(kMaxSpots))
            throw std::invalid_argument("a bubble view has at most 64 spots");
        putU16(out, int(view.spots.size()));
        for (const BubbleSpot& spot : view.spots) {
            putName(out, spot.name);
            putU16(out, spot.rect.left());
            putU16(out, spot.rect.top());
            // right() is the last column inside, so adding one restores the exclusive edge: 19 is
            // stored as 20.
            putU16(out, spot.rect.right() + 1);
            putU16(out, spot.rect.bottom() + 1);
            putU16(out, spot.target & 0xFFFF);
        }
        // Encoded into its own array first, because its length has to precede it.
        QByteArray image;
        QBuffer buffer(&image);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "png").write(view.panorama))
            throw std::invalid_argument("a panorama cannot be stored as PNG");
        putU32(out, std::uint32_t(image.size()));
        out.append(image);
    }
    return out;
}

} // namespace qm::media
