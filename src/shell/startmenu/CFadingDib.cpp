#include "shell/startmenu/CFadingDib.h"

#include <QPainter>
#include <algorithm>
#include <exception>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

/// The darkest value a fade in starts from.
constexpr int kDark = 2;

/// One pass over a row of `pixels` 32-bit pixels: every colour byte moves alike (fading in,
/// held between dark grey and dark grey + moved, never above its own value; fading out,
/// `moved` below its own value, never below 0) and the fourth byte comes out opaque. SSE2 runs
/// sixteen bytes at a time; the plain loop does the rest.
void fadeRow(const uchar* in, uchar* out, std::size_t pixels, bool fadeIn, int moved)
{
    const auto low = static_cast<uchar>(fadeIn ? kDark : std::min(255, moved));
    const auto high = static_cast<uchar>(std::min(255, kDark + moved));
    const std::size_t bytes = pixels * 4;
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i vLow = _mm_set1_epi8(static_cast<char>(low));
    const __m128i vHigh = _mm_set1_epi8(static_cast<char>(high));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 16 <= bytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i f =
            fadeIn ? _mm_min_epu8(_mm_max_epu8(v, vLow), vHigh) : _mm_subs_epu8(v, vLow);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(f, opaque));
    }
#endif
    for (std::size_t b = i; b < bytes; ++b) {
        if (fadeIn)
            out[b] = std::min(std::max(in[b], low), high);
        else
            out[b] = in[b] > low ? static_cast<uchar>(in[b] - low) : 0;
    }
    for (std::size_t p = i / 4; p < pixels; ++p)
        reinterpret_cast<QRgb*>(out)[p] |= 0xFF000000u;
}

} // namespace

CFadingDib::CFadingDib(const QImage& image)
    : CDib(CDib::fromImage(image))
{
    if (!isEmpty()) {
        source_ = this->image().convertToFormat(QImage::Format_RGB32);
        shown_ = source_;
    }
}

bool CFadingDib::LoadFileAndPrepare(const QString& path,
                                    const std::function<void(const QString&)>& report)
{
    try {
        LoadBitmapFile(path);
    } catch (const std::exception& e) {
        if (report)
            report(QString::fromLocal8Bit(e.what()));
        return false;
    }
    if (isEmpty())
        return false;
    source_ = image().convertToFormat(QImage::Format_RGB32);
    Prepare();
    return true;
}

void CFadingDib::Prepare()
{
    shown_ = QImage(source_.size(), QImage::Format_RGB32);
    shown_.fill(Qt::black);
}

void CFadingDib::ShowFull()
{
    fadingOut_ = false;
    shown_ = source_;
}

void CFadingDib::ShowFadePass(bool fadeIn, int steps, int pass)
{
    if (source_.isNull())
        return;
    fadingOut_ = !fadeIn;
    steps = std::max(1, steps);
    if (pass >= steps) {
        spare_ = QImage();
        if (fadeIn) {
            ShowFull();
        } else {
            shown_ = QImage(source_.size(), QImage::Format_RGB32);
            shown_.fill(Qt::black);
        }
        return;
    }
    // Every colour byte moves alike; the fourth byte of each pixel stays opaque. Two sets of
    // pixels take turns, so that a window may keep showing the last pass while the next one is
    // written: fresh pixels cost a page fault each.
    const int moved = (255 / steps) * (pass + 1);
    std::swap(shown_, spare_);
    if (shown_.size() != source_.size() || shown_.format() != QImage::Format_RGB32 ||
        !shown_.isDetached() || shown_.constBits() == source_.constBits())
        shown_ = QImage(source_.size(), QImage::Format_RGB32);
    const auto width = static_cast<std::size_t>(source_.width());
    for (int y = 0; y < source_.height(); ++y)
        fadeRow(source_.constScanLine(y), shown_.scanLine(y), width, fadeIn, moved);
}

void CFadingDib::DrawShown(QPainter& painter, int x, int y) const
{
    painter.drawImage(x, y, shown_);
}
