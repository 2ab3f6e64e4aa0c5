/*
 * Turns the text of a noun database into synsets that can be looked up by offset. parse sends
 * lines that begin with a space to the notice and the others to parseSynset, which takes fields
 * off the front of the line in their fixed order. Synsets go into the map first, and the list of
 * named entries is made from it afterwards, so that it can point at the stored objects.
 */
#include "builder/generated/WordNet.h"

#include "builder/generated/DataText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace qm::generated {
namespace {

// Splits off the next space-separated field of `rest`.
std::string_view field(std::string_view& rest)
{
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view f = rest.substr(0, end);
    rest.remove_prefix(end);
    return f;
}

template <typename T> bool number(std::string_view text, T& value, int base = 10)
{
    // Only a field that is a number to its last character passes; "12x", an empty field and a
    // value too large for T fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// One line: offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt (ptr offset pos st)... | gloss
bool parseSynset(std::string_view line, Synset& s)
{
    const std::size_t bar = line.find(" | ");
    std::string_view rest = line.substr(0, bar);
    int words = 0, pointers = 0;
    // The chain takes the fields from left to right, so the order of its tests is the order of the
    // line. The word count is hexadecimal: "0a" means ten words.
    if (!number(field(rest), s.offset) || !number(field(rest), s.lexFile) || field(rest) != "n" ||
        !number(field(rest), words, 16))
        return false;
    for (int w = 0; w < words; ++w) {
        std::string word(field(rest));
        std::replace(word.begin(), word.end(), '_', ' ');
        field(rest); // lex_id
        s.words.push_back(std::move(word));
    }
    if (!number(field(rest), pointers))
        return false;
    for (int p = 0; p < pointers; ++p) {
        const std::string_view symbol = field(rest);
        std::uint32_t target = 0;
        const bool ok = number(field(rest), target);
        const std::string_view pos = field(rest);
        field(rest); // source/target
        // All four fields of a pointer are taken before this test, so skipping one leaves the next
        // correctly aligned.
        if (!ok || pos != "n")
            continue;
        if (symbol == "@i")
            s.instanceOf.push_back(target);
        else if (symbol == "@")
            s.hypernyms.push_back(target);
        // A part holonym goes into two lists: partOf keeps the direction, while partsAndWholes
        // mixes both.
        if (symbol == "#p")
            s.partOf.push_back(target);
        if (symbol == "#p" || symbol == "%p" || symbol == "#m" || symbol == "%m")
            s.partsAndWholes.push_back(target);
    }
    // Without a bar, bar + 3 would wrap around, hence the second test.
    if (!s.instanceOf.empty() && bar != std::string_view::npos) {
        std::string_view gloss = line.substr(bar + 3);
        while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r'))
            gloss.remove_suffix(1);
        s.gloss = gloss;
    }
    return !s.words.empty();
}

// A head line "  12 text  ": the text joins the notice's last paragraph; an empty one starts
// the next.
void addNoticeLine(std::string_view line, std::vector<std::string>& notice)
{
    std::string_view rest = line;
    field(rest); // line number
    while (!rest.empty() && (rest.front() == ' '))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r'))
        rest.remove_suffix(1);
    // Several blank lines in a row open only one new paragraph, and blank lines before any text
    // open none.
    if (rest.empty()) {
        if (!notice.empty() && !notice.back().empty())
            notice.emplace_back();
        return;
    }
    if (notice.empty())
        notice.emplace_back();
    if (!notice.back().empty())
        notice.back() += ' ';
    notice.back() += rest;
}

} // namespace

WordNetNouns WordNetNouns::read(const QString& folder)
{
    return parse(readDataFile(folder + QStringLiteral("/data.noun")));
}

WordNetNouns WordNetNouns::parse(const std::string& text)
{
    WordNetNouns nouns;
    std::vector<std::uint32_t> order;
    forEachLine(text, [&](std::string_view line) {
        if (!line.empty() && line.front() == ' ') {
            addNoticeLine(line, nouns.notice_);
            return;
        }
        Synset s;
        if (line.empty() || !parseSynset(line, s))
            return; // anything else that is no synset
        if (s.named())
            order.push_back(s.offset);
        // Copied out first, because s is moved from in the next call.
        const std::uint32_t offset = s.offset;
        nouns.synsets_.insert_or_assign(offset, std::move(s));
    });
    // Pointers to elements of an unordered_map outlast rehashing and a move of the map, so they
    // still hold in the returned object.
    for (const std::uint32_t offset : order)
        nouns.named_.push_back(&nouns.synsets_.at(offset));
    // A blank line at the end of the notice leaves an empty paragraph open.
    if (!nouns.notice_.empty() && nouns.notice_.back().empty())
        nouns.notice_.pop_back();
    return nouns;
}

const Synset* WordNetNouns::find(std::uint32_t offset) const
{
    const auto it = synsets_.find(offset);
    return it == synsets_.end() ? nullptr : &it->second;
}

} // namespace qm::generated
