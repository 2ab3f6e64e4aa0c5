/*
 * Finds the test folder, reads and writes whole files, and builds byte fixtures. The multi-byte
 * writers all come down to u8, and each writer returns the object so that calls can be chained in
 * field order.
 */
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace qmtest {

QString testRoot()
{
    return qEnvironmentVariable("QM_TEST_ROOT");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this function; the calling test runs on, already marked as
    // failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// An unreadable file and an empty one look the same to the caller.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Bytes& Bytes::u8(std::uint8_t v)
{
    data_.append(static_cast<char>(v));
    return *this;
}
Bytes& Bytes::u16le(std::uint16_t v)
{
    return u8(v & 0xFF).u8(v >> 8);
}
Bytes& Bytes::u16be(std::uint16_t v)
{
    return u8(v >> 8).u8(v & 0xFF);
}
Bytes& Bytes::u32le(std::uint32_t v)
{
    // Low half first: 0x12345678 becomes 78 56 34 12.
    return u16le(v & 0xFFFF).u16le(v >> 16);
}
Bytes& Bytes::u32be(std::uint32_t v)
{
    // High half first: 0x12345678 becomes 12 34 56 78.
    return u16be(v >> 16).u16be(v & 0xFFFF);
}
Bytes& Bytes::text(const char* s)
{
    data_.append(s);
    return *this;
}
Bytes& Bytes::cstr(const char* s)
{
    // This append stops before the terminator, so the NUL is added by hand.
    data_.append(s);
    data_.append('\0');
    return *this;
}
Bytes& Bytes::raw(const QByteArray& b)
{
    data_.append(b);
    return *this;
}
Bytes& Bytes::raw(std::initializer_list<std::uint8_t> b)
{
    for (auto v : b)
        u8(v);
    return *this;
}
Bytes& Bytes::zeros(std::size_t n)
{
    data_.append(static_cast<qsizetype>(n), '\0');
    return *this;
}

} // namespace qmtest
