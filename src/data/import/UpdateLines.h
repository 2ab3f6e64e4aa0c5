#pragma once

// The line rules of the update data files that CQMParser imports, shared with the disc check so
// that both judge a file alike. A line is decoded from Windows-1252 and has no line end.
//
// The data ends at the end of the file, at a trailer line beginning "CHECKSUM", or at a blank
// line after which only blank lines follow. A blank line with data after it, a line shorter
// than 8 characters that is no comment (";"), and a record line with fewer fields than its kind
// needs are refused, and with them the whole file.

#include <QString>
#include <QStringView>

namespace qm {

inline constexpr int kMinUpdateLineLength = 8;

/// The trailer line, which ends the data.
bool isUpdateTrailer(QStringView line);
/// A line of blanks only.
bool isBlankUpdateLine(QStringView line);
/// Why a blank line with data after it is refused.
QString blankUpdateLineFault();
/// Why a line that is neither blank nor the trailer is refused for its length; empty when it
/// is not.
QString shortUpdateLineFault(QStringView line);
/// Why a record line with `found` fields is refused where `needed` are needed; empty when
/// it has enough.
QString updateFieldCountFault(int found, int needed);

} // namespace qm
