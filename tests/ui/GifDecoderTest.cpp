#include "ui/GifDecoder.h"

#include "GifBuilder.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace qm;
using namespace qmtest;

namespace {

GifResult decode(const QByteArray& gif)
{
    return decodeGif(gif.constData(), static_cast<std::size_t>(gif.size()));
}

std::vector<int> column(const GifImage& image)
{
    std::vector<int> values;
    for (int y = 0; y < image.height; ++y)
        values.push_back(image.pixel(0, y));
    return values;
}

std::vector<int> allPixels(const GifImage& image)
{
    return {image.pixels.begin(), image.pixels.end()};
}

// One literal code per pixel after a clear code, then the end code.
QByteArray literalData(int minCodeSize, const std::vector<int>& pixels)
{
    CodePacker p(minCodeSize);
    p.code(p.clearCode()).literals(pixels).code(p.endCode());
    return p.bytes();
}

} // namespace

TEST(GifDecoder, DecodesLiteralCodesAcrossCodeWidthGrowth)
{
    // 5 x 4 pixels with 16 colours: the code width grows from 5 to 6 bits on the way.
    std::vector<int> pixels(20);
    std::iota(pixels.begin(), pixels.end(), 0);
    for (int& p : pixels)
        p %= 16;
    const GifResult r = decode(simpleGif(5, 4, 4, literalData(4, pixels)));
    ASSERT_EQ(r.status, GifStatus::Ok);
    EXPECT_EQ(r.image.width, 5);
    EXPECT_EQ(r.image.height, 4);
    EXPECT_EQ(allPixels(r.image), pixels);
    EXPECT_EQ(r.image.colorCount, 16);
    EXPECT_EQ(r.image.colors[3], 0x030609u);
}

TEST(GifDecoder, ExpandsTableStringsAndTheCodeBeingDefined)
{
    // Codes (minimum size 2, clear 4, end 5): 1, 2, 6 ("1 2"), 8 (not yet defined: the
    // previous string "1 2" plus its first character), then 0. In one row each string fits
    // its row; in narrower rows strings run on into the next row.
    CodePacker p(2);
    p.codes({p.clearCode(), 1, 2, 6, 8, 0, p.endCode()});
    for (const int width : {8, 4, 2, 1}) {
        const GifResult r = decode(simpleGif(width, 8 / width, 2, p.bytes()));
        ASSERT_EQ(r.status, GifStatus::Ok) << width;
        EXPECT_EQ(allPixels(r.image), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 0})) << width;
    }
}

TEST(GifDecoder, KwKwKRightAfterTheFirstCode)
{
    CodePacker p(2);
    p.codes({p.clearCode(), 3, 6, p.endCode()});
    const GifResult r = decode(simpleGif(3, 1, 2, p.bytes()));
    ASSERT_EQ(r.status, GifStatus::Ok);
    EXPECT_EQ(allPixels(r.image), (std::vector<int>{3, 3, 3}));
}

