/*
 * Reads the bytes of an era file into sections and numbered slots, or throws an EraFileError at
 * the first broken rule it meets. Parse walks the lines once: a header opens a section and claims
 * a slot, an entry fills the current slot and steps to the next. refuse and checkField carry the
 * line number into the error text, and readRin turns the part before the bar into a number. Once
 * parsed, the table is looked up by section number from 1 and by slot from 0.
 */
#include "browse/timeframe/EraTable.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <limits>
#include <string>

namespace qm {

namespace {

[[noreturn]] void refuse(int line, const std::string& why)
{
    throw EraFileError("ERASORT.dat, line " + std::to_string(line) + ": " + why);
}

// The standard text-to-long reading: leading blanks and a sign, then digits up to the first
// other character; out-of-range values saturate.
std::int32_t readRin(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping just past the 32-bit range keeps the 64-bit value from overflowing on long runs
        // of digits. The limit is one above the maximum so that -2147483648 is still read exactly.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

void checkField(std::string_view field, int line, const char* what)
{
    if (int(field.size()) > CEraTable::kMaxField)
        refuse(line, std::string(what) + " of 300 characters or more");
}

} // namespace

CEraTable CEraTable::Parse(std::string_view bytes)
{
    if (bytes.size() > kMaxFileBytes)
        throw EraFileError("ERASORT.dat is 65,536 bytes or longer");
    CEraTable table;
    // The table has room for 125 slots a section (a "[" opens each), all sections together.
    const auto capacity =
        std::int64_t(std::count(bytes.begin(), bytes.end(), '[')) * kSlotsPerSection;
    int slot = -1;
    int line = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        ++line;
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string_view::npos)
            refuse(line, "the line does not end in CR LF");
        const std::string_view text = bytes.substr(pos, end - pos);
        pos = end + 2;
        if (text.empty())
            refuse(line, "blank line");
        if (text.find_first_of("\r\n") != std::string_view::npos)
            refuse(line, "a lone CR or LF");
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            if (close == std::string_view::npos)
                refuse(line, "a header without \"]\"");
            if (close + 1 != text.size())
                refuse(line, "characters after \"]\"");
            const std::string_view title = text.substr(1, close - 1);
            if (title.find_first_of("[|") != std::string_view::npos)
                refuse(line, "\"[\" or \"|\" inside a header");
            checkField(title, line, "a title");
            // After three entries slot is 3, already one past the last of them; the next header
            // takes 4 and slot 3 stays empty between the sections.
            ++slot;
            table.sections_.push_back({fromCp1252(title), slot, slot});
            table.entries_.resize(std::size_t(slot) + 1);
            continue;
        }
        if (table.sections_.empty())
            refuse(line, "an entry before the first section header");
        if (text.find_first_of("[]") != std::string_view::npos)
            refuse(line, "\"[\" or \"]\" inside an entry");
        // One section has slots 0 to 124, so its 126th entry is refused. With two sections of 125
        // entries, the second starts at slot 126 and its last entry would need slot 250, the first
        // beyond the room.
        if (slot >= capacity)
            refuse(line, "section \"" + table.sections_.back().title.toStdString() +
                             "\" passes the table's room of 125 entries a section");
        const std::size_t bar = text.find('|');
        std::string_view name = text;
        CEraEntry entry;
        if (bar != std::string_view::npos) {
            if (text.find('|', bar + 1) != std::string_view::npos)
                refuse(line, "a second \"|\" in an entry");
            const std::string_view rinText = text.substr(0, bar);
            checkField(rinText, line, "a RIN");
            entry.rin = readRin(rinText);
            name = text.substr(bar + 1);
            // A line without a bar fills its slot and moves on but leaves last alone, so at the
            // end of a section it lies outside the section's range.
            table.sections_.back().last = slot;
        }
        checkField(name, line, "a name");
        entry.name = fromCp1252(name);
        // Keeps one empty slot after the entry being filled, ready for the next line.
        table.entries_.resize(std::size_t(slot) + 2);
        table.entries_[std::size_t(slot)] = std::move(entry);
        ++slot;
    }
    return table;
}

const CEraSection* CEraTable::GetSection(int n) const
{
    if (n < 1 || n > int(sections_.size()))
        return nullptr;
    return &sections_[std::size_t(n - 1)];
}

const CEraEntry* CEraTable::GetEntry(int slot) const
{
    if (slot < 0 || slot >= int(entries_.size()))
        return nullptr;
    return &entries_[std::size_t(slot)];
}

QString FormatEraCaption(const QString& title)
{
    const qsizetype colon = title.indexOf(u':');
    if (colon < 0)
        return title;
    // A blank after the colon stays: "Ice: Early" gives "Ice:", a line feed and " Early".
    return title.left(colon + 1) + u'\n' + title.mid(colon + 1);
}

} // namespace qm
