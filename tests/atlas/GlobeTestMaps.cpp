/*
 * Builds test pictures whose pixels tell where they came from, writes 8-bit pictures as ".bmp"
 * bytes, and renders a globe to read back. A pixel of an encoded map carries its column and row,
 * so a view pixel fetched with pixelAt can be decoded to the map position it was drawn from.
 * degreesApart measures how far such a position lies from an expected one.
 */
#include "GlobeTestMaps.h"

#include <QtEndian>
#include <vector>

namespace qm::atlas::test {

QImage encodedMap(int width, int height)
{
    QImage map(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(map.scanLine(y));
        // Column and row get 12 bits each, so column 5 of row 3 is 0xFF005003. Neither side may
        // exceed 4096: column 4096 would fall on an alpha bit that is already set and read back as
        // 0.
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (unsigned(x) << 12) | unsigned(y);
    }
    return map;
}

int encodedColumn(QRgb pixel)
{
    return int((pixel >> 12) & 0xFFF);
}

int encodedRow(QRgb pixel)
{
    return int(pixel & 0xFFF);
}

QImage indexedMap(int width, int height)
{
    QImage map(width, height, QImage::Format_Indexed8);
    QVector<QRgb> table;
    // Entry 40 is red 40, green 215, blue 24 (280 & 0xFF); red alone keeps the entries distinct.
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    map.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        uchar* line = map.scanLine(y);
        // Dividing by 5 holds a value for five columns; in the right half neighbours differ by 3.
        // The cast wraps past 255.
        for (int x = 0; x < width; ++x)
            // Runs of equal values and stretches of distinct ones, for both RLE8 modes.
            line[x] = uchar(x < width / 2 ? (x / 5 + y) : (x * 3 + y * 11));
    }
    return map;
}

namespace {

// Low byte first, whatever the host's byte order: 0x1234 is written as 34 12.
void append16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF)).append(char(v >> 8));
}

void append32(QByteArray& out, quint32 v)
{
    append16(out, quint16(v & 0xFFFF));
    append16(out, quint16(v >> 16));
}

void appendRle8Row(QByteArray& out, const uchar* line, int width)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        // The count is stored in one byte, so a longer run is split at 255.
        while (x + run < width && run < 255 && line[x + run] == line[x])
            ++run;
        if (run >= 2) {
            out.append(char(run)).append(char(line[x]));
            x += run;
            continue;
        }
        int literal = 1;
        // Stops before a byte that begins a pair, leaving it to the run branch: for A B C C the
        // literal is A B.
        while (x + literal < width && literal < 255 &&
               !(x + literal + 1 < width && line[x + literal] == line[x + literal + 1]))
            ++literal;
        // After a zero byte, the counts 0, 1 and 2 are escape codes in RLE8, so one or two
        // literals go out as runs of length one.
        if (literal < 3) {
            for (int k = 0; k < literal; ++k)
                out.append(char(1)).append(char(line[x + k]));
        } else {
            out.append(char(0)).append(char(literal));
            out.append(reinterpret_cast<const char*>(line + x), literal);
            // Literal data is padded to an even length, and the pad is not counted.
            if (literal % 2 != 0)
                out.append(char(0));
        }
        x += literal;
    }
    out.append(char(0)).append(char(0));
}

} // namespace

QByteArray bmp8(const QImage& picture, bool rle8)
{
    const int width = picture.width();
    const int height = picture.height();
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = picture.constScanLine(y);
        if (rle8) {
            appendRle8Row(pixels, line, width);
        } else {
            pixels.append(reinterpret_cast<const char*>(line), width);
            // The outer modulo matters for widths that are already multiples of four: width 10
            // gets 2 bytes, width 8 gets none rather than 4.
            pixels.append(QByteArray((4 - width % 4) % 4, '\0'));
        }
    }
    // The end-of-bitmap mark follows the last row's own end-of-line mark.
    if (rle8)
        pixels.append(char(0)).append(char(1));

    const QVector<QRgb> table = picture.colorTable();
    QByteArray out("BM");
    append32(out, quint32(14 + 40 + 4 * table.size() + pixels.size()));
    append32(out, 0);
    // The pixels start after both headers and the palette: 14 + 40 + 4 * 256 = 1078 for a full
    // table.
    append32(out, quint32(14 + 40 + 4 * table.size()));
    append32(out, 40);
    append32(out, quint32(width));
    append32(out, quint32(height));
    append16(out, 1);
    append16(out, 8);
    append32(out, rle8 ? 1 : 0);
    append32(out, quint32(pixels.size()));
    append32(out, 0);
    append32(out, 0);
    append32(out, quint32(table.size()));
    append32(out, 0);
    for (QRgb c : table)
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    return out + pixels;
}

} // namespace qm::atlas::test

#include "atlas/CGlobe.h"

#include <cmath>

namespace qm::atlas::test {

std::unique_ptr<CGlobe> renderedGlobe(const QImage& map, int width, int height, int latitude,
                                      int longitude)
{
    auto globe = std::make_unique<CGlobe>();
    globe->LoadMap(std::make_unique<CGlbeDIB>(map));
    globe->CreateViewBitmap(QRect(0, 0, width, height), kBackground);
    globe->SetRotation(latitude, longitude);
    globe->RenderView();
    return globe;
}

QRgb pixelAt(const CGlobe& globe, QPoint p)
{
    const QImage& view = globe.viewImage();
    // With an even side the centre is the lower of the two middle pixels: 99 for a width of 200.
    const QPoint centre((view.width() - 1) / 2, (view.height() - 1) / 2);
    const QPoint at = centre + p;
    // An indexed view yields the palette index, not a colour.
    if (view.format() == QImage::Format_Indexed8)
        return QRgb(view.pixelIndex(at));
    return reinterpret_cast<const QRgb*>(view.constScanLine(at.y()))[at.x()];
}

double degreesApart(double lat1, double lon1, double lat2, double lon2)
{
    const double d = M_PI / 180.0;
    const double c = std::sin(lat1 * d) * std::sin(lat2 * d) +
                     std::cos(lat1 * d) * std::cos(lat2 * d) * std::cos((lon1 - lon2) * d);
    // Rounding can push the cosine of two equal places just past 1, where acos would give NaN.
    return std::acos(std::clamp(c, -1.0, 1.0)) / d;
}

} // namespace qm::atlas::test
