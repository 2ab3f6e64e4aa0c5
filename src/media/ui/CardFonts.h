#pragma once

// The four fonts of the text cards, shared by every card and by the mini-article view: normal,
// bold, italic and underlined Liberation Sans (the metrics of Arial) of cell height 14. The
// first holder creates them and the last one frees them.

#include "media/TextCardLayout.h"

#include <QFont>

namespace qm {

class CardFonts {
public:
    /// Holds the fonts for the holder's lifetime.
    CardFonts();
    ~CardFonts();
    CardFonts(const CardFonts&) = delete;
    CardFonts& operator=(const CardFonts&) = delete;

    /// Font `which` (a CardFont).
    const QFont& font(int which) const;
    /// Whether the shared fonts exist now (while any holder lives).
    static bool exist();
};

/// Measures card text (Windows-1252) in the shared fonts.
class CardFontMeasurer : public TextMeasurer {
public:
    explicit CardFontMeasurer(const CardFonts& fonts)
        : fonts_(fonts)
    {
    }
    int fontLineHeight() override;
    int indentUnit() override;
    int textWidth(int font, std::string_view text) override;

private:
    const CardFonts& fonts_;
};

} // namespace qm
