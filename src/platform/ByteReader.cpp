/*
 * Decodes integers, byte runs and text from a borrowed buffer by moving one cursor, pos_, forward.
 * Reads test their bounds before the cursor moves, so one that runs past the end throws and leaves
 * the position where it was. Failures funnel into fail(), which builds the FormatError text. sub()
 * hands out a second reader with its own cursor over part of the same bytes.
 */
#include "ByteReader.h"

#include <algorithm>

namespace qm {

ByteReader::ByteReader(std::span<const std::uint8_t> data, std::string source)
    : data_(data)
    , source_(std::move(source))
{
}

ByteReader::ByteReader(const void* data, std::size_t size, std::string source)
    : ByteReader(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size),
                 std::move(source))
{
}

void ByteReader::fail(std::string_view what) const
{
    std::string message = source_.empty() ? std::string("data") : source_;
    message += ": ";
    message += what;
    throw FormatError(message);
}

void ByteReader::require(bool ok, std::string_view what) const
{
    if (!ok)
        fail(what);
}

void ByteReader::need(std::size_t count, std::string_view what) const
{
    // Compares with what is left instead of testing pos_ + count, which could wrap around for a
    // huge count. pos_ never exceeds size(), so remaining() cannot wrap either.
    if (count > remaining()) {
        fail(std::string(what) + " of " + std::to_string(count) + " bytes at offset " +
             std::to_string(pos_) + " runs past the end (size " + std::to_string(size()) + ")");
    }
}

void ByteReader::seek(std::size_t offset)
{
    if (offset > size()) {
        fail("offset " + std::to_string(offset) + " lies beyond the end (size " +
             std::to_string(size()) + ")");
    }
    pos_ = offset;
}

void ByteReader::skip(std::size_t count)
{
    need(count, "skip");
    pos_ += count;
}

std::uint8_t ByteReader::u8()
{
    need(1, "read");
    return data_[pos_++];
}

std::uint16_t ByteReader::u16le()
{
    need(2, "read");
    const auto* p = data_.data() + pos_;
    pos_ += 2;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint16_t ByteReader::u16be()
{
    need(2, "read");
    const auto* p = data_.data() + pos_;
    pos_ += 2;
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t ByteReader::u32le()
{
    need(4, "read");
    const auto* p = data_.data() + pos_;
    pos_ += 4;
    // Each byte is widened before its shift, because it would otherwise promote to a signed int
    // that cannot hold 0x80 << 24. Bytes 78 56 34 12 give 0x12345678.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::uint32_t ByteReader::u32be()
{
    need(4, "read");
    const auto* p = data_.data() + pos_;
    pos_ += 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
           (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t count)
{
    need(count, "read");
    auto result = data_.subspan(pos_, count);
    pos_ += count;
    return result;
}

std::string ByteReader::string(std::size_t count)
{
    auto raw = bytes(count);
    return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
}

std::string ByteReader::cstring()
{
    const auto rest = data_.subspan(pos_);
    const auto nul = std::find(rest.begin(), rest.end(), std::uint8_t{0});
    if (nul == rest.end())
        fail("text at offset " + std::to_string(pos_) + " has no terminating NUL");
    const auto length = static_cast<std::size_t>(nul - rest.begin());
    std::string result(reinterpret_cast<const char*>(rest.data()), length);
    // Steps over the NUL too: "ab" and its NUL give length 2 and move the cursor by 3.
    pos_ += length + 1;
    return result;
}

std::string ByteReader::fixedString(std::size_t width)
{
    auto field = bytes(width);
    // Without a NUL, find() returns the field's end and the full width becomes the text.
    const auto nul = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(reinterpret_cast<const char*>(field.data()),
                       static_cast<std::size_t>(nul - field.begin()));
}

ByteReader ByteReader::sub(std::size_t offset, std::size_t length) const
{
    // The first test keeps size() - offset from wrapping below zero. With size 10, offset 10 and
    // length 0 pass, while offset 8 and length 3 fail.
    if (offset > size() || length > size() - offset) {
        fail("range of " + std::to_string(length) + " bytes at offset " + std::to_string(offset) +
             " lies outside the data (size " + std::to_string(size()) + ")");
    }
    // The new reader keeps the source name but counts from 0, so offsets in its errors are
    // relative to the sub-range.
    return ByteReader(data_.subspan(offset, length), source_);
}

} // namespace qm
