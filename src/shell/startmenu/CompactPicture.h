#pragma once

// An opaque picture kept as runs of equal pixels, row by row, when that takes less than half
// the memory of its pixels, and as its pixels otherwise. A menu picture of flat colours and
// gradients takes a few hundred kilobytes so, where its pixels take 3 MB: while the menu waits,
// the window's own backing store is the one full copy of what it shows.

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

class CompactPicture {
public:
    CompactPicture() = default;
    /// The picture's pixels, made opaque (any format).
    explicit CompactPicture(const QImage& image);

    bool isNull() const { return size_.isEmpty(); }
    QSize size() const { return size_; }
    bool isRunLength() const { return plain_.isNull() && !isNull(); }
    /// The memory the picture takes, in bytes.
    std::size_t byteCount() const;

    /// Draws the part `part` of the picture (in its own coordinates) with the picture's
    /// top-left corner at `at`.
    void draw(QPainter& painter, const QPoint& at, const QRect& part) const;
    /// The picture's pixels (32 bits).
    QImage toImage() const;

private:
    /// Rows top .. top + rows - 1, columns left .. left + width - 1, into the first rows of
    /// `into` (at least that size, 32 bits).
    void decode(int top, int rows, int left, int width, QImage& into) const;

    QSize size_;
    QImage plain_;                    ///< the pixels, when runs would not save half of them
    std::vector<std::uint32_t> rows_; ///< index of each row's first run, and of the end
    std::vector<QRgb> colours_;
    std::vector<std::uint16_t> lengths_;
};
