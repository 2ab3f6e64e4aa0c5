/*
 * Checks how CRin reads meaning out of the number itself. A RIN falls into a row, which supplies
 * the flags, the icon and the prefix of the file code, and that code can be turned back into the
 * same RIN. One digit marks online items without changing the row. A number outside the rows fails
 * with code 1 once a row is needed, while a bad file code fails with code 0 on construction.
 */
#include "data/rin/Rin.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives -1 when nothing is thrown, a value apart from the tested codes 0 and 1. Exceptions of
// another type pass through and fail the test.
int rinErrorCode(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CRinException& e) {
        return e.GetCode();
    }
    return -1;
}

} // namespace

TEST(Rin, RowsGiveKindFileCodeAndIcon)
{
    struct Case {
        std::uint32_t rin;
        const char* code;
        int ordinal;
        std::uint16_t icon;
    };
    // The code is the row's prefix plus the offset within the row as six digits: 4'010'010 -
    // 4'010'000 = 10 gives am000010. The first row has no prefix.
    const Case cases[] = {
        {0, "000000", 1, 0},
        {12'345, "012345", 1, 0},
        {1'012'345, "pc012345", 2, 4032},
        {2'000'001, "lr000001", 3, 4032},
        {3'000'258, "mp000258", 4, 143},
        {4'010'010, "am000010", 5, 4030},
        {4'020'005, "vd000005", 6, 4031},
        {4'030'001, "si000001", 7, 4033},
        {4'040'006, "qr000006", 8, 4035},
        {4'050'002, "bu000002", 9, 4035},
        {4'060'007, "tm000007", 10, 330},
        {5'000'003, "yb000003", 11, 0},
        {6'000'004, "au000004", 12, 187},
        {7'000'005, "sy000005", 13, 0},
        {8'000'006, "ma000006", 14, 0},
        {9'000'007, "in000007", 15, 0},
        {100'000'012, "ws000012", 16, 0},
        {101'000'013, "up000013", 17, 0},
        {11'012'345, "pc012345", 2, 4032}, // the online mark keeps the row and the code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rin);
        const CRin rin(c.rin);
        EXPECT_EQ(rin.GetFileCode(), c.code);
        EXPECT_EQ(rin.GetTypeOrdinal(), c.ordinal);
        EXPECT_EQ(rin.GetIconId(), c.icon);
        // The file code leads back to the RIN, with the online mark when asked.
        EXPECT_EQ(CRin(c.code, rin.IsOnlineItem()).GetRin(), c.rin);
    }
}

TEST(Rin, FlagTestsFollowTheRowFlags)
{
    using Test = bool (CRin::*)() const;
    struct Flag {
        const char* name;
        Test test;
        std::vector<std::uint32_t> rins; // one RIN of every row that has the flag
    };
    const std::uint32_t rows[] = {1,           1'000'001,  2'000'001, 3'000'001, 4'010'001,
                                  4'020'001,   4'030'001,  4'040'001, 4'050'001, 4'060'001,
                                  5'000'001,   6'000'001,  7'000'001, 8'000'001, 9'000'001,
                                  100'000'001, 101'000'001};
    // Flags overlap: a map is also a picture but not media, and a QuickTime movie is an animation,
    // a video or a QTVR item. The row of 4'060'001 has none of these flags.
    const Flag flags[] = {
        {"article", &CRin::IsArticle, {1, 5'000'001, 7'000'001, 8'000'001}},
        {"media",
         &CRin::IsMedia,
         {1'000'001, 2'000'001, 4'010'001, 4'020'001, 4'030'001, 4'040'001, 4'050'001, 6'000'001}},
        {"picture", &CRin::IsPicture, {1'000'001, 2'000'001, 3'000'001, 9'000'001}},
        {"map", &CRin::IsMap, {3'000'001}},
        {"video", &CRin::IsVideo, {4'020'001}},
        {"audio", &CRin::IsAudio, {6'000'001}},
        {"simulation", &CRin::IsSimulation, {4'030'001}},
        {"web site", &CRin::IsWebSite, {100'000'001}},
        {"update", &CRin::IsUpdate, {101'000'001}},
        {"qtvr", &CRin::IsQTVR, {4'040'001}},
        {"animation", &CRin::IsAnimation, {4'010'001}},
        {"quicktime", &CRin::IsQuickTimeMovie, {4'010'001, 4'020'001, 4'040'001}},
    };
    for (const Flag& flag : flags) {
        for (std::uint32_t rin : rows) {
            SCOPED_TRACE(std::string(flag.name) + " " + std::to_string(rin));
            const bool expected =
                std::find(flag.rins.begin(), flag.rins.end(), rin) != flag.rins.end();
            EXPECT_EQ((CRin(rin).*flag.test)(), expected);
        }
    }
}

TEST(Rin, RinsOutsideEveryRowThrowCodeOne)
{
    // These lie in gaps between the rows or beyond them; 14'070'000 is 4'070'000 with the online
    // mark.
    for (std::uint32_t rin : {4'000'000u, 4'009'999u, 4'070'000u, 4'999'999u, 14'070'000u,
                              102'000'000u, 109'999'999u, 200'000'000u, 4'294'967'295u}) {
        SCOPED_TRACE(rin);
        // Construction accepts these numbers, and the exception comes only from calls that need
        // the row. IsOnlineItem looks at the number alone, so it still answers.
        const CRin r(rin);
        EXPECT_EQ(rinErrorCode([&] { r.IsArticle(); }), 1);
        EXPECT_EQ(rinErrorCode([&] { r.IsQuickTimeMovie(); }), 1);
        EXPECT_EQ(rinErrorCode([&] { r.GetFileCode(); }), 1);
        EXPECT_EQ(rinErrorCode([&] { r.GetIconId(); }), 1);
        EXPECT_NO_THROW(r.IsOnlineItem());
    }
}

TEST(Rin, FileCodesThatFitNoRowThrowCodeZero)
{
    // Prefixes are case-sensitive, exactly six digits must follow, and the number must fit its
    // row: the am row holds 10'000 items, so am100001 is refused.
    for (const char* code : {"12345", "1234567", "PC012345", "pc01234", "xx012345", "", "am10",
                             "am100001", "pc01234a", "tm00 001"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rinErrorCode([&] { CRin(code, false); }), 0);
    }
}

TEST(Rin, OnlineMarkIsTheSecondDigit)
{
    // The mark is the ten-millions digit, the second of nine: 11'012'345 reads as 011'012'345, and
    // 100'000'001 has 0 there. Setting it adds 10'000'000, so pc012345 gives 1'012'345 or
    // 11'012'345.
    EXPECT_TRUE(CRin(11'012'345).IsOnlineItem());
    EXPECT_FALSE(CRin(1'012'345).IsOnlineItem());
    EXPECT_TRUE(CRin(110'000'001).IsOnlineItem());
    EXPECT_FALSE(CRin(100'000'001).IsOnlineItem());
    EXPECT_EQ(CRin("pc012345", true).GetRin(), 11'012'345u);
    EXPECT_EQ(CRin("pc012345", false).GetRin(), 1'012'345u);
}

TEST(Rin, MaskTest)
{
    // In a mask # stands for one digit and other characters for themselves, and the lengths must
    // agree. 0a23 fails because a is not a digit.
    EXPECT_TRUE(MatchRinMask("0123", "0#2#"));
    EXPECT_FALSE(MatchRinMask("0123", "0#3#"));
    EXPECT_FALSE(MatchRinMask("012", "0#2#"));
    EXPECT_FALSE(MatchRinMask("01234", "0#2#"));
    EXPECT_FALSE(MatchRinMask("0a23", "0#2#"));
}