TEST(GifDecoder, FullCodeTableKeepsTwelveBitCodesUntilAClear)
{
    // 4,500 literals fill the table (4,096 entries) and go on at 12 bits without new entries;
    // a clear code then returns to 3-bit codes for the last pixels.
    const int width = 100, height = 46;
    std::vector<int> pixels(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<int>((i * 7 / 3) % 4);
    CodePacker p(2);
    p.code(p.clearCode());
    for (std::size_t i = 0; i < 4500; ++i)
        p.code(pixels[i]);
    ASSERT_EQ(p.nextFree(), 4096);
    ASSERT_EQ(p.codeSize(), 12);
    p.code(p.clearCode());
    ASSERT_EQ(p.codeSize(), 3);
    for (std::size_t i = 4500; i < pixels.size(); ++i)
        p.code(pixels[i]);
    p.code(p.endCode());

    const GifResult r = decode(simpleGif(width, height, 2, p.bytes()));
    ASSERT_EQ(r.status, GifStatus::Ok);
    EXPECT_EQ(allPixels(r.image), pixels);
}

TEST(GifDecoder, FullTableCodesStillExpandTheirStrings)
{
    // After the table is full, code 4095 still names the string it was given last.
    const int count = 4092; // literals: the first defines nothing, 4090 more fill 6..4095
    std::vector<int> pixels;
    for (int i = 0; i < count; ++i)
        pixels.push_back(i % 4);
    CodePacker p(2);
    p.code(p.clearCode()).literals(pixels);
    ASSERT_EQ(p.nextFree(), 4096);
    // Entry 4095 = the string of code pixels[4089] followed by pixels[4090].
    p.code(4095).code(p.endCode());
    pixels.push_back(4089 % 4);
    pixels.push_back(4090 % 4);
    const GifResult r = decode(simpleGif(static_cast<int>(pixels.size()), 1, 2, p.bytes()));
    ASSERT_EQ(r.status, GifStatus::Ok);
    EXPECT_EQ(allPixels(r.image), pixels);
}

TEST(GifDecoder, DataRunOnAcrossSubBlocks)
{
    std::vector<int> pixels(64);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<int>(i % 13);
    QByteArray gif = gifHeader(8, 8, 16) + imageDescriptor(8, 8);
    gif += char(4);
    gif += subBlocks(literalData(4, pixels), 3);
    gif += ';';
    const GifResult r = decode(gif);
    ASSERT_EQ(r.status, GifStatus::Ok);
    EXPECT_EQ(allPixels(r.image), pixels);
}

TEST(GifDecoder, InterlacedRowOrder)
{
    struct Case {
        int height;
        std::vector<int> order; // image row of the k-th row in the stream
    };
    const Case cases[] = {
        {1, {0}},
        {3, {0, 2, 1}},
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
        {5, {0, 4, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        std::vector<int> stream(static_cast<std::size_t>(c.height));
        std::iota(stream.begin(), stream.end(), 0);
        const GifResult r = decode(simpleGif(1, c.height, 4, literalData(4, stream), true));
        ASSERT_EQ(r.status, GifStatus::Ok);
        std::vector<int> expected(stream.size());
        for (std::size_t k = 0; k < stream.size(); ++k)
            expected[static_cast<std::size_t>(c.order[k])] = static_cast<int>(k);
        EXPECT_EQ(column(r.image), expected);
    }
}

TEST(GifDecoder, ColourTables)
{
    // A 2-entry global table with the sort flag: 2 colours, the rest black.
    {
        QByteArray gif = gifHeader(2, 1, 2, 0x08, {0xFF0000, 0x00FF00});
        gif += imageDescriptor(2, 1) + char(2) + subBlocks(literalData(2, {1, 0})) + ';';
        const GifResult r = decode(gif);
        ASSERT_EQ(r.status, GifStatus::Ok);
        EXPECT_EQ(r.image.colorCount, 2);
        EXPECT_EQ(r.image.colors[0], 0xFF0000u);
        EXPECT_EQ(r.image.colors[1], 0x00FF00u);
        EXPECT_EQ(r.image.colors[2], 0u);
    }
    // A local table replaces the global one; entries above it become black.
    {
        QByteArray gif = gifHeader(1, 1, 8);
        gif += imageDescriptor(1, 1, false, 4, {0x112233, 0x445566, 0x778899, 0xAABBCC});
        gif += char(2) + subBlocks(literalData(2, {3})) + ';';
        const GifResult r = decode(gif);
        ASSERT_EQ(r.status, GifStatus::Ok);
        EXPECT_EQ(r.image.colorCount, 4);
        EXPECT_EQ(r.image.colors[3], 0xAABBCCu);
        EXPECT_EQ(r.image.colors[5], 0u);
    }
}

TEST(GifDecoder, SkipsExtensionsAndStopsAfterTheFirstImage)
{
    QByteArray gif = gifHeader(2, 1, 4);
    gif += Bytes().u8(0x21).u8(0xF9).u8(4).raw({1, 0, 0, 0}).u8(0).data(); // graphic control
    gif += Bytes().u8(0x21).u8(0xFE).u8(3).text("abc").u8(2).text("de").u8(0).data();
    gif += Bytes().u8(0x21).u8(0xFF).u8(11).text("NETSCAPE2.0").u8(3).raw({1, 0, 0}).u8(0);
    gif += char(0x00); // stray byte between blocks: ignored
    gif += imageDescriptor(2, 1) + char(2) + subBlocks(literalData(2, {2, 3}));
    // A second image, which would not fit, is never read.
    gif += imageDescriptor(2, 1) + char(2) + subBlocks(literalData(2, {1, 1, 1, 1, 1})) + ';';
    const GifResult r = decode(gif);
    ASSERT_EQ(r.status, GifStatus::Ok);
    EXPECT_EQ(allPixels(r.image), (std::vector<int>{2, 3}));
}

TEST(GifDecoder, TruncatedImageDataKeepsTheRowsDecoded)
{
    // Two rows of four pixels arrive, the data then stop without an end code.
    CodePacker p(2);
    p.code(p.clearCode()).literals({1, 2, 3, 1, 2, 3, 1, 2});
    const QByteArray data = p.bytes();
    for (const bool terminated : {true, false}) {
        SCOPED_TRACE(terminated);
        QByteArray gif = gifHeader(4, 3, 4) + imageDescriptor(4, 3) + char(2);
        gif += subBlocks(data, 255, terminated);
        const GifResult r = decode(gif);
        ASSERT_EQ(r.status, GifStatus::Ok);
        EXPECT_EQ(allPixels(r.image), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 0, 0, 0, 0}));
    }
}

TEST(GifDecoder, Failures)
{
    const QByteArray good = simpleGif(2, 2, 2, literalData(2, {0, 1, 2, 3}));
    CodePacker tooMany(2);
    tooMany.code(tooMany.clearCode()).literals({1, 1, 1, 1, 1, 1}).code(tooMany.endCode());
    CodePacker undefined(2);
    undefined.codes({undefined.clearCode(), 1, 7, undefined.endCode()});
    CodePacker afterClear(2);
    afterClear.codes({afterClear.clearCode(), 6, afterClear.endCode()});
    QByteArray noGlobal = good;
    noGlobal[10] = 0;

    struct Case {
        const char* name;
        QByteArray gif;
        GifStatus expected;
    };
    const Case cases[] = {
        {"empty", QByteArray(), GifStatus::NoSignature},
        {"not a gif", QByteArray("BM6\0\0\0", 6), GifStatus::NoSignature},
        {"no colour map", noGlobal, GifStatus::NoColorMap},
        {"header cut short", good.left(9), GifStatus::NoImage},
        {"colour table cut short", good.left(15), GifStatus::NoImage},
        {"descriptor cut short", good.left(22), GifStatus::NoImage},
        {"trailer before image", gifHeader(2, 2, 4) + ';' + good.mid(25), GifStatus::NoImage},
        {"more pixels than rows", simpleGif(2, 2, 2, tooMany.bytes()), GifStatus::Corrupt},
        {"code beyond the table", simpleGif(4, 1, 2, undefined.bytes()), GifStatus::Corrupt},
        {"table code after clear", simpleGif(4, 1, 2, afterClear.bytes()), GifStatus::Corrupt},
        {"width 0", simpleGif(0, 2, 2, literalData(2, {0})), GifStatus::Corrupt},
        {"height 0", simpleGif(2, 0, 2, literalData(2, {0})), GifStatus::Corrupt},
        {"code size 1", simpleGif(2, 2, 1, literalData(1, {0, 1, 0, 1})), GifStatus::Corrupt},
        {"code size 9",
         gifHeader(2, 2, 256) + imageDescriptor(2, 2) + char(9) + subBlocks("\0\0") + ';',
         GifStatus::Corrupt},
        {"huge picture", simpleGif(65535, 65535, 2, literalData(2, {0})), GifStatus::NoImage},
    };
    ASSERT_EQ(decode(good).status, GifStatus::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GifResult r = decode(c.gif);
        EXPECT_EQ(r.status, c.expected);
        EXPECT_TRUE(r.image.pixels.empty());
    }
}

TEST(GifDecoder, EveryPrefixAndByteFlipEndsCleanly)
{
    // Damage of any kind gives some result and never reads or writes out of bounds (the
    // sanitizer build checks the latter).
    std::vector<int> pixels(48);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<int>((i * 5) % 16);
    const QByteArray good = simpleGif(8, 6, 4, literalData(4, pixels), true);
    for (qsizetype n = 0; n < good.size(); ++n)
        decode(good.left(n));
    for (qsizetype i = 0; i < good.size(); ++i) {
        for (const char mask : {'\x01', '\x80', '\xFF'}) {
            QByteArray bad = good;
            bad[i] = static_cast<char>(bad[i] ^ mask);
            const GifResult r = decode(bad);
            if (r.status == GifStatus::Ok) {
                EXPECT_EQ(r.image.pixels.size(),
                          static_cast<std::size_t>(r.image.width * r.image.height));
            }
        }
    }
}
