/*
 * Checks how connection status codes become sentences for the user. One function looks a code up
 * in a table, with a fixed text for codes that have no row. The other has advice of its own for
 * some failed requests and falls back on the table's text for others.
 */
#include "online/StatusTexts.h"

#include <gtest/gtest.h>

namespace {

using qm::GetRequestFailureText;
using qm::GetTrueIpStatusText;

const QString kUnknown = QStringLiteral("An unknown or undocumented error has occurred.");

// The rows for 0x4007 and 0x4063 say "An unknown error has occurred.", which is not the text given
// for a missing row such as 0x4008.
TEST(StatusTexts, StatusRowsAndGaps)
{
    struct Case {
        long code;
        const char* text;
    };
    const Case cases[] = {
        {0x4001, "TrueIP is not configured."},
        {0x4007, "An unknown error has occurred."},
        {0x4063, "An unknown error has occurred."},
        {0x4011, "The operation was completed successfully."},
        {0x4056, "The URL transfer has been cancelled."},
        {0x4075, "A Hostname is required"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTrueIpStatusText(c.code), QString::fromLatin1(c.text)) << c.code;
    // Codes without a row, and codes outside the table's range.
    for (const long code : {0L, 0x4000L, 0x4008L, 0x4026L, 0x4076L, 0x5000L, -1L})
        EXPECT_EQ(GetTrueIpStatusText(code), kUnknown) << code;
}

// 0x4016, 0x401A and 0x401B must match the whole text of 0x4015, not only its opening.
TEST(StatusTexts, RequestFailureTexts)
{
    const QString programFiles = GetRequestFailureText(0x4015);
    EXPECT_TRUE(programFiles.startsWith(u"An error occurred attempting to load the Quillmark "
                                        u"Online program files."));
    for (const long code : {0x4016L, 0x401AL, 0x401BL})
        EXPECT_EQ(GetRequestFailureText(code), programFiles) << code;
    EXPECT_TRUE(GetRequestFailureText(0x4001).startsWith(u"You have not configured"));
    EXPECT_TRUE(GetRequestFailureText(0x4014).contains(u"configuration files"));
    EXPECT_TRUE(GetRequestFailureText(1).startsWith(u"An error occurred requesting"));
    // 0x4017 to 0x4019 fall back on their status rows, unlike 0x4016.
    for (const long code : {0x4017L, 0x4018L, 0x4019L})
        EXPECT_EQ(GetRequestFailureText(code), GetTrueIpStatusText(code)) << code;
    EXPECT_EQ(GetRequestFailureText(0x4018),
              QStringLiteral("Could not load dlrDisconnect()'s entry point from a DLL."));
    // 0x4026 lies between known codes but has no row either.
    for (const long code : {0L, 0x4026L, 0x5000L})
        EXPECT_EQ(GetRequestFailureText(code), kUnknown) << code;
}

} // namespace
