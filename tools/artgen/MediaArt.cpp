// Pictures of the media viewers: the thumbnails' two cursors. 262 is the pointing hand (its
// hot spot at the fingertip, 11,1); 260 is the arrow with a small download mark, shown over an
// online item that has not been downloaded yet (hot spot 1,1). The picture window's pointers
// are the same hand with a badge of the link's target (259 an article page, 318 a globe for a
// map; hot spot 11,1) and a loudspeaker while a clip plays (261, hot spot 15,15); its
// placeholder 582 stands in the place of a sound item's picture.

#include "artgen/ArtKit.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qm::art {
namespace {

const QSize kCursorSize(32, 32);

void outlined(QPainter& p, const QPainterPath& path)
{
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void paintHand(QPainter& p, const QRect&, const ArtContext&)
{
    QPainterPath hand;
    // The pointing finger, from the tip at (11, 1) down to the palm.
    hand.moveTo(9.5, 3);
    hand.quadTo(11, 0.5, 12.5, 3);
    hand.lineTo(12.5, 13);
    // Three folded fingers.
    hand.quadTo(14.5, 11, 16.5, 13);
    hand.quadTo(18.5, 11.5, 20.5, 14);
    hand.quadTo(22.5, 12.5, 24, 15.5);
    hand.lineTo(24, 22);
    // The palm and the wrist.
    hand.quadTo(23, 27, 20, 29);
    hand.lineTo(13, 29);
    hand.quadTo(10.5, 26, 5.5, 20);
    // The thumb.
    hand.quadTo(4.5, 17, 7, 17.5);
    hand.lineTo(9.5, 20);
    hand.closeSubpath();
    outlined(p, hand);
    p.setPen(QPen(Qt::black, 1));
    for (double x : {16.5, 20.5})
        p.drawLine(QPointF(x, 14), QPointF(x, 18));
}

void paintUnavailable(QPainter& p, const QRect&, const ArtContext&)
{
    drawCursorArrow(p);
    // A downward arrow into a tray: the item is to be downloaded first.
    p.setPen(QPen(QColor(0, 0, 160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(23, 14), QPointF(23, 24));
    p.drawPolyline(QPolygonF({QPointF(19, 20.5), QPointF(23, 24.5), QPointF(27, 20.5)}));
    p.drawPolyline(QPolygonF({QPointF(17, 25), QPointF(17, 29), QPointF(29, 29), QPointF(29, 25)}));
}

const ArtRegistration kThumbnailCursors({
    {262, QStringLiteral("thumbnail pointing hand"), kCursorSize, paintHand, ArtKind::Cursor},
    {260, QStringLiteral("thumbnail item not downloaded"), kCursorSize, paintUnavailable,
     ArtKind::Cursor},
});

// The pointing hand with a small badge in its lower right corner.
void paintHandWithBadge(QPainter& p, Symbol badge)
{
    paintHand(p, QRect(), ArtContext{});
    const QRectF place(17, 17, 14, 14);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 210));
    p.drawRoundedRect(place.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    drawSymbol(p, place.adjusted(2, 2, -2, -2), badge, QColor(0, 0, 128));
}

void paintClipPlaying(QPainter& p, const QRect&, const ArtContext&)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    drawSymbol(p, QRectF(7, 7, 18, 18), Symbol::Speaker, QColor(0, 0, 128));
}

void paintSoundPlaceholder(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(227, 232, 240), QColor(180, 190, 215));
    bevel(p, r, false);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF speaker(r.width() / 2.0 - 45, r.height() / 2.0 - 50, 90, 80);
    drawSymbol(p, speaker, Symbol::Speaker, QColor(68, 40, 80));
    fitText(p, QRect(0, r.height() - 40, r.width(), 30), QStringLiteral("Sound"),
            QColor(68, 40, 80), true, 20);
}

const ArtRegistration kPictureWindowArt({
    {259, QStringLiteral("picture window article link"), kCursorSize,
     [](QPainter& p, const QRect&, const ArtContext&) { paintHandWithBadge(p, Symbol::Book); },
     ArtKind::Cursor},
    {318, QStringLiteral("picture window map link"), kCursorSize,
     [](QPainter& p, const QRect&, const ArtContext&) { paintHandWithBadge(p, Symbol::Globe); },
     ArtKind::Cursor},
    {261, QStringLiteral("picture window clip playing"), kCursorSize, paintClipPlaying,
     ArtKind::Cursor},
    {582, QStringLiteral("picture window sound item"), QSize(240, 180), paintSoundPlaceholder},
});

// The DISC 2 badge of picture thumbnails: a round red seal with the words on it.
void paintDiscTwoBadge(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, QColor(255, 255, 255));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 254), 1));
    p.setBrush(QColor(170, 30, 30));
    p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, r.height() / 4));
    p.setFont(font);
    p.setPen(QColor(255, 255, 254));
    p.drawText(r.adjusted(0, 0, 0, -r.height() / 2 + 2), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("DISC"));
    p.drawText(r.adjusted(0, r.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("2"));
}

const ArtRegistration kDiscTwoBadge({
    {427, QStringLiteral("DISC 2 badge of picture thumbnails"), QSize(24, 24), paintDiscTwoBadge},
});

} // namespace
} // namespace qm::art
