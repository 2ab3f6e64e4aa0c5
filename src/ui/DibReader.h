#pragma once

// Reading a packed device-independent bitmap: the information header (40, 52, 56, 108 or 124
// bytes), the colour masks and colour table, and the pixel rows, uncompressed (1, 4, 8, 16, 24
// or 32 bits), run-length encoded (RLE8, RLE4) or with colour masks (16 and 32 bits). Every
// count and size is checked against the bytes present before it is used.

#include "platform/ByteReader.h"
#include "ui/GifDecoder.h"

#include <QImage>
#include <cstdint>

namespace qm {

/// The largest picture read, in pixels: the same limit as for GIF pictures.
inline constexpr std::size_t kDibMaxPixels = kGifMaxPixels;

/// Bytes in one row of `width` pixels of `bits` bits, padded to a multiple of 4.
constexpr std::uint64_t dibRowStride(int bits, std::int64_t width)
{
    return ((static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(width) + 31) / 32) * 4;
}

struct DibInfo {
    /// Indexed for 8 bits or less (the colour table padded to 2^bits with black), else RGB32.
    QImage image;
    int bitCount = 0;
    int clrUsed = 0;
    int sizeImage = 0;
};

/// Reads the bitmap at the reader's position. Throws qm::FormatError for a bitmap that is
/// malformed, uses an unsupported form or does not fit the data, std::bad_alloc when the image
/// cannot be allocated.
DibInfo readPackedDib(ByteReader& in);

} // namespace qm
