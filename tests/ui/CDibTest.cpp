/*
 * Builds bitmap and GIF data in memory, loads it through the bitmap class by file, resource id or
 * memory block, and compares sizes, colour tables and single pixels with values worked out by
 * hand. The local helpers assemble the bytes and pass them through a temporary file, so file tests
 * take the whole path from header to pixel. Refusals come in two kinds: damaged data throws, while
 * some wrong input leaves an empty bitmap, with or without a message. A FakeKit collects those
 * messages and supplies the resources, so it is created before the first load that may need it.
 */
#include "ui/CDib.h"

#include "FakeKit.h"
#include "GifBuilder.h"
#include "support/TestData.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmtest;
using qm::ResourceModule;

namespace {

// A 2 x 2 picture of 8 bits with three colours; rows bottom-up, padded to 4 bytes.
QByteArray eightBitBmp(int clrUsed = 3)
{
    // The length 8 is given because the literal holds zero bytes, at which a plain C string would
    // end.
    const QByteArray rows("\x02\x01\0\0\x00\x01\0\0", 8); // bottom row: 2 1; top row: 0 1
    // clrUsed is separate from the three table colours, so a caller can declare a count that the
    // table does not match.
    return bmpFile(2, 2, 8, {0xFF0000, 0x00FF00, 0x0000FF}, rows, clrUsed);
}

// A ".bmp" file with a header of `headerSize` bytes (40, 108 or 124), a compression, colour
// masks (inside a long header, after a 40-byte one) and the pixel data as given.
struct BmpHeader {
    std::uint32_t headerSize = 40;
    // Signed, like the height, because a negative height marks rows stored from the top down.
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits = 8;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks;
    std::vector<std::uint32_t> table;
    QByteArray pixels;
    // Zero by default, which leaves the pixel size undeclared; one refusal case sets it to more
    // than the data holds.
    std::uint32_t sizeImage = 0;
};

QByteArray bmpFrom(const BmpHeader& s)
{
    Bytes b;
    // File size, reserved words and pixel offset all stay zero, so a reader must find the pixels
    // by adding up header, masks and colour table.
    b.text("BM").u32le(0).u32le(0).u32le(0);
    b.u32le(s.headerSize).u32le(static_cast<std::uint32_t>(s.width));
    // The cast keeps the two's complement bits: -2 is written as 0xFFFFFFFE.
    b.u32le(static_cast<std::uint32_t>(s.height));
    b.u16le(1).u16le(static_cast<std::uint16_t>(s.bits)).u32le(s.compression).u32le(s.sizeImage);
    b.u32le(0).u32le(0).u32le(static_cast<std::uint32_t>(s.table.size())).u32le(0);
    // Masks belong to the header only when it is longer than 40 bytes; otherwise they sit between
    // header and colour table.
    const bool inHeader = s.headerSize > 40;
    if (inHeader) {
        std::vector<std::uint32_t> masks = s.masks;
        // Three masks gain an alpha mask of 0, so the four always take 16 bytes.
        masks.resize(4, 0); // red, green, blue, alpha
        for (std::uint32_t m : masks)
            b.u32le(m);
        // 40 bytes of basic fields and 16 of masks are already written, so 52 zeros complete a
        // 108-byte header and 68 a 124-byte one. A long header below 56 bytes would make this
        // unsigned subtraction wrap.
        b.zeros(s.headerSize - 56);
    } else {
        for (std::uint32_t m : s.masks)
            b.u32le(m);
    }
    // Colours are given as 0xRRGGBB but stored blue, green, red, zero: 0xFF0000 becomes 00 00 FF
    // 00.
    for (std::uint32_t c : s.table)
        b.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF).u8(0);
    b.raw(s.pixels);
    return b.data();
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray b;
    // Appending one byte at a time keeps zeros and lets values above 127, such as 0xF8, be written
    // without a narrowing error in the list.
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

QImage canvas(int w, int h, QColor fill = Qt::white)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so without the fill the checks for untouched
    // background would be random.
    image.fill(fill);
    return image;
}

// Sends the bytes through a real file. An exception from the load passes to the caller, and the
// directory is still removed as the stack unwinds.
CDib dibFrom(const QByteArray& bytes)
{
    // The directory and its file are gone once this function returns, so the tests also show that
    // the bitmap does not need its file after loading.
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    writeFile(path, bytes);
    CDib dib;
    // The result is not looked at here; callers tell a refused file by isEmpty().
    dib.LoadBitmapFile(path);
    return dib;
}

} // namespace

