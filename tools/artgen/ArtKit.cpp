/*
 * Draws the parts that generated artwork is put together from: shaded panels, bevels, line
 * symbols, fitted labels and whole button faces. buttonFaces() makes one piece for each requested
 * face, and the function stored in it calls buttonFace() when the piece is painted. That lays down
 * panel and bevel first, then divides the face between drawSymbol() and fitText().
 * sharedLabelPixels() measures with the same label rectangle and bold font, so a group of buttons
 * can settle on one text size beforehand. Symbols are laid out in fractions of a square, so they
 * scale with the face.
 */
#include "artgen/ArtKit.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qm::art {

namespace {

// No label is drawn smaller than 8 pixels, so the smallest screen class stays readable.
constexpr int kLeastPixels = 8;

// Measuring and drawing both take their font from here; if they used different ones, a size found
// to fit might not. The size is in pixels, so it does not change with the resolution of the
// device. The style hint has Qt fall back to another sans serif font where the named family is
// missing.
QFont labelFont(bool bold, int pixels)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    font.setPixelSize(pixels);
    return font;
}

/// The share of a tall face's height its label takes under the symbol.
constexpr int kUnderLabelPercent = 36;

/// Where a button face's label goes: inside the bevel, right of the symbol or under it.
QRect labelRect(const QRect& rect, bool withSymbol, LabelPlace place)
{
    QRect inner = rect.adjusted(2, 1, -2, -1);
    // QRect::bottom() is the last row inside, hence the + 1. A face of 60 by 40 has an inner area
    // of 56 by 38; 36 percent of 38 is 13, so the label gets the lowest 13 rows. Beside a symbol,
    // a face of 80 by 24 has 76 by 22 inside, and the label starts 22 pixels in.
    if (withSymbol && place == LabelPlace::UnderSymbol)
        inner.setTop(inner.bottom() + 1 - inner.height() * kUnderLabelPercent / 100);
    else if (withSymbol)
        inner.setLeft(inner.left() + std::min(inner.height(), inner.width()));
    return inner;
}

/// Where a button face's symbol goes: left of the label, above it, or filling the face.
QRect symbolRect(const QRect& inner, bool withLabel, LabelPlace place)
{
    // Takes the rectangle already inset by the bevel, unlike labelRect(), which insets the whole
    // face itself.
    if (!withLabel)
        return inner;
    if (place == LabelPlace::UnderSymbol)
        return inner.adjusted(0, 1, 0, -inner.height() * kUnderLabelPercent / 100);
    // The same side as labelRect() leaves free on the left; the two must change together or symbol
    // and label overlap. The same goes for the percentage used under a symbol.
    const int side = std::min(inner.height(), inner.width());
    return QRect(inner.left(), inner.top(), side, inner.height());
}

} // namespace

// Finds the largest size at which the text fits both ways, starting from three quarters of the
// height or maxPixels, whichever is less. A rectangle 20 high with a limit of 64 starts at 15 and
// steps down from there.
int fittedPixels(const QRect& rect, const QString& text, bool bold, int maxPixels)
{
    int pixels = std::max(kLeastPixels, std::min(maxPixels, rect.height() * 3 / 4));
    // The loop ends at the least size without measuring it, so 8 can be returned for text that is
    // still too wide; fitText() deals with that case.
    for (; pixels > kLeastPixels; --pixels) {
        const QFontMetrics metrics(labelFont(bold, pixels));
        if (metrics.horizontalAdvance(text) <= rect.width() && metrics.height() <= rect.height())
            break;
    }
    return pixels;
}

// Returns the smallest of the sizes the labels would get one by one, so the longest label sets the
// size for its whole group. With no labels the answer is the starting value of 64.
int sharedLabelPixels(QSize size, Symbol symbol, std::initializer_list<QString> labels,
                      LabelPlace place)
{
    int pixels = 64;
    // One pixel narrower on each side than the rectangle buttonFace() draws in, so a label that
    // fits here has a little room to spare there.
    const QRect rect =
        labelRect(QRect(QPoint(0, 0), size), symbol != Symbol::None, place).adjusted(1, 0, -1, 0);
    for (const QString& label : labels)
        pixels = std::min(pixels, fittedPixels(rect, label, true, 64));
    return pixels;
}

