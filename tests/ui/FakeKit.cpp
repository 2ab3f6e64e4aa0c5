/*
 * Makes uncompressed bitmap files in memory and stores them under a (module, id) key, where
 * bitmapData looks them up. Both addFace overloads end in solidBmp, which builds the pixel rows
 * and leaves the headers to bmpFile. A second face under the same key replaces the first.
 */
#include "FakeKit.h"

#include "support/TestData.h"

namespace qmtest {

void FakeKit::addFace(int id, int width, int height, QColor color)
{
    addFace(qm::moduleForResource(id), id, width, height, color);
}

void FakeKit::addFace(qm::ResourceModule module, int id, int width, int height, QColor color)
{
    bitmaps[{module, id}] = solidBmp(width, height, color);
}

QByteArray bmpFile(int width, int height, int bits, const std::vector<std::uint32_t>& table,
                   const QByteArray& rows, int clrUsed)
{
    Bytes b;
    // The pixel rows start after both headers and the colour table: 54 with no table, 62 with two
    // entries.
    const auto bitsOffset = static_cast<std::uint32_t>(14 + 40 + 4 * table.size());
    b.text("BM")
        .u32le(bitsOffset + static_cast<std::uint32_t>(rows.size()))
        .u32le(0)
        .u32le(bitsOffset);
    b.u32le(40).u32le(static_cast<std::uint32_t>(width)).u32le(static_cast<std::uint32_t>(height));
    b.u16le(1).u16le(static_cast<std::uint16_t>(bits)).u32le(0).u32le(0).u32le(0).u32le(0);
    b.u32le(static_cast<std::uint32_t>(clrUsed)).u32le(0);
    for (std::uint32_t c : table)
        b.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF).u8(0);
    b.raw(rows);
    return b.data();
}

QByteArray solidBmp(int width, int height, QColor color)
{
    // Each row is padded to whole 32-bit words: width 3 needs 72 bits, (72 + 31) / 32 = 3 words,
    // so 12 bytes.
    const int stride = ((24 * width + 31) / 32) * 4;
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            row.append(static_cast<char>(color.blue()));
            row.append(static_cast<char>(color.green()));
            row.append(static_cast<char>(color.red()));
        }
        row.resize(stride, '\0');
        rows += row;
    }
    return bmpFile(width, height, 24, {}, rows);
}

} // namespace qmtest
