/*
 * Checks the Windows-1252 conversion in both directions, first over all 256 byte values and then
 * against chosen code points.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = qm::fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(qm::toCp1252(text), all);
}

TEST(Cp1252, MapsTheHighRangeAndReplacesTheUnknown)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // Windows-1252 leaves 0x81 undefined; it maps to the code point of the same number, without
    // which the round trip above would lose it.
    const Case cases[] = {{0x80, 0x20AC}, {0x93, 0x201C}, {0x96, 0x2013}, {0x9F, 0x0178},
                          {0x81, 0x0081}, {0xE9, 0x00E9}, {0x41, 0x0041}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(qm::cp1252ToUnicode(c.byte), c.unicode);
        EXPECT_EQ(qm::toCp1252(QString(QChar(c.unicode))), std::string(1, char(c.byte)));
    }
    EXPECT_EQ(qm::toCp1252(QStringLiteral("a\u4E2Db")), "a?b");
}
