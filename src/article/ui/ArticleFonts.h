#pragma once

// The text pane's eleven screen fonts at one of the three font sizes, and the measurer the
// line layout uses with them. Liberation Sans, Mono and Serif stand in for the faces the
// articles were set in; symbol runs are mapped to Unicode through the symbol table, and
// mathematics runs are Windows-1252 text in an italic serif face.

#include "article/ArticleLayout.h"
#include "article/ui/GlyphMasks.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

class QPainter;

namespace qm {

/// The Unicode character a byte of the symbol face shows.
char16_t symbolToUnicode(unsigned char byte);

class ArticleFonts {
public:
    explicit ArticleFonts(int fontSize = 0);

    /// Makes the fonts for size 0 (10 points), 1 (11 points) or 2 (13 points).
    void create(int fontSize);
    const QFont& font(int slot) const { return fonts_[static_cast<std::size_t>(slot)]; }
    const QFontMetrics& metrics(int slot) const
    {
        return *metrics_[static_cast<std::size_t>(slot)];
    }

    /// Text as a font slot shows it: Windows-1252, or the symbol mapping for the symbol slot;
    /// control characters show as spaces.
    static QString decode(int slot, std::string_view bytes);
    /// Width of `bytes` in `slot`: the sum of the characters' advances, so that the layout
    /// and the painter agree on every chunk.
    int width(int slot, std::string_view bytes) const;
    /// Draws character c of `shown` with its left edge at xs[c] on the baseline: one glyph run
    /// for the characters the slot's face has, Qt's own text drawing (which finds another face)
    /// for the rest. On a page image the characters' masks are blended in directly, with the
    /// same pixels. An underlined slot gets one line under the whole run. The painter's font is
    /// the slot's.
    void drawCharacters(QPainter& painter, int slot, const QString& shown,
                        const std::vector<int>& xs, int baseline) const;

private:
    const QRawFont& rawFont(int slot) const;
    /// Draws one character as drawCharacters does through Qt.
    void drawThroughQt(QPainter& painter, int slot, QChar c, QPoint origin) const;
    void blendCharacters(QImage& page, QPainter& painter, int slot, const QString& shown,
                         const std::vector<int>& xs, int baseline) const;

    std::array<QFont, kFontCount> fonts_;
    std::array<std::optional<QFontMetrics>, kFontCount> metrics_;
    mutable std::array<std::array<int, 256>, kFontCount> widths_{};
    mutable std::array<std::optional<QRawFont>, kFontCount> rawFonts_;
    mutable std::array<GlyphMaskSet, kFontCount> masks_;
};

class QtTextMeasurer : public TextMeasurer {
public:
    explicit QtTextMeasurer(const ArticleFonts& fonts)
        : fonts_(fonts)
    {
    }
    int fontLineHeight() override;
    int indentUnit() override;
    int textWidth(int font, std::string_view text) override { return fonts_.width(font, text); }

private:
    const ArticleFonts& fonts_;
};

} // namespace qm
