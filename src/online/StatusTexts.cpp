/*
 * Translates numeric status codes into sentences for the reader. A constant table gives the
 * general text of each known code, with one fallback sentence for the rest. Failed requests go
 * through a second function that words a few codes as advice on what to do next and hands all
 * others to the table lookup. Neither function keeps state, and both return a text for whatever
 * code they are given.
 */
#include "online/StatusTexts.h"

#include <algorithm>
#include <iterator>

namespace qm {

namespace {

// One code and its text. The texts are read as Latin-1, so a new row should keep to that character
// set.
struct StatusRow {
    long code;
    const char* text;
};

// Codes without a row (0x4008 to 0x4010, 0x4020 to 0x4024, 0x4026, ...) are undocumented.
constexpr StatusRow kStatusRows[] = {
    {0x4001, "TrueIP is not configured."},
    {0x4002, "TrueIP is not initialized"},
    {0x4003, "A file error occurred."},
    {0x4004, "A remote error has occurred."},
    {0x4005, "A memory error has occurred."},
    {0x4006, "A server error has occurred."},
    {0x4007, "An unknown error has occurred."},
    {0x4011, "The operation was completed successfully."},
    {0x4012, "The configuration has been changed."},
    {0x4013, "The configuration has not been changed"},
    {0x4014, "A required DLL is not defined."},
    {0x4015, "A required DLL could not be loaded."},
    {0x4016, "Could not load RequestUrl()'s entry point from a DLL."},
    {0x4017, "Could not load dlrConnect()'s entry point from a DLL."},
    {0x4018, "Could not load dlrDisconnect()'s entry point from a DLL."},
    {0x4019, "Could not load dlrIsConnected()'s entry point from a DLL."},
    {0x401A, "Could not load ispInitialize()'s entry point from a DLL."},
    {0x401B, "The support DLL did not initialize."},
    {0x401C, "Could not load dlrLaunchBrowser()'s entry point from a DLL."},
    {0x401D, "Could not load dlrSetupWinsock()'s entry point from a DLL."},
    {0x401E, "Could not load ispIsHostAvailable()'s entry point from a DLL."},
    {0x401F, "Could not load ispCancel()'s entry point from a DLL."},
    {0x4025, "The user's ISP is connected."},
    {0x4027, "The user's ISP is not connected."},
    {0x4028, "The connection is established."},
    {0x4029, "The connection is not established."},
    {0x402A, "The connection is always established."},
    {0x402B, "The operation is not supported."},
    {0x402C, "A destination file error has occurred."},
    {0x402D, "The specified file was not found."},
    {0x402E, "The specified path was not found."},
    {0x402F, "The specified executable was invalid."},
    {0x4046, "An Internet URL parse error has occurred."},
    {0x4047, "A URL requested an unsupported service"},
    {0x4048, "A URL requested an unknown service"},
    {0x4050, "The URL transfer is pending."},
    {0x4051, "The URL transfer is requesting attachment."},
    {0x4052, "The URL transfer attachment has been received."},
    {0x4053, "The URL transfer has begun."},
    {0x4054, "The URL transfer is in process."},
    {0x4055, "The URL transfer has ended."},
    {0x4056, "The URL transfer has been cancelled."},
    {0x4063, "An unknown error has occurred."},
    {0x4065, "Winsock has failed to load."},
    {0x406A, "The connection to host has been lost."},
    {0x406B, "The host has broken connection without a valid HTTP response header."},
    {0x406C, "The remote operation was successful."},
    {0x406D, "General failure occurred with remote connection."},
    {0x406E, "No route to host."},
    {0x406F, "Remote connection was reset."},
    {0x4070, "Transfer aborted by local system."},
    {0x4071, "Not enough resources for remote connection."},
    {0x4072, "Remote connection was closed."},
    {0x4073, "Remote connection has no access."},
    {0x4074, "Remote connection to host was not found."},
    {0x4075, "A Hostname is required"},
};

// Shown for a code that has no row. It differs from the table's own "An unknown error has
// occurred.", which belongs to 0x4007 and 0x4063, so the two cases can be told apart on screen.
constexpr const char* kUnknownText = "An unknown or undocumented error has occurred.";

} // namespace

QString GetTrueIpStatusText(long code)
{
    // The search goes row by row and takes the first match, so the table does not depend on being
    // sorted, but a second row with the same code would never be reached.
    const auto row = std::find_if(std::begin(kStatusRows), std::end(kStatusRows),
                                  [code](const StatusRow& r) { return r.code == code; });
    // The end position means no row was found and must not be read, so the test comes before the
    // access to the text. For example, 0x402D gives "The specified file was not found.", while
    // 0x4026 gives the fallback.
    return QString::fromLatin1(row != std::end(kStatusRows) ? row->text : kUnknownText);
}

QString GetRequestFailureText(long code)
{
    // These cases replace the table's wording, although the table has rows for all of them but 1.
    // A change to the row of 0x4014, say, shows through GetTrueIpStatusText() but not here.
    switch (code) {
    case 0x4001:
        return QStringLiteral("You have not configured Quillmark online connection by selecting "
                              "an Internet Service Provider.");
    case 0x4014:
        return QStringLiteral("An error occurred attempting to load the Quillmark Online "
                              "configuration files. Please re-configure and try again.");
    // Four codes share this advice. The neighbouring entry point codes, such as 0x4017 and 0x401C,
    // are not among them and keep their own sentences from the table.
    case 0x4015:
    case 0x4016:
    case 0x401A:
    case 0x401B:
        return QStringLiteral(
            "An error occurred attempting to load the Quillmark Online program files. Files may "
            "have been corrupted. Please re-configure and try again. If the problem persists, "
            "you may need to re-install Quillmark.");
    // The table has no row for 1, so without this case it would come out as the unknown or
    // undocumented error.
    case 1:
        return QStringLiteral("An error occurred requesting information from the Quillmark "
                              "Online site. Please try again. If the problem persists, you may "
                              "need to re-install Quillmark.");
    default:
        // The code is not checked for being a failure: 0x4011 passed in here yields "The operation
        // was completed successfully." Callers therefore have to decide beforehand that the
        // request failed.
        return GetTrueIpStatusText(code);
    }
}

} // namespace qm
