#pragma once

// Widths of dictionary text in real fonts: one font per face, measured on a paint device
// (the screen, or a printer), the bytes decoded from Windows-1252.

#include "dictionary/DefinitionLayout.h"

#include <QFont>
#include <array>

class QPaintDevice;

namespace qm::dict {

class FontMeasurer : public TextMeasurer {
public:
    /// `device` null measures for the screen.
    FontMeasurer(std::array<QFont, 3> fonts, QPaintDevice* device = nullptr)
        : fonts_(std::move(fonts))
        , device_(device)
    {
    }
    int width(std::string_view text, Face face) const override;
    const QFont& font(Face face) const { return fonts_[static_cast<std::size_t>(face)]; }

private:
    std::array<QFont, 3> fonts_;
    QPaintDevice* device_;
};

/// Arial (Liberation Sans where Arial is missing) at `points`, of `weight`, upright or not.
QFont dictionaryFont(int points, int weight, bool italic = false);

} // namespace qm::dict
