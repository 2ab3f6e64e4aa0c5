#include "article/ui/GlyphMasks.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace qm {

namespace {

// The ink and ground a new mask is tried in: no channel 0 or 255, so that a blend that differs
// from Qt's anywhere shows.
constexpr QRgb kProbeInk = 0xFF1E6AC8;
constexpr QRgb kProbeGround = 0xFFF4E238;

/// v × a / 255 for one 8-bit channel, rounded as the raster engine rounds it.
inline unsigned byteMul(unsigned v, unsigned a)
{
    const unsigned t = v * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

/// The ink at `coverage` over `dest`: the ink times the coverage plus the ground times what the
/// ink leaves (an opaque ink's alpha times the coverage is the coverage itself). Coverage 0
/// leaves the ground and 255 gives the ink, as the raster engine's shortcuts do.
inline std::uint32_t blendPixel(std::uint32_t dest, std::uint32_t ink, unsigned coverage)
{
    const unsigned rest = 255 - coverage;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= (byteMul((ink >> shift) & 0xFF, coverage) + byteMul((dest >> shift) & 0xFF, rest))
               << shift;
    }
    return out;
}

#ifdef __SSE2__
/// v × a / 255 in each 16-bit lane, rounded as byteMul.
inline __m128i byteMul(__m128i v, __m128i a)
{
    const __m128i t = _mm_mullo_epi16(v, a);
    return _mm_srli_epi16(
        _mm_add_epi16(t, _mm_add_epi16(_mm_srli_epi16(t, 8), _mm_set1_epi16(0x80))), 8);
}

/// Four pixels, each channel in a 16-bit lane: the same products and roundings as blendPixel.
inline void blendFour(std::uint32_t* dest, std::uint32_t coverage, __m128i inkLanes)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i c = _mm_cvtsi32_si128(static_cast<int>(coverage));
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c); // each pixel's coverage in its four channel bytes
    const __m128i cLow = _mm_unpacklo_epi8(c, zero);
    const __m128i cHigh = _mm_unpackhi_epi8(c, zero);
    auto* at = reinterpret_cast<__m128i*>(dest);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i low = _mm_add_epi16(
        byteMul(inkLanes, cLow), byteMul(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, cLow)));
    const __m128i high = _mm_add_epi16(
        byteMul(inkLanes, cHigh), byteMul(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, cHigh)));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
}

/// Walks the blocks of four pixels of an unclipped mask, row after row.
struct BlockWalk {
    std::uint32_t* row;
    qsizetype pageStride;
    int rowBlocks;
    int column = 0;

    std::uint32_t* next()
    {
        std::uint32_t* at = row + 4 * column;
        if (++column == rowBlocks) {
            column = 0;
            row += pageStride;
        }
        return at;
    }
};

/// Blocks of four whose coverage is 0 everywhere keep their pixels.
void blendGlyphSse2(BlockWalk walk, const std::uint8_t* coverage, int blocks, std::uint32_t ink)
{
    const __m128i inkLanes =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(ink)), _mm_setzero_si128());
    for (int k = 0; k < blocks; ++k) {
        std::uint32_t four;
        std::memcpy(&four, coverage + 4 * k, 4);
        std::uint32_t* dest = walk.next();
        if (four != 0)
            blendFour(dest, four, inkLanes);
    }
}

/// Two blocks of four at a time, whether in one row or at the end of one and the start of the
/// next: a mask's rows lie one after another, so their coverage bytes do too.
__attribute__((target("avx2"))) void blendGlyphAvx2(BlockWalk walk, const std::uint8_t* coverage,
                                                    int blocks, std::uint32_t ink)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i inkLanes = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(ink)));
    const auto mul = [half](__m256i v, __m256i a) __attribute__((target("avx2")))
    {
        const __m256i t = _mm256_mullo_epi16(v, a);
        return _mm256_srli_epi16(
            _mm256_add_epi16(t, _mm256_add_epi16(_mm256_srli_epi16(t, 8), half)), 8);
    };
    int k = 0;
    for (; k + 2 <= blocks; k += 2) {
        std::uint64_t eight;
        std::memcpy(&eight, coverage + 4 * k, 8);
        std::uint32_t* first = walk.next();
        std::uint32_t* second = walk.next();
        if (eight == 0)
            continue;
        // Each pixel's coverage in its 32-bit lane, then in both 16-bit halves; unpacking
        // pairs of lanes (within each 128-bit half, as the pixels unpack) gives four lanes a
        // pixel.
        __m256i c = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
        c = _mm256_or_si256(c, _mm256_slli_epi32(c, 16));
        const __m256i cLow = _mm256_unpacklo_epi32(c, c);
        const __m256i cHigh = _mm256_unpackhi_epi32(c, c);
        auto* at1 = reinterpret_cast<__m128i*>(first);
        auto* at2 = reinterpret_cast<__m128i*>(second);
        const __m256i d = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(at1)),
                                                  _mm_loadu_si128(at2), 1);
        const __m256i low = _mm256_add_epi16(
            mul(inkLanes, cLow), mul(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, cLow)));
        const __m256i high =
            _mm256_add_epi16(mul(inkLanes, cHigh),
                             mul(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, cHigh)));
        const __m256i out = _mm256_packus_epi16(low, high);
        _mm_storeu_si128(at1, _mm256_castsi256_si128(out));
        _mm_storeu_si128(at2, _mm256_extracti128_si256(out, 1));
    }
    if (k < blocks)
        blendGlyphSse2(walk, coverage + 4 * k, blocks - k, ink);
}

