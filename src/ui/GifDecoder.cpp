#include "ui/GifDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace qm {

std::size_t GifMemorySource::read(std::uint8_t* dest, std::size_t count)
{
    const std::size_t n = std::min(count, size_ - pos_);
    if (n > 0)
        std::memcpy(dest, data_ + pos_, n);
    pos_ += n;
    return n;
}

namespace {

constexpr std::size_t kInputBufferSize = 30000;
constexpr int kMaxCodeSize = 12;
constexpr int kTableSize = 1 << kMaxCodeSize;

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

// Buffered input: the bytes still needed are moved to the front of the buffer and the rest is
// refilled from the source.
class Input {
public:
    explicit Input(GifSource& source)
        : source_(source)
        , buffer_(kInputBufferSize)
    {
    }

    /// The next byte, or -1 at the end of the source.
    int byte()
    {
        if (!fill(1))
            return -1;
        --avail_;
        return buffer_[pos_++];
    }

    /// Copies `count` bytes (at most the buffer size); false when the source ends first.
    bool read(std::uint8_t* dest, std::size_t count)
    {
        if (!fill(count))
            return false;
        std::memcpy(dest, buffer_.data() + pos_, count);
        pos_ += count;
        avail_ -= count;
        return true;
    }

    bool skip(std::size_t count)
    {
        if (!fill(count))
            return false;
        pos_ += count;
        avail_ -= count;
        return true;
    }

private:
    bool fill(std::size_t count)
    {
        if (avail_ >= count)
            return true;
        if (count > buffer_.size())
            return false;
        std::memmove(buffer_.data(), buffer_.data() + pos_, avail_);
        pos_ = 0;
        while (avail_ < count && !atEnd_) {
            const std::size_t got = source_.read(buffer_.data() + avail_, buffer_.size() - avail_);
            if (got == 0)
                atEnd_ = true;
            avail_ += got;
        }
        return avail_ >= count;
    }

