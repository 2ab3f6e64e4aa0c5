/*
 * Keeps one set of fonts alive by counting CardFonts holders, and measures card text with them. A
 * CardFontMeasurer stores only a reference to its holder, so the holder must outlive it. The count
 * is a plain int without locking, so holders must be made and destroyed on one thread.
 */
#include "media/ui/CardFonts.h"

#include "platform/Cp1252.h"

#include <QFontMetrics>
#include <array>
#include <memory>

namespace qm {

namespace {

struct SharedFonts {
    std::array<QFont, kCardFontCount> fonts;
};

std::unique_ptr<SharedFonts> g_fonts;
int g_holders = 0;

// A cell height of 14 pixels is an em of 12 pixels in Liberation Sans (ascent plus descent is
// 1.15 em).
QFont makeFont(int which)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setBold(which == kCardBold);
    font.setItalic(which == kCardItalic);
    font.setUnderline(which == kCardUnderlined);
    return font;
}

} // namespace

CardFonts::CardFonts()
{
    // The test sees the count before this holder is added, so only the first one builds the fonts.
    if (g_holders++ == 0) {
        g_fonts = std::make_unique<SharedFonts>();
        for (int i = 0; i < kCardFontCount; ++i)
            g_fonts->fonts[i] = makeFont(i);
    }
}

CardFonts::~CardFonts()
{
    if (--g_holders == 0)
        g_fonts.reset();
}

const QFont& CardFonts::font(int which) const
{
    // An index out of range gives the normal font instead of reading past the array.
    return g_fonts->fonts[which >= 0 && which < kCardFontCount ? which : kCardNormal];
}

bool CardFonts::exist()
{
    return g_fonts != nullptr;
}

int CardFontMeasurer::fontLineHeight()
{
    // The bold font alone sets the line height.
    const QFontMetrics metrics(fonts_.font(kCardBold));
    return metrics.height() + metrics.leading();
}

int CardFontMeasurer::indentUnit()
{
    return QFontMetrics(fonts_.font(kCardNormal)).horizontalAdvance(u' ');
}

int CardFontMeasurer::textWidth(int font, std::string_view text)
{
    return QFontMetrics(fonts_.font(font)).horizontalAdvance(fromCp1252(text));
}

} // namespace qm
