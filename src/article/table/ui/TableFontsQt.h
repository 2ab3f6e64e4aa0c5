#pragma once

// The real fonts of the table window: the nine slots of a piece style for the screen
// (Liberation Sans for "Arial") and for a printer (Liberation Serif for "Times New Roman"), the
// footnote-mark font, and the metrics of the body font. The table model measures with them.

#include "article/table/TableFonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

class QPaintDevice;

namespace qm {

struct TableBodyMetrics {
    int lineHeight = 0; ///< text height plus external leading
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int charWidth = 0; ///< width of "A" (screen)
};

class QtTableFonts : public TableFontSet {
public:
    /// Screen fonts at base size `baseTenths` (tenths of a point: 100, or 120 on large
    /// screens), for 96 dots an inch.
    static std::unique_ptr<QtTableFonts> forScreen(int baseTenths);
    /// Printer fonts for `device` at base size `baseTenths` (90 or 80).
    static std::unique_ptr<QtTableFonts> forPrinter(const QPaintDevice& device, int baseTenths);
    /// The screen's base size for a screen class: 120 for class 2, else 100.
    static int screenBaseSize(int screenClass) { return screenClass == 2 ? 120 : 100; }

    int textWidth(TableFont font, std::string_view text) const override;

    const QFont& font(TableFont slot) const { return fonts_[static_cast<std::size_t>(slot)]; }
    const QFontMetrics& metrics(TableFont slot) const
    {
        return *metrics_[static_cast<std::size_t>(slot)];
    }
    /// The footnote marks' font: small bold.
    const QFont& markFont() const { return markFont_; }
    /// Small plain: the printed header and footer.
    const QFont& smallFont() const { return smallFont_; }
    const TableBodyMetrics& body() const { return body_; }
    /// The font of a piece style, for drawing; a printer's underlined slot is plain.
    const QFont& styleFont(int style) const { return font(tableFontOfStyle(style)); }

    /// Table text as shown: Windows-1252, control characters as spaces.
    static QString decode(std::string_view bytes);

private:
    struct FontStyle {
        const char* face;
        int tenths;
        bool bold;
        bool italic;
        bool underline;
    };
    QtTableFonts(const std::array<FontStyle, kTableFontCount>& styles, FontStyle mark, FontStyle small,
                 const QPaintDevice* device);
    QFont make(const FontStyle& style) const;

    const QPaintDevice* device_ = nullptr; ///< null: the screen at 96 dots an inch
    std::array<QFont, kTableFontCount> fonts_;
    std::array<std::optional<QFontMetrics>, kTableFontCount> metrics_;
    QFont markFont_;
    QFont smallFont_;
    TableBodyMetrics body_;
};

} // namespace qm
