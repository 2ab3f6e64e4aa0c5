#include "ui/ChoiceCaption.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace qm {
namespace {

// Blank pixels kept between the caption and the arrow.
constexpr int kArrowGap = 2;
// A caption that does not fit is drawn up to this many pixels smaller before it is cut.
constexpr int kMostShrink = 2;

int widestLine(const QFontMetrics& metrics, const QStringList& lines)
{
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QFont smallerBy(QFont font, int pixels)
{
    if (pixels == 0)
        return font;
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(std::max(1, size - pixels));
    return font;
}

} // namespace

FittedCaption fitChoiceCaption(const QString& caption, const QFont& font, QSize tileSize,
                               int arrowWidth)
{
    FittedCaption fitted{font, caption.split(QLatin1Char('\n')), QRect(QPoint(0, 0), tileSize)};
    const int room = std::max(0, tileSize.width() - arrowWidth - kArrowGap);
    // Centred across the whole tile, a line of width w ends at (W + w) / 2.
    if ((tileSize.width() + widestLine(QFontMetrics(font), fitted.lines)) / 2 <= room)
        return fitted;

    fitted.area.setWidth(room);
    for (int shrink = 0; shrink <= kMostShrink; ++shrink) {
        fitted.font = smallerBy(font, shrink);
        if (widestLine(QFontMetrics(fitted.font), fitted.lines) <= room)
            return fitted;
    }
    const QFontMetrics metrics(fitted.font);
    for (QString& line : fitted.lines) {
        const QString whole = line;
        line = metrics.elidedText(whole, Qt::ElideRight, room);
        fitted.cut = fitted.cut || line != whole;
    }
    return fitted;
}

void drawChoiceCaption(QPainter& painter, const FittedCaption& fitted)
{
    painter.setFont(fitted.font);
    painter.drawText(fitted.area, Qt::AlignCenter, fitted.lines.join(QLatin1Char('\n')));
}

QString choiceCaptionTip(const QString& caption, const FittedCaption& fitted)
{
    return fitted.cut ? caption.simplified() : QString();
}

} // namespace qm
