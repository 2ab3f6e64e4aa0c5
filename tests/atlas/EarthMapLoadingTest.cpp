// Loading the earth map: 8-bit ".bmp" pictures, plain and RLE8, and the failures that leave
// the globe without a map.

#include "GlobeTestMaps.h"
#include "atlas/CGlobe.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace qm::atlas;
using namespace qm::atlas::test;

namespace {

// The lambda holds its own copies of id and bytes, so it stays usable after the caller's array is
// gone, and it answers a request for another id with no bytes.
BitmapSource sourceOf(int id, const QByteArray& bytes)
{
    return [id, bytes](int wanted) { return wanted == id ? bytes : QByteArray(); };
}

QImage loaded(const QByteArray& bytes)
{
    return CGlbeDIB(240, sourceOf(240, bytes)).image();
}

} // namespace

TEST(EarthMapLoading, PlainAndRle8BitmapsGiveTheSameIndexedPicture)
{
    // A width of 37 is no multiple of four, so plain rows are padded to 40 bytes; a reader that
    // missed the 3 spare bytes would shear the picture.
    const QImage picture = indexedMap(37, 11);
    for (bool rle : {false, true}) {
        SCOPED_TRACE(rle ? "RLE8" : "plain");
        const QImage image = loaded(bmp8(picture, rle));
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(image, picture);
        EXPECT_EQ(image.colorTable(), picture.colorTable());
    }
}

TEST(EarthMapLoading, AnIndexedPngOfTheProgramBundleGivesTheSamePicture)
{
    // The program bundle stores bitmap 240 as an 8-bit PNG.
    const QImage picture = indexedMap(37, 11);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    const QImage image = loaded(png);
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.size(), picture.size());
    EXPECT_EQ(image.pixelIndex(5, 3), picture.pixelIndex(5, 3));
    EXPECT_EQ(image.color(image.pixelIndex(5, 3)), picture.color(picture.pixelIndex(5, 3)));
}

TEST(EarthMapLoading, Rle8DeltaSkipsPixelsThatStayZero)
{
    QImage picture(4, 2, QImage::Format_Indexed8);
    // With all 256 colours alike, the indices must be read to tell pixels apart. The table also
    // fixes the cut below: 14 and 40 header bytes plus 256 * 4 of colours, after which
    // hand-written runs replace the encoded ones.
    picture.setColorTable(QVector<QRgb>(256, qRgb(1, 2, 3)));
    QByteArray bytes = bmp8(picture, true);
    bytes.truncate(14 + 40 + 1024);
    // Bottom row: 7 at x 0, then move 2 right and 1 up, then two 9s at x 3 of the top row.
    bytes.append(QByteArray::fromHex("0107"
                                     "00020201"
                                     "0209"
                                     "0001"));
    const QImage image = loaded(bytes);
    // Bitmap rows run from the bottom up, so the first run lands in y 1.
    EXPECT_EQ(image.pixelIndex(0, 1), 7);
    EXPECT_EQ(image.pixelIndex(1, 1), 0);
    EXPECT_EQ(image.pixelIndex(2, 0), 0);
    EXPECT_EQ(image.pixelIndex(3, 0), 9);
}

TEST(EarthMapLoading, GlobePaletteIsThePicturesColourTable)
{
    const QImage picture = indexedMap(16, 8);
    CGlobe globe;
    globe.LoadMap(240, sourceOf(240, bmp8(picture, true)));
    EXPECT_TRUE(globe.hasMap());
    EXPECT_EQ(globe.GetPalette(), picture.colorTable());
}

TEST(EarthMapLoading, UnreadablePicturesFailAndLeaveNoMap)
{
    const QByteArray good = bmp8(indexedMap(16, 8), false);
    QByteArray deep = good;
    deep[28] = 24; // bits per pixel
    QByteArray wide = good;
    // Byte 21 is the top byte of the little-endian width at 18, so 16 becomes 0x7F000010.
    wide[21] = char(0x7F); // width of about 2^31
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"missing", {}},
        {"not a bitmap", QByteArray("GIF89a") + good.mid(6)},
        {"24 bits", deep},
        {"too wide", wide},
        {"truncated rows", good.left(good.size() - 10)},
        {"truncated runs", bmp8(indexedMap(16, 8), true).left(14 + 40 + 1024 + 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGlobe globe;
        // A working map goes in first, so the checks show that a failed load drops the old map too
        // and that the view is then rendered as bare background.
        globe.LoadMap(std::make_unique<CGlbeDIB>(encodedMap(80, 40)));
        globe.CreateViewBitmap(QRect(0, 0, 21, 21), Qt::black);
        EXPECT_THROW(globe.LoadMap(240, sourceOf(240, c.bytes)), EarthMapError);
        EXPECT_FALSE(globe.hasMap());
        globe.RenderView();
        EXPECT_EQ(globe.viewImage().pixel(10, 10), qRgb(0, 0, 0)) << "rendered without a map";
    }
}

TEST(EarthMapLoading, PicturesOfUnusableFormatsAreRefused)
{
    // Braces are needed here: CGlbeDIB(QImage()) as a statement would declare a function and
    // construct nothing.
    EXPECT_THROW(CGlbeDIB{QImage()}, EarthMapError);
    EXPECT_THROW(CGlbeDIB(QImage(8, 4, QImage::Format_Mono)), EarthMapError);
    // 40000 is past 32767, the largest column a std::int16_t table entry can hold.
    EXPECT_THROW(CGlbeDIB(QImage(40000, 1, QImage::Format_Indexed8)), EarthMapError);
}
