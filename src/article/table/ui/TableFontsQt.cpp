/*
 * Builds the fonts that table text is measured and drawn with. The two factories turn a base size
 * in tenths of a point into one style for each slot, and the constructor makes the fonts, their
 * metrics and, from the plain slot, the body metrics. A null device means fixed pixel sizes for
 * the screen; otherwise sizes stay in points and are measured on the device. Measuring goes
 * through `decode`, so widths are those of the text as shown.
 */
#include "article/table/ui/TableFontsQt.h"

#include "platform/Cp1252.h"

#include <QPaintDevice>

namespace qm {

namespace {
constexpr const char* kSans = "Liberation Sans";   // stands in for "Arial"
constexpr const char* kSerif = "Liberation Serif"; // stands in for "Times New Roman"
} // namespace

std::unique_ptr<QtTableFonts> QtTableFonts::forScreen(int b)
{
    // The rows must keep the order of TableFont, whose values index them. At base 100 the small
    // slot is 8 points, the title 13 and the headings 11.
    const std::array<FontStyle, kTableFontCount> styles{{
        {kSans, b, false, false, false},      // plain
        {kSans, b, true, false, false},       // bold
        {kSans, b, false, true, false},       // italic
        {kSans, b - 20, false, false, false}, // small: a power, 2 points below the text
        {kSans, b + 30, true, false, false},  // title
        {kSans, b + 10, true, false, false},  // heading
        {kSans, b + 10, true, false, false},  // second heading
        {kSans, b + 10, false, true, false},  // italic heading
        {kSans, b, false, false, true},       // link
    }};
    // Plain `new`, as `make_unique` cannot reach the private constructor. The mark and small fonts
    // ignore the base size.
    return std::unique_ptr<QtTableFonts>(new QtTableFonts(
        styles, {kSans, 90, true, false, false}, {kSans, 80, false, false, false}, nullptr));
}

std::unique_ptr<QtTableFonts> QtTableFonts::forPrinter(const QPaintDevice& device, int p)
{
    // At base 90 headings grow to 100; at 80 they keep the text's size and differ by weight alone.
    const int q = p >= 81 ? p + 10 : p;
    const std::array<FontStyle, kTableFontCount> styles{{
        {kSerif, p, false, false, false},     // plain
        {kSerif, p, true, false, false},      // bold
        {kSerif, p, false, true, false},      // italic
        {kSerif, 80, false, false, false},    // small
        {kSerif, p + 20, true, false, false}, // title
        {kSerif, q, true, false, false},      // heading
        {kSerif, q, true, false, false},      // second heading
        {kSerif, q, true, true, false},       // italic heading
        {kSerif, p, false, false, false},     // links print plain
    }};
    return std::unique_ptr<QtTableFonts>(new QtTableFonts(
        styles, {kSerif, 80, true, false, false}, {kSerif, 80, false, false, false}, &device));
}

QtTableFonts::QtTableFonts(const std::array<FontStyle, kTableFontCount>& styles, FontStyle mark,
                           FontStyle small, const QPaintDevice* device)
    : device_(device)
{
    // `make` reads `device_`, which therefore has to be set before this loop.
    for (std::size_t i = 0; i < styles.size(); ++i) {
        fonts_[i] = make(styles[i]);
        if (device_)
            metrics_[i].emplace(fonts_[i], device_);
        else
            metrics_[i].emplace(fonts_[i]);
    }
    markFont_ = make(mark);
    smallFont_ = make(small);
    const QFontMetrics& plain = metrics(TableFont::Plain);
    body_.ascent = plain.ascent();
    body_.descent = plain.descent();
    // Some faces report a negative leading, which would pull the lines together.
    body_.leading = std::max(0, plain.leading());
    body_.lineHeight = plain.height() + body_.leading;
    body_.charWidth = plain.horizontalAdvance(QLatin1Char('A'));
}

QFont QtTableFonts::make(const FontStyle& style) const
{
    QFont font{QString::fromLatin1(style.face)};
    if (device_) {
        font.setPointSizeF(style.tenths / 10.0);
    } else {
        // Points at 96 dots an inch, whatever the screen reports.
        font.setPixelSize((style.tenths * 96 + 360) / 720);
    }
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Without kerning, cutting a run between two characters, as a selection does, leaves their
    // spacing alone.
    font.setKerning(false);
    return font;
}

int QtTableFonts::textWidth(TableFont slot, std::string_view text) const
{
    return metrics(slot).horizontalAdvance(decode(text));
}

QString QtTableFonts::decode(std::string_view bytes)
{
    QString shown = fromCp1252(bytes);
    // Replaced one for one, so the length of the text does not change.
    for (QChar& c : shown)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return shown;
}

} // namespace qm
