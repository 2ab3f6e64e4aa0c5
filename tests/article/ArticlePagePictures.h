#pragma once

// Pictures and page checks shared by the text pane's tests: a GIF of any image (the inline
// pictures of test articles), a line of words, and pixel counts on a painted page.

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace articletest {

/// A GIF of `image` in 256 colours: 9-bit codes, a clear code every 250 pixels so the code
/// width never grows.
inline std::vector<std::uint8_t> gifOf(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_Indexed8);
    const int w = image.width();
    const int h = image.height();
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto u16 = [&](int v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    u16(w);
    u16(h);
    out.insert(out.end(), {0xF7, 0, 0});
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                    static_cast<std::uint8_t>(qBlue(c))});
    }
    out.push_back(0x2C);
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out.push_back(0);
    out.push_back(8);
    std::vector<std::uint8_t> data;
    std::uint32_t acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= static_cast<std::uint32_t>(c) << bits;
        bits += 9;
        while (bits >= 8) {
            data.push_back(static_cast<std::uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    };
    code(256);
    for (int i = 0; i < w * h; ++i) {
        if (i > 0 && i % 250 == 0)
            code(256);
        code(image.pixelIndex(i % w, i / w));
    }
    code(257);
    if (bits > 0)
        data.push_back(static_cast<std::uint8_t>(acc));
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(i),
                   data.begin() + static_cast<long>(i + n));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

inline std::vector<std::uint8_t> solidGif(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return gifOf(image);
}

inline const std::string kWords =
    "The quick brown fox jumps over the lazy dog and keeps running through the long field "
    "until the evening comes and the stars appear above the quiet hills of the valley.";

/// Counts pixels of `rect` that pass `test`.
template <class Test> inline int countPixels(const QImage& image, QRect rect, Test test)
{
    rect &= image.rect();
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

inline bool reddish(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
}

} // namespace articletest
