#pragma once

// The month-in-brief files of the download folder and the events document made from one.
//
// A month file is named "mb" + four-digit year + two-digit month + "." + version; the greatest
// name (case-insensitive) wins among versions. Its text lines carry a checksum trailer: comment
// lines (";") first, then the name of the month's picture, then one event a line as
// "day|event text" until a line starting with "Checksum". The events document is RTF: a bold
// heading whenever the day text changes, then each event as its own paragraph.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qm {

struct MonthEvent {
    QByteArray day;  ///< as written in the file; compared as text
    QByteArray text; ///< RTF text of the event
};

struct MonthFileContent {
    enum class Status { Missing, Unreadable, Corrupted, Ok };
    Status status = Status::Missing;
    QString path;
    QString picture; ///< the picture's bare file name, empty when absent or unsafe
    std::vector<MonthEvent> events;
};

/// "January" … "December"; empty outside 1 to 12.
QString MonthName(int month);

/// The greatest name (case-insensitive) among the folder's files matching "mb%04d%02d.*".
QString FindMonthFile(const QString& folder, int year, int month);

struct NewestMonth {
    int year = 0;
    int month = 0;
};
/// The month of the greatest "mb*.*" name whose year and month are digits and whose month is
/// 1 to 12; empty without one.
std::optional<NewestMonth> FindNewestMonthFile(const QString& folder);

/// Reads the month file of `year`/`month`. A file failing its checksum is deleted and reported
/// as Corrupted. Event lines without a "|" are skipped.
MonthFileContent ReadMonthFile(const QString& folder, int year, int month);
/// Reads the month file at `path` as ReadMonthFile does; a file failing its checksum is deleted
/// only when `deleteCorrupted`.
MonthFileContent ReadMonthFileAt(const QString& path, bool deleteCorrupted = true);

/// The events document of `month`'s events.
QByteArray EventsDocument(int month, const std::vector<MonthEvent>& events);
/// "There is no entry available for this month."
QByteArray NoEntryDocument();
/// The month's information "has been corrupted".
QByteArray CorruptedDocument(int month, int year);

/// Whether the update prompt replaces an empty month: not for a month older than the newest
/// file, and never while the connection is offline.
bool WantsUpdatePrompt(int year, int month, std::optional<NewestMonth> newest, bool offline);

} // namespace qm

namespace qm {

/// `text` with unmatched "}" dropped, missing "}" added at its end and a dangling "\" at its
/// end removed, so it cannot close or open groups of the document it is placed in.
QByteArray BalanceBraces(const QByteArray& text);

/// The index of the first line that is exactly `month`'s name, a blank and `day` (a day
/// heading), or -1.
int FindDayHeading(const QStringList& lines, int month, int day);

/// Where `day` stands among the events: its heading's line, else the line of the first heading
/// of a later day, else -1 (after the last events of the month); `found` tells the first case.
struct DayPlace {
    int line = -1;
    bool found = false;
};
DayPlace FindDayPlace(const QStringList& lines, int month, int day);

} // namespace qm
