/*
 * Turns a face and a run of bytes into a width, and builds the fonts used for it.
 */
#include "dictionary/ui/FontMeasurer.h"

#include "platform/Cp1252.h"

#include <QFontMetrics>
#include <QStringList>

namespace qm::dict {

int FontMeasurer::width(std::string_view text, Face face) const
{
    // Metrics made for a paint device follow its resolution, so a printer gives other widths than
    // the screen.
    const QFontMetrics metrics =
        device_ ? QFontMetrics(font(face), device_) : QFontMetrics(font(face));
    return metrics.horizontalAdvance(fromCp1252(text));
}

QFont dictionaryFont(int points, int weight, bool italic)
{
    QFont font(QStringLiteral("Arial"));
    font.setFamilies(QStringList() << QStringLiteral("Arial") << QStringLiteral("Liberation Sans"));
    font.setPointSize(points);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    return font;
}

} // namespace qm::dict