const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

/// One row of a mask cut by the page's edge.
void blendRow(std::uint32_t* dest, const std::uint8_t* coverage, int count, std::uint32_t ink)
{
    for (int i = 0; i < count; ++i) {
        if (coverage[i] != 0)
            dest[i] = blendPixel(dest[i], ink, coverage[i]);
    }
}

QPainter::RenderHints defaultHints()
{
    static const QPainter::RenderHints hints = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        QPainter painter(&image);
        return painter.renderHints();
    }();
    return hints;
}

} // namespace

const GlyphMask& GlyphMaskSet::make(char16_t c, int extent, const DrawCharacter& draw)
{
    masks_.push_back(capture(extent, draw));
    const int index = static_cast<int>(masks_.size()) - 1;
    if (c < latin_.size())
        latin_[c] = index;
    else
        others_[c] = index;
    return masks_.back();
}

GlyphMask GlyphMaskSet::capture(int extent, const DrawCharacter& draw)
{
    const QPoint origin(extent / 4, extent / 2);
    QImage shape(extent, extent, QImage::Format_RGB32);
    shape.fill(Qt::white);
    {
        QPainter painter(&shape);
        painter.setPen(Qt::black);
        draw(painter, origin);
    }
    // Black on white: every touched pixel is grey, its darkness the coverage.
    int left = extent, top = extent, right = -1, bottom = -1;
    for (int y = 0; y < extent; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < extent; ++x) {
            const QRgb p = row[x];
            if ((p & 0xFFFFFF) == 0xFFFFFF)
                continue;
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return {}; // subpixel or colour glyphs: Qt draws them
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    GlyphMask made;
    made.blendable = true;
    if (right >= 0) {
        if (left == 0 || top == 0 || right == extent - 1 || bottom == extent - 1)
            return {}; // may reach past the scratch image
        made.left = left - origin.x();
        made.top = top - origin.y();
        made.width = right - left + 1;
        made.height = bottom - top + 1;
        made.stride = (made.width + 3) / 4 * 4;
        made.offset = coverage_.size();
        coverage_.resize(made.offset + static_cast<std::size_t>(made.stride * made.height), 0);
        std::uint8_t* to = coverage_.data() + made.offset;
        for (int y = top; y <= bottom; ++y, to += made.stride) {
            const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            for (int x = left; x <= right; ++x)
                to[x - left] = static_cast<std::uint8_t>(255 - qRed(row[x]));
        }
    }
    // Kept only if the blend gives Qt's pixels in a coloured ink on a coloured ground.
    QImage byQt(extent, extent, QImage::Format_RGB32);
    byQt.fill(kProbeGround);
    QImage blended = byQt.copy();
    {
        QPainter painter(&byQt);
        painter.setPen(QColor::fromRgb(kProbeInk));
        draw(painter, origin);
    }
    blend(PagePixels(blended), made, origin.x(), origin.y(), kProbeInk);
    if (blended != byQt) {
        coverage_.resize(made.offset);
        return {};
    }
    return made;
}

PagePixels::PagePixels(QImage& image)
    : pixels(reinterpret_cast<std::uint32_t*>(image.bits()))
    , stride(image.bytesPerLine() / 4)
    , width(image.width())
    , height(image.height())
{
}

void GlyphMaskSet::blend(const PagePixels& page, const GlyphMask& mask, int x, int baseline,
                         QRgb ink) const
{
    const int left = x + mask.left;
    const int top = baseline + mask.top;
    const int shownLeft = std::max(left, 0);
    const int shownRight = std::min(left + mask.width, page.width);
    const int shownTop = std::max(top, 0);
    const int shownBottom = std::min(top + mask.height, page.height);
    if (shownLeft >= shownRight || shownTop >= shownBottom)
        return;
    const std::uint8_t* coverage = coverage_.data() + mask.offset;
    std::uint32_t* row = page.pixels + shownTop * page.stride + shownLeft;
#ifdef __SSE2__
    // Whole rows of four where the page has room for the padding (coverage 0 keeps a pixel).
    if (left >= 0 && left + mask.stride <= page.width && shownTop == top &&
        shownBottom == top + mask.height) {
        const BlockWalk walk{row, page.stride, mask.stride / 4};
        const int blocks = mask.stride / 4 * mask.height;
        if (hasAvx2)
            blendGlyphAvx2(walk, coverage, blocks, ink);
        else
            blendGlyphSse2(walk, coverage, blocks, ink);
        return;
    }
#endif
    coverage += static_cast<std::size_t>((shownTop - top) * mask.stride + (shownLeft - left));
    for (int y = shownTop; y < shownBottom; ++y, coverage += mask.stride, row += page.stride)
        blendRow(row, coverage, shownRight - shownLeft, ink);
}

void GlyphMaskSet::clear()
{
    latin_ = filled();
    others_.clear();
    masks_.clear();
    coverage_.clear();
}

QImage* directTarget(QPainter& painter)
{
    if (!painter.isActive() || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0)
        return nullptr;
    if (!painter.deviceTransform().isIdentity() || painter.hasClipping() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.backgroundMode() != Qt::TransparentMode || painter.renderHints() != defaultHints())
        return nullptr;
    const QPen& pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255)
        return nullptr;
    return image;
}

} // namespace qm
