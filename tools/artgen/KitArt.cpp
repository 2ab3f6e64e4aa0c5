// Pictures of the window kit: the main toolbar's buttons (normal, pressed, checked and hover
// faces, and Stop's disabled face; What's Online's are drawn with that window's pictures) and
// the small message box's OK button.

#include "artgen/ArtKit.h"

namespace qm::art {
namespace {

// Toolbar buttons fill most of the toolbar's height and stay within the toolbar's nominal
// button width (44, 44 and 47 pixels), so that the right-hand group fits the frame at every
// screen class; they scale with the screen class like every toolbar picture.
const QSize kSquare(36, 44);
const QSize kTab(66, 30);

std::vector<ArtPiece> toolbarButton(const QString& name, QSize size, const QString& label,
                                    Symbol symbol, int normal, int pressed, int checked, int hover,
                                    int disabled = 0)
{
    std::vector<FaceId> faces{
        {normal, Face::Normal}, {pressed, Face::Pressed}, {hover, Face::Hover}};
    if (checked != 0)
        faces.push_back({checked, Face::Checked});
    if (disabled != 0)
        faces.push_back({disabled, Face::Disabled});
    std::vector<ArtPiece> pieces;
    for (const FaceId& f : faces) {
        auto one = buttonFaces(QStringLiteral("toolbar ") + name, size, label, symbol, {f});
        pieces.insert(pieces.end(), one.begin(), one.end());
    }
    return pieces;
}

std::vector<ArtPiece> toolbarPieces()
{
    struct Button {
        const char* name;
        QSize size;
        const char* label;
        Symbol symbol;
        int normal, pressed, checked, hover, disabled;
    };
    const Button buttons[] = {
        {"Search", kTab, "Search", Symbol::Find, 7947, 7944, 7945, 7946, 0},
        {"Dictionary", kTab, "Dictionary", Symbol::Book, 7854, 7851, 7852, 7853, 0},
        {"Go Back", kSquare, "Back", Symbol::None, 7840, 7837, 0, 7839, 0},
        {"Go Forward", kSquare, "Forward", Symbol::None, 8264, 8262, 0, 8263, 0},
        {"Article", kSquare, "Article", Symbol::None, 7816, 7813, 7814, 7815, 0},
        {"Time Frame", kSquare, "Time", Symbol::None, 7982, 7979, 7980, 7981, 0},
        {"Atlas", kSquare, "Atlas", Symbol::None, 7828, 7825, 7826, 7827, 0},
        {"Voze Duvizad", kSquare, "Voze", Symbol::None, 7897, 7894, 7895, 7896, 0},
        {"QM ToolKit", kSquare, "Tools", Symbol::None, 7997, 7994, 7995, 7996, 0},
        {"Home", kSquare, "Home", Symbol::None, 7909, 7906, 7907, 7908, 0},
        {"Stop", kSquare, "Stop", Symbol::None, 7967, 7964, 7965, 7966, 7968},
    };
    std::vector<ArtPiece> pieces;
    for (const Button& b : buttons) {
        auto faces = toolbarButton(QLatin1String(b.name), b.size, QLatin1String(b.label), b.symbol,
                                   b.normal, b.pressed, b.checked, b.hover, b.disabled);
        pieces.insert(pieces.end(), faces.begin(), faces.end());
    }
    return pieces;
}

const ArtRegistration kToolbar(toolbarPieces());
const ArtRegistration kMessageBoxOk(buttonFaces(QStringLiteral("message box OK"), QSize(60, 22),
                                                QStringLiteral("OK"), Symbol::None,
                                                {{551, Face::Normal}, {550, Face::Pressed}}));

} // namespace
} // namespace qm::art
