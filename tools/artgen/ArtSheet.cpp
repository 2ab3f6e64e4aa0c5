/*
 * Lays out the registered pictures in rows, then paints them with their captions on one image. The
 * layout pass renders each picture and fixes its cell, since the sheet's size is known only once
 * the last row is placed. The second pass only draws from those stored cells.
 */
#include "artgen/ArtSheet.h"

#include "artgen/ArtRegistry.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace qm::art {

namespace {

constexpr int kGap = 10;
constexpr int kCaptionLines = 2;

struct Cell {
    QImage image;
    QString caption;
    QRect rect;
};

} // namespace

QImage renderSheet(int screenClass, int width)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const int captionHeight = metrics.height() * kCaptionLines;

    std::vector<Cell> cells;
    int x = kGap;
    // Leaves two text lines above the first row for the heading.
    int y = kGap + metrics.height() * 2;
    int rowHeight = 0;
    for (const ArtPiece* piece : ArtRegistry::instance().pieces()) {
        Cell cell;
        cell.image = render(*piece, screenClass);
        cell.caption = QStringLiteral("%1\n%2").arg(piece->id).arg(piece->description);
        const int cellWidth = std::max(cell.image.width(), 110);
        const int cellHeight = cell.image.height() + captionHeight + 4;
        // At width 1280, cells 110 wide start at 10, 130 and so on to 1090; the next, at 1210,
        // would need 1330 and wraps, giving ten a row. The second test keeps an over-wide picture
        // from wrapping when it is already first in its row.
        if (x + cellWidth + kGap > width && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        cell.rect = QRect(x, y, cellWidth, cellHeight);
        x += cellWidth + kGap;
        rowHeight = std::max(rowHeight, cellHeight);
        cells.push_back(std::move(cell));
    }
    // A picture wider than the requested width stretches the sheet instead of being cut off.
    int sheetWidth = width;
    for (const Cell& cell : cells)
        sheetWidth = std::max(sheetWidth, cell.rect.right() + kGap);

    QImage sheet(sheetWidth, y + rowHeight + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(kGap, kGap, sheetWidth, metrics.height()), Qt::AlignLeft,
               QStringLiteral("Screen class %1: %2 pictures").arg(screenClass).arg(cells.size()));
    for (const Cell& cell : cells) {
        p.drawImage(cell.rect.topLeft(), cell.image);
        p.drawText(QRect(cell.rect.left(), cell.rect.top() + cell.image.height() + 4,
                         cell.rect.width(), captionHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.caption);
    }
    return sheet;
}

} // namespace qm::art