void fitText(QPainter& p, const QRect& rect, const QString& text, const QColor& color, bool bold,
             int maxPixels)
{
    if (text.isEmpty() || rect.width() < 2 || rect.height() < 2)
        return;
    // At the 8-pixel floor the text may still be too wide. Text 100 pixels wide in a rectangle of
    // 80 is then set to a stretch of 80 percent; the stretch does not go below 50.
    const int pixels = fittedPixels(rect, text, bold, maxPixels);
    QFont font = labelFont(bold, pixels);
    // Still too wide at the least size: the text is narrowed rather than cut.
    if (const int advance = QFontMetrics(font).horizontalAdvance(text); advance > rect.width())
        font.setStretch(std::max(50, rect.width() * 100 / advance));
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text);
    p.restore();
}

void panel(QPainter& p, const QRect& rect, const QColor& top, const QColor& bottom)
{
    // Both ends of the gradient share the left edge, so the colour changes from top to bottom
    // only.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(rect, gradient);
}

void bevel(QPainter& p, const QRect& rect, bool sunken)
{
    p.save();
    // Without smoothing, the one-pixel lines fall on whole pixels and do not blur into two.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Light from the top left makes the face look raised; swapping the two colours makes it look
    // pressed in.
    const QColor light = sunken ? QColor(90, 90, 110) : QColor(255, 255, 255);
    const QColor dark = sunken ? QColor(255, 255, 255) : QColor(90, 90, 110);
    const QRect r = rect.adjusted(0, 0, -1, -1);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // The dark pair comes second and so wins the two corners it shares with the light lines,
    // bottom left and top right.
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.restore();
}

namespace {

/// The square a symbol is drawn in; points given as fractions of its side.
struct SymbolBox {
    QRectF r;
    double side;
    // For a box at x = 10 with a side of 20, a fraction of 0.15 comes out at 13. Both directions
    // use the same side, so shapes keep their proportions.
    QPointF at(double x, double y) const { return {r.left() + x * side, r.top() + y * side}; }
};

// Whatever is neither up nor down points right, so the caller must pass arrow symbols only. The
// triangle is filled and also outlined with the pen already set, whose round joins soften its
// corners.
void drawArrow(QPainter& p, const SymbolBox& box, Symbol symbol, const QColor& color)
{
    QPolygonF triangle;
    if (symbol == Symbol::ArrowUp)
        triangle << box.at(0.15, 0.75) << box.at(0.85, 0.75) << box.at(0.5, 0.2);
    else if (symbol == Symbol::ArrowDown)
        triangle << box.at(0.15, 0.25) << box.at(0.85, 0.25) << box.at(0.5, 0.8);
    else
        triangle << box.at(0.25, 0.15) << box.at(0.25, 0.85) << box.at(0.8, 0.5);
    p.setBrush(color);
    p.drawPolygon(triangle);
}

void drawFilm(QPainter& p, const SymbolBox& box, const QColor& color)
{
    // The frame is drawn before the brush is set, so it stays hollow and the holes stand out
    // against it.
    p.drawRect(QRectF(box.at(0.1, 0.2), box.at(0.9, 0.8)));
    p.setBrush(color);
    const QSizeF hole(box.side * 0.08, box.side * 0.08);
    // The holes start at 0.17, 0.36, 0.55 and 0.74 of the side; the last one ends at 0.82, inside
    // the frame's right edge at 0.9.
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(box.at(0.17 + i * 0.19, 0.24), hole));
        p.drawRect(QRectF(box.at(0.17 + i * 0.19, 0.68), hole));
    }
}

void drawSpeaker(QPainter& p, const SymbolBox& box, const QColor& color)
{
    p.setBrush(color);
    p.drawPolygon(QPolygonF() << box.at(0.1, 0.38) << box.at(0.3, 0.38) << box.at(0.5, 0.2)
                              << box.at(0.5, 0.8) << box.at(0.3, 0.62) << box.at(0.1, 0.62));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at -60 and running for 120 degrees gives a wave that opens to the right, away from the
    // speaker.
    p.drawArc(QRectF(box.at(0.45, 0.3), box.at(0.75, 0.7)), -60 * 16, 120 * 16);
    p.drawArc(QRectF(box.at(0.45, 0.15), box.at(0.9, 0.85)), -60 * 16, 120 * 16);
}

