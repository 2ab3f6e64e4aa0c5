/*
 * Reads the link table text in a single scan, gathering tokens as views into it and turning each
 * group of seven into one record. Numbers go through decimal, which never fails, so a malformed
 * token yields a value rather than an error. The one failure is RomLinkOverflow.
 */
#include "search/RomLinkFile.h"

#include <algorithm>
#include <array>
#include <string>

namespace qm {

namespace {

bool isSeparator(char c)
{
    return c == '|' || c == '\r' || c == '\n';
}

// A decimal number as the C library's atol reads it: leading blanks, a sign, digits; no
// digits give 0. Wraps like the 32-bit value it is stored in.
std::int64_t decimal(std::string_view token)
{
    std::size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+'))
        negative = token[i++] == '-';
    // Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967297" gives 1.
    std::uint32_t value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        value = value * 10 + std::uint32_t(token[i] - '0');
    const auto v = std::int32_t(negative ? 0u - value : value);
    return v;
}

char digit(std::string_view token)
{
    return char('0' + decimal(token));
}

} // namespace

std::vector<RomLinkRecord> parseRomLinks(std::string_view text, std::size_t maxRecords)
{
    std::vector<RomLinkRecord> records;
    // One record a line.
    records.reserve(std::min<std::size_t>(
        maxRecords, std::size_t(std::count(text.begin(), text.end(), '\n')) + 1));
    // Tokens are never empty, as a run of separators counts as one. An empty field, as in "5||1",
    // therefore moves the later tokens forward by one place.
    std::array<std::string_view, 7> fields;
    std::size_t filled = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (isSeparator(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        // Tested only when a token starts a new record, so separators after the last permitted
        // record do no harm.
        if (filled == 0 && records.size() == maxRecords)
            throw RomLinkOverflow();
        fields[filled++] = text.substr(pos, end - pos);
        pos = end;
        if (filled < fields.size())
            continue;
        filled = 0;
        RomLinkRecord r;
        r.rin = std::uint32_t(decimal(fields[0]));
        r.category = digit(fields[1]);
        r.kind = digit(fields[2]);
        r.link = digit(fields[3]);
        r.disc = digit(fields[4]);
        // The count fills the top byte and the block number the rest: block 1000 with count 5
        // gives 0x050003E8.
        r.blocks = (std::uint32_t(decimal(fields[5])) & 0xFFFFFF) |
                   (std::uint32_t(decimal(fields[6])) & 0xFF) << 24;
        records.push_back(r);
    }
    return records;
}

} // namespace qm
