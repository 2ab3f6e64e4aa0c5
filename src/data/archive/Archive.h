#pragma once

// The class library's archive form, as the reader's own files use it (little-endian):
//
//   object count   2 bytes, or 0xFFFF and 4 bytes from 0xFFFF on
//   object tag     0xFFFF before the first object of a class: schema (2), name length (2)
//                  and the class name without a terminator; 0x8001 before every later one
//                  (the class's index); 0 for an absent object
//   string         length (1 byte below 255; else 0xFF and 2 bytes below 0xFFFE; else 0xFF,
//                  0xFFFF and 4 bytes), then the bytes
//
// Reading is bounds-checked: the first read past the end fails and every later one too, so a
// parser reads on and asks ok() once per object.

#include <QByteArray>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class ArchiveReader {
public:
    explicit ArchiveReader(const QByteArray& bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    /// Marks the archive as bad (a value that cannot be right).
    void fail() { ok_ = false; }
    qsizetype left() const { return ok_ ? bytes_.size() - pos_ : 0; }

    std::uint16_t u16() { return static_cast<std::uint16_t>(read(2)); }
    std::uint32_t u32() { return read(4); }
    QByteArray bytes(qsizetype size);
    std::string string();
    /// The object count.
    std::uint32_t count();
    /// The tag before an object of class `className`: true when one follows. The first
    /// object must bring the class description (any schema), later ones the class index;
    /// anything else fails the archive. `seen` is kept by the caller between objects.
    bool objectTag(std::string_view className, bool& seen);

private:
    std::uint32_t read(int size);

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

class ArchiveWriter {
public:
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void string(std::string_view text);
    void count(std::uint32_t n);
    /// The tag before an object of class `className` with schema 1; `first` for the first.
    void objectTag(std::string_view className, bool first);
    const QByteArray& bytes() const { return out_; }

private:
    void put(std::uint32_t v, int size);
    QByteArray out_;
};

} // namespace qm
