// Pictures of Voze Duvizad: the decoration behind the welcome title, the device (the panel of
// controls centred in the window) and the faces of its Random, Clear and Close buttons. The
// drop-down mark of its choice labels (440) is drawn in DistanceArt.cpp.

#include "artgen/ArtKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qm::art {
namespace {

// Entry 30 of the application palette, the window's background: the pictures' corners blend in.
const QColor kWindowBackground(0, 153, 102);
const QColor kDeviceBody(92, 112, 160);
const QColor kDeviceRim(40, 48, 88);

/// A light plate behind the welcome title, on the window's background.
void paintWelcomeBand(QPainter& p, const QRect& r, const ArtContext&)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, kWindowBackground);
    QLinearGradient plate(r.topLeft(), r.bottomLeft());
    plate.setColorAt(0, QColor(255, 250, 228));
    plate.setColorAt(1, QColor(236, 226, 190));
    p.setPen(QPen(kDeviceRim, 1.5));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(r).adjusted(4, -10, -4, -4), 12, 12);
}

/// The device: a rounded panel with a rim, two wells for the drop-down labels and a dial.
void paintDevice(QPainter& p, const QRect& r, const ArtContext&)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, kWindowBackground);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, kDeviceBody.lighter(130));
    body.setColorAt(1, kDeviceBody.darker(120));
    p.setPen(QPen(kDeviceRim, 3));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 18, 18);
    // The title strip.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(r.left() + 10, r.top() + 8, r.width() - 20, 26), 8, 8);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(r.left(), r.top() + 8, r.width(), 26), Qt::AlignCenter,
               QStringLiteral("VOZE DUVIZAD"));
    // Wells under the two drop-down labels (at x 14 and 185, 96 wide, y 42).
    p.setBrush(kDeviceRim);
    for (int x : {12, 183})
        p.drawRoundedRect(QRectF(r.left() + x, r.top() + 40, 100, 20), 4, 4);
}

const ArtRegistration kBrowsePictures({
    // Wide enough for the welcome title, "Voze Duvizad" 40 pixels high in bold from x 20 with
    // its shadow (about 234 pixels), and the plate's rounded edge beyond it.
    {227, QStringLiteral("Voze Duvizad welcome band"), QSize(270, 62), paintWelcomeBand},
    {459, QStringLiteral("Voze Duvizad device"), QSize(310, 118), paintDevice},
});

// Random stands between the two drop-down labels (x 111 to the content label's well at 183), so
// it covers neither caption.
const ArtRegistration kRandomFaces(
    buttonFaces(QStringLiteral("Voze Duvizad Random"), QSize(70, 26), QStringLiteral("Random"),
                Symbol::None, {{458, Face::Normal}, {456, Face::Pressed}, {457, Face::Hover}}));

const ArtRegistration kClearFaces(
    buttonFaces(QStringLiteral("Voze Duvizad Clear"), QSize(80, 24), QStringLiteral("Clear"),
                Symbol::None, {{455, Face::Normal}, {453, Face::Pressed}, {454, Face::Hover}}));

const ArtRegistration kCloseFace(buttonFaces(QStringLiteral("Voze Duvizad FIND Close"),
                                             QSize(132, 22), QStringLiteral("Close"), Symbol::Close,
                                             {{595, Face::Normal}}));

} // namespace
} // namespace qm::art
