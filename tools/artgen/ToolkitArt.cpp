// Pictures of the tool palette and of pointing in the article text: the palette's four
// buttons (normal, pressed, disabled, checked and hover faces; all four the same height, so
// the open palette is four buttons tall), the Time Frame link cursor 257 (an arrow with a
// small clock, hot spot 1,1) and the highlighter cursor 258 (a marker pen, hot spot at its
// tip, 3,28).

#include "artgen/ArtKit.h"

#include <QPainter>
#include <QPainterPath>

namespace qm::art {
namespace {

// Within the palette at every screen class (38, 42 and 51 pixels wide; scaled 0.8 and 1.28).
const QSize kToolSize(40, 34);
const QSize kCursorSize(32, 32);

std::vector<ArtPiece> toolButton(const QString& name, const QString& label, Symbol symbol,
                                 int normal, int pressed, int disabled, int checked, int hover)
{
    // The labels read alike, whole on every face.
    const auto labelPixels = [](QSize size) {
        return sharedLabelPixels(
            size, Symbol::None,
            {QStringLiteral("Print"), QStringLiteral("Mark"), QStringLiteral("Wizard")});
    };
    return buttonFaces(QStringLiteral("tool palette ") + name, kToolSize, label, symbol,
                       {{normal, Face::Normal},
                        {pressed, Face::Pressed},
                        {disabled, Face::Disabled},
                        {checked, Face::Checked},
                        {hover, Face::Hover}},
                       QColor(colors::kFace), labelPixels);
}

std::vector<ArtPiece> toolPieces()
{
    std::vector<ArtPiece> pieces;
    for (auto&& faces : {
             toolButton(QStringLiteral("Print"), QStringLiteral("Print"), Symbol::None, 7754, 7751,
                        7755, 7752, 7753),
             toolButton(QStringLiteral("Sticky Note"), QString(), Symbol::Note, 7781, 7778, 7782,
                        7779, 7780),
             toolButton(QStringLiteral("Highlighter"), QStringLiteral("Mark"), Symbol::None, 7739,
                        7736, 7740, 7737, 7738),
             toolButton(QStringLiteral("Wizards"), QStringLiteral("Wizard"), Symbol::None, 7799,
                        7796, 7800, 7797, 7798),
         })
        pieces.insert(pieces.end(), faces.begin(), faces.end());
    return pieces;
}

void outlined(QPainter& p, const QPainterPath& path, const QColor& fill)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

void paintTimeFrameCursor(QPainter& p, const QRect&, const ArtContext&)
{
    drawCursorArrow(p);
    // A small clock: the link leads to a year in Time Frame.
    p.setPen(QPen(QColor(colors::kBand), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(16, 16, 13, 13));
    p.drawLine(QPointF(22.5, 22.5), QPointF(22.5, 18.5));
    p.drawLine(QPointF(22.5, 22.5), QPointF(25.5, 24));
}

void paintHighlighterCursor(QPainter& p, const QRect&, const ArtContext&)
{
    // A marker pen lying from the top right down to its chisel tip at (3, 28).
    QPainterPath body;
    body.moveTo(9, 21);
    body.lineTo(24, 6);
    body.quadTo(27, 3, 29.5, 5.5);
    body.quadTo(32, 8, 29, 11);
    body.lineTo(14, 26);
    body.closeSubpath();
    outlined(p, body, QColor(colors::kFace));
    QPainterPath tip;
    tip.moveTo(9, 21);
    tip.lineTo(14, 26);
    tip.lineTo(8.5, 28.5);
    tip.lineTo(3, 28.5);
    tip.lineTo(6.5, 23.5);
    tip.closeSubpath();
    outlined(p, tip, QColor(colors::kHighlight));
}

const ArtRegistration kToolPalette(toolPieces());
const ArtRegistration kPointingCursors({
    {257, QStringLiteral("Time Frame link"), kCursorSize, paintTimeFrameCursor, ArtKind::Cursor},
    {258, QStringLiteral("highlighter"), kCursorSize, paintHighlighterCursor, ArtKind::Cursor},
});

} // namespace
} // namespace qm::art
