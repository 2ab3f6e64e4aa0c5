// Pictures of the What's Online window: its title picture and corner picture, the animated
// Update Now button, the six section buttons, and the toolbar's What's Online button with the
// idle and busy strips drawn over it while the program is online.

#include "artgen/ArtKit.h"
#include "online/OnlineAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace qm::art {
namespace {

const QColor kPage(0, 153, 102); // the page colour, entry 30 of the application palette
const QColor kScreen(28, 36, 92);
const QColor kWhite(255, 255, 254);
const QColor kGold(255, 206, 66);

// ---- Window pictures ----

void paintTitlePicture(QPainter& p, const QRect& r, const ArtContext&)
{
    // Flat in the colour of the band the window fills to its left.
    p.fillRect(r, QColor(165, 166, 148));
    const int side = r.height() - 6;
    drawSymbol(p, QRectF(r.right() - side - 6, r.top() + 3, side, side), Symbol::Globe,
               QColor(colors::kBand));
    fitText(p, r.adjusted(8, 3, -side - 16, -3), QStringLiteral("Quillmark Updating Service"),
            QColor(colors::kBand), true, 22);
}

void paintCornerPicture(QPainter& p, const QRect& r, const ArtContext&)
{
    // A large globe rising from the corner, in lines a shade lighter than the page.
    p.fillRect(r, kPage);
    const QRectF globe(r.width() * 0.2, r.height() * 0.2, r.width() * 1.2, r.width() * 1.2);
    p.setPen(QPen(kPage.lighter(125), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe);
    for (double k : {0.25, 0.55, 0.85})
        p.drawEllipse(QRectF(globe.center().x() - globe.width() * k / 2, globe.top(),
                             globe.width() * k, globe.height()));
    for (double k : {0.2, 0.4, 0.6})
        p.drawLine(QPointF(globe.left(), globe.top() + globe.height() * k),
                   QPointF(globe.right(), globe.top() + globe.height() * k));
}

/// One frame of Update Now: a round button whose bright arc turns a quarter each frame.
void paintUpdateNowFrame(QPainter& p, const QRectF& r, int frame)
{
    const QRectF disc = r.adjusted(2, 2, -2, -2);
    QRadialGradient shade(disc.center() - QPointF(8, 8), disc.width() * 0.7);
    shade.setColorAt(0, QColor(140, 150, 230));
    shade.setColorAt(1, QColor(colors::kBand).darker(120));
    p.setPen(QPen(QColor(30, 30, 70), 1.5));
    p.setBrush(shade);
    p.drawEllipse(disc);
    p.setPen(QPen(kGold, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(disc.adjusted(3, 3, -3, -3), (90 - frame * 90) * 16, 70 * 16);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(kWhite);
    p.drawText(disc.adjusted(0, 0, 0, -10), Qt::AlignCenter, QStringLiteral("Update"));
    p.drawText(disc.adjusted(0, 12, 0, 0), Qt::AlignCenter, QStringLiteral("Now"));
}

void paintUpdateNowStrip(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, kPage);
    for (int frame = 0; frame < 4; ++frame)
        paintUpdateNowFrame(p, QRectF(frame * 54, 0, 54, 54), frame);
}

// ---- Section buttons ----

struct SectionArt {
    int normal;
    int hover;
    const char* label;
    Symbol symbol;
};

constexpr SectionArt kSectionArt[] = {
    {563, 562, "Article Updates", Symbol::Note}, {567, 566, "The Month In Brief", Symbol::Clock},
    {571, 570, "Web Sites", Symbol::Globe},      {615, 614, "Back in Time", Symbol::Book},
    {319, 320, "Special Reports", Symbol::Find}, {569, 568, "Web Liner", Symbol::Online},
};

/// Every section button is one size, low enough that the closest pair (29 pixels from top to
/// top) does not touch.
constexpr QSize kSectionSize(176, 28);

/// A section face: its symbol at the left, no larger than the short buttons', and its label in
/// one size on every button.
void paintSectionFace(QPainter& p, const QRect& r, const SectionArt& s, Face face)
{
    buttonFace(p, r, face, QString());
    const int side = std::min(r.height() - 6, 22);
    const int shift = face == Face::Pressed ? 1 : 0;
    const QRect symbol(r.left() + 6 + shift, r.center().y() - side / 2 + shift, side, side);
    drawSymbol(p, symbol, s.symbol, QColor(colors::kInk));
    fitText(p,
            QRect(symbol.right() + 4, r.top() + 2 + shift, r.right() - symbol.right() - 8,
                  r.height() - 4),
            QLatin1String(s.label), QColor(colors::kInk), true, 15);
}

std::vector<ArtPiece> sectionPieces()
{
    std::vector<ArtPiece> pieces;
    for (const SectionArt& s : kSectionArt) {
        for (const auto& [id, face] : {std::pair{s.normal, Face::Normal}, {s.hover, Face::Hover}}) {
            pieces.push_back(
                {id,
                 QStringLiteral("What's Online ") + QLatin1String(s.label) + u' ' + faceName(face),
                 kSectionSize, [&s, face = face](QPainter& p, const QRect& r, const ArtContext&) {
                     paintSectionFace(p, r, s, face);
                 }});
        }
    }
    return pieces;
}

// ---- Toolbar button and its strips ----

/// The screen of the toolbar button: a dark globe window where the animation plays.
void paintScreen(QPainter& p, const QRectF& r, int row)
{
    p.fillRect(r, kScreen);
    const QRectF globe =
        r.adjusted(r.width() * 0.14, r.height() * 0.14, -r.width() * 0.14, -r.height() * 0.14)
            .translated(row == 2 ? 1 : 0, row == 2 ? 1 : 0);
    drawSymbol(p, globe, Symbol::Globe, row == 1 ? kWhite : QColor(170, 180, 240));
}

void paintToolbarFace(QPainter& p, const QRect& r, const ArtContext& c, Face face)
{
    buttonFace(p, r, face, QString());
    const QRect screen = QMPlusAnimationRect(c.screenClass);
    fitText(p, QRect(r.left() + 2, r.top() + 1, r.width() - 4, screen.top() - 1),
            QStringLiteral("Online"), QColor(colors::kInk), true, 12);
    const int row = face == Face::Pressed ? 2 : face == Face::Normal ? 0 : 1;
    paintScreen(p, screen, row);
}

/// Idle: rings spread from the globe, one step each frame. Busy: a bright spark circles it.
void paintStrip(QPainter& p, const ArtContext& c, int frames, bool busy)
{
    const QRect cell = QMPlusAnimationRect(c.screenClass);
    for (int row = 0; row < 3; ++row) {
        for (int frame = 0; frame < frames; ++frame) {
            const QRectF at(frame * cell.width(), row * cell.height(), cell.width(), cell.height());
            p.save();
            p.setClipRect(at);
            paintScreen(p, at, row);
            const QPointF centre = at.center() + QPointF(row == 2 ? 1 : 0, row == 2 ? 1 : 0);
            if (busy) {
                const double angle = 2 * M_PI * frame / frames;
                const double radius = cell.width() * 0.36;
                const QPointF spark =
                    centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
                p.setPen(Qt::NoPen);
                p.setBrush(kGold);
                p.drawEllipse(spark, cell.width() * 0.09, cell.width() * 0.09);
            } else {
                const double radius = cell.width() * (0.2 + 0.12 * frame);
                p.setPen(QPen(kGold, 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(centre, radius, radius);
            }
            p.restore();
        }
    }
}

std::array<QSize, 3> stripSizes(int frames)
{
    std::array<QSize, 3> sizes;
    for (int s = 0; s < 3; ++s) {
        const QRect cell = QMPlusAnimationRect(s);
        sizes[static_cast<std::size_t>(s)] = QSize(cell.width() * frames, cell.height() * 3);
    }
    return sizes;
}

/// The toolbar button is as large as the other toolbar buttons, and at least large enough to
/// hold its animation rectangle.
std::array<QSize, 3> toolbarFaceSizes()
{
    const QSize base(36, 44);
    std::array<QSize, 3> sizes;
    for (int s = 0; s < 3; ++s) {
        const QRect cell = QMPlusAnimationRect(s);
        const double scale = scaleOf(s);
        sizes[static_cast<std::size_t>(s)] =
            QSize(std::max(int(std::lround(base.width() * scale)), cell.right() + 2),
                  std::max(int(std::lround(base.height() * scale)), cell.bottom() + 2));
    }
    return sizes;
}

std::vector<ArtPiece> toolbarPieces()
{
    const std::pair<int, Face> faces[] = {
        {8030, Face::Normal}, {8027, Face::Pressed}, {8028, Face::Checked}, {8029, Face::Hover}};
    std::vector<ArtPiece> pieces;
    for (const auto& [id, face] : faces) {
        ArtPiece piece{id, QStringLiteral("toolbar What's Online ") + faceName(face), QSize(36, 44),
                       [face = face](QPainter& p, const QRect& r, const ArtContext& c) {
                           paintToolbarFace(p, r, c, face);
                       }};
        piece.classSizes = toolbarFaceSizes();
        pieces.push_back(std::move(piece));
    }
    ArtPiece idle{
        8107, QStringLiteral("What's Online idle strip"), QSize(87, 93),
        [](QPainter& p, const QRect&, const ArtContext& c) { paintStrip(p, c, 3, false); }};
    idle.classSizes = stripSizes(3);
    ArtPiece busy{
        8091, QStringLiteral("What's Online busy strip"), QSize(348, 93),
        [](QPainter& p, const QRect&, const ArtContext& c) { paintStrip(p, c, 12, true); }};
    busy.classSizes = stripSizes(12);
    pieces.push_back(std::move(idle));
    pieces.push_back(std::move(busy));
    return pieces;
}

const ArtRegistration kWindow({
    {8060, QStringLiteral("What's Online title picture"), QSize(300, 36), paintTitlePicture},
    {578, QStringLiteral("What's Online corner picture"), QSize(260, 200), paintCornerPicture},
    {579, QStringLiteral("Update Now frames"), QSize(216, 54), paintUpdateNowStrip},
});
const ArtRegistration kSections(sectionPieces());
const ArtRegistration kToolbarButton(toolbarPieces());

} // namespace
} // namespace qm::art
