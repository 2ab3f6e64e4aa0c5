// Pictures of the sticky-note dialog: the normal and pressed faces of five of its buttons,
// sized to fit the places the dialog gives them. Cancel shares the history window's faces 350
// and 349 (ShellArt.cpp) and stands against the dialog's right edge, so Place and Okay end
// just left of it. The labels are set alike, as large as the narrowest place allows.

#include "artgen/ArtKit.h"

namespace qm::art {
namespace {

std::vector<ArtPiece> noteButtons()
{
    struct Button {
        const char* label;
        int width;
        int normal, pressed;
    };
    const Button buttons[] = {
        {"Delete", 50, 344, 342}, {"Delete All", 57, 354, 353}, {"Okay", 41, 356, 355},
        {"List", 46, 348, 347},   {"Place", 50, 346, 345},
    };
    std::vector<ArtPiece> pieces;
    for (const Button& b : buttons) {
        auto faces = buttonFaces(QStringLiteral("sticky note ") + QLatin1String(b.label),
                                 QSize(b.width, 20), QLatin1String(b.label), Symbol::None,
                                 {{b.normal, Face::Normal}, {b.pressed, Face::Pressed}},
                                 QColor(colors::kFace), [](QSize) { return kDialogLabelPixels; });
        pieces.insert(pieces.end(), faces.begin(), faces.end());
    }
    return pieces;
}

const ArtRegistration kNoteButtons(noteButtons());

} // namespace
} // namespace qm::art
