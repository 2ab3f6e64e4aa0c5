/*
 * Encodes a picture once, in the constructor, and serves it from one of two stores: runs in rows_,
 * colours_ and lengths_, or plain_ when runs would be too many. A non-null plain_ tells byteCount,
 * draw and toImage which store is in use. From runs, draw and toImage get their pixels through
 * decode, draw in bands of a few rows so that no full-size image is built.
 */
#include "shell/startmenu/CompactPicture.h"

#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

/// Rows decoded at a time to draw a part.
constexpr int kBandRows = 32;

} // namespace

CompactPicture::CompactPicture(const QImage& image)
{
    // A null image leaves size_ empty, which is what isNull() tests.
    if (image.isNull())
        return;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    size_ = pixels.size();
    // A picture of 100 by 10 pixels takes 4000 bytes, so its budget is 4000 / 2 / 6 = 333 runs.
    const std::size_t pixelBytes = std::size_t(size_.width()) * std::size_t(size_.height()) * 4;
    // A run takes six bytes: runs pay only while they number less than a third of the pixels.
    const std::size_t runBudget = pixelBytes / 2 / (sizeof(QRgb) + sizeof(std::uint16_t));
    constexpr std::uint32_t kLongest = std::numeric_limits<std::uint16_t>::max();
    rows_.reserve(std::size_t(size_.height()) + 1);
    for (int y = 0; y < size_.height(); ++y) {
        rows_.push_back(std::uint32_t(colours_.size()));
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < size_.width();) {
            // The unused top byte of RGB32 is forced to 255, so that pixels differing only there
            // still join one run.
            const QRgb colour = row[x] | 0xFF000000u;
            int end = x + 1;
            // A run stops at the row's end and at 65535 pixels, the most lengths_ can hold: a
            // plain row of 70000 pixels becomes runs of 65535 and 4465.
            while (end < size_.width() && (row[end] | 0xFF000000u) == colour &&
                   std::uint32_t(end - x) < kLongest)
                ++end;
            colours_.push_back(colour);
            lengths_.push_back(std::uint16_t(end - x));
            x = end;
        }
        // Tested after each row, so a picture with too many runs is given up early, not encoded to
        // its end.
        if (colours_.size() > runBudget) {
            rows_ = {};
            colours_ = {};
            lengths_ = {};
            plain_ = pixels;
            return;
        }
    }
    rows_.push_back(std::uint32_t(colours_.size()));
    rows_.shrink_to_fit();
    colours_.shrink_to_fit();
    lengths_.shrink_to_fit();
}

std::size_t CompactPicture::byteCount() const
{
    if (!plain_.isNull())
        return std::size_t(plain_.sizeInBytes());
    return rows_.size() * sizeof(std::uint32_t) + colours_.size() * sizeof(QRgb) +
           lengths_.size() * sizeof(std::uint16_t);
}

void CompactPicture::decode(int top, int rows, int left, int width, QImage& into) const
{
    for (int r = 0; r < rows; ++r) {
        const int y = top + r;
        auto* out = reinterpret_cast<QRgb*>(into.scanLine(r));
        std::uint32_t run = rows_[std::size_t(y)];
        int x = 0;                        // the first column of `run`
        while (x + lengths_[run] <= left) // the run that holds `left`
            x += lengths_[run++];
        for (int done = 0; done < width; ++run) {
            // The part of this run inside the wanted columns. With runs of 5 and 10, left 3 and
            // width 6, the first gives min(5, 9) - 3 = 2 pixels and the second min(15, 9) - 5 = 4.
            const int take = std::min(x + int(lengths_[run]), left + width) - (left + done);
            std::fill_n(out + done, take, colours_[run]);
            done += take;
            x += lengths_[run];
        }
    }
}

void CompactPicture::draw(QPainter& painter, const QPoint& at, const QRect& part) const
{
    // Clipping keeps decode, which checks no bounds, inside the rows and columns that exist.
    const QRect shown = part & QRect(QPoint(0, 0), size_);
    if (shown.isEmpty())
        return;
    if (!plain_.isNull()) {
        painter.drawImage(at + shown.topLeft(), plain_, shown);
        return;
    }
    // One band serves every pass; for 40 rows the second pass fills and draws only its first 8.
    QImage band(shown.width(), std::min(kBandRows, shown.height()), QImage::Format_RGB32);
    for (int top = shown.top(); top <= shown.bottom(); top += kBandRows) {
        const int rows = std::min(kBandRows, shown.bottom() + 1 - top);
        decode(top, rows, shown.left(), shown.width(), band);
        painter.drawImage(at + QPoint(shown.left(), top), band, QRect(0, 0, shown.width(), rows));
    }
}

QImage CompactPicture::toImage() const
{
    if (!plain_.isNull() || isNull())
        return plain_;
    QImage image(size_, QImage::Format_RGB32);
    decode(0, size_.height(), 0, size_.width(), image);
    return image;
}
