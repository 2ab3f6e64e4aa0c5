// Pictures of the table window: its three buttons (back to the article, show and hide the
// footnotes). The window picks one id set by screen class; each set is drawn in every bundle.

#include "artgen/ArtKit.h"

namespace qm::art {
namespace {

// Turns rows of ids into button pictures: allClasses walks the id sets of one button, tableButton
// makes the faces of each set, and the joined list is registered. Sets of one button differ only
// in ids; size, label and symbol are the same.
constexpr QSize kButtonSize(110, 24);

struct TableButtonIds {
    int normal, pressed, focused, disabled, hover;
};

std::vector<ArtPiece> tableButton(const QString& name, const QString& label, Symbol symbol,
                                  const TableButtonIds& ids)
{
    std::vector<std::pair<int, Face>> faces{
        {ids.normal, Face::Normal}, {ids.pressed, Face::Pressed}, {ids.hover, Face::Hover}};
    // A focus id of 0 means no such face. One equal to the normal id is skipped too, as it would
    // list that id twice: {7648, 7647, 7648, 0, 7649} yields just normal, pressed and hover.
    if (ids.focused > 0 && ids.focused != ids.normal)
        faces.push_back({ids.focused, Face::Focused});
    if (ids.disabled > 0)
        faces.push_back({ids.disabled, Face::Disabled});
    std::vector<ArtPiece> pieces;
    for (const auto& [id, face] : faces) {
        // The number of faces varies, so each is made by its own call and appended.
        auto made = buttonFaces(name, kButtonSize, label, symbol, {{id, face}});
        pieces.insert(pieces.end(), made.begin(), made.end());
    }
    return pieces;
}

std::vector<ArtPiece> allClasses(const QString& name, const QString& label, Symbol symbol,
                                 std::initializer_list<TableButtonIds> sets)
{
    std::vector<ArtPiece> pieces;
    for (const TableButtonIds& ids : sets) {
        auto made = tableButton(name, label, symbol, ids);
        pieces.insert(pieces.end(), made.begin(), made.end());
    }
    return pieces;
}

const ArtRegistration kBack(allClasses(
    QStringLiteral("table back to article"), QStringLiteral("To Article"), Symbol::Book,
    {{7680, 7677, 7678, 0, 7679}, {7675, 7672, 7673, 0, 7674}, {7670, 7667, 7668, 0, 7669}}));
const ArtRegistration kShow(allClasses(
    QStringLiteral("table show footnotes"), QStringLiteral("Show Notes"), Symbol::ArrowUp,
    {{7665, 7662, 0, 7666, 7664}, {7660, 7657, 0, 7661, 7659}, {7655, 7652, 0, 7656, 7654}}));
const ArtRegistration kHide(allClasses(
    QStringLiteral("table hide footnotes"), QStringLiteral("Hide Notes"), Symbol::ArrowDown,
    {{7648, 7647, 7648, 0, 7649}, {7643, 7642, 7643, 0, 7644}, {7638, 7637, 7638, 0, 7639}}));

} // namespace
} // namespace qm::art
