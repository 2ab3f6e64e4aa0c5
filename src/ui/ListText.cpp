/*
 * Breaks a list row's text into placed lines and paints them. wrapListText asks a ListTextMeasurer
 * for sizes and stores positions relative to the row's corner; drawWrappedText adds the origin.
 * Drawing and FontListMeasurer both take their font from listQFont, so measured and painted widths
 * agree.
 */
#include "ui/ListText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace qm {

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kTenthsPerInch = 720;

QString withoutLeadingBlanks(const QString& text)
{
    int k = 0;
    while (k < text.size() && text.at(k) == QLatin1Char(' '))
        ++k;
    return text.mid(k);
}

} // namespace

ListTextMeasurer::~ListTextMeasurer() = default;

QFont listQFont(const ListFont& font)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // Rounds to the nearest pixel: 110 tenths give (110 * 96 + 360) / 720 = 15. The floor of 1 is
    // there because Qt rejects a pixel size of 0.
    f.setPixelSize(
        std::max(1, (font.tenths * kPixelsPerInch + kTenthsPerInch / 2) / kTenthsPerInch));
    f.setBold(font.bold);
    return f;
}

int FontListMeasurer::textWidth(const ListFont& font, const QString& text)
{
    return QFontMetrics(listQFont(font)).horizontalAdvance(text);
}

int FontListMeasurer::lineHeight(const ListFont& font)
{
    return QFontMetrics(listQFont(font)).height();
}

ListTextMeasurer& defaultListMeasurer()
{
    static FontListMeasurer measurer;
    return measurer;
}

WrappedText wrapListText(const QString& text, int width, ListTextMeasurer& measurer,
                         const ListFont& font, int markerWidth, int indent)
{
    WrappedText result;
    QString rest = text.trimmed();
    const int lineHeight = measurer.lineHeight(font);
    int x = 0;
    while (!rest.isEmpty()) {
        const int room = width - x;
        QString line = rest;
        // In 100 pixels, a rest of 95 with a marker of 10 is too wide, so its last word moves down
        // and the marker follows it there.
        int lineWidth = measurer.textWidth(font, line) + markerWidth;
        while (lineWidth > room) {
            const int blank = line.lastIndexOf(QLatin1Char(' '));
            // A cut at 0 would give an empty line, and the outer loop would never shorten the
            // rest.
            if (blank <= 0)
                break;
            line = line.left(blank);
            lineWidth = measurer.textWidth(font, line);
        }
        // Equal sizes mean nothing was cut, so the width still includes the marker.
        const int shownWidth = line.size() == rest.size() ? lineWidth - markerWidth : lineWidth;
        result.lines.push_back({line, QPoint(x, result.height), lineHeight});
        result.markerPos = QPoint(x + shownWidth, result.height);
        result.height += lineHeight;
        rest = withoutLeadingBlanks(rest.mid(line.size()));
        x = indent;
    }
    return result;
}

void drawWrappedText(QPainter& painter, const WrappedText& wrapped, QPoint origin,
                     const ListFont& font)
{
    painter.setFont(listQFont(font));
    for (const WrappedLine& line : wrapped.lines) {
        // One pixel of width is enough: the text is left-aligned and not clipped, so only the
        // corner matters.
        const QRect box(origin + line.pos, QSize(1, line.height));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                         line.text);
    }
}

} // namespace qm
