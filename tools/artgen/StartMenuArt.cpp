// Pictures of the start menu: the background of each screen class with every button in its
// resting face, the lit face of each button, the two group headings, and the splash picture.
// Places and sizes follow the start menu's layout table: a button's pictures have the size of
// its box at each screen class, ended where a neighbour's box begins, so no two overlap.

#include "artgen/StartMenuArt.h"

#include "artgen/ArtKit.h"
#include "shell/startmenu/MainMenuLayout.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qm::art {
namespace {

namespace mm = qm::mainmenu;

// Draws the start menu as one background with unlit headings and buttons, plus separate lit
// pictures to lay over it. Both states go through paintButton and paintHeading, so they differ in
// colour but not in shape. The background asks the registry for the size of each lit piece, so
// those pieces must be registered before it is painted. The splash is painted straight into an
// image and needs no registry.
const QColor kBandColor(24, 24, 72);
const QColor kTop(36, 36, 104);
const QColor kBottom(10, 10, 40);
constexpr int kHeadingHeight = 40; ///< at screen class 1
const QSize kGroupASize(184, kHeadingHeight);
const QSize kGroupBSize(224, kHeadingHeight);

// Matched to mm::kButtons by row number alone, so the order here must follow that table. A missing
// entry at the end would still compile and leave a null pointer.
const char* const kLabels[mm::kButtonCount] = {
    "Quillmark",
    "Media",
    "Monthly Spotlight",
    "Topics",
    "Maps",
    "Dictionary",
    "Time Frame",
    "What's Online",
    "Update Now",
    "Homework Wizards",
    "Study Suite",
    "Companion",
    "Exit",
};

// The right and bottom of a box lie just past its last pixel, so a plain difference gives the
// size: left 10 and right 110 make 100 pixels. The array holds three sizes, so mm::kScreenClasses
// must not exceed 3.
std::array<QSize, 3> buttonSizes(int row)
{
    std::array<QSize, 3> sizes;
    for (int cls = 0; cls < mm::kScreenClasses; ++cls) {
        const mm::Box box = mm::pictureBox(row, cls);
        sizes[static_cast<std::size_t>(cls)] = QSize(box.right - box.left, box.bottom - box.top);
    }
    return sizes;
}

void paintButton(QPainter& p, const QRect& r, const QString& label, bool lit)
{
    p.save();
    // The outline stays 1.5 pixels inside the picture, so buttons whose pictures meet show a
    // gap of three pixels between them.
    const double pen = std::max(1.0, r.height() / 25.0);
    // A stroke is centred on its path, so half the pen is added to the inset. At a height of 50
    // the pen is 2 and the inset 2.5, which puts the stroke's outer edge 1.5 pixels inside the
    // picture. Up to a height of 25 the pen stays at 1.
    const double inset = 1.5 + pen / 2;
    const QRectF box = QRectF(r).adjusted(inset, inset, -inset, -inset);
    const double radius = r.height() / 5.0;
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, lit ? QColor(255, 236, 120) : QColor(70, 70, 150));
    fill.setColorAt(1, lit ? QColor(220, 170, 40) : QColor(40, 40, 100));
    p.setPen(QPen(lit ? QColor(255, 255, 254) : QColor(120, 120, 200), pen));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    fitText(p, r.adjusted(r.height() / 4, r.height() / 6, -r.height() / 4, -r.height() / 6), label,
            lit ? QColor(colors::kInk) : QColor(colors::kParchment), true);
    p.restore();
}

void paintHeading(QPainter& p, const QRect& r, const QString& text, bool lit)
{
    p.fillRect(r, kBandColor);
    fitText(p, r.adjusted(4, 2, -4, -2), text,
            lit ? QColor(colors::kHighlight) : QColor(80, 80, 150), true);
}

// Only the size is looked up by screen class; `x` and `y` must already be places for that class
// and are used unchanged. An id without a registered piece gives an empty rectangle.
QRect scaledRect(int x, int y, int id, const ArtContext& c)
{
    const ArtPiece* piece = ArtRegistry::instance().find(id);
    return QRect(QPoint(x, y), piece ? sizeFor(*piece, c.screenClass) : QSize());
}

// One curve runs from the lower left tip to the upper right, and a second returns a little below
// it, leaving a thin feather between them. The fill is partly transparent, so whatever was painted
// before shows through.
void paintQuill(QPainter& p, const QRectF& r)
{
    QPainterPath quill;
    quill.moveTo(r.left(), r.bottom());
    quill.cubicTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.5,
                  r.left() + r.width() * 0.7, r.top() + r.height() * 0.15, r.right(), r.top());
    quill.cubicTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.35,
                  r.left() + r.width() * 0.35, r.top() + r.height() * 0.7, r.left(), r.bottom());
    p.save();
    p.setPen(QPen(QColor(240, 240, 255), std::max(1.0, r.width() / 120)));
    p.setBrush(QColor(230, 230, 250, 190));
    p.drawPath(quill);
    p.restore();
}

