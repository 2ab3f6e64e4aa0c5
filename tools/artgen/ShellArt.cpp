// Pictures of the application shell: the program icon, the subject-category banners, the
// history window's buttons, the tab windows' close box and the About box's buttons.

#include "artgen/ArtKit.h"

#include <QPainter>

namespace qm::art {
namespace {

// Builds artwork lists and hands them to ArtRegistration objects whose constructors run as the
// file's constants are initialised. Each piece ties an id to a name, a size and a paint callback;
// the icon and banners have callbacks here, while the buttons get theirs from buttonFaces.
// Constants are initialised from top to bottom, so tables and sizes stand above the registrations
// that read them.
void paintProgramIcon(QPainter& p, const QRect& r, const ArtContext&)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(colors::kBand));
    // Rounded as much at every size: 5 pixels at 32.
    const qreal radius = r.width() * 5.0 / 32;
    // The plate is one pixel in from each edge: at 32 pixels it is 30 wide with corners of radius
    // 5, at 64 it is 62 wide with radius 10.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    fitText(p, r, QStringLiteral("Q"), QColor(255, 255, 254), true, r.height());
}

// One banner: `code` goes only into the piece's name, while `title` is the text painted. Both are
// read as Latin-1, so other characters would come out wrong.
struct Category {
    int id;
    const char* code;
    const char* title;
    QColor color;
    Symbol symbol;
};

const Category kCategories[] = {
    {221, "HIS", "History", QColor(150, 90, 50), Symbol::Clock},
    {224, "GEO", "Geography", QColor(40, 120, 70), Symbol::Globe},
    {225, "HUM", "Humanities", QColor(120, 60, 130), Symbol::Book},
    {226, "IND", "Industry", QColor(90, 90, 100), Symbol::Table},
    {228, "LIF", "Life Sciences", QColor(60, 140, 60), Symbol::Note},
    {231, "PHY", "Physical Sciences", QColor(40, 80, 160), Symbol::Find},
    {232, "REC", "Recreation", QColor(200, 110, 30), Symbol::Film},
    {233, "SOC", "Social Sciences", QColor(160, 50, 60), Symbol::Related},
};

std::vector<ArtPiece> categoryPieces()
{
    std::vector<ArtPiece> pieces;
    for (const Category& c : kCategories) {
        // The callback keeps its own copy of the row. The copied pointers stay good because they
        // point at string literals.
        pieces.push_back({c.id, QStringLiteral("category %1").arg(QLatin1String(c.code)),
                          QSize(240, 36), [c](QPainter& p, const QRect& r, const ArtContext&) {
                              panel(p, r, c.color.lighter(130), c.color);
                              // At 240 by 36 the symbol is 30 pixels square from (4, 3), and the
                              // title starts at x 38 with 198 by 28 pixels. The symbol's place is
                              // absolute, so `r` has to start at the origin.
                              const int side = r.height() - 6;
                              drawSymbol(p, QRectF(4, 3, side, side), c.symbol,
                                         QColor(255, 255, 254));
                              fitText(p, r.adjusted(side + 8, 4, -4, -4),
                                      QString::fromLatin1(c.title), QColor(255, 255, 254));
                          }});
    }
    return pieces;
}

const ArtRegistration kShell({
    {31234, QStringLiteral("program icon"), QSize(32, 32), paintProgramIcon, ArtKind::Icon},
});
const ArtRegistration kCategoryArt(categoryPieces());
// The history window's and the sticky-note dialog's Cancel, narrow enough to leave the note
// dialog's Place and Okay their room.
const QSize kDialogButton(52, 22);
// The pressed face has the lower id here and in OK below. Both ignore the size passed in and
// return the same label height, so the two words match.
const ArtRegistration kHistoryCancel(buttonFaces(QStringLiteral("history Cancel"), kDialogButton,
                                                 QStringLiteral("Cancel"), Symbol::None,
                                                 {{350, Face::Normal}, {349, Face::Pressed}},
                                                 QColor(colors::kFace),
                                                 [](QSize) { return kDialogLabelPixels; }));
const ArtRegistration
    kHistoryOk(buttonFaces(QStringLiteral("history OK"), kDialogButton, QStringLiteral("OK"),
                           Symbol::None, {{352, Face::Normal}, {351, Face::Pressed}},
                           QColor(colors::kFace), [](QSize) { return kDialogLabelPixels; }));
const ArtRegistration kTabClose(buttonFaces(QStringLiteral("tab close box"), QSize(13, 13),
                                            QString(), Symbol::Close,
                                            {{7556, Face::Normal}, {7557, Face::Pressed}}));

// The About box's buttons (normal, pressed, focused, hover) and 189, the size they share. Wide
// enough for "Acknowledgments", whose label size the four share.
const QSize kCreditsButton(160, 26);
// Measures the four words together so that one size fits them all. A new or longer label has to be
// added to this list, or it plays no part in the choice.
int creditsLabelPixels(QSize size)
{
    return sharedLabelPixels(size, Symbol::Book,
                             {QStringLiteral("Acknowledgments"), QStringLiteral("Credits"),
                              QStringLiteral("Close"), QStringLiteral("Shrink")});
}
// Takes four consecutive ids, with the normal face last: 490 gives pressed 490, focused 491, hover
// 492 and normal 493. Credits follows at 494 and Shrink at 498, so a fifth face would run into the
// next button's ids.
std::vector<ArtPiece> creditsButton(int first, const QString& label, Symbol symbol)
{
    return buttonFaces(QStringLiteral("about ") + label, kCreditsButton, label, symbol,
                       {{first, Face::Pressed},
                        {first + 1, Face::Focused},
                        {first + 2, Face::Hover},
                        {first + 3, Face::Normal}},
                       QColor(colors::kFace), creditsLabelPixels);
}
const ArtRegistration kAboutAcknowledgments(creditsButton(481, QStringLiteral("Acknowledgments"),
                                                          Symbol::Book));
const ArtRegistration kAboutClose(creditsButton(490, QStringLiteral("Close"), Symbol::Close));
const ArtRegistration kAboutCredits(creditsButton(494, QStringLiteral("Credits"), Symbol::Note));
const ArtRegistration kAboutShrink(creditsButton(498, QStringLiteral("Shrink"), Symbol::ArrowUp));
// A blank face without label or symbol, built from the same constant as the four buttons so that
// its size follows theirs.
const ArtRegistration kAboutButtonSize(buttonFaces(QStringLiteral("about button size"),
                                                   kCreditsButton, QString(), Symbol::None,
                                                   {{189, Face::Normal}}));

} // namespace
} // namespace qm::art
