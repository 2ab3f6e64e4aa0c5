#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace qmtest {

QByteArray zlibCompress(const QByteArray& data)
{
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(length), '\0');
    const int result =
        compress(reinterpret_cast<Bytef*>(out.data()), &length,
                 reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(static_cast<qsizetype>(length));
    return out;
}

QByteArray indexFile(const std::vector<IndexEntry>& entries)
{
    Bytes b;
    b.text("INDX").u32be(static_cast<std::uint32_t>(entries.size()));
    for (const IndexEntry& e : entries)
        b.u32be(e.key).u32be(e.offset).u32be(e.uncompressedSize).u32be(e.compressedSize);
    return b.data();
}

void patch32(QByteArray& bytes, int offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

IndexEntry DataFile::add(std::uint32_t key, const QByteArray& data)
{
    const QByteArray compressed = zlibCompress(data);
    const IndexEntry entry{key, static_cast<std::uint32_t>(bytes_.size()),
                           static_cast<std::uint32_t>(data.size()),
                           static_cast<std::uint32_t>(compressed.size())};
    bytes_ += compressed;
    return entry;
}

QByteArray grRecord(const std::vector<IndexEntry>& components)
{
    auto component = [&](std::size_t number, Bytes& b) {
        if (number <= components.size()) {
            const IndexEntry& c = components[number - 1];
            b.u32be(c.offset).u32be(c.uncompressedSize).u32be(c.compressedSize);
        } else {
            b.zeros(12);
        }
    };
    Bytes b;
    b.text("GR").u32be(1'000'042).u32be(12'345).u32be(0).u8('N').u8(0);
    b.u32be(136).u32be(0xA20);          // 16 title, 20 value
    b.u32be(142).u32be(3);              // 24 caption, 28 length
    b.u32be(146).u32be(2);              // 32 second caption, 36 length
    b.u32be(149).u32be(0xA44).u32be(1); // 40 hot spots, 44 value, 48 count
    b.u32be(165).u32be(0xA56).u32be(2); // 52 overlays, 56 value, 60 count
    b.u32be(181).u32be(0).u32be(1);     // 64 text table, 68 reserved, 72 count
    b.u32be(189).u32be(0).u32be(1);     // 76 item-list table, 80 reserved, 84 count
    component(3, b);                    // 88
    component(4, b);                    // 100
    component(1, b);                    // 112
    component(2, b);                    // 124
    EXPECT_EQ(b.size(), 136u);
    b.cstr("Tiger").cstr("Cap").cstr("C2");
    EXPECT_EQ(b.size(), 149u);
    // Hot spot: four 16-bit values, a 32-bit value, two bytes, a 16-bit kind.
    b.u16be(10).u16be(20).u16be(30).u16be(40).u32be(4'010'010).u8(7).u8(8).u16be(2);
    // Overlays: byte, byte, 16-bit kind, 32-bit value.
    b.u8(1).u8(2).u16be(1).u32be(0);          // MAP_OLAY of item list 0
    b.u8(3).u8(4).u16be(99).u32be(3'000'258); // an unknown kind
    b.u32be(201).u16be(0x7777).zeros(2);      // text table
    b.u32be(204).u32be(0x5555).u32be(2);      // item-list table
    b.cstr("T1");
    b.cstr("Paris").u32be(3'000'001).cstr("Rome").u32be(3'000'002);
    EXPECT_EQ(b.size(), 223u);
    return b.data();
}

} // namespace qmtest
