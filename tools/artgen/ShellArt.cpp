// Pictures of the application shell: the start menu's background, the program icon, the
// subject-category banners, the history window's buttons and the tab windows' close box.

#include "artgen/ArtKit.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qm::art {
namespace {

void paintStartBackground(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(40, 40, 110), QColor(12, 12, 48));
    // A band of stylised pages fanning out behind the title.
    p.save();
    p.translate(r.center().x(), r.height() * 0.95);
    for (int i = -6; i <= 6; ++i) {
        p.save();
        p.rotate(i * 8.0);
        QColor page(colors::kParchment);
        page.setAlpha(60 + 10 * (6 - std::abs(i)));
        p.setPen(Qt::NoPen);
        p.setBrush(page);
        p.drawRect(QRectF(-r.width() * 0.03, -r.height() * 0.75, r.width() * 0.06,
                          r.height() * 0.7));
        p.restore();
    }
    p.restore();
    // A quill across the upper left.
    QPainterPath quill;
    const double w = r.width();
    const double h = r.height();
    quill.moveTo(w * 0.12, h * 0.42);
    quill.cubicTo(w * 0.18, h * 0.22, w * 0.3, h * 0.1, w * 0.38, h * 0.06);
    quill.cubicTo(w * 0.32, h * 0.16, w * 0.24, h * 0.3, w * 0.12, h * 0.42);
    p.setPen(QPen(QColor(240, 240, 255), std::max(1.0, w / 400)));
    p.setBrush(QColor(230, 230, 250, 180));
    p.drawPath(quill);
    fitText(p, QRect(0, int(h * 0.14), r.width(), int(h * 0.16)),
            QStringLiteral("Quillmark 2003"), QColor(255, 255, 254), true, 200);
    fitText(p, QRect(0, int(h * 0.3), r.width(), int(h * 0.06)),
            QStringLiteral("Multimedia Encyclopedia"), QColor(colors::kParchment), false, 60);
}

void paintProgramIcon(QPainter& p, const QRect& r, const ArtContext&)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(colors::kBand));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    fitText(p, r, QStringLiteral("Q"), QColor(255, 255, 254), true, r.height());
}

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
        pieces.push_back({c.id, QStringLiteral("category %1").arg(QLatin1String(c.code)),
                          QSize(240, 36), [c](QPainter& p, const QRect& r, const ArtContext&) {
                              panel(p, r, c.color.lighter(130), c.color);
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
    {8048, QStringLiteral("start menu background"), QSize(800, 600), paintStartBackground},
    {31234, QStringLiteral("program icon"), QSize(32, 32), paintProgramIcon, ArtKind::Icon},
});
const ArtRegistration kCategoryArt(categoryPieces());
const ArtRegistration kHistoryCancel(buttonFaces(QStringLiteral("history Cancel"), QSize(64, 22),
                                                 QStringLiteral("Cancel"), Symbol::None,
                                                 {{350, Face::Normal}, {349, Face::Pressed}}));
const ArtRegistration kHistoryOk(buttonFaces(QStringLiteral("history OK"), QSize(64, 22),
                                             QStringLiteral("OK"), Symbol::None,
                                             {{352, Face::Normal}, {351, Face::Pressed}}));
const ArtRegistration kTabClose(buttonFaces(QStringLiteral("tab close box"), QSize(13, 13),
                                            QString(), Symbol::Close,
                                            {{7556, Face::Normal}, {7557, Face::Pressed}}));

} // namespace
} // namespace qm::art