TEST(CDib, EmptyBitmapHasNoSize)
{
    CDib dib;
    EXPECT_EQ(dib.GetWidth(), 0);
    EXPECT_EQ(dib.GetHeight(), 0);
    EXPECT_EQ(dib.GetNumColors(), 0);
    EXPECT_EQ(dib.GetImageSize(), 0);
}

TEST(CDib, ReadsBitmapFiles)
{
    FakeKit kit;
    const CDib dib = dibFrom(eightBitBmp());
    ASSERT_FALSE(dib.isEmpty());
    EXPECT_EQ(dib.GetWidth(), 2);
    EXPECT_EQ(dib.GetNumColors(), 3);
    // Two 8-bit pixels are padded to a row of 4 bytes, and there are two rows.
    EXPECT_EQ(dib.GetImageSize(), 8);
    EXPECT_EQ(rgbAt(dib.image(), 0, 0), 0xFF0000u);
    EXPECT_EQ(rgbAt(dib.image(), 1, 0), 0x00FF00u);
    // Row 0 is the top of the picture although the file stores the bottom row first, so the file's
    // first byte, index 2, appears here as blue.
    EXPECT_EQ(rgbAt(dib.image(), 0, 1), 0x0000FFu);

    // 24 bits, no colour entries: colour count 0 and a palette of 256 blacks.
    const CDib rgb = dibFrom(solidBmp(3, 2, QColor(10, 20, 30)));
    EXPECT_EQ(rgb.GetNumColors(), 0);
    // Three pixels of 3 bytes make 9, padded to 12 bytes a row.
    EXPECT_EQ(rgb.GetImageSize(), 12 * 2);
    EXPECT_EQ(rgbAt(rgb.image(), 2, 1), 0x0A141Eu);
    const QVector<QRgb> blackPalette = rgb.CreatePalette();
    ASSERT_EQ(blackPalette.size(), 256);
    EXPECT_TRUE(std::all_of(blackPalette.begin(), blackPalette.end(),
                            [](QRgb c) { return (c & 0xFFFFFF) == 0; }));

    // 16 colours: palette entries 16 to 255 are black.
    std::vector<std::uint32_t> table(16);
    for (int i = 0; i < 16; ++i)
        table[static_cast<std::size_t>(i)] = 0x101010u * static_cast<std::uint32_t>(i);
    // The byte 0xF1 holds two pixels, high half first: index 15 gives 15 * 0x10 = 0xF0 in each
    // channel, index 1 gives 0x10. Three zeros pad the row.
    const CDib sixteen = dibFrom(bmpFile(2, 1, 4, table, QByteArray("\xF1\0\0\0", 4)));
    EXPECT_EQ(sixteen.GetNumColors(), 16);
    EXPECT_EQ(rgbAt(sixteen.image(), 0, 0), 0xF0F0F0u);
    EXPECT_EQ(rgbAt(sixteen.image(), 1, 0), 0x101010u);
    const QVector<QRgb> palette = sixteen.CreatePalette();
    EXPECT_EQ(palette[15] & 0xFFFFFF, 0xF0F0F0u);
    EXPECT_EQ(palette[16] & 0xFFFFFF, 0u);
    EXPECT_EQ(palette[255] & 0xFFFFFF, 0u);
}

