/*
 * Turns the month files of a folder into RTF documents and finds days in the shown text. A file is
 * picked by name, read and checked by ReadMonthFileAt, and its events go to EventsDocument in file
 * order. The status of the content tells a caller whether there are events to show or one of the
 * two fixed messages fits better. FindDayHeading and FindDayPlace later search the text lines for
 * the "May 5" form that EventsDocument writes, so the wording of the headings must stay the same
 * in both places.
 */
#include "online/MonthInBrief.h"

#include "data/disc/TextFile.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>

namespace qm {

namespace {

const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Leaves the outermost RTF group open and kTrailer closes it, so a document needs both, with
// balanced text between them. The \f3 used for headings and events is the Arial entry of this font
// table.
const QByteArray kHeader =
    R"({\rtf1\ansi\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;})"
    R"({\f2\froman Times New Roman;}{\f3\fswiss\fprq2 Arial;}}{\colortbl\red0\green0\blue0;}\deflang1033)";
const QByteArray kTrailer = R"(\pard\plain\f3\fs20 \par })";

/// The greatest name (case-insensitive) of `names`, empty when there is none.
QString greatestName(const QStringList& names, const std::function<bool(const QString&)>& keep)
{
    QString best;
    // Names are compared as text, so ".002" beats ".001" but ".9" also beats ".10". Of names that
    // differ only in case, the first one listed stays.
    for (const QString& name : names)
        if (keep(name) && (best.isEmpty() || name.compare(best, Qt::CaseInsensitive) > 0))
            best = name;
    return best;
}

// Accepts ASCII digits only, unlike QChar::isDigit. Empty text passes, so a caller has to check
// the length itself.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Splits at CR, LF or CR LF, each counting as one line end: "a\r\n\r\nb" gives "a", an empty line
// and "b". A last line without an end is kept, and an end at the very end of the bytes adds no
// empty line.
std::vector<QByteArray> splitLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.mid(start));
    return lines;
}

} // namespace

QString MonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthNames[month - 1]) : QString();
}

QString FindMonthFile(const QString& folder, int year, int month)
{
    // The closing dot is part of the prefix, so the six digits must be the whole stem: May 2003
    // looks for "mb200305." and whatever version follows.
    const QString prefix = QStringLiteral("mb%1%2.")
                               .arg(year, 4, 10, QLatin1Char('0'))
                               .arg(month, 2, 10, QLatin1Char('0'));
    return greatestName(QDir(folder).entryList(QDir::Files), [&](const QString& name) {
        return name.startsWith(prefix, Qt::CaseInsensitive);
    });
}

std::optional<NewestMonth> FindNewestMonthFile(const QString& folder)
{
    // Year and month have fixed widths, so the greatest name is also the latest month:
    // "mb200312.001" sorts after "mb200305.009". The filter has to reject malformed names before
    // the comparison, or one of them could win and hide the real newest month.
    const QString name =
        greatestName(QDir(folder).entryList(QDir::Files), [](const QString& candidate) {
            if (!candidate.startsWith(QLatin1String("mb"), Qt::CaseInsensitive) ||
                !candidate.contains(u'.'))
                return false;
            const QString digits = candidate.mid(2, 6);
            if (digits.size() != 6 || !allDigits(digits))
                return false;
            const int month = digits.right(2).toInt();
            return month >= 1 && month <= 12;
        });
    if (name.isEmpty())
        return std::nullopt;
    // The filter has already proved these six characters to be digits, so neither conversion can
    // fail.
    return NewestMonth{name.mid(2, 4).toInt(), name.mid(6, 2).toInt()};
}

MonthFileContent ReadMonthFile(const QString& folder, int year, int month)
{
    const QString name = FindMonthFile(folder, year, month);
    // A default content carries the status Missing, which keeps a month without a file apart from
    // one that cannot be opened.
    if (name.isEmpty())
        return {};
    return ReadMonthFileAt(QDir(folder).filePath(name));
}

