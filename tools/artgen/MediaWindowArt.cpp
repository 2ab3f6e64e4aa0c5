// Pictures of the Browse Media window: the faces of its seven top buttons (normal, pressed,
// disabled, checked and hover), sized to the button slots of the middle screen class.

#include "artgen/ArtKit.h"

namespace qm::art {
namespace {

std::vector<ArtPiece> mediaButton(const QString& label, Symbol symbol, int width,
                                  std::array<int, 5> ids)
{
    // ids: normal, pressed, hover, disabled, checked.
    return buttonFaces(QStringLiteral("Browse Media ") + label, QSize(width, 20), label, symbol,
                       {{ids[0], Face::Normal},
                        {ids[1], Face::Pressed},
                        {ids[2], Face::Hover},
                        {ids[3], Face::Disabled},
                        {ids[4], Face::Checked}},
                       QColor(214, 206, 190));
}

std::vector<ArtPiece> mediaButtons()
{
    std::vector<ArtPiece> all;
    for (auto&& faces : {
             mediaButton(QStringLiteral("Instructions"), Symbol::Book, 122,
                         {7468, 7465, 7467, 7469, 7466}),
             mediaButton(QStringLiteral("Caption"), Symbol::Outline, 87,
                         {7427, 7424, 7426, 7428, 7425}),
             mediaButton(QStringLiteral("Goto Article"), Symbol::Related, 119,
                         {7453, 7450, 7452, 7454, 7451}),
             mediaButton(QStringLiteral("Browse Media"), Symbol::Film, 104,
                         {7412, 7409, 7411, 7413, 7410}),
             mediaButton(QStringLiteral("Overlay"), Symbol::Globe, 100,
                         {7484, 7481, 7483, 7485, 7482}),
             mediaButton(QStringLiteral("Enlarge"), Symbol::ArrowUp, 110,
                         {8281, 8278, 8280, 8282, 8279}),
             mediaButton(QStringLiteral("Reduce"), Symbol::ArrowDown, 110,
                         {8286, 8283, 8285, 8287, 8284}),
         })
        all.insert(all.end(), faces.begin(), faces.end());
    return all;
}

const ArtRegistration kMediaWindowButtons(mediaButtons());

} // namespace
} // namespace qm::art