TEST(CDib, RefusesBitmapFilesThatDoNotFit)
{
    FakeKit kit;
    // Each damaged file starts from a good one and differs in a single respect, so a refusal can
    // be tied to that change.
    QByteArray shortRows = eightBitBmp();
    shortRows.chop(1);
    // Eight bits can address 256 colours at most, so a count of 300 cannot be right.
    QByteArray manyColors = eightBitBmp(300);
    QByteArray hugeHeight = eightBitBmp();
    // The height field starts at byte 22: 14 bytes of file header, then header size and width.
    // Setting its two low bytes turns 2 rows into 65535.
    hugeHeight[22] = '\xFF';
    hugeHeight[23] = '\xFF';
    QByteArray jpeg = eightBitBmp();
    // Byte 30 is the low byte of the compression field, 16 bytes into the info header.
    jpeg[30] = 4;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"rows cut short", shortRows},
        {"more colour entries than the bit count allows", manyColors},
        {"more rows than the file holds", hugeHeight},
        {"an unsupported compression", jpeg},
        {"header cut short", eightBitBmp().left(30)},
        {"file header only", eightBitBmp().left(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(dibFrom(c.bytes), qm::FileError);
    }
    // These failures are reported by the exception alone; the next case shows the opposite, a
    // message and no exception.
    EXPECT_TRUE(kit.messages.isEmpty());

    const CDib notBmp = dibFrom(QByteArray("PK\3\4 not a bitmap at all"));
    EXPECT_TRUE(notBmp.isEmpty());
    EXPECT_EQ(kit.messages, QStringList{"Not a bitmap file"});

    CDib missing;
    EXPECT_THROW(missing.LoadBitmapFile("/nonexistent/x.bmp"), qm::FileError);
}

// Decodes each picture and compares every pixel, from the top row down, with colours worked out
// from the raw bytes.
TEST(CDib, ReadsRunLengthAndMaskedBitmaps)
{
    FakeKit kit;
    // Index 0 is black, 1 red and 2 green; black also shows where run-length data left a pixel
    // unset.
    const std::vector<std::uint32_t> three = {0x000000, 0xFF0000, 0x00FF00};
    struct Case {
        const char* name;
        BmpHeader header;
        std::vector<std::uint32_t> expected; // row by row from the top
    };
    // In the first case 4,1 fills the bottom row with red, 0,0 ends it, and 0,3 announces the
    // literals 2,0,1 plus a pad byte; 1,2 adds a last green pixel, so the top row is green, black,
    // red, green. In the second, 0,2,1,1 moves one right and one up, and 5,2 has room for only two
    // of its five pixels. In RLE4, 3,0x12 alternates halves to give 1,2,1. Among the masked cases,
    // bytes 11 22 33 00 form 0x00332211, whose lowest byte is red under the first mask.
    const Case cases[] = {
        {"RLE8: a run, an end of line, literal pixels padded, an end of bitmap",
         {40, 4, 2, 8, 1, {}, three,
          bytesOf({4, 1, 0, 0, 0, 3, 2, 0, 1, 0, 1, 2, 0, 1})},
         {0x00FF00, 0x000000, 0xFF0000, 0x00FF00, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}},
        {"RLE8: a delta leaves colour 0, pixels past the row are dropped",
         {40, 3, 2, 8, 1, {}, three, bytesOf({0, 2, 1, 1, 5, 2, 0, 1})},
         {0x000000, 0x00FF00, 0x00FF00, 0x000000, 0x000000, 0x000000}},
        {"RLE4: alternating halves, then three literal pixels",
         {40, 4, 2, 4, 2, {}, three, bytesOf({3, 0x12, 0, 0, 0, 3, 0x21, 0x00, 0, 1})},
         {0x00FF00, 0xFF0000, 0x000000, 0x000000, 0xFF0000, 0x00FF00, 0xFF0000, 0x000000}},
        {"16 bits without masks: 5-5-5",
         {40, 2, 1, 16, 0, {}, {}, bytesOf({0x00, 0x7C, 0x1F, 0x00})},
         {0xFF0000, 0x0000FF}},
        {"16 bits with 5-6-5 masks after a 40-byte header",
         {40, 2, 1, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, bytesOf({0xE0, 0x07, 0x00, 0xF8})},
         {0x00FF00, 0xFF0000}},
        {"32 bits with masks in a 108-byte header",
         {108, 1, 1, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, {},
          bytesOf({0x11, 0x22, 0x33, 0x00})},
         {0x112233}},
        {"32 bits with masks in a 124-byte header",
         {124, 2, 1, 32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}, {},
          bytesOf({0, 0x30, 0x20, 0x10, 0, 0, 0, 0xFF})},
         {0x102030, 0xFF0000}},
        {"32 bits without masks, top-down",
         {40, 1, -2, 32, 0, {}, {}, bytesOf({1, 2, 3, 0, 4, 5, 6, 0})},
         {0x030201, 0x060504}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDib dib = dibFrom(bmpFrom(c.header));
        // A wrong width stops the test before pixels are read. The height needs no check of its
        // own, since a wrong one changes the number of pixels collected.
        ASSERT_EQ(dib.GetWidth(), c.header.width);
        std::vector<std::uint32_t> pixels;
        // For the top-down case GetHeight() must return 2, not the stored -2, or this loop would
        // collect nothing.
        for (int y = 0; y < dib.GetHeight(); ++y)
            for (int x = 0; x < dib.GetWidth(); ++x)
                pixels.push_back(rgbAt(dib.image(), x, y));
        EXPECT_EQ(pixels, c.expected);
    }
}

