#pragma once

// The program's colours without a 256-colour display.
//
// Colours are stored as 32-bit values of three forms: 0x00BBGGRR a plain colour,
// 0x0100nnnn an index into a logical palette, 0x02BBGGRR a colour relative to a palette. The
// logical palettes are still loaded (they define what an index means), but nothing is
// realised: a palette-relative colour is simply its own RGB value on a true-colour display.
//
// Palette resource layout (little-endian):
//
//   offset   size  field
//   0        2     entry count N (at most 256)
//   2 + 6i   2     entry i: red, or a negated system palette index (signed)
//   4 + 6i   2     entry i: green
//   6 + 6i   2     entry i: blue
//
// Only the low byte of each colour word is used. In palettes with system entries (the
// application palette and the second palette) entry 0 and every entry whose first word is
// negative take the system palette's entry |first word|.

#include <QColor>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm {

/// The twenty static colours of the system palette: entries 0-9 and 246-255.
inline constexpr std::array<QRgb, 20> kStaticSystemColors = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, // 0-4
    0xFF800080, 0xFF008080, 0xFFC0C0C0, 0xFFC0DCC0, 0xFFA6CAF0, // 5-9
    0xFFFFFBF0, 0xFFA0A0A4, 0xFF808080, 0xFFFF0000, 0xFF00FF00, // 246-250
    0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF, // 251-255
};

/// Entry `index` (0-255) of the system palette. Entries 10-245 are not fixed by the system;
/// they are black here.
QRgb systemPaletteColor(int index);

/// One logical palette: up to 256 colours.
class LogicalPalette {
public:
    LogicalPalette() = default;
    explicit LogicalPalette(std::vector<QRgb> colors)
        : colors_(std::move(colors))
    {
    }

    /// Builds a palette from its resource bytes; `systemEntries` as described above. Throws
    /// qm::FormatError for a truncated resource, more than 256 entries or a system index
    /// outside 0-255.
    static LogicalPalette fromResource(std::span<const std::uint8_t> bytes, bool systemEntries,
                                       const std::string& source);

    int size() const { return static_cast<int>(colors_.size()); }
    bool isEmpty() const { return colors_.empty(); }
    /// Entry `index`; entry 0 for an index the palette does not have (black when empty).
    QColor color(int index) const;

private:
    std::vector<QRgb> colors_;
};

/// COLORREF-style colour values.
using ColorRef = std::uint32_t;
constexpr ColorRef paletteIndex(int index) { return 0x01000000u | (std::uint32_t(index) & 0xFFFF); }
constexpr ColorRef paletteRgb(int r, int g, int b)
{
    return 0x02000000u | (std::uint32_t(b & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8)
           | std::uint32_t(r & 0xFF);
}
constexpr ColorRef rgb(int r, int g, int b) { return paletteRgb(r, g, b) & 0x00FFFFFFu; }

/// Turns colour values into QColors against one palette.
class ColorResolver {
public:
    explicit ColorResolver(const LogicalPalette& palette)
        : palette_(&palette)
    {
    }
    /// A palette index names an entry of the palette; the other forms are their RGB value.
    QColor resolve(ColorRef value) const;

private:
    const LogicalPalette* palette_;
};

} // namespace qm
