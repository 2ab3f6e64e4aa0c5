/*
 * Judges one line at a time and keeps no state: the length and field count checks give an empty
 * string for a line that passes, otherwise a sentence part saying what is wrong.
 */
#include "data/import/UpdateLines.h"

namespace qm {

bool isUpdateTrailer(QStringView line)
{
    return line.startsWith(QLatin1String("CHECKSUM"));
}

bool isBlankUpdateLine(QStringView line)
{
    return line.trimmed().isEmpty();
}

QString blankUpdateLineFault()
{
    return QStringLiteral("a blank line comes before the end of the data.");
}

QString shortUpdateLineFault(QStringView line)
{
    // An empty line fails here too, so blank lines must be sorted out first.
    if (line.size() >= kMinUpdateLineLength || line.startsWith(QLatin1Char(';')))
        return {};
    return QStringLiteral("the line \"%1\" is shorter than %2 characters.")
        .arg(line)
        .arg(kMinUpdateLineLength);
}

QString updateFieldCountFault(int found, int needed)
{
    if (found >= needed)
        return {};
    return QStringLiteral("the line has %1 fields where %2 are needed.").arg(found).arg(needed);
}

} // namespace qm
