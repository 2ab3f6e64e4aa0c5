/*
 * Converts text between Windows-1252 bytes and UTF-16, one code unit per byte both ways. Only 0x80
 * to 0x9F need the table: decoding indexes it, while encoding and the fit test search it in
 * reverse through unicodeToCp1252().
 */
#include "Cp1252.h"

#include <array>

namespace qm {
namespace {

// Bytes 0x80 to 0x9F; the rest of the table is identical to Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int unicodeToCp1252(char16_t c)
{
    // Units 0x80 to 0x9F must go through the table: U+0081 is found at index 1 and gives byte
    // 0x81, but U+0080 is not there and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

} // namespace

char16_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

QString fromCp1252(std::string_view bytes)
{
    QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return result;
}

std::string toCp1252(QStringView text, char replacement)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // Works on UTF-16 units, so a character stored as a surrogate pair becomes two replacements.
    for (QChar c : text) {
        const int byte = unicodeToCp1252(c.unicode());
        result.push_back(byte < 0 ? replacement : static_cast<char>(byte));
    }
    return result;
}

bool fitsCp1252(QStringView text)
{
    for (QChar c : text) {
        if (unicodeToCp1252(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace qm