void drawNote(QPainter& p, const SymbolBox& box, const QColor& color)
{
    // Yellow paper, but grey on a greyed face so that it does not look enabled.
    p.setBrush(color.rgb() == colors::kDisabledInk ? QColor(colors::kDisabledInk).lighter(130)
                                                   : QColor(colors::kHighlight));
    // The lower right corner is cut off between (0.85, 0.65) and (0.6, 0.9), as if the sheet were
    // folded there.
    p.drawPolygon(QPolygonF() << box.at(0.15, 0.1) << box.at(0.85, 0.1) << box.at(0.85, 0.65)
                              << box.at(0.6, 0.9) << box.at(0.15, 0.9));
    p.drawLine(box.at(0.3, 0.35), box.at(0.7, 0.35));
    p.drawLine(box.at(0.3, 0.55), box.at(0.6, 0.55));
}

} // namespace

void drawSymbol(QPainter& p, const QRectF& area, Symbol symbol, const QColor& color)
{
    // The largest square centred in the area: in 40 by 20 it has a side of 20 and starts 10 pixels
    // in, so a wide area does not stretch the symbol.
    const double side = std::min(area.width(), area.height());
    const SymbolBox box{
        QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side), side};
    // Lines are a tenth of the side thick but at least one pixel, so a symbol 6 pixels wide is
    // still drawn with a full line.
    const double w = std::max(1.0, side / 10);
    p.save();
    p.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Shapes are outlines unless a helper sets a brush. The helpers need not put it back, because
    // the restore() at the end does so for them all.
    p.setBrush(Qt::NoBrush);
    auto at = [&box](double x, double y) { return box.at(x, y); };
    // A symbol without a case here is drawn as nothing, without an error.
    switch (symbol) {
    case Symbol::None:
        break;
    case Symbol::ArrowUp:
    case Symbol::ArrowDown:
    case Symbol::ArrowRight:
        drawArrow(p, box, symbol, color);
        break;
    case Symbol::Close:
        p.drawLine(at(0.2, 0.2), at(0.8, 0.8));
        p.drawLine(at(0.8, 0.2), at(0.2, 0.8));
        break;
    case Symbol::Check:
        p.drawPolyline(QPolygonF() << at(0.15, 0.55) << at(0.4, 0.8) << at(0.85, 0.2));
        break;
    case Symbol::Film:
        drawFilm(p, box, color);
        break;
    case Symbol::Speaker:
        drawSpeaker(p, box, color);
        break;
    case Symbol::Table:
        p.drawRect(QRectF(at(0.1, 0.15), at(0.9, 0.85)));
        p.drawLine(at(0.1, 0.38), at(0.9, 0.38));
        p.drawLine(at(0.1, 0.62), at(0.9, 0.62));
        p.drawLine(at(0.5, 0.15), at(0.5, 0.85));
        break;
    case Symbol::Clock:
        p.drawEllipse(QRectF(at(0.1, 0.1), at(0.9, 0.9)));
        p.drawLine(at(0.5, 0.5), at(0.5, 0.22));
        p.drawLine(at(0.5, 0.5), at(0.7, 0.6));
        break;
    case Symbol::Note:
        drawNote(p, box, color);
        break;
    case Symbol::Outline:
        for (int i = 0; i < 3; ++i) {
            // The lines lie at 0.25, 0.5 and 0.75. The middle one starts at 0.3 and not 0.15,
            // which makes it look like an indented entry.
            const double y = 0.25 + i * 0.25;
            p.drawLine(at(0.15 + (i == 1 ? 0.15 : 0), y), at(0.85, y));
        }
        break;
    case Symbol::Related:
        p.drawRect(QRectF(at(0.1, 0.15), at(0.55, 0.6)));
        p.drawRect(QRectF(at(0.45, 0.4), at(0.9, 0.85)));
        break;
    // The two symbols share one picture: a circle, a narrow ellipse as a meridian, and the
    // equator.
    case Symbol::Online:
    case Symbol::Globe:
        p.drawEllipse(QRectF(at(0.1, 0.1), at(0.9, 0.9)));
        p.drawEllipse(QRectF(at(0.32, 0.1), at(0.68, 0.9)));
        p.drawLine(at(0.1, 0.5), at(0.9, 0.5));
        break;
    case Symbol::Find:
        p.drawEllipse(QRectF(at(0.1, 0.1), at(0.6, 0.6)));
        p.drawLine(at(0.55, 0.55), at(0.9, 0.9));
        break;
    case Symbol::Book:
        p.drawRect(QRectF(at(0.15, 0.15), at(0.5, 0.85)));
        p.drawRect(QRectF(at(0.5, 0.15), at(0.85, 0.85)));
        break;
    }
    p.restore();
}

