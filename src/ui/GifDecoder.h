#pragma once

// Decoder of GIF pictures (GIF87a and GIF89a) into 8-bit indexed pixels.
//
// Only the first image of a stream is decoded. Layout read, all numbers little-endian:
//
//   offset  size  field
//   0       3     "GIF" (the version that follows is not checked)
//   6       4     screen width and height (not used)
//   10      1     flags: bit 7 global colour table present, bits 0-2 table size n (2^(n+1) entries)
//   11      2     background index, aspect ratio (not used)
//   13      3*N   global colour table, red, green, blue
//   then blocks: 0x21 extension (label, sub-blocks), 0x2C image, 0x3B trailer; others ignored
//
//   image descriptor (after 0x2C): left, top (not used), width, height (u16 each), flags
//   (bit 7 local table, bit 6 interlace, bits 0-2 local table size), local table, then the
//   minimum code size and the LZW data in sub-blocks (count byte 1-255 and data; 0 ends).
//
// Every count and code is checked: data that does not fit the picture ends the decoding with a
// failure and nothing is read or written outside the decoder's buffers. Image data that end
// before the end code leave the rows decoded so far (the rest stays colour 0).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

/// Where the decoder reads its bytes from.
class GifSource {
public:
    virtual ~GifSource() = default;
    /// Reads up to `count` bytes into `dest`; returns the number read, 0 at the end.
    virtual std::size_t read(std::uint8_t* dest, std::size_t count) = 0;
};

/// A source over bytes held by the caller.
class GifMemorySource : public GifSource {
public:
    GifMemorySource(const void* data, std::size_t size)
        : data_(static_cast<const std::uint8_t*>(data))
        , size_(data ? size : 0)
    {
    }
    std::size_t read(std::uint8_t* dest, std::size_t count) override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

enum class GifStatus {
    Ok,          ///< an image was decoded
    NoImage,     ///< the stream ended (or held a trailer) before an image; or no memory
    NoSignature, ///< the data do not start with "GIF"
    NoColorMap,  ///< the stream has no global colour table
    Corrupt,     ///< the image data do not fit the picture (too many rows, bad codes or sizes)
};

struct GifImage {
    int width = 0;
    int height = 0;
    /// Top-down rows of `width` colour indices each.
    std::vector<std::uint8_t> pixels;
    /// 0xRRGGBB per entry; entries beyond `colorCount` are black.
    std::array<std::uint32_t, 256> colors{};
    /// Entries of the colour table in force for the image (local table, else global).
    int colorCount = 0;

    std::uint8_t pixel(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

struct GifResult {
    GifStatus status = GifStatus::NoImage;
    GifImage image; ///< valid when status is Ok
};

/// Largest picture accepted, in pixels; larger ones count as out of memory (NoImage).
inline constexpr std::size_t kGifMaxPixels = std::size_t{1} << 26;

GifResult decodeGif(GifSource& source);
GifResult decodeGif(const void* data, std::size_t size);

} // namespace qm
