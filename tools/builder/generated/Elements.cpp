/*
 * Reads chemical elements from a dictionary text, unpacking it first when the file name ends in
 * ".dz". An entry is a run of lines closed by an empty one: its first line is the name, and
 * labelled lines after it give the values. Complete entries go into a map by atomic number, which
 * sorts them and drops repeats.
 */
#include "builder/generated/Elements.h"

#include "builder/generated/DataText.h"

#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>
#include <string_view>
#include <zlib.h>

namespace qm::generated {
namespace {

std::string gunzip(const std::string& packed, const std::string& name)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("cannot inflate " + name);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char buffer[65536];
    int status = Z_OK;
    // All input is handed over at once, so only the output buffer is renewed. On truncated data
    // inflate ends with an error status instead of Z_STREAM_END, which leaves the loop and throws
    // below.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        throw std::runtime_error(name + " is not a whole gzip file");
    return out;
}

// An empty result means another label or a label without a value; parseElements passes over both
// alike.
std::string_view valueOf(std::string_view line, std::string_view key)
{
    if (line.substr(0, key.size()) != key)
        return {};
    line.remove_prefix(key.size());
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::vector<Element> readElements(const QString& path)
{
    const std::string bytes = readDataFile(path);
    if (path.endsWith(QStringLiteral(".dz")))
        return parseElements(gunzip(bytes, path.toStdString()));
    return parseElements(bytes);
}

std::vector<Element> parseElements(const std::string& text)
{
    std::map<int, Element> byNumber;
    Element entry;
    bool first = true; // the next line is an entry's name
    auto finish = [&] {
        // A number that from_chars cannot read stays 0, which drops the entry here. Of two entries
        // with one number, the first is kept.
        if (entry.number > 0 && !entry.symbol.empty() && !entry.name.empty())
            byNumber.try_emplace(entry.number, entry);
        entry = {};
        first = true;
    };
    forEachLine(text, [&](std::string_view line) {
        if (line.empty()) {
            finish();
        } else if (first) {
            entry.name = line;
            entry.name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
            first = false;
        } else if (const auto symbol = valueOf(line, "Symbol:"); !symbol.empty()) {
            entry.symbol = symbol;
        } else if (const auto number = valueOf(line, "Atomic number:"); !number.empty()) {
            std::from_chars(number.data(), number.data() + number.size(), entry.number);
        } else if (const auto weight = valueOf(line, "Atomic weight:"); !weight.empty()) {
            entry.weight = weight;
        }
    });
    // The last entry may end with the text, without an empty line to close it.
    finish();
    std::vector<Element> elements;
    for (auto& [number, element] : byNumber)
        elements.push_back(std::move(element));
    return elements;
}

} // namespace qm::generated