TEST(CDib, RefusesMalformedRunLengthAndOversizedBitmaps)
{
    FakeKit kit;
    const std::vector<std::uint32_t> two = {0x000000, 0xFF0000};
    // At 32 bits a pixel this row has 2^31 bits, one more than a signed 32-bit integer can hold,
    // so the size has to be worked out in a wider type.
    constexpr std::int32_t kHuge = 1 << 26; // 2^26 pixels of 32 bits: a row of 2^28 bytes
    struct Case {
        const char* name;
        BmpHeader header;
    };
    // The run-length cases promise more than they hold: 0,5 needs five literals and has two, and a
    // delta needs two offsets and has one. Others combine a compression with a bit count or row
    // order it does not allow. The size cases carry only 4 bytes of pixels; the largest width
    // times 4 would wrap to -4 in 32 bits, so a careless check could accept it.
    const Case cases[] = {
        {"literal pixels past the data", {40, 4, 1, 8, 1, {}, two, bytesOf({0, 5, 1, 1})}},
        {"a delta cut short", {40, 4, 1, 8, 1, {}, two, bytesOf({0, 2, 1})}},
        {"RLE4 literal pixels past the data", {40, 4, 1, 4, 2, {}, two, bytesOf({0, 4, 0x11})}},
        {"an image size past the data", {40, 4, 1, 8, 1, {}, two, bytesOf({4, 1}), 100}},
        {"run-length rows top-down", {40, 4, -1, 8, 1, {}, two, bytesOf({4, 1, 0, 1})}},
        {"RLE8 at 4 bits", {40, 4, 1, 4, 1, {}, two, bytesOf({4, 1, 0, 1})}},
        {"masks at 24 bits", {40, 1, 1, 24, 3, {0xFF, 0xFF00, 0xFF0000}, {}, bytesOf({1, 2, 3, 0})}},
        {"masks cut short", {40, 1, 1, 32, 3, {}, {}, bytesOf({1, 2})}},
        {"a row of 2^28 bytes that is not there", {40, kHuge, 1, 32, 0, {}, {}, bytesOf({1, 2, 3, 4})}},
        {"2^27 pixels", {40, kHuge, 2, 32, 0, {}, {}, bytesOf({1, 2, 3, 4})}},
        {"the largest width", {40, INT32_MAX, 1, 32, 0, {}, {}, bytesOf({1, 2, 3, 4})}},
        {"the largest height", {40, 1, INT32_MAX, 1, 0, {}, {}, bytesOf({1, 2, 3, 4})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(dibFrom(bmpFrom(c.header)), qm::FileError);
    }
    EXPECT_TRUE(kit.messages.isEmpty());
}

TEST(CDib, ResourcesComeFromTheModuleTheirIdChooses)
{
    FakeKit kit;
    kit.addFace(ResourceModule::Program, 6999, 4, 3, Qt::red);
    kit.addFace(ResourceModule::ScreenClass, 7000, 5, 3, Qt::green);
    // 6999 and 7000 lie on either side of the border between the two modules, and the different
    // widths show which picture was found.
    EXPECT_EQ(CDib(6999).GetWidth(), 4);
    EXPECT_EQ(CDib(7000).GetWidth(), 5);
    EXPECT_EQ(kit.requests.at(0), qMakePair(ResourceModule::Program, 6999));
    EXPECT_EQ(kit.requests.at(1), qMakePair(ResourceModule::ScreenClass, 7000));
    // No picture is registered under 7001, so the constructor throws instead of leaving an empty
    // bitmap.
    EXPECT_THROW(CDib(7001), qm::ResourceError);

    // The low 16 bits name the resource; the whole id chooses the module.
    kit.addFace(ResourceModule::ScreenClass, 5, 1, 1, Qt::blue);
    // 0x10005 is 65541, above the border, so the screen class module is asked for resource 5.
    // Choosing by the low 16 bits would ask the program module, which has none here.
    EXPECT_EQ(CDib(0x10005).GetWidth(), 1);

    // Forty bytes end inside the info header, which needs 14 + 40; from a resource such damage is
    // a ResourceError, not a FileError.
    kit.bitmaps[{ResourceModule::ScreenClass, 7002}] = eightBitBmp().left(40);
    EXPECT_THROW(CDib(7002), qm::ResourceError);
}

TEST(CDib, ReplaceColorWorksOnAnOwnCopy)
{
    FakeKit kit;
    kit.bitmaps[{ResourceModule::ScreenClass, 7100}] = eightBitBmp();
    CDib dib(7100);
    ASSERT_TRUE(dib.isResourceHeld());
    const qm::ColorRef red = qm::rgb(255, 0, 0);
    // The call returns the colour that was replaced.
    EXPECT_EQ(dib.ReplaceColor(red, qm::rgb(1, 2, 3)), red);
    // The first replacement drops the hold on the resource, because the change must not reach the
    // shared data.
    EXPECT_FALSE(dib.isResourceHeld());
    EXPECT_EQ(dib.GetColorTable()[0] & 0xFFFFFF, 0x010203u);
    EXPECT_EQ(rgbAt(dib.image(), 0, 0), 0x010203u);

    // A second call works on the copy; a palette-index colour takes that entry's colour.
    dib.ReplaceColor(qm::rgb(0, 0, 255), qm::paletteIndex(1));
    // Entry 2 was blue and takes the green of entry 1, so both entries are green from here on.
    EXPECT_EQ(dib.GetColorTable()[2] & 0xFFFFFF, 0x00FF00u);
    // An index beyond the table changes nothing.
    dib.ReplaceColor(qm::rgb(0, 255, 0), qm::paletteIndex(3));
    EXPECT_EQ(dib.GetColorTable()[1] & 0xFFFFFF, 0x00FF00u);
    // A fresh load of the same id still has red, which proves that the resource was left alone.
    EXPECT_EQ(CDib(7100).GetColorTable()[0] & 0xFFFFFF, 0xFF0000u);
}

TEST(CDib, Drawing)
{
    FakeKit kit;
    const CDib dib = dibFrom(eightBitBmp());
    {
        QImage out = canvas(200, 100);
        QPainter p(&out);
        // The result matches the two rows of the source, not the 50 of the target.
        EXPECT_EQ(dib.DrawToSize(p, QRect(10, 20, 100, 50)), 2);
        // Painting is ended before the pixels are read, so that everything drawn has reached the
        // image.
        p.end();
        EXPECT_EQ(rgbAt(out, 9, 20), 0xFFFFFFu);
        EXPECT_EQ(rgbAt(out, 10, 20), 0xFF0000u);
        // The target covers columns 10 to 109 and rows 20 to 69, so each source pixel becomes a
        // block 50 wide and 25 high. The checks take its corners and the pixels just outside.
        EXPECT_EQ(rgbAt(out, 109, 20), 0x00FF00u);
        EXPECT_EQ(rgbAt(out, 10, 69), 0x0000FFu);
        EXPECT_EQ(rgbAt(out, 110, 69), 0xFFFFFFu);
        EXPECT_EQ(rgbAt(out, 10, 70), 0xFFFFFFu);
    }
    {
        // A key found nowhere draws as Draw does; the key of every pixel draws nothing.
        QImage plain = canvas(4, 4), keyed = canvas(4, 4);
        QPainter a(&plain), b(&keyed);
        dib.Draw(a, 1, 1);
        dib.DrawTransparent(b, 1, 1, QColor(1, 1, 1));
        a.end();
        b.end();
        EXPECT_EQ(plain, keyed);

        const CDib solid = dibFrom(solidBmp(3, 3, QColor(9, 9, 9)));
        QImage untouched = canvas(5, 5, Qt::yellow);
        QPainter c(&untouched);
        solid.DrawTransparent(c, 1, 1, QColor(9, 9, 9));
        c.end();
        EXPECT_EQ(untouched, canvas(5, 5, Qt::yellow));

        QImage part = canvas(4, 4);
        QPainter d(&part);
        dib.DrawTransparent(d, 0, 0, QColor(0, 255, 0));
        d.end();
        EXPECT_EQ(rgbAt(part, 0, 0), 0xFF0000u);
        // The green pixel matches the key and leaves the white canvas showing.
        EXPECT_EQ(rgbAt(part, 1, 0), 0xFFFFFFu);
    }
}

TEST(CDib, GifPictures)
{
    FakeKit kit;
    // The 2 is the minimum code size and must equal the char(2) in front of the sub-blocks, or the
    // codes would be read at the wrong width.
    CodePacker p(2);
    p.code(p.clearCode()).literals(std::vector<int>(13 * 2, 1)).code(p.endCode());
    const QByteArray gif = gifHeader(13, 2, 2, 0, {0x000000, 0xFFEEDD}) + imageDescriptor(13, 2) +
                           char(2) + subBlocks(p.bytes()) + ';';
    CDib dib(gif.constData(), static_cast<std::size_t>(gif.size()));
    ASSERT_FALSE(dib.isEmpty());
    // The table is filled up to 256 entries with black, while importantColors() keeps the two that
    // the GIF defines.
    EXPECT_EQ(dib.GetNumColors(), 256);
    EXPECT_EQ(dib.importantColors(), 2);
    EXPECT_EQ(dib.GetImageSize(), 16 * 2); // rows of 13 pixels take 16 bytes
    EXPECT_EQ(rgbAt(dib.image(), 12, 1), 0xFFEEDDu);
    EXPECT_EQ(dib.GetColorTable()[2] & 0xFFFFFF, 0u);

    // From a file at an offset.
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    writeFile(path, QByteArray(1000, 'x') + gif);
    // The filler before the GIF has no signature, so this succeeds only if reading starts at the
    // offset.
    EXPECT_EQ(CDib(path, 1000).GetWidth(), 13);
    EXPECT_THROW(CDib(dir.filePath("missing.bin"), 0), qm::FileError);
    EXPECT_TRUE(CDib(path, 5000).isEmpty()); // seek beyond the end: no picture, no message
    EXPECT_TRUE(kit.messages.isEmpty());

    // Failures: a message each, an empty bitmap; the first two also throw.
    const QByteArray noSignature("GIT89a..........");
    EXPECT_THROW(CDib(noSignature.constData(), std::size_t(noSignature.size())), qm::UserException);
    QByteArray noMap = gif;
    // Byte 10 holds the flag for a global colour table; clearing it leaves the picture without
    // colours.
    noMap[10] = 0;
    EXPECT_THROW(CDib(noMap.constData(), std::size_t(noMap.size())), qm::UserException);
    CodePacker tooMany(2);
    // 39 pixels are packed for a picture of 26, and no end code follows.
    tooMany.code(tooMany.clearCode()).literals(std::vector<int>(13 * 3, 1));
    const QByteArray corrupt =
        gifHeader(13, 2, 4) + imageDescriptor(13, 2) + char(2) + subBlocks(tooMany.bytes()) + ';';
    CDib bad;
    // Unlike the two constructors above, this call reports the damage by returning false.
    EXPECT_FALSE(bad.ReadGifMemory(corrupt.constData(), std::size_t(corrupt.size())));
    EXPECT_TRUE(bad.isEmpty());
    // The exact list also proves the order and that no failure reported twice.
    EXPECT_EQ(kit.messages,
              (QStringList{"GIF Signature not found", "I could not find a color map.",
                           "A corrupt image was found.\nThis may affect the display in some "
                           "sections of the program."}));
}

TEST(CDibWin, SizesItsClientAreaToTheBitmap)
{
    FakeKit kit;
    kit.addFace(7200, 120, 80, Qt::cyan);
    // Declared before the window so that it is destroyed after it; the other order would have the
    // parent delete a child that lives on the stack.
    QWidget parent;
    CDibWin win(std::make_unique<CDib>(7200), &parent);
    win.move(30, 40);
    win.SizeToBitmap();
    // Only the size follows the bitmap; the position set by move() stays.
    EXPECT_EQ(win.geometry(), QRect(30, 40, 120, 80));
    // The last pixel of the last row shows that the picture fills the whole client area.
    EXPECT_EQ(rgbAt(win.grab().toImage(), 119, 79), 0x00FFFFu);
}
