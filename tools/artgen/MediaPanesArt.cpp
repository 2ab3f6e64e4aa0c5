// Pictures of the Browse Media window's panes: the group selector's background (480: the "1"
// and count labels, two arrows and the track between them; fixed geometry, see
// CMediaSlidingSelector) and the instruction pane's topic button (580 up, 581 pressed).

#include "artgen/ArtKit.h"

#include <QPainter>
#include <QPainterPath>

namespace qm::art {
namespace {

void arrow(QPainter& p, const QRectF& box, bool right)
{
    QPainterPath path;
    const double mid = box.center().y();
    if (right) {
        path.moveTo(box.left() + 1.5, box.top() + 3);
        path.lineTo(box.right() - 1.5, mid);
        path.lineTo(box.left() + 1.5, box.bottom() - 3);
    } else {
        path.moveTo(box.right() - 1.5, box.top() + 3);
        path.lineTo(box.left() + 1.5, mid);
        path.lineTo(box.right() - 1.5, box.bottom() - 3);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(255, 255, 255));
}

void paintSelectorBackground(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(colors::kBand).lighter(115), QColor(colors::kBand).darker(130));
    // The track, sunken, between the arrows.
    const QRect track(29, 5, 134, 14);
    p.fillRect(track, QColor(40, 40, 90));
    bevel(p, track.adjusted(-1, -1, 1, 1), true);
    // Tick marks along the track's middle.
    p.setPen(QColor(110, 110, 170));
    p.drawLine(track.left() + 2, track.center().y(), track.right() - 2, track.center().y());
    p.setRenderHint(QPainter::Antialiasing);
    arrow(p, QRectF(21, 5, 8, 14), false);
    arrow(p, QRectF(163, 5, 8, 14), true);
}

void paintTopicButton(QPainter& p, const QRect& r, bool pressed)
{
    p.fillRect(r, QColor(colors::kFace));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball = QRectF(r).adjusted(1, 1, -1, -1);
    QRadialGradient shine(ball.center() - QPointF(2, 2), ball.width());
    shine.setColorAt(0, pressed ? QColor(255, 240, 120) : QColor(200, 200, 255));
    shine.setColorAt(1, pressed ? QColor(200, 120, 20) : QColor(colors::kBand));
    p.setBrush(shine);
    p.setPen(QPen(QColor(30, 30, 60), 1));
    p.drawEllipse(ball);
}

const ArtRegistration kMediaPanesArt({
    {480, QStringLiteral("group selector of the Browse Media window"), QSize(190, 24),
     paintSelectorBackground},
    {580, QStringLiteral("instruction topic button"), QSize(13, 13),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintTopicButton(p, r, false); }},
    {581, QStringLiteral("instruction topic button, chosen"), QSize(13, 13),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintTopicButton(p, r, true); }},
});

} // namespace
} // namespace qm::art
