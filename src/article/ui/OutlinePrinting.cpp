/*
 * Paginates while drawing, with no measuring pass beforehand. printOutline opens the print job and
 * hands printPage the index of the last entry already on paper; printPage measures, splits and
 * draws entries until the next would cross the body's lower edge, then returns the new last index.
 * That index is the only progress carried from page to page, so the loop ends because each call
 * prints at least one remaining entry.
 */
#include "article/ui/OutlinePrinting.h"

#include "platform/Cp1252.h"
#include "ui/CDib.h"
#include "ui/PrintJob.h"
#include "ui/PrintPage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace qm {

namespace {

// The axes scale independently, and products are cut to whole device pixels: at sx 0.5, 125 units
// give 62.
struct Grid {
    double sx = 1;
    double sy = 1;
    int x(int units) const { return static_cast<int>(units * sx); }
    int y(int units) const { return static_cast<int>(units * sy); }
};

// Positions are in device pixels. widthLimit bounds the first line only; the continuation wraps
// between continuationX and the right margin. The font pointer refers to a PagePrinter member, so
// a place must not outlive its printer.
struct EntryPlace {
    const QFont* font;
    int firstX;
    int continuationX;
    int widthLimit;
};

/// The first line of `text` that fits `limit`: cut at the last blank, and again, until the
/// head fits; the rest, without its leading blanks, is the continuation. A text without a
/// blank that does not fit leaves the first line empty.
std::pair<QString, QString> splitEntry(const QString& text, const QFontMetrics& metrics, int limit)
{
    if (metrics.horizontalAdvance(text) <= limit)
        return {text, QString()};
    QString head = text;
    do {
        // Each pass drops one more word: if only "Early life" fits, "Early life and work" becomes
        // "Early life and", then "Early life", leaving "and work" as the rest.
        const qsizetype blank = head.lastIndexOf(u' ');
        head = blank < 0 ? QString() : head.left(blank);
    } while (!head.isEmpty() && metrics.horizontalAdvance(head) > limit);
    QString rest = text.mid(head.size());
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    return {head, rest};
}

// Keeps references to the painter, the entries and the icon source, so all three must outlive it.
class PagePrinter {
public:
    PagePrinter(QPainter& painter, const std::vector<OutlineItem>& entries,
                const PrintIconSource& icons)
        : p_(painter)
        , entries_(entries)
        , icons_(icons)
        , width_(painter.device()->width())
        , height_(painter.device()->height())
    {
        grid_.sx = width_ / static_cast<double>(kOutlineGridWidth);
        grid_.sy = height_ / static_cast<double>(kOutlineGridHeight);
        const QString face = QStringLiteral("Liberation Sans");
        body_ = QFont(face);
        body_.setPointSize(11);
        small_ = QFont(face);
        small_.setPointSize(7);
        heading_ = QFont(face);
        heading_.setPointSize(12);
        heading_.setBold(true);
    }