    GifSource& source_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0;
    std::size_t avail_ = 0;
    bool atEnd_ = false;
};

bool readColorTable(Input& in, int entries, GifImage& image)
{
    std::array<std::uint8_t, 3 * 256> rgb{};
    if (!in.read(rgb.data(), static_cast<std::size_t>(entries) * 3))
        return false;
    image.colors.fill(0);
    for (int i = 0; i < entries; ++i) {
        const auto* c = &rgb[static_cast<std::size_t>(i) * 3];
        image.colors[static_cast<std::size_t>(i)] =
            (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
    image.colorCount = entries;
    return true;
}

// Collects pixels into rows and places each finished row in the picture, in plain or
// interlaced order.
class RowWriter {
public:
    RowWriter(GifImage& image, bool interlaced)
        : image_(image)
        , interlaced_(interlaced)
        , row_(static_cast<std::size_t>(image.width))
    {
    }

    /// Pixels the current row still takes.
    std::size_t room() const { return row_.size() - x_; }

    /// Where the next pixel goes: up to room() pixels may be written there, then committed.
    std::uint8_t* cursor() { return row_.data() + x_; }

    /// Takes `count` pixels written at cursor(); false when a finished row has no row of the
    /// picture left for it.
    bool commit(std::size_t count)
    {
        x_ += count;
        return x_ < row_.size() || flush();
    }

    bool put(std::uint8_t pixel)
    {
        row_[x_] = pixel;
        return commit(1);
    }

private:
    bool flush()
    {
        x_ = 0;
        if (y_ >= image_.height)
            return false;
        std::memcpy(image_.pixels.data() + static_cast<std::size_t>(y_) * row_.size(), row_.data(),
                    row_.size());
        advance();
        return true;
    }

    void advance()
    {
        // Interlaced passes: every 8th row from 0, every 8th from 4, every 4th from 2, every
        // 2nd from 1. A pass whose first row lies below the picture is skipped.
        static constexpr int kStep[] = {8, 8, 4, 2};
        static constexpr int kStart[] = {0, 4, 2, 1};
        if (!interlaced_) {
            ++y_;
            return;
        }
        y_ += kStep[pass_];
        while (y_ >= image_.height && pass_ < 3) {
            ++pass_;
            y_ = kStart[pass_];
        }
    }

    GifImage& image_;
    bool interlaced_;
    std::vector<std::uint8_t> row_;
    std::size_t x_ = 0;
    int y_ = 0;
    int pass_ = 0;
};

// Variable-length-code LZW over the image's data sub-blocks.
class LzwDecoder {
public:
    LzwDecoder(Input& in, int minCodeSize)
        : in_(in)
        , minCodeSize_(minCodeSize)
        , clearCode_(1 << minCodeSize)
        , endCode_(clearCode_ + 1)
        , firstFree_(clearCode_ + 2)
    {
        reset();
    }

    /// Expands the data into `rows`. Returns Ok also when the data end early.
    GifStatus run(RowWriter& rows)
    {
        int prev = -1;
        int first = 0; // the first character of the previous code's string
        for (;;) {
            int code = readCode();
            if (code == clearCode_) {
                reset();
                while (code == clearCode_)
                    code = readCode();
                prev = -1;
            }
            if (code < 0 || code == endCode_)
                return GifStatus::Ok;
            if (prev < 0) {
                // The first code after a clear code (or of a stream without one) is a pixel.
                if (code >= clearCode_ || !rows.put(static_cast<std::uint8_t>(code)))
                    return GifStatus::Corrupt;
                prev = first = code;
                continue;
            }
            if (code > nextFree_)
                return GifStatus::Corrupt;
            first = writeString(code, prev, first, rows);
            if (first < 0)
                return GifStatus::Corrupt;
            define(prev, first);
            prev = code;
        }
    }

private:
    /// Characters in the string of a code: one for a root code.
    std::size_t lengthOf(int code) const
    {
        return code < firstFree_ ? 1 : length_[static_cast<std::size_t>(code)];
    }

    void reset()
    {
        codeSize_ = minCodeSize_ + 1;
        limit_ = 1 << codeSize_;
        nextFree_ = firstFree_;
    }

    /// Writes the string of `code` to the rows. The code may be the one just being defined: the
    /// previous string (`prev`, beginning with `first`) plus its own first character. Returns
    /// the string's first character, or -1 when the picture has no row left for it.
    int writeString(int code, int prev, int first, RowWriter& rows)
    {
        const bool defining = code == nextFree_;
        const std::size_t length = defining ? lengthOf(prev) + 1 : lengthOf(code);
        if (length <= rows.room()) {
            // The string fits the row: spelt in place.
            const int root = spell(code, prev, first, rows.cursor() + length - 1);
            return rows.commit(length) ? root : -1;
        }
        // Strings are shorter than the table, so the stack holds any of them.
        const int root = spell(code, prev, first, stack_.data() + length - 1);
        for (std::size_t i = 0; i < length; ++i) {
            if (!rows.put(stack_[i]))
                return -1;
        }
        return root;
    }

    /// Spells the string of `code` (as writeString reads it) backwards from `last`, its last
    /// character; returns its first character.
    int spell(int code, int prev, int first, std::uint8_t* last) const
    {
        if (code == nextFree_) {
            *last-- = static_cast<std::uint8_t>(first);
            code = prev;
        }
        while (code >= firstFree_) {
            *last-- = suffix_[static_cast<std::size_t>(code)];
            code = prefix_[static_cast<std::size_t>(code)];
        }
        *last = static_cast<std::uint8_t>(code);
        return code;
    }

    /// Adds the string `prev` plus `character` to the table, widening the codes as it fills.
    void define(int prev, int character)
    {
        if (nextFree_ < kTableSize) {
            suffix_[static_cast<std::size_t>(nextFree_)] = static_cast<std::uint8_t>(character);
            prefix_[static_cast<std::size_t>(nextFree_)] = static_cast<std::uint16_t>(prev);
            length_[static_cast<std::size_t>(nextFree_)] =
                static_cast<std::uint16_t>(lengthOf(prev) + 1);
            ++nextFree_;
        }
        if (nextFree_ >= limit_ && codeSize_ < kMaxCodeSize) {
            ++codeSize_;
            limit_ *= 2;
        }
    }

    /// The next code, least significant bit first across sub-blocks; -1 when the data end.
    int readCode()
    {
        while (bitCount_ < codeSize_) {
            if (dataEnded_)
                return -1;
            if (blockLeft_ == 0) {
                const int count = in_.byte();
                if (count <= 0) {
                    dataEnded_ = true;
                    return -1;
                }
                blockLeft_ = count;
            }
            const int b = in_.byte();
            if (b < 0) {
                dataEnded_ = true;
                return -1;
            }
            --blockLeft_;
            bits_ |= static_cast<std::uint32_t>(b) << bitCount_;
            bitCount_ += 8;
        }
        const int code = static_cast<int>(bits_ & ((1u << codeSize_) - 1));
        bits_ >>= codeSize_;
        bitCount_ -= codeSize_;
        return code;
    }

    Input& in_;
    const int minCodeSize_;
    const int clearCode_;
    const int endCode_;
    const int firstFree_;
    int codeSize_ = 0;
    int limit_ = 0;
    int nextFree_ = 0;

    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    int blockLeft_ = 0;
    bool dataEnded_ = false;

    std::array<std::uint8_t, kTableSize> suffix_{};
    std::array<std::uint16_t, kTableSize> prefix_{};
    std::array<std::uint16_t, kTableSize> length_{};
    std::array<std::uint8_t, kTableSize + 1> stack_{};
};

GifStatus decodeImage(Input& in, GifImage& image)
{
    std::array<std::uint8_t, 9> desc{};
    if (!in.read(desc.data(), desc.size()))
        return GifStatus::NoImage;
    const int width = desc[4] | (desc[5] << 8);
    const int height = desc[6] | (desc[7] << 8);
    const std::uint8_t flags = desc[8];
    if (flags & 0x80) {
        if (!readColorTable(in, 1 << ((flags & 7) + 1), image))
            return GifStatus::NoImage;
    }
    if (width == 0 || height == 0)
        return GifStatus::Corrupt;

    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels > kGifMaxPixels)
        return GifStatus::NoImage;
    try {
        image.pixels.assign(pixels, 0);
    } catch (const std::bad_alloc&) {
        return GifStatus::NoImage;
    }
    image.width = width;
    image.height = height;

    const int minCodeSize = in.byte();
    if (minCodeSize < 0)
        return GifStatus::Ok; // data missing altogether: a blank picture
    if (minCodeSize < 2 || minCodeSize > 8)
        return GifStatus::Corrupt;

    RowWriter rows(image, (flags & 0x40) != 0);
    auto lzw = std::make_unique<LzwDecoder>(in, minCodeSize);
    return lzw->run(rows);
}

} // namespace

GifResult decodeGif(GifSource& source)
{
    GifResult result;
    Input in(source);

    std::array<std::uint8_t, 13> head{};
    bool complete = true;
    for (auto& b : head) {
        const int c = in.byte();
        complete = complete && c >= 0;
        b = static_cast<std::uint8_t>(std::max(c, 0));
    }
    if (head[0] != 'G' || head[1] != 'I' || head[2] != 'F') {
        result.status = GifStatus::NoSignature;
        return result;
    }
    if (!complete)
        return result;
    if (!(head[10] & 0x80)) {
        result.status = GifStatus::NoColorMap;
        return result;
    }
    if (!readColorTable(in, 1 << ((head[10] & 7) + 1), result.image))
        return result;

    for (;;) {
        const int introducer = in.byte();
        if (introducer < 0 || introducer == kTrailer)
            return result;
        if (introducer == kExtensionIntroducer) {
            if (in.byte() < 0)
                return result;
            for (;;) {
                const int count = in.byte();
                if (count < 0)
                    return result;
                if (count == 0)
                    break;
                if (!in.skip(static_cast<std::size_t>(count)))
                    return result;
            }
        } else if (introducer == kImageSeparator) {
            result.status = decodeImage(in, result.image);
            if (result.status != GifStatus::Ok)
                result.image = GifImage{};
            return result;
        }
        // Any other byte is ignored.
    }
}

GifResult decodeGif(const void* data, std::size_t size)
{
    GifMemorySource source(data, size);
    return decodeGif(source);
}

} // namespace qm