MonthFileContent ReadMonthFileAt(const QString& path, bool deleteCorrupted)
{
    MonthFileContent content;
    content.path = path;
    QFile file(content.path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.status = MonthFileContent::Status::Unreadable;
        return content;
    }
    const QByteArray bytes = file.readAll();
    // Closed before the removal below, because Windows does not delete a file that is still open
    // here.
    file.close();
    if (!VerifyFileChecksum(content.path)) {
        if (deleteCorrupted)
            QFile::remove(content.path);
        content.status = MonthFileContent::Status::Corrupted;
        return content;
    }
    content.status = MonthFileContent::Status::Ok;
    bool pictureRead = false;
    for (const QByteArray& line : splitLines(bytes)) {
        // The first line that is no comment is taken as the picture's, even when it is blank or
        // its name is refused. Otherwise the next line would be read as the picture and the events
        // would shift.
        if (!pictureRead) {
            if (line.startsWith(';'))
                continue;
            pictureRead = true;
            const QString picture = QString::fromLatin1(line.trimmed());
            if (IsBareFileName(picture))
                content.picture = picture;
            continue;
        }
        // The trailer ends the events; whatever follows it is not read.
        if (line.left(8).compare("Checksum", Qt::CaseInsensitive) == 0)
            break;
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const qsizetype bar = line.indexOf('|');
        if (bar < 0)
            continue;
        // Only the first bar separates, so "05|a|b" gives the day "05" and the text "a|b".
        content.events.push_back({line.left(bar), line.mid(bar + 1)});
    }
    return content;
}

QByteArray EventsDocument(int month, const std::vector<MonthEvent>& events)
{
    QByteArray document = kHeader;
    // No heading is written until a day differs from "00", so leading events marked "00" stand
    // above the first heading.
    QByteArray previousDay = "00";
    const QByteArray monthName = MonthName(month).toLatin1();
    for (const MonthEvent& event : events) {
        if (event.day != previousDay) {
            // The day is printed as a number, so "05" in May gives "May 5", the form
            // FindDayHeading looks for. The comparison above uses the raw text, so "5" after "05"
            // would start a second "May 5" heading.
            document += R"(\pard\plain\f3\fs20\b )" + monthName + ' ' +
                        QByteArray::number(event.day.trimmed().toInt()) + R"(\plain\f3\fs20 \par )";
            previousDay = event.day;
        }
        // Each event is balanced on its own, so a stray brace in one cannot change the formatting
        // of the next or end the document early.
        document += BalanceBraces(event.text) + R"(\par \par )";
    }
    return document + kTrailer;
}

QByteArray NoEntryDocument()
{
    return kHeader + R"(\par \par There is no entry available for this month.\par \par )" +
           kTrailer;
}

QByteArray CorruptedDocument(int month, int year)
{
    return kHeader + R"(\par \par The Month In Brief information for )" +
           MonthName(month).toLatin1() + ' ' + QByteArray::number(year) +
           R"( has been corrupted.\par )" +
           R"(Use Quillmark's Update Now feature on the What's Online screen to restore.\par \par )" +
           kTrailer;
}

// Walks the text once, with `depth` counting the groups opened and not yet closed. For example,
// "a}b{c" becomes "ab{c}": the first brace closes nothing and is dropped, and the open group is
// closed at the end.
QByteArray BalanceBraces(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            if (i + 1 >= text.size())
                break; // a lone backslash would join the following control word
            out += c;
            // The character after a backslash is copied unseen, so the escaped braces \{ and \}
            // are text and do not change the depth.
            out += text[++i];
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}') {
            if (depth == 0)
                continue;
            --depth;
        }
        out += c;
    }
    return out + QByteArray(depth, '}');
}

int FindDayHeading(const QStringList& lines, int month, int day)
{
    const QString heading = MonthName(month) + u' ' + QString::number(day);
    // The whole line must match, so a search for "May 1" does not stop at "May 12".
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i] == heading)
            return static_cast<int>(i);
    return -1;
}

DayPlace FindDayPlace(const QStringList& lines, int month, int day)
{
    const int heading = FindDayHeading(lines, month, day);
    if (heading >= 0)
        return {heading, true};
    // With headings for May 3 and May 10, day 7 gives the line of May 10 and day 12 gives -1. The
    // first later day is taken, which is the nearest one only while the headings run in ascending
    // order.
    const QString prefix = MonthName(month) + u' ';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(prefix))
            continue;
        bool isNumber = false;
        const int other = lines[i].mid(prefix.size()).toInt(&isNumber);
        // toInt fails unless all the rest of the line is a number, so event text such as "May 10
        // was" is not mistaken for a heading.
        if (isNumber && other > day)
            return {static_cast<int>(i), false};
    }
    return {};
}

bool WantsUpdatePrompt(int year, int month, std::optional<NewestMonth> newest, bool offline)
{
    if (offline)
        return false;
    // With 2003/5 as the newest file, 2003/4 gets no prompt, while 2003/5 and later months do.
    // Without a month file every month gets it.
    if (newest && (year < newest->year || (year == newest->year && month < newest->month)))
        return false;
    return true;
}

} // namespace qm
