#pragma once

// Helpers shared by the test suites.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qmtest {

/// The tests folder of the source tree; fixtures live in tests/<subsystem>/fixtures.
QString testRoot();

/// Writes `bytes` to `path`, creating folders; fails the test on error.
void writeFile(const QString& path, const QByteArray& bytes);

/// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readFile(const QString& path);

/// Builds byte fixtures field by field, as the format tables list them.
class Bytes {
public:
    Bytes& u8(std::uint8_t v);
    Bytes& u16le(std::uint16_t v);
    Bytes& u16be(std::uint16_t v);
    Bytes& u32le(std::uint32_t v);
    Bytes& u32be(std::uint32_t v);
    Bytes& text(const char* s); ///< without its NUL
    Bytes& cstr(const char* s); ///< with its NUL
    Bytes& raw(const QByteArray& b);
    Bytes& zeros(std::size_t n);
    Bytes& raw(std::initializer_list<std::uint8_t> b);
    const QByteArray& data() const { return data_; }
    operator const QByteArray&() const { return data_; }
    std::size_t size() const { return static_cast<std::size_t>(data_.size()); }

private:
    QByteArray data_;
};

} // namespace qmtest
