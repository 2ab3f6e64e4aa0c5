#include "shell/startmenu/ScaledPaint.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace qm {

namespace {

/// Window rows painted per band: a band's picture takes a few hundred kilobytes at most.
constexpr int kBandRows = 32;
/// Picture pixels composed beyond those a window pixel's centre maps to: the filter reads the
/// pixel on either side.
constexpr int kFilterMargin = 2;

} // namespace

void paintPictureScaled(QPainter& painter, const QRect& dirty, double scale, QSize picture,
                        const PictureComposer& compose)
{
    if (dirty.isEmpty() || picture.isEmpty() || scale <= 0)
        return;
    const int left = std::max(0, int(std::floor(dirty.left() / scale)) - kFilterMargin);
    const int right =
        std::min(picture.width(), int(std::ceil((dirty.right() + 1) / scale)) + kFilterMargin);
    QImage band; // reused by every band, grown when a band needs more rows

    painter.save();
    for (int top = dirty.top(); top <= dirty.bottom(); top += kBandRows) {
        const QRect rows(dirty.left(), top, dirty.width(),
                         std::min(kBandRows, dirty.bottom() + 1 - top));
        const int first = std::max(0, int(std::floor(rows.top() / scale)) - kFilterMargin);
        const int last =
            std::min(picture.height(), int(std::ceil((rows.bottom() + 1) / scale)) + kFilterMargin);
        const QRect part(left, first, right - left, last - first);
        if (part.isEmpty())
            break;
        if (band.width() < part.width() || band.height() < part.height())
            band =
                QImage(part.width(), std::max(band.height(), part.height()), QImage::Format_RGB32);
        {
            QPainter composer(&band);
            composer.translate(-part.topLeft());
            compose(composer, part);
        }
        painter.setTransform(QTransform());
        painter.setClipRect(rows);
        painter.setTransform(QTransform::fromScale(scale, scale));
        painter.drawImage(part.topLeft(), band, QRect(QPoint(0, 0), part.size()));
    }
    painter.restore();
}

} // namespace qm