// Paints from back to front: gradient, heading band, headings, buttons, title. Each step covers
// part of the one before, so the order matters.
void paintBackground(QPainter& p, const QRect& r, const ArtContext& c)
{
    const auto cls = static_cast<std::size_t>(c.screenClass);
    // Rounded to whole pixels: 32 at scale 0.8, 40 at scale 1 and 51 at 1.28.
    const int band = static_cast<int>(std::lround(kHeadingHeight * c.scale));
    panel(p, r, kTop, kBottom);
    p.fillRect(QRect(0, 0, r.width(), band), kBandColor);
    paintHeading(p, scaledRect(mm::kGroupAPos[cls].x, mm::kGroupAPos[cls].y, mm::kGroupABitmap, c),
                 QStringLiteral("Browse"), false);
    paintHeading(p, scaledRect(mm::kGroupBPos[cls].x, mm::kGroupBPos[cls].y, mm::kGroupBBitmap, c),
                 QStringLiteral("Search"), false);
    // One row number picks both the button and its label, so kLabels must have an entry for each
    // row of mm::kButtons.
    for (std::size_t row = 0; row < mm::kButtons.size(); ++row) {
        const mm::ButtonRow& b = mm::kButtons[row];
        paintButton(p, scaledRect(b.box[cls].left, b.box[cls].top, b.bitmap, c),
                    QString::fromLatin1(kLabels[row]), false);
    }
    // The title in the lower left, with a quill.
    const double s = c.scale;
    // Unlike the buttons, whose places come from the layout table for each class, the quill and
    // title are given for 800 by 600 and multiplied by the scale. At 0.8 the quill starts at (32,
    // 264).
    paintQuill(p, QRectF(40 * s, 330 * s, 90 * s, 150 * s));
    fitText(p, QRect(int(130 * s), int(350 * s), int(480 * s), int(80 * s)),
            QStringLiteral("Quillmark 2003"), QColor(255, 255, 254), true, 200);
    fitText(p, QRect(int(130 * s), int(430 * s), int(480 * s), int(36 * s)),
            QStringLiteral("Multimedia Encyclopedia"), QColor(colors::kParchment), false, 60);
}

std::vector<ArtPiece> startMenuPieces()
{
    std::vector<ArtPiece> pieces;
    pieces.push_back({mm::kBackgroundBitmap, QStringLiteral("start menu background"),
                      QSize(800, 600), paintBackground});
    pieces.push_back({mm::kGroupABitmap, QStringLiteral("start menu group Browse"), kGroupASize,
                      [](QPainter& p, const QRect& r, const ArtContext&) {
                          paintHeading(p, r, QStringLiteral("Browse"), true);
                      }});
    pieces.push_back({mm::kGroupBBitmap, QStringLiteral("start menu group Search"), kGroupBSize,
                      [](QPainter& p, const QRect& r, const ArtContext&) {
                          paintHeading(p, r, QStringLiteral("Search"), true);
                      }});
    for (std::size_t row = 0; row < mm::kButtons.size(); ++row) {
        const mm::ButtonRow& b = mm::kButtons[row];
        const QString label = QString::fromLatin1(kLabels[row]);
        const auto sizes = buttonSizes(static_cast<int>(row));
        // The piece carries the class 1 size and also the exact sizes of all three classes, as
        // computed from the layout's boxes. The callback copies the label and the row because it
        // is called after this loop has ended.
        pieces.push_back({b.bitmap,
                          QStringLiteral("start menu %1 (lit)").arg(label),
                          sizes[1],
                          [label, b](QPainter& p, const QRect& r, const ArtContext& c) {
                              // The corners show the background's gradient behind the button.
                              const int top = b.box[static_cast<std::size_t>(c.screenClass)].top;
                              const double height = 600 * c.scale;
                              // The gradient spans the whole background in the button's own
                              // coordinates. For a button at top 200 at scale 1 it runs from -200
                              // to 400, so the picture's first row gets the colour one third of
                              // the way down. Starting at 0 instead would make the corners stand
                              // out when the lit face is laid over the background.
                              QLinearGradient behind(0, -top, 0, height - top);
                              behind.setColorAt(0, kTop);
                              behind.setColorAt(1, kBottom);
                              p.fillRect(r, behind);
                              paintButton(p, r, label, true);
                          },
                          ArtKind::Bitmap,
                          {},
                          sizes});
    }
    return pieces;
}

const ArtRegistration kStartMenu(startMenuPieces());

} // namespace

bool writeSplash(const QString& path)
{
    // A new QImage has undefined pixels, so the panel over the full rectangle has to come before
    // the quill and text.
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect r = image.rect();
    panel(p, r, QColor(colors::kParchment).lighter(120), QColor(colors::kParchment).darker(130));
    paintQuill(p, QRectF(30, 60, 110, 230));
    fitText(p, QRect(130, 110, 330, 90), QStringLiteral("Quillmark"), QColor(40, 40, 110), true,
            120);
    fitText(p, QRect(130, 200, 330, 40), QStringLiteral("2003 Edition"), QColor(colors::kInk),
            false, 40);
    // Painting must be finished before the image is saved.
    p.end();
    // The format is named outright, so the file is a BMP whatever suffix `path` has. The result of
    // saving is the function's result.
    return image.save(path, "BMP");
}

} // namespace qm::art
