/*
 * Checks how palette resources become colours and how packed colour values resolve against a
 * palette. Resources are assembled word by word, parsed with or without system entries, and
 * compared entry by entry; damaged ones must throw. The resolver tests then use a small palette
 * built directly from colours, so they do not depend on the parser.
 */
#include "ui/ColorResolver.h"

#include "platform/ByteReader.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// The parser gets a view of the bytes, not a copy, so they must stay alive during the call.
qm::LogicalPalette parse(const QByteArray& bytes, bool systemEntries)
{
    return qm::LogicalPalette::fromResource(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
         static_cast<std::size_t>(bytes.size())},
        systemEntries, "palette");
}

// Appends one entry of three 16-bit words. A negative first word wraps: -246 is stored as 0xFF0A.
qmtest::Bytes entry(qmtest::Bytes b, int first, int green, int blue)
{
    return b.u16le(std::uint16_t(first)).u16le(std::uint16_t(green)).u16le(std::uint16_t(blue));
}

TEST(ColorResolver, PaletteEntriesFromTheResource)
{
    qmtest::Bytes bytes;
    bytes.u16le(5);
    bytes = entry(bytes, 9, 200, 200);       // entry 0: always the system entry its word names
    bytes = entry(bytes, -246, 0, 0);        // a system entry
    bytes = entry(bytes, 0x1FF, 0x1FE, 0x2FD); // only the low bytes count
    bytes = entry(bytes, 0, 0, 0);
    bytes = entry(bytes, -255, 0, 0);
    const auto app = parse(bytes, true);
    ASSERT_EQ(app.size(), 5);
    EXPECT_EQ(app.color(0), QColor(166, 202, 240));
    // The word -246 names system entry 246; its other two words are ignored.
    EXPECT_EQ(app.color(1), QColor(255, 251, 240));
    EXPECT_EQ(app.color(2), QColor(255, 254, 253));
    EXPECT_EQ(app.color(3), QColor(0, 0, 0));
    EXPECT_EQ(app.color(4), QColor(255, 255, 255));

    // Without system entries (the atlas palette) every entry is its own colour.
    const auto third = parse(bytes, false);
    EXPECT_EQ(third.color(0), QColor(9, 200, 200));
    // Here the same word 0xFF0A is plain red, of which the low byte 0x0A counts.
    EXPECT_EQ(third.color(1), QColor(0x0A, 0, 0));
}

TEST(ColorResolver, DamagedPaletteResources)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty", {}},
        {"truncated entry", qmtest::Bytes().u16le(2).u16le(1).u16le(2).u16le(3).u16le(4)},
        {"more than 256 entries", qmtest::Bytes().u16le(257).zeros(257 * 6)},
        {"system index beyond 255", entry(qmtest::Bytes().u16le(2).zeros(6), -300, 0, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(parse(row.bytes, true), qm::FormatError);
    }
}

TEST(ColorResolver, ResolvesTheThreeColourForms)
{
    const qm::LogicalPalette palette({qRgb(1, 2, 3), qRgb(10, 20, 30), qRgb(255, 255, 254)});
    const qm::ColorResolver resolver(palette);
    EXPECT_EQ(resolver.resolve(qm::paletteIndex(2)), QColor(255, 255, 254));
    EXPECT_EQ(resolver.resolve(0x01000001), QColor(10, 20, 30));
    EXPECT_EQ(resolver.resolve(qm::paletteIndex(200)), QColor(1, 2, 3)); // beyond: entry 0
    // The low byte is red: C3, B0, 6C give 195, 176, 108. That colour is not in the palette, and
    // no nearest entry replaces it.
    EXPECT_EQ(resolver.resolve(0x026CB0C3), QColor(195, 176, 108));
    EXPECT_EQ(resolver.resolve(qm::paletteRgb(195, 176, 108)), QColor(195, 176, 108));
    // The palette holds the near-white 255, 255, 254, yet white comes back exact.
    EXPECT_EQ(resolver.resolve(0x00FFFFFF), QColor(255, 255, 255));
    EXPECT_EQ(resolver.resolve(qm::rgb(0, 0, 0)), QColor(0, 0, 0));

    // The static system colours sit at 0-9 and 246-255; the middle is not fixed.
    EXPECT_EQ(qm::systemPaletteColor(7), qRgb(192, 192, 192));
    EXPECT_EQ(qm::systemPaletteColor(249), qRgb(255, 0, 0));
    EXPECT_EQ(qm::systemPaletteColor(100), qRgb(0, 0, 0));
}

} // namespace
