// Pictures of the online services: the leave confirmation popup, whose whole message is its
// picture, and its OK and Cancel buttons; the Article Updates page's background and title; the
// bullet of the online extras' printed outline.

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

void paintLeavePicture(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(colors::kFace).lighter(110), QColor(colors::kFace));
    const QRect band(r.left(), r.top(), r.width(), 44);
    panel(p, band, QColor(colors::kBand).lighter(130), QColor(colors::kBand));
    drawSymbol(p, QRectF(12, 6, 32, 32), Symbol::Globe, QColor(255, 255, 254));
    fitText(p, band.adjusted(52, 8, -12, -8), QStringLiteral("You are going online"),
            QColor(255, 255, 254), true, 24);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(QColor(colors::kInk));
    p.drawText(r.adjusted(24, 60, -24, -60), Qt::TextWordWrap,
               QStringLiteral("Quillmark is about to open a page of the World Wide Web in your "
                              "web browser. The page is not part of Quillmark.\n\n"
                              "Click OK to open the page, or Cancel to stay in Quillmark."));
}

void paintPageBackground(QPainter& p, const QRect& r, const ArtContext&)
{
    // A band down the left edge on the page colour (entry 30 of the application palette).
    p.fillRect(r, QColor(0, 153, 102));
    panel(p, QRect(r.left(), r.top(), 140, r.height()), QColor(colors::kBand).lighter(140),
          QColor(colors::kBand));
    drawSymbol(p, QRectF(30, 30, 80, 80), Symbol::Online, QColor(255, 255, 254));
}

void paintPageTitle(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, QColor(99, 99, 165));
    fitText(p, r.adjusted(6, 2, -6, -2), QStringLiteral("Article Updates"), QColor(255, 255, 254),
            true, 30);
}

const ArtRegistration kArticleUpdatesPage({
    {222, QStringLiteral("Article Updates page background"), QSize(140, 480), paintPageBackground},
    {575, QStringLiteral("Article Updates page title"), QSize(260, 38), paintPageTitle},
});

const ArtRegistration kLeave({
    {362, QStringLiteral("leave confirmation"), QSize(540, 252), paintLeavePicture},
});
const ArtRegistration kLeaveOk(buttonFaces(QStringLiteral("leave OK"), QSize(103, 23),
                                           QStringLiteral("OK"), Symbol::None,
                                           {{305, Face::Normal}, {304, Face::Pressed}}));
const ArtRegistration kLeaveCancel(buttonFaces(QStringLiteral("leave Cancel"), QSize(103, 23),
                                               QStringLiteral("Cancel"), Symbol::None,
                                               {{303, Face::Normal}, {302, Face::Pressed}}));

// A globe on the band colour, beside each entry of the printed online outline.
const ArtRegistration kPrintedOnlineBullet({
    {214, QStringLiteral("printed online outline bullet"), QSize(32, 32),
     [](QPainter& p, const QRect& r, const ArtContext&) {
         p.fillRect(r, QColor(255, 255, 254));
         drawSymbol(p, QRectF(r).adjusted(2, 2, -2, -2), Symbol::Globe, QColor(colors::kBand));
     }},
});

} // namespace
} // namespace qm::art