    /// Prints the page after entry `last`; returns the last entry it printed.
    int printPage(int last)
    {
        p_.save();
        // Lines advance by a horizontal measure, which also makes the icon boxes square. On a page
        // of exactly 4887 x 6391 pixels, one-line entries run from 500 in steps of 160 up to 5891,
        // so 33 fit and the 34th, ending at 5940, goes to the next page.
        const int lineStep = grid_.x(160);
        const int right = width_ - grid_.x(500);
        const int bottom = height_ - grid_.y(500);

        p_.setFont(small_);
        p_.setPen(Qt::black);
        centred(QString::fromLatin1(kPrintHeader), grid_.y(100));
        if (!entries_.empty())
            centred(fromCp1252(entries_.front().text).toUpper(), grid_.y(200));

        struct Icon {
            int id;
            QRect box;
        };
        std::vector<Icon> iconBoxes;
        int y = grid_.y(500);
        bool full = false;
        int printed = last;
        for (int i = last + 1; i < static_cast<int>(entries_.size()); ++i) {
            const OutlineItem& entry = entries_[static_cast<std::size_t>(i)];
            const EntryPlace place = placeOf(entry);
            p_.setFont(*place.font);
            // Measured against the painter's device, since widths at screen resolution would not
            // match the printed text.
            const QFontMetrics metrics(*place.font, p_.device());
            const auto [head, rest] = splitEntry(fromCp1252(entry.text), metrics, place.widthLimit);
            const QRect firstBox(place.firstX, y, right - place.firstX, lineStep);
            const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
            QRect restBox;
            if (!rest.isEmpty()) {
                // The huge height leaves wrapping unbounded, so the result tells how tall the
                // continuation really is; only that height is used.
                const QRect measured = metrics.boundingRect(
                    QRect(place.continuationX, y + lineStep, right - place.continuationX, 1 << 20),
                    textFlags, rest);
                restBox = QRect(place.continuationX, y + lineStep, right - place.continuationX,
                                measured.height());
            }
            const int after = y + lineStep + (restBox.isNull() ? 0 : restBox.height());
            // The first entry of a page is never deferred. Otherwise one too tall for the body
            // would return `last` unchanged and printOutline would loop forever.
            const bool alone = i == last + 1;
            if (after > bottom && !alone) {
                full = true;
                break;
            }
            // An entry too tall for any page is printed clipped on a page of its own.
            if (after > bottom) {
                p_.setClipRect(QRect(0, 0, width_, bottom));
                full = true;
            }
            p_.drawText(firstBox, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, head);
            if (!restBox.isNull())
                p_.drawText(restBox, textFlags, rest);
            // The footer and icons are drawn later, and the footer of a full page lies below the
            // clip's edge, so a clip left on would hide it.
            p_.setClipping(false);
            // The icon spans 700 to 860 units, just short of the text that placeOf starts at 880.
            if (entry.level == 2 && entry.printIcon != 0)
                iconBoxes.push_back(
                    {entry.printIcon, QRect(grid_.x(700), y + grid_.y(50), lineStep, lineStep)});
            y = after;
            printed = i;
            if (full)
                break;
        }

        p_.setFont(small_);
        // A full page has its footer at a fixed height; a page that ran out of entries has it 100
        // units below the last one.
        centred(QString::fromLatin1(kOutlinePrintFooter),
                full ? height_ - grid_.y(100) : y + grid_.y(100));
        for (const Icon& icon : iconBoxes) {
            // An empty std::function would throw when called, so it counts as having no pictures.
            // A null picture leaves its space blank.
            const QImage picture = icons_ ? icons_(icon.id) : QImage();
            if (!picture.isNull())
                p_.drawImage(icon.box, picture);
        }
        p_.restore();
        return printed;
    }

private:
    EntryPlace placeOf(const OutlineItem& entry) const
    {
        // Each limit is the first-line indent plus a right margin of 500 units, taken off the page
        // width: 500 + 500 = 1000 for level 0, 880 + 500 = 1380 beside an icon. Change an indent
        // and its limit together.
        switch (entry.level) {
        case 0:
            return {&heading_, grid_.x(500), grid_.x(550), width_ - grid_.x(1000)};
        case 1:
            return {&body_, grid_.x(600), grid_.x(650), width_ - grid_.x(1100)};
        default:
            if (entry.printIcon != 0)
                return {&body_, grid_.x(880), grid_.x(880), width_ - grid_.x(1380)};
            return {&body_, grid_.x(700), grid_.x(750), width_ - grid_.x(1200)};
        }
    }

    void centred(const QString& text, int y)
    {
        const QFontMetrics metrics(p_.font(), p_.device());
        p_.drawText(QRect(0, y, width_, metrics.height()),
                    Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    QPainter& p_;
    const std::vector<OutlineItem>& entries_;
    const PrintIconSource& icons_;
    int width_;
    int height_;
    Grid grid_;
    QFont body_, small_, heading_;
};

} // namespace

QImage programPrintIcon(int icon)
{
    const auto dib = CDib::TryLoad(static_cast<unsigned>(icon));
    return dib ? dib->image() : QImage();
}

int printOutline(QPrinter& printer, const std::vector<OutlineItem>& entries, int pageLimit,
                 const PrintIconSource& icons)
{
    // Checked before the painter exists, so an empty outline starts no print job.
    if (entries.empty())
        return 0;
    setPrintDocName(printer, QString::fromLatin1(kOutlineDocName));
    PrintPainter painter(printer);
    if (!painter.isActive())
        return 0;
    PagePrinter pages(*painter, entries, icons);
    int last = -1;
    int page = 0;
    const int lastEntry = static_cast<int>(entries.size()) - 1;
    // Testing before newPage keeps a blank sheet from following the last entry.
    while (last < lastEntry) {
        if (page > 0)
            printer.newPage();
        last = pages.printPage(last);
        ++page;
        if (pageLimit > 0 && page == pageLimit)
            break;
    }
    painter.end();
    return page;
}

} // namespace qm
