/*
 * Pins down how a bounds-checked reader walks a byte buffer: it reads values in either byte order,
 * throws FormatError when a read does not fit, and then leaves its position where it was. Each
 * test builds its bytes first and opens a reader on them through over(), whose label "fixture" is
 * what the error test looks for in the message.
 */
#include "platform/ByteReader.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

using qm::ByteReader;
using qm::FormatError;

namespace {

// Hands on the array's own pointer, so callers keep the array in a local that outlives the reader.
ByteReader over(const QByteArray& bytes)
{
    return ByteReader(bytes.constData(), static_cast<std::size_t>(bytes.size()), "fixture");
}

} // namespace

TEST(ByteReader, ReadsBothByteOrders)
{
    const QByteArray bytes = qmtest::Bytes().raw({0x12, 0x34, 0x56, 0x78}).raw({0xFF, 0xFE});
    auto r = over(bytes);
    EXPECT_EQ(r.u32be(), 0x12345678u);
    r.seek(0);
    EXPECT_EQ(r.u32le(), 0x78563412u);
    // The bytes left are FF FE: low byte first they make 0xFEFF, or 65279, which as a signed
    // 16-bit value is 65279 - 65536 = -257.
    EXPECT_EQ(r.i16le(), -257);
    EXPECT_TRUE(r.atEnd());
    r.seek(0);
    EXPECT_EQ(r.u16be(), 0x1234);
    EXPECT_EQ(r.u16le(), 0x7856);
}

TEST(ByteReader, EveryReadPastTheEndThrowsAndKeepsPosition)
{
    const QByteArray bytes("\x01\x02\x03", 3);
    struct Case {
        const char* name;
        std::function<void(ByteReader&)> read;
    };
    // All of these ask for more than the three bytes hold. The two SIZE_MAX cases guard the bounds
    // check itself: 1 + SIZE_MAX wraps round to 0, so a check that adds offset and count would let
    // it pass.
    const Case cases[] = {
        {"u32be", [](ByteReader& r) { r.u32be(); }},
        {"u32le", [](ByteReader& r) { r.u32le(); }},
        {"bytes 4", [](ByteReader& r) { r.bytes(4); }},
        {"skip 4", [](ByteReader& r) { r.skip(4); }},
        {"seek 4", [](ByteReader& r) { r.seek(4); }},
        {"huge count", [](ByteReader& r) { r.bytes(SIZE_MAX); }},
        {"cstring without NUL", [](ByteReader& r) { r.cstring(); }},
        {"fixed field too wide", [](ByteReader& r) { r.fixedString(5); }},
        {"sub past end", [](ByteReader& r) { r.sub(2, 2); }},
        {"sub overflowing", [](ByteReader& r) { r.sub(1, SIZE_MAX); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = over(bytes);
        r.skip(0);
        EXPECT_THROW(c.read(r), FormatError);
        EXPECT_EQ(r.position(), 0u);
    }
    auto r = over(bytes);
    r.seek(3); // the end itself is a valid position
    EXPECT_THROW(r.u8(), FormatError);
}

TEST(ByteReader, ErrorNamesSourceAndOffset)
{
    const QByteArray bytes("\x01\x02", 2);
    auto r = over(bytes);
    r.u8();
    try {
        r.u32be();
        FAIL() << "no exception";
    } catch (const FormatError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("fixture"), std::string::npos) << message;
        EXPECT_NE(message.find("offset 1"), std::string::npos) << message;
    }
}

TEST(ByteReader, StringsAndSubReaders)
{
    const QByteArray bytes = qmtest::Bytes().cstr("abc").text("xy").zeros(2).text("tail");
    auto r = over(bytes);
    EXPECT_EQ(r.cstring(), "abc");
    EXPECT_EQ(r.fixedString(4), "xy");
    // "abc" and its NUL take 4 bytes. The fixed field takes its full width of 4 although its text
    // stops at the first zero, which makes 8.
    EXPECT_EQ(r.position(), 8u);
    auto sub = r.sub(8, 4);
    EXPECT_EQ(sub.string(4), "tail");
    EXPECT_THROW(sub.u8(), FormatError);
    EXPECT_THROW(r.require(false, "count 0 is not allowed"), FormatError);
}
