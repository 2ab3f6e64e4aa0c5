// Pictures of the search tab and its dialogs: the Search and mode buttons, the scope radio
// faces, the dialogs' buttons, the results list's row icons and the bitmaps printed beside
// media entries.

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

// Every push button registered below gets its faces here. Both ids are plain ints, so swapping
// them still compiles and would show the button pressed while at rest; in the calls below the
// normal id is the higher of the pair.
std::vector<ArtPiece> twoFaces(const QString& name, QSize size, const QString& label, int normal,
                               int pressed, Symbol symbol = Symbol::None)
{
    return buttonFaces(name, size, label, symbol,
                       {{normal, Face::Normal}, {pressed, Face::Pressed}});
}

// Nothing here fills the corners outside the ring, so they keep whatever the canvas held.
void paintRadio(QPainter& p, const QRect& r, bool checked)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by 1.5 leaves room for the 1.2-wide line: in a 14-pixel picture the ring is 11
    // across, and the dot, 3 smaller on each side, is 5.
    const QRectF ring = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(colors::kInk), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(ring);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colors::kBand));
        p.drawEllipse(ring.adjusted(3, 3, -3, -3));
    }
}

// A small picture of one kind of content: a rounded tile with a symbol or letters.
void paintKind(QPainter& p, const QRect& r, QColor tile, Symbol symbol, const QString& letters)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(tile.darker(150));
    p.setBrush(tile);
    p.drawRoundedRect(box, r.width() / 6.0, r.height() / 6.0);
    // The symbol wins: letters are drawn only for Symbol::None. The inset scales with the picture:
    // a 16-pixel icon leaves about 10.7 pixels for the symbol, a 32-pixel one about 21.3.
    if (symbol != Symbol::None)
        drawSymbol(p,
                   QRectF(r).adjusted(r.width() / 6.0, r.height() / 6.0, -r.width() / 6.0,
                                      -r.height() / 6.0),
                   symbol, Qt::white);
    else
        fitText(p, r.adjusted(1, 1, -1, -1), letters, Qt::white, true, r.height());
}

struct KindArt {
    int icon;
    int printed; ///< 0: none
    const char* name;
    QRgb tile;
    Symbol symbol;
    const char* letters;
};

// Each row gives two pieces, a 16-pixel list icon and a 32-pixel printed one, with the same tile
// colour and drawing. Letters stay empty where a symbol is given.
const KindArt kKinds[] = {
    {4030, 199, "animation", qRgb(170, 90, 40), Symbol::None, "A"},
    {4031, 215, "video", qRgb(150, 40, 60), Symbol::Film, ""},
    {4032, 201, "picture", qRgb(40, 120, 70), Symbol::None, "P"},
    {187, 205, "picture with sound", qRgb(60, 110, 150), Symbol::Speaker, ""},
    {4033, 204, "simulation", qRgb(110, 70, 150), Symbol::None, "S"},
    {143, 200, "map", qRgb(40, 90, 160), Symbol::Globe, ""},
    {4035, 202, "bubble view", qRgb(30, 130, 140), Symbol::None, "B"},
};

std::vector<ArtPiece> kindPieces()
{
    std::vector<ArtPiece> pieces;
    for (const KindArt& k : kKinds) {
        const QColor tile = QColor::fromRgb(k.tile);
        const Symbol symbol = k.symbol;
        const QString letters = QString::fromLatin1(k.letters);
        // Captured by value, so the painter does not depend on this loop's locals once they are
        // gone. One painter serves both sizes because paintKind takes its measures from the
        // rectangle.
        const auto paint = [tile, symbol, letters](QPainter& p, const QRect& r, const ArtContext&) {
            paintKind(p, r, tile, symbol, letters);
        };
        pieces.push_back(
            {k.icon, QStringLiteral("result icon: %1").arg(k.name), QSize(16, 16), paint});
        pieces.push_back(
            {k.printed, QStringLiteral("printed result: %1").arg(k.name), QSize(32, 32), paint});
    }
    // This icon and the next stand outside the table because they come in the list size only, with
    // no printed picture.
    pieces.push_back({138, QStringLiteral("result icon: topic heading"), QSize(16, 16),
                      [](QPainter& p, const QRect& r, const ArtContext&) {
                          paintKind(p, r, QColor(colors::kBand), Symbol::Book, QString());
                      }});
    pieces.push_back({323, QStringLiteral("result icon: entry"), QSize(16, 16),
                      [](QPainter& p, const QRect& r, const ArtContext&) {
                          p.fillRect(r.adjusted(3, 1, -3, -1), Qt::white);
                          p.setPen(QColor(colors::kInk));
                          // The outline reaches one pixel past the rectangle's right and bottom,
                          // so it is drawn in by one more than the fill; in a 16-pixel icon both
                          // then cover columns 3 to 12.
                          p.drawRect(r.adjusted(3, 1, -4, -2));
                          // Lines of text, three in a 16-pixel icon: rows 4, 7 and 10, from column
                          // 5 to 9.
                          for (int y = r.top() + 4; y < r.bottom() - 2; y += 3)
                              p.drawLine(r.left() + 5, y, r.right() - 6, y);
                      }});
    return pieces;
}

const ArtRegistration kSearchButton(twoFaces(QStringLiteral("search tab Search"), QSize(70, 22),
                                             QStringLiteral("Search"), 515, 514, Symbol::Find));
// The two mode buttons are labelled with the mode they switch to, not the current one.
const ArtRegistration kToWordMode(twoFaces(QStringLiteral("search tab to word mode"), QSize(92, 22),
                                           QStringLiteral("By Word"), 519, 518));
const ArtRegistration kToTopicMode(twoFaces(QStringLiteral("search tab to topic mode"),
                                            QSize(92, 22), QStringLiteral("By Topic"), 517, 516));
const ArtRegistration kSpellGo(twoFaces(QStringLiteral("spell check Go"), QSize(85, 22),
                                        QStringLiteral("Go"), 513, 512));
const ArtRegistration kSpellCancel(twoFaces(QStringLiteral("spell check Cancel"), QSize(85, 22),
                                            QStringLiteral("Cancel"), 511, 510));
const ArtRegistration kWildCancel(twoFaces(QStringLiteral("wildcard list Cancel"), QSize(84, 24),
                                           QStringLiteral("Cancel"), 521, 520));
const ArtRegistration kWildOk(twoFaces(QStringLiteral("wildcard list OK"), QSize(84, 24),
                                       QStringLiteral("OK"), 523, 522));
// The ring is the whole picture, with no button face behind it, so these two do not go through
// twoFaces.
const ArtRegistration kRadio({
    {509, QStringLiteral("scope choice"), QSize(14, 14),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintRadio(p, r, false); }},
    {508, QStringLiteral("scope choice (chosen)"), QSize(14, 14),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintRadio(p, r, true); }},
});
const ArtRegistration kKindArt(kindPieces());

} // namespace
} // namespace qm::art
