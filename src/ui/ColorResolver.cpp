/*
 * Loads logical palettes from resource bytes and turns 32-bit colour values into QColors. Loading
 * replaces some entries with system colours, so later lookups need no knowledge of where a colour
 * came from. The resolver keeps a pointer to its palette, not a copy, so the palette must outlive
 * it.
 */
#include "ui/ColorResolver.h"

#include "platform/ByteReader.h"

namespace qm {

namespace {
constexpr int kMaxEntries = 256;
}

QRgb systemPaletteColor(int index)
{
    if (index >= 0 && index < 10)
        return kStaticSystemColors[static_cast<std::size_t>(index)];
    // Index 246 lands in slot 10 and 255 in slot 19, right after the ten low entries.
    if (index >= 246 && index < 256)
        return kStaticSystemColors[static_cast<std::size_t>(index - 236)];
    return 0xFF000000;
}

LogicalPalette LogicalPalette::fromResource(std::span<const std::uint8_t> bytes,
                                            bool systemEntries, const std::string& source)
{
    ByteReader reader(bytes, source);
    const int count = reader.u16le();
    reader.require(count <= kMaxEntries, "palette has more than 256 entries");
    std::vector<QRgb> colors;
    colors.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // All three words are read before the choice below, so a system entry also advances the
        // reader by six bytes.
        const std::int16_t first = reader.i16le();
        const std::uint16_t green = reader.u16le();
        const std::uint16_t blue = reader.u16le();
        if (systemEntries && (i == 0 || first < 0)) {
            // A first word of -7 takes system entry 7. The negation is done in int, so -32768
            // becomes 32768 and fails the range check.
            const int systemIndex = first < 0 ? -first : first;
            reader.require(systemIndex < kMaxEntries, "system palette index out of range");
            colors.push_back(systemPaletteColor(systemIndex));
        } else {
            colors.push_back(qRgb(first & 0xFF, green & 0xFF, blue & 0xFF));
        }
    }
    return LogicalPalette(std::move(colors));
}

QColor LogicalPalette::color(int index) const
{
    if (colors_.empty())
        return QColor(Qt::black);
    if (index < 0 || index >= size())
        index = 0;
    return QColor(colors_[static_cast<std::size_t>(index)]);
}

QColor ColorResolver::resolve(ColorRef value) const
{
    if ((value >> 24) == 0x01)
        return palette_->color(static_cast<int>(value & 0xFFFF));
    // Red is in the low byte: 0x000000FF is pure red.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace qm
