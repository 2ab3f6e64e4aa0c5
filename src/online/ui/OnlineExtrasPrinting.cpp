#include "online/ui/OnlineExtrasPrinting.h"

#include "ui/CDib.h"
#include "ui/PrintPage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace qm {

namespace {

constexpr double kUnitsWide = 4887.0;
constexpr double kUnitsHigh = 6391.0;
constexpr unsigned kBulletBitmap = 214;

QFont printerFont(int points, bool bold, QPaintDevice* device)
{
    return QFont(QFont(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal),
                 device);
}

/// Where an entry of a kind is drawn, in grid units: first line, continuation, the width
/// its first line may take is the page less `margins`.
struct Placement {
    int left, continuation, margins;
    bool bullet;
};

Placement placementOf(int kind)
{
    if (kind == 1)
        return {500, 550, 1000, false};
    if (kind == 0)
        return {600, 650, 1100, false};
    return {780, 780, 1280, true};
}

} // namespace

int printOutlinePage(QPainter& painter, QPrinter& printer,
                     const std::vector<OutlinePrintEntry>& entries, int first, const QString& title)
{
    const int width = printer.width();
    const int height = printer.height();
    const double xs = width / kUnitsWide;
    const double ys = height / kUnitsHigh;
    auto x = [xs](int units) { return int(units * xs); };
    auto y = [ys](int units) { return int(units * ys); };
    const QFont small = printerFont(7, false, &printer);
    const QFont entryFont = printerFont(11, false, &printer);
    const QFont heading = printerFont(12, true, &printer);

    painter.setPen(Qt::black);
    painter.setFont(small);
    const int smallLine = QFontMetrics(small, &printer).height();
    painter.drawText(QRect(0, y(100), width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromLatin1(kPrintHeader));
    painter.drawText(QRect(0, y(200), width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     title.toUpper());

    const int right = width - int(xs * int(500 * xs));
    const int bottom = height - int(ys * int(500 * ys));
    const int step = x(160);
    int top = y(500);
    int next = first;
    bool full = false;
    std::vector<QRect> bullets;
    for (; next < int(entries.size()); ++next) {
        const OutlinePrintEntry& e = entries[std::size_t(next)];
        const Placement place = placementOf(e.kind);
        const QFont& font = e.kind == 1 ? heading : entryFont;
        painter.setFont(font);
        const QFontMetrics metrics(font, &printer);
        const auto [line, rest] = splitTitleToFit(e.text, metrics, width - x(place.margins));
        const QRect restBox(x(place.continuation), top + step,
                            std::max(1, right - x(place.continuation)), 1 << 20);
        const int restHeight =
            rest.isEmpty()
                ? 0
                : painter.boundingRect(restBox, Qt::TextWordWrap | Qt::AlignLeft, rest).height();
        // An entry that would pass the bottom waits for the next page, unless it is the
        // page's first: a page always moves the printout on.
        if (top + step + restHeight > bottom && next > first) {
            full = true;
            break;
        }
        painter.save();
        painter.setClipRect(QRect(0, 0, width, bottom));
        painter.drawText(QRect(x(place.left), top, std::max(1, right - x(place.left)), step),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, line);
        if (!rest.isEmpty())
            painter.drawText(restBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rest);
        painter.restore();
        if (place.bullet)
            bullets.emplace_back(x(600), top + y(50), step, step);
        top += step + restHeight;
    }

    painter.setFont(small);
    const int footerTop = full ? height - y(100) : std::min(top + y(100), height - smallLine);
    painter.drawText(QRect(0, footerTop, width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromLatin1(kPrintFooter));
    if (!bullets.empty()) {
        CDib bullet;
        try {
            bullet.LoadFromResource(kBulletBitmap);
            for (const QRect& r : bullets)
                bullet.DrawStretched(painter, r.x(), r.y(), r.width(), r.height());
        } catch (const std::exception&) {
            // no bullet picture: the entries print without it
        }
    }
    return next;
}

std::vector<int> printOutline(QPrinter& printer, const std::vector<OutlinePrintEntry>& entries,
                              const QString& title, int pageLimit)
{
    std::vector<int> pages;
    if (entries.empty())
        return pages;
    QPainter painter;
    if (!painter.begin(&printer))
        return pages;
    int next = 0;
    const int n = int(entries.size());
    while (next < n && (pageLimit == 0 || int(pages.size()) < pageLimit)) {
        if (!pages.empty())
            printer.newPage();
        pages.push_back(next);
        next = printOutlinePage(painter, printer, entries, next, title);
    }
    painter.end();
    return pages;
}

} // namespace qm
