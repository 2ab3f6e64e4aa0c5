#include "article/ui/RelatedPrinting.h"

#include "ui/PrintPage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace qm {

namespace {

constexpr double kUnitsWide = 4887.0;
constexpr double kUnitsHigh = 6391.0;

QFont printerFont(int points, bool bold, QPaintDevice* device)
{
    QFont font(QStringLiteral("Liberation Sans"), points, bold ? QFont::Bold : QFont::Normal);
    return QFont(font, device);
}

} // namespace

int printRelatedPage(QPainter& painter, QPrinter& printer, const std::vector<RelatedEntry>& entries,
                     int first, const QString& title)
{
    const int width = printer.width();
    const int height = printer.height();
    const double sx = width / kUnitsWide;
    const double sy = height / kUnitsHigh;
    auto x = [sx](int units) { return int(units * sx); };
    auto y = [sy](int units) { return int(units * sy); };
    const QFont entry = printerFont(11, false, &printer);
    const QFont small = printerFont(7, false, &printer);
    const QFont heading = printerFont(12, true, &printer);

    painter.setPen(Qt::black);
    painter.setFont(small);
    const int smallLine = QFontMetrics(small, &printer).height();
    painter.drawText(QRect(0, y(100), width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromLatin1(kPrintHeader));
    painter.drawText(QRect(0, y(200), width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     title.toUpper());

    const int right = width - x(500);
    const int bottom = height - y(500);
    int top = y(500);
    int last = first - 1;
    bool full = false;
    for (int k = first; k < int(entries.size()); ++k) {
        const RelatedEntry& e = entries[std::size_t(k)];
        const bool topLevel = e.level == 0;
        const QFont& font = topLevel ? heading : entry;
        const int left = x(topLevel ? 500 : 600);
        const int contLeft = x(topLevel ? 550 : 650);
        const int room = width - x(topLevel ? 1000 : 1100);
        painter.setFont(font);
        const QFontMetrics metrics(font, &printer);
        const auto [line, rest] = splitTitleToFit(e.title.trimmed(), metrics, room);
        const int lineHeight = metrics.height();
        const QRect restBox(contLeft, top + lineHeight, std::max(1, right - contLeft), 1 << 20);
        const int restHeight =
            rest.isEmpty()
                ? 0
                : painter.boundingRect(restBox, Qt::TextWordWrap | Qt::AlignLeft, rest).height();
        if (top + lineHeight + restHeight > bottom && last >= first) {
            full = true;
            break;
        }
        // The first entry of a page always prints, clipped to the page when it is taller.
        painter.save();
        painter.setClipRect(QRect(0, 0, width, bottom));
        painter.drawText(QRect(left, top, std::max(1, right - left), lineHeight),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, line);
        if (!rest.isEmpty())
            painter.drawText(restBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rest);
        painter.restore();
        top += lineHeight + restHeight;
        last = k;
        if (top > bottom) {
            full = true;
            break;
        }
    }

    painter.setFont(small);
    const int footerTop =
        full ? height - y(100) - smallLine : std::min(top + y(100), height - smallLine);
    painter.drawText(QRect(0, footerTop, width, smallLine), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromLatin1(kPrintFooter));
    return last;
}

std::vector<int> printRelatedEntries(QPrinter& printer, const std::vector<RelatedEntry>& entries,
                                     const QString& title, int pageLimit)
{
    std::vector<int> pages;
    if (entries.empty())
        return pages;
    QPainter painter;
    if (!painter.begin(&printer))
        return pages;
    int last = -1;
    const int n = int(entries.size());
    while (last < n - 1 && (pageLimit == 0 || int(pages.size()) < pageLimit)) {
        if (!pages.empty())
            printer.newPage();
        last = printRelatedPage(painter, printer, entries, last + 1, title);
        pages.push_back(last);
    }
    painter.end();
    return pages;
}

} // namespace qm