QString faceName(Face face)
{
    switch (face) {
    case Face::Normal:
        return QStringLiteral("normal");
    case Face::Pressed:
        return QStringLiteral("pressed");
    case Face::Focused:
        return QStringLiteral("focused");
    case Face::Disabled:
        return QStringLiteral("disabled");
    case Face::Checked:
        return QStringLiteral("checked");
    case Face::Hover:
        return QStringLiteral("hover");
    }
    // Reached only for a value outside the enumeration; the piece's name then has empty brackets.
    return {};
}

// Paints from back to front: panel, bevel, hover frame, symbol, label and last the focus frame, so
// each lies over those before it. labelPixels is an upper limit, and a label that needs less is
// still made smaller.
void buttonFace(QPainter& p, const QRect& rect, Face face, const QString& label, Symbol symbol,
                QColor base, int labelPixels, LabelPlace place)
{
    // A checked face is sunken like a pressed one, but its fill is darker as well, so the two can
    // be told apart.
    const bool down = face == Face::Pressed || face == Face::Checked;
    QColor fill = base;
    if (face == Face::Hover)
        fill = base.lighter(115);
    else if (face == Face::Checked)
        fill = base.darker(115);
    else if (face == Face::Disabled)
        fill = QColor(200, 200, 200);
    panel(p, rect, fill.lighter(110), fill.darker(108));
    bevel(p, rect, down);
    if (face == Face::Hover) {
        p.save();
        p.setPen(QPen(QColor(colors::kHighlight).darker(130), 1));
        // The frame lies one pixel inside the face. drawRect() with a one-pixel pen covers one
        // pixel more than the rectangle's width and height, hence 2 off the far sides against 1 on
        // the near ones.
        p.drawRect(rect.adjusted(1, 1, -2, -2));
        p.restore();
    }
    const QColor ink = face == Face::Disabled ? QColor(colors::kDisabledInk) : QColor(colors::kInk);
    QRect inner = rect.adjusted(2, 1, -2, -1);
    // Symbol and label both move one pixel right and down, so that the content goes in with the
    // sunken bevel.
    if (down)
        inner.translate(1, 1);
    if (symbol != Symbol::None)
        drawSymbol(p, symbolRect(inner, !label.isEmpty(), place), symbol, ink);
    // Passes the whole face, since labelRect() does its own insetting, so the shift for a sunken
    // face must be repeated. Without a label the symbol fills the inner area, and fitText()
    // returns at once for the empty text.
    QRect text = labelRect(rect, symbol != Symbol::None && !label.isEmpty(), place);
    if (down)
        text.translate(1, 1);
    fitText(p, text, label, ink, true, labelPixels);
    if (face == Face::Focused) {
        p.save();
        p.setPen(QPen(QColor(colors::kInk), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // One pixel further in than the hover frame, clear of the bevel.
        p.drawRect(rect.adjusted(2, 2, -3, -3));
        p.restore();
    }
}

std::vector<ArtPiece> buttonFaces(const QString& name, QSize size, const QString& label,
                                  Symbol symbol, std::initializer_list<FaceId> faces, QColor base,
                                  std::function<int(QSize)> labelPixels, LabelPlace place)
{
    std::vector<ArtPiece> pieces;
    for (const FaceId& f : faces) {
        const Face face = f.face;
        // The name carries the face in brackets, so a button called "Back" yields "Back
        // (pressed)".
        pieces.push_back({f.id, name + QStringLiteral(" (") + faceName(face) + u')', size,
                          [=](QPainter& p, const QRect& r, const ArtContext&) {
                              buttonFace(p, r, face, label, symbol, base,
                                         labelPixels ? labelPixels(r.size()) : 64, place);
                          }});
    }
    return pieces;
}

// The outline is given in fixed pixels, from 1 to 14.5 across and 1 to 22 down, and does not
// scale. To put it elsewhere or change its size, the caller transforms the painter first.
// Smoothing, pen and brush stay set afterwards, so a caller that goes on drawing should save its
// own state.
void drawCursorArrow(QPainter& p, const QColor& fill)
{
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 19);
    arrow.lineTo(5.5, 14.5);
    arrow.lineTo(9, 22);
    arrow.lineTo(12, 20.5);
    arrow.lineTo(8.5, 13.5);
    arrow.lineTo(14.5, 13.5);
    arrow.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
}

} // namespace qm::art
