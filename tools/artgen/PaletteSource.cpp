/*
 * Turns a text palette into its binary resource in one pass: entries gather in their own buffer
 * while they are counted, and the count is put in front at the end. A bad line stops the work and
 * yields nothing.
 */
#include "artgen/PaletteSource.h"

#include <QStringList>

namespace qm::art {

namespace {

void put16(QByteArray& out, int value)
{
    // Going through qint16 keeps negated system indexes as two's complement: -5 is stored as the
    // bytes FB FF.
    const auto v = static_cast<quint16>(static_cast<qint16>(value));
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

bool inByteRange(int v) { return v >= 0 && v <= 255; }

} // namespace

QByteArray compilePalette(const QString& source, QString* error)
{
    QByteArray entries;
    int count = 0;
    int lineNumber = 0;
    for (const QString& raw : source.split(u'\n')) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Only spaces part the words, so numbers separated by tabs fail as a bad line.
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        bool ok[3] = {false, false, false};
        if (words.size() == 2 && words[0] == QLatin1String("system")) {
            const int index = words[1].toInt(ok);
            if (ok[0] && inByteRange(index)) {
                put16(entries, -index);
                put16(entries, 0);
                put16(entries, 0);
                ++count;
                continue;
            }
        } else if (words.size() == 3) {
            const int r = words[0].toInt(&ok[0]);
            const int g = words[1].toInt(&ok[1]);
            const int b = words[2].toInt(&ok[2]);
            if (ok[0] && ok[1] && ok[2] && inByteRange(r) && inByteRange(g) && inByteRange(b)) {
                put16(entries, r);
                put16(entries, g);
                put16(entries, b);
                ++count;
                continue;
            }
        }
        if (error)
            *error = QStringLiteral("line %1: expected \"system N\" or \"R G B\"").arg(lineNumber);
        return {};
    }
    if (count > 256) {
        if (error)
            *error = QStringLiteral("more than 256 entries");
        return {};
    }
    // A source without entries still gives the two count bytes, so an empty result always means
    // failure.
    QByteArray out;
    put16(out, count);
    return out + entries;
}

} // namespace qm::art
