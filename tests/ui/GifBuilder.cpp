/*
 * Assembles GIF streams from pieces that a test can join in its own order or damage one at a time.
 * simpleGif shows the complete order: header and global table, image descriptor, minimum code
 * size, LZW data in sub-blocks, trailer. CodePacker makes the LZW data and follows the code width
 * as it goes, so codes must be added in stream order.
 */
#include "GifBuilder.h"

#include "support/TestData.h"

namespace qmtest {

CodePacker::CodePacker(int minCodeSize)
    : minCodeSize_(minCodeSize)
{
    reset();
}

// Leaves the pending bits alone, since a clear code changes the width but not the position in the
// stream. Minimum size 2 gives 3-bit codes, limit 8 and first free code 6.
void CodePacker::reset()
{
    codeSize_ = minCodeSize_ + 1;
    limit_ = 1 << codeSize_;
    nextFree_ = clearCode() + 2;
    firstAfterClear_ = true;
}

CodePacker& CodePacker::code(int c)
{
    // The code goes above the bits left over, at most 7. It must fit the current width, or its
    // high bits would mix with the next code.
    bits_ |= static_cast<std::uint32_t>(c) << bitCount_;
    bitCount_ += codeSize_;
    while (bitCount_ >= 8) {
        out_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        bits_ >>= 8;
        bitCount_ -= 8;
    }
    // Checked after packing, so the clear code itself still has the old width.
    if (c == clearCode()) {
        reset();
    } else if (c == endCode()) {
    } else if (firstAfterClear_) {
        // The first code after a clear has no previous string to extend, so it defines no entry.
        firstAfterClear_ = false;
    } else {
        if (nextFree_ < 4096)
            ++nextFree_;
        // With minimum size 2, the second code after a clear moves nextFree_ to 7 and the third to
        // 8, so the fourth is packed in 4 bits. The width stops at 12.
        if (nextFree_ >= limit_ && codeSize_ < 12) {
            ++codeSize_;
            limit_ *= 2;
        }
    }
    return *this;
}

CodePacker& CodePacker::codes(const std::vector<int>& cs)
{
    for (int c : cs)
        code(c);
    return *this;
}

CodePacker& CodePacker::literals(const std::vector<int>& pixels)
{
    return codes(pixels);
}

QByteArray CodePacker::bytes() const
{
    QByteArray result(reinterpret_cast<const char*>(out_.data()),
                      static_cast<qsizetype>(out_.size()));
    // Unused high bits are zero. The pending bits stay in place, so more codes can follow.
    if (bitCount_ > 0)
        result.append(static_cast<char>(bits_ & 0xFF));
    return result;
}

QByteArray subBlocks(const QByteArray& data, int blockSize, bool terminate)
{
    QByteArray out;
    // The length must fit one byte, so blockSize has to be 1 to 255. Empty data gives just the
    // terminator.
    for (qsizetype pos = 0; pos < data.size(); pos += blockSize) {
        const QByteArray part = data.mid(pos, blockSize);
        out.append(static_cast<char>(part.size()));
        out.append(part);
    }
    if (terminate)
        out.append('\0');
    return out;
}

namespace {

int sizeBits(int entries)
{
    // Finds the smallest n whose table size 2 << n holds the entries: 4 gives 1, 16 gives 3. Only
    // powers of two match the size declared exactly.
    int n = 0;
    while ((2 << n) < entries)
        ++n;
    return n;
}

void appendTable(Bytes& b, int entries, const std::vector<std::uint32_t>& colors)
{
    for (int i = 0; i < entries; ++i) {
        const std::uint32_t c =
            i < static_cast<int>(colors.size())
                ? colors[static_cast<std::size_t>(i)]
                : ((i & 0xFFu) << 16) | (((2 * i) & 0xFFu) << 8) | ((3 * i) & 0xFFu);
        b.u8((c >> 16) & 0xFF).u8((c >> 8) & 0xFF).u8(c & 0xFF);
    }
}

} // namespace

QByteArray gifHeader(int width, int height, int entries, std::uint8_t extraFlags,
                     const std::vector<std::uint32_t>& colors)
{
    Bytes b;
    b.text("GIF89a")
        .u16le(static_cast<std::uint16_t>(width))
        .u16le(static_cast<std::uint16_t>(height));
    const std::uint8_t flags =
        entries > 0 ? static_cast<std::uint8_t>(0x80 | sizeBits(entries)) : 0;
    b.u8(flags | extraFlags).u8(0).u8(0);
    appendTable(b, entries, colors);
    return b.data();
}

QByteArray imageDescriptor(int width, int height, bool interlaced, int localEntries,
                           const std::vector<std::uint32_t>& localColors)
{
    Bytes b;
    b.u8(0x2C)
        .u16le(0)
        .u16le(0)
        .u16le(static_cast<std::uint16_t>(width))
        .u16le(static_cast<std::uint16_t>(height));
    std::uint8_t flags = interlaced ? 0x40 : 0;
    if (localEntries > 0)
        flags |= static_cast<std::uint8_t>(0x80 | sizeBits(localEntries));
    b.u8(flags);
    appendTable(b, localEntries, localColors);
    return b.data();
}

QByteArray simpleGif(int width, int height, int minCodeSize, const QByteArray& lzwData,
                     bool interlaced)
{
    // One global colour for each literal code: minimum size 2 gives 4.
    QByteArray gif = gifHeader(width, height, 1 << minCodeSize);
    gif += imageDescriptor(width, height, interlaced);
    gif += static_cast<char>(minCodeSize);
    gif += subBlocks(lzwData);
    gif += ';';
    return gif;
}

} // namespace qmtest
