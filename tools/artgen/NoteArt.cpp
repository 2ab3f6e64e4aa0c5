// Pictures of the sticky-note dialog: the normal and pressed faces of five of its buttons,
// each as wide as its label needs at the dialogs' label size. Cancel shares the history
// window's faces 350 and 349 (ShellArt.cpp). The dialog spaces each row out from these widths,
// so a row's four faces and its margins must fit the dialog's client width.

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
        {"Delete", 50, 344, 342}, {"Delete All", 66, 354, 353}, {"Okay", 42, 356, 355},
        {"List", 48, 348, 347},   {"Place", 48, 346, 345},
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
