#pragma once

// Bounds-checked reading of binary data held in memory.
//
// Every file format of the reader goes through this class. A read, seek or sub-range that would
// leave the buffer throws FormatError naming the source, the offset and the size involved, so a
// damaged file ends in a clear failure for the caller and never in undefined behaviour.
// The reader does not own the bytes: the buffer must outlive it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

/// Thrown when binary data does not have the layout its reader expects.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    ByteReader() = default;
    /// `source` names the data in error messages (a file name, "record 1234", ...).
    explicit ByteReader(std::span<const std::uint8_t> data, std::string source = {});
    ByteReader(const void* data, std::size_t size, std::string source = {});

    std::size_t size() const { return data_.size(); }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }
    const std::string& source() const { return source_; }
    std::span<const std::uint8_t> data() const { return data_; }

    /// Moves to an absolute offset; the end itself is a valid position.
    void seek(std::size_t offset);
    void skip(std::size_t count);

    std::uint8_t u8();
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16le();
    std::uint16_t u16be();
    std::uint32_t u32le();
    std::uint32_t u32be();
    std::int16_t i16le() { return static_cast<std::int16_t>(u16le()); }
    std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }
    std::int32_t i32be() { return static_cast<std::int32_t>(u32be()); }

    /// The next `count` bytes, consumed.
    std::span<const std::uint8_t> bytes(std::size_t count);
    /// The next `count` bytes as raw characters (no decoding).
    std::string string(std::size_t count);
    /// Characters up to a NUL byte, which is consumed; a missing NUL is an error.
    std::string cstring();
    /// Like cstring() within a fixed-size field of `width` bytes: the field is always consumed,
    /// and the text ends at the first NUL or at the field's end.
    std::string fixedString(std::size_t width);

    /// A reader over `length` bytes at absolute `offset`, checked against this buffer.
    ByteReader sub(std::size_t offset, std::size_t length) const;

    /// Throws FormatError("<source>: <what>") unless `ok`. For counts and values that are
    /// readable but not acceptable.
    void require(bool ok, std::string_view what) const;
    [[noreturn]] void fail(std::string_view what) const;

private:
    void need(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::string source_;
};

} // namespace qm
