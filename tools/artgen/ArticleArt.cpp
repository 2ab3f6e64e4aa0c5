// Pictures of the article reader: the pane buttons, the media film strip (its three buttons
// side by side fit the 95-pixel column left of the text), the line icons, the
// sticky-note mark and the list marker, the print-choice and find-box buttons.

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

// Pane buttons: pressed, focused (also checked), hover, normal, disabled at first + 0..4.
std::vector<ArtPiece> paneButton(int first, const QString& name, const QString& label,
                                 Symbol symbol)
{
    return buttonFaces(name, QSize(50, 15), label, symbol,
                       {{first, Face::Pressed},
                        {first + 1, Face::Focused},
                        {first + 2, Face::Hover},
                        {first + 3, Face::Normal},
                        {first + 4, Face::Disabled}});
}

// The icons before icon lines: a small raised button with the item's symbol.
void paintIcon(QPainter& p, const QRect& r, Symbol symbol)
{
    panel(p, r, QColor(235, 235, 245), QColor(colors::kFace));
    bevel(p, r, false);
    drawSymbol(p, r.adjusted(2, 2, -2, -2), symbol, QColor(colors::kBand));
}

void paintMarker(QPainter& p, const QRect& r, bool selected)
{
    if (selected)
        p.fillRect(r, Qt::black);
    drawSymbol(p, r, Symbol::ArrowRight, selected ? Qt::white : QColor(colors::kBand));
}

// A frame of film: dark stock with sprocket holes down its right edge around a window for the
// picture (3 pixels in from the left, 7 from the right, 4 from the top and bottom).
void paintFilmFrame(QPainter& p, const QRect& r, QColor border, QColor holes)
{
    p.fillRect(r, QColor(30, 30, 30));
    const QRect window(r.left() + 3, r.top() + 4, r.width() - 10, r.height() - 8);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(window.adjusted(-1, -1, 0, 0));
    p.fillRect(window, QColor(60, 60, 60));
    for (int y = r.top() + 3; y + 3 <= r.bottom(); y += 6)
        p.fillRect(QRect(r.right() - 4, y, 3, 3), holes);
}

void paintMediaThumbnail(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(235, 235, 245), QColor(colors::kFace));
    bevel(p, r, false);
    drawSymbol(p, r.adjusted(8, 4, -8, -4), Symbol::Speaker, QColor(colors::kInk));
}

const ArtRegistration kOutline(paneButton(7220, QStringLiteral("outline pane button"),
                                          QStringLiteral("Outline"), Symbol::Outline));
const ArtRegistration kRelated(paneButton(7235, QStringLiteral("related pane button"),
                                          QStringLiteral("Related"), Symbol::Related));
const ArtRegistration kOnline(paneButton(7250, QStringLiteral("online pane button"),
                                         QStringLiteral("Online"), Symbol::Online));

const ArtRegistration kFilmRoll(buttonFaces(QStringLiteral("film roll"), QSize(44, 20),
                                            QStringLiteral("Media"), Symbol::Film,
                                            {{608, Face::Normal},
                                             {603, Face::Pressed},
                                             {607, Face::Disabled},
                                             {340, Face::Hover}},
                                            QColor(colors::kParchment)));
// The button at the bottom of the film: an arrow down while rolled up, up while rolled down.
const ArtRegistration kRollDown(buttonFaces(QStringLiteral("film roll bottom (down)"),
                                            QSize(44, 14), QString(), Symbol::ArrowDown,
                                            {{610, Face::Normal},
                                             {609, Face::Pressed},
                                             {338, Face::Disabled}},
                                            QColor(colors::kParchment)));
const ArtRegistration kRollUp(buttonFaces(QStringLiteral("film roll bottom (up)"), QSize(44, 14),
                                          QString(), Symbol::ArrowUp,
                                          {{334, Face::Normal}, {337, Face::Pressed}},
                                          QColor(colors::kParchment)));
// The scroll buttons are narrow enough that the strip (a scroll button either side of the roll
// button, 4 pixels between) fits under the left column's panes in every screen class.
const ArtRegistration kScrollDown(buttonFaces(QStringLiteral("film scroll down"), QSize(14, 12),
                                              QString(), Symbol::ArrowDown,
                                              {{612, Face::Normal},
                                               {602, Face::Pressed},
                                               {335, Face::Disabled}},
                                              QColor(colors::kParchment)));
const ArtRegistration kScrollUp(buttonFaces(QStringLiteral("film scroll up"), QSize(14, 12),
                                            QString(), Symbol::ArrowUp,
                                            {{613, Face::Normal},
                                             {611, Face::Pressed},
                                             {336, Face::Disabled}},
                                            QColor(colors::kParchment)));

const ArtRegistration kArticlePictures({
    {605, QStringLiteral("film picture frame"), QSize(44, 32),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         paintFilmFrame(p, r, QColor(colors::kParchment), QColor(150, 150, 150));
     }},
    {606, QStringLiteral("film picture frame (loaded)"), QSize(44, 32),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         paintFilmFrame(p, r, QColor(110, 110, 110), QColor(150, 150, 150));
     }},
    {604, QStringLiteral("film picture frame (focus)"), QSize(44, 32),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         paintFilmFrame(p, r, QColor(255, 214, 0), QColor(150, 150, 150));
     }},
    {339, QStringLiteral("film picture frame (hot)"), QSize(44, 32),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         paintFilmFrame(p, r, QColor(colors::kParchment), QColor(255, 214, 0));
     }},
    {583, QStringLiteral("in-text media"), QSize(44, 32), paintMediaThumbnail},
    {236, QStringLiteral("time-frame icon"), QSize(26, 17),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintIcon(p, r, Symbol::Clock); }},
    // The speaker: the icon of in-text sounds and the face of the sound cards' play button.
    {237, QStringLiteral("media icon, speaker"), QSize(26, 17),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintIcon(p, r, Symbol::Speaker); }},
    {238, QStringLiteral("table icon"), QSize(26, 17),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintIcon(p, r, Symbol::Table); }},
    {239, QStringLiteral("sticky-note mark"), QSize(26, 17),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         drawSymbol(p, r.adjusted(1, 0, -1, 0), Symbol::Note, QColor(colors::kInk));
     }},
    {617, QStringLiteral("online marker"), QSize(9, 9),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintMarker(p, r, false); }},
    {618, QStringLiteral("online marker (selected)"), QSize(9, 9),
     [](QPainter& p, const QRect& r, const ArtContext&) { paintMarker(p, r, true); }},
});

const ArtRegistration kPrintCancel(buttonFaces(QStringLiteral("print choice Cancel"),
                                               QSize(90, 24), QStringLiteral("Cancel"),
                                               Symbol::None,
                                               {{553, Face::Normal}, {552, Face::Pressed}}));
const ArtRegistration kPrintOk(buttonFaces(QStringLiteral("print choice OK"), QSize(90, 24),
                                           QStringLiteral("OK"), Symbol::None,
                                           {{555, Face::Normal}, {554, Face::Pressed}}));
const ArtRegistration kFindCancel(buttonFaces(QStringLiteral("find box Cancel"), QSize(70, 22),
                                              QStringLiteral("Cancel"), Symbol::None,
                                              {{486, Face::Normal}, {485, Face::Pressed}}));
const ArtRegistration kFindButton(buttonFaces(QStringLiteral("find box Find"), QSize(70, 22),
                                              QStringLiteral("Find"), Symbol::Find,
                                              {{592, Face::Normal}, {593, Face::Pressed}}));

} // namespace
} // namespace qm::art
