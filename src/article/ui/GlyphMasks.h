#pragma once

// The characters of one screen font kept as coverage masks, blended into a page image directly.
// Qt's raster engine blends a glyph's mask one pixel at a time and prepares every glyph of a
// run (cache look-ups, clipping) before it blends; that was half the work of opening an article.
// Each mask is taken from what Qt itself draws for the character (black on white gives the
// coverage of every pixel), and is kept only if blending it in a coloured
// ink on a coloured ground gives exactly the pixels Qt gives: a font engine that blends in
// another way (gamma correction, subpixel masks, colour glyphs) leaves the character to Qt.

#include <QPoint>
#include <QRgb>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class QImage;
class QPainter;

namespace qm {

/// How one character looks: the coverage (0-255) of its pixels, placed from the pen position on
/// the baseline.
struct GlyphMask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int stride = 0;         ///< bytes a row: the width rounded up to four, the rest coverage 0
    std::size_t offset = 0; ///< of the first row in the set's coverage bytes
    bool blendable = false; ///< false: the character is left to Qt's drawing
};

/// The pixels of an RGB32 or premultiplied ARGB32 image, taken once for many blends.
struct PagePixels {
    explicit PagePixels(QImage& image);
    std::uint32_t* pixels;
    qsizetype stride; ///< pixels a row
    int width;
    int height;
};

class GlyphMaskSet {
public:
    /// Draws one character as Qt does with the pen at `origin` on the baseline; the painter's
    /// font and pen are set.
    using DrawCharacter = std::function<void(QPainter&, QPoint origin)>;

    /// The mask of character `c` if it was made, else null.
    const GlyphMask* find(char16_t c) const
    {
        if (c < latin_.size()) {
            const int index = latin_[c];
            return index < 0 ? nullptr : &masks_[static_cast<std::size_t>(index)];
        }
        const auto it = others_.find(c);
        return it == others_.end() ? nullptr : &masks_[static_cast<std::size_t>(it->second)];
    }
    /// Makes the mask of character `c` from `draw` on a square scratch image of `extent` pixels.
    const GlyphMask& make(char16_t c, int extent, const DrawCharacter& draw);
    /// Blends `mask` in the opaque colour `ink` into `page` with the pen at (x, baseline), as
    /// Qt's raster engine blends an unclipped glyph mask.
    void blend(const PagePixels& page, const GlyphMask& mask, int x, int baseline, QRgb ink) const;
    void clear();

private:
    GlyphMask capture(int extent, const DrawCharacter& draw);

    std::array<int, 256> latin_ = filled();
    std::unordered_map<char16_t, int> others_;
    std::vector<GlyphMask> masks_;
    std::vector<std::uint8_t> coverage_;

    static std::array<int, 256> filled()
    {
        std::array<int, 256> a{};
        a.fill(-1);
        return a;
    }
};

/// The image `painter` paints on, when blending masks into it gives what the painter would
/// draw: a plain RGB32 or premultiplied ARGB32 image at one device pixel a pixel, with no
/// transform, clip, opacity or composition mode, the default render hints and an opaque solid
/// pen. Null otherwise (a printer, a widget, a clipped or scaled painter).
QImage* directTarget(QPainter& painter);

} // namespace qm
