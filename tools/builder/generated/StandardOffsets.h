#pragma once

// The standard time a time zone keeps now, read from the zone's compiled file: a TZif file of
// version 2 or later ends with the rule that holds after its last transition, as a POSIX TZ
// string between two line feeds ("CET-1CEST,M3.5.0,M10.5.0/3": standard time one hour east of
// UTC). Its first offset is the standard time's, counted west of UTC.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::generated {

/// Seconds east of UTC of the standard time of a POSIX TZ string ("EST5EDT" -18000,
/// "<+0545>-5:45" 20700); nullopt when the text is no such string.
std::optional<int> standardOffsetOfRule(std::string_view rule);

/// Seconds east of UTC of the standard time the TZif file `bytes` ends with; nullopt for a
/// file of version 1, one without a rule or one that is no TZif file.
std::optional<int> standardOffsetOfZoneFile(std::string_view bytes);

/// "UTC+5\xBE" (5:45), "UTC\x963\xBD" (-3:30), "UTC\x9610", "UTC+0", in Windows-1252: an en dash
/// and the fractions of an hour, since a table breaks lines after a hyphen or a colon; other
/// minutes as ":20".
std::string utcOffsetText(int seconds);

/// The offsets of a text of `utcOffsetText`s joined by ", ", in seconds; nullopt when any part
/// is no such text.
std::optional<std::vector<int>> parseUtcOffsets(std::string_view text);

} // namespace qm::generated
