#include "browse/TimelineTextLayout.h"

namespace qm::vd {
namespace {

/// The longest front of `text` ending at a word break that fits in `room`; empty when even
/// its first word does not.
QString longestFittingFront(const QString& text, int room, const TextWidths& widths)
{
    QString piece = text;
    while (widths.Width(piece) > room) {
        const qsizetype blank = piece.lastIndexOf(u' ');
        if (blank < 0)
            return {};
        piece.truncate(blank);
        while (piece.endsWith(u' '))
            piece.chop(1);
    }
    return piece;
}

/// The first word of `text` (up to its first blank).
QString firstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

} // namespace

void WrapText(QPoint& pen, const QRect& area, int lineHeight, QString text,
              const TextWidths& widths, bool title, std::vector<WrappedPiece>& pieces)
{
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    while (!text.isEmpty() && bottom >= pen.y() + lineHeight) {
        if (pen.x() == area.left()) {
            // A line never starts with the blanks left over from the break before it.
            qsizetype blanks = 0;
            while (blanks < text.size() && text[blanks] == u' ')
                ++blanks;
            text.remove(0, blanks);
            if (text.isEmpty())
                return;
        }
        const int width = widths.Width(text);
        if (pen.x() + width <= right) {
            pieces.push_back({text, pen, title});
            pen.rx() += width;
            return;
        }
        QString piece = longestFittingFront(text, right - pen.x(), widths);
        if (piece.isEmpty() && pen.x() == area.left())
            piece = firstWord(text);
        if (!piece.isEmpty()) {
            pieces.push_back({piece, pen, title});
            text.remove(0, piece.size() + 1);
        }
        pen = QPoint(area.left(), pen.y() + lineHeight);
    }
}

TimelineText LayOutTimelineText(const QString& title, const QString& caption, const QRect& area,
                                int lineHeight, int gap, const TextWidths& titleWidths,
                                const TextWidths& captionWidths)
{
    TimelineText text;
    QPoint pen = area.topLeft();
    WrapText(pen, area, lineHeight, title, titleWidths, true, text.pieces);
    pen.rx() += gap;
    WrapText(pen, area, lineHeight, caption, captionWidths, false, text.pieces);
    text.height = pen.y() + lineHeight - area.top();
    return text;
}

} // namespace qm::vd
