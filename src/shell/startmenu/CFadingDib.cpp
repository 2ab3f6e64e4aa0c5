#include "shell/startmenu/CFadingDib.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <exception>

namespace {

/// The darkest value a fade in starts from.
constexpr int kDark = 2;

/// The value of colour byte `c` after `passes` passes of `step`.
std::array<uchar, 256> passTable(bool fadeIn, int step, int passes)
{
    std::array<uchar, 256> table{};
    const int moved = step * passes;
    for (int c = 0; c < 256; ++c) {
        int v = fadeIn ? (c < kDark ? kDark : std::min(c, kDark + moved)) : std::max(0, c - moved);
        table[static_cast<std::size_t>(c)] = static_cast<uchar>(v);
    }
    return table;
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
        if (fadeIn) {
            ShowFull();
        } else {
            shown_ = QImage(source_.size(), QImage::Format_RGB32);
            shown_.fill(Qt::black);
        }
        return;
    }
    // Every colour byte goes through one table; the fourth byte of each pixel stays opaque.
    const auto table = passTable(fadeIn, 255 / steps, pass + 1);
    shown_ = QImage(source_.size(), QImage::Format_RGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(source_.width()) * 4;
    for (int y = 0; y < source_.height(); ++y) {
        const uchar* in = source_.constScanLine(y);
        uchar* out = shown_.scanLine(y);
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = table[in[i]];
        auto* pixels = reinterpret_cast<QRgb*>(out);
        for (int x = 0; x < source_.width(); ++x)
            pixels[x] |= 0xFF000000u;
    }
}

void CFadingDib::DrawShown(QPainter& painter, int x, int y) const
{
    painter.drawImage(x, y, shown_);
}
