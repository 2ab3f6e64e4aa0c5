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
                                             {340, Face::Hover},
                                             {334, Face::Checked},
                                             {337, Face::Pressed},
                                             {338, Face::Disabled},
                                             {610, Face::Focused},
                                             {609, Face::Pressed}},
                                            QColor(colors::kParchment)));
const ArtRegistration kScrollDown(buttonFaces(QStringLiteral("film scroll down"), QSize(22, 12),
                                              QString(), Symbol::ArrowDown,
                                              {{612, Face::Normal},
                                               {602, Face::Pressed},
                                               {335, Face::Disabled}},
                                              QColor(colors::kParchment)));
const ArtRegistration kScrollUp(buttonFaces(QStringLiteral("film scroll up"), QSize(22, 12),
                                            QString(), Symbol::ArrowUp,
                                            {{613, Face::Normal},
                                             {611, Face::Pressed},
                                             {336, Face::Disabled}},
                                            QColor(colors::kParchment)));

const ArtRegistration kArticlePictures({
    {605, QStringLiteral("film picture frame"), QSize(44, 32),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         p.fillRect(r, QColor(30, 30, 30));
         p.setPen(QColor(QColor(colors::kParchment)));
         p.drawRect(r.adjusted(2, 2, -3, -3));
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
