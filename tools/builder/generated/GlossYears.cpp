/*
 * Scans a gloss left to right for runs of digits and keeps those whose surroundings read like a
 * date: the word or parenthesis before the run, the unit or era after it, and a second half joined
 * by a hyphen. The life span is built on the same scan, run over the text from the last opening
 * parenthesis, so any change to what counts as a year also changes births and deaths.
 */
#include "builder/generated/GlossYears.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace qm::generated {
namespace {

constexpr int kLatestYear = 2008;

// Must stay in lower case, since only the gloss's word is folded before comparing. "c." can match
// because wordBefore keeps dots.
constexpr std::array<std::string_view, 18> kLeadWords = {
    "in",   "since", "until", "till",   "by",      "from", "of", "circa",  "c.",
    "born", "died",  "about", "around", "between", "and",  "to", "before", "after"};

constexpr std::array<std::string_view, 16> kUnits = {
    "feet", "foot",       "ft",     "meters", "metres",      "m",     "miles", "mi",
    "km",   "kilometers", "square", "people", "inhabitants", "acres", "tons",  "years"};

bool isDigit(char c)
{
    // The cast matters: isdigit is undefined for negative values, which bytes outside ASCII can
    // have where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The word (letters and dots) that ends just before `at`, skipping spaces.
std::string_view wordBefore(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end > 0 && text[end - 1] == ' ')
        --end;
    std::size_t start = end;
    while (start > 0 &&
           (std::isalpha(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '.'))
        --start;
    return text.substr(start, end - start);
}

std::string_view wordAfter(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    std::size_t end = at;
    while (end < text.size() &&
           (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '.'))
        ++end;
    return text.substr(at, end - at);
}

bool lower(std::string_view word, std::string_view expected)
{
    // The four-iterator form also compares lengths, so "in" does not match "inhabitants".
    return std::equal(
        word.begin(), word.end(), expected.begin(), expected.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool isBc(std::string_view word)
{
    return word == "BC" || word == "B.C." || word == "BCE";
}

} // namespace

std::vector<GlossYear> yearsIn(std::string_view gloss)
{
    std::vector<GlossYear> years;
    // The first mention of a year wins and keeps its span flags.
    auto add = [&years](GlossYear y) {
        if (std::none_of(years.begin(), years.end(),
                         [&y](const GlossYear& seen) { return seen.year == y.year; }))
            years.push_back(y);
    };
    std::size_t i = 0;
    while (i < gloss.size()) {
        // A run is entered only at its first digit, and not after a comma, point or dollar sign:
        // the "500" of "1,500" is passed over.
        if (!isDigit(gloss[i]) || (i > 0 && (isDigit(gloss[i - 1]) || gloss[i - 1] == ',' ||
                                             gloss[i - 1] == '.' || gloss[i - 1] == '$'))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < gloss.size() && isDigit(gloss[end]))
            ++end;
        const std::string_view digits = gloss.substr(i, end - i);
        const std::size_t start = i;
        // Moved on before the checks, so each rejection below resumes behind the run.
        i = end;
        // The limit of four digits also keeps stoi within range.
        if (digits.size() < 3 || digits.size() > 4)
            continue;
        if (end < gloss.size() && (gloss[end] == ',' || gloss[end] == '.') &&
            end + 1 < gloss.size() && isDigit(gloss[end + 1]))
            continue; // 1,500 or 12.5
        const std::string_view lead = wordBefore(gloss, start);
        // wordBefore finds no word at a parenthesis, so "(1809" needs this test of its own.
        const bool opensParenthesis = start > 0 && gloss[start - 1] == '(';
        if (!opensParenthesis &&
            std::none_of(kLeadWords.begin(), kLeadWords.end(),
                         [&lead](std::string_view w) { return lower(lead, w); }))
            continue;
        int first = std::stoi(std::string(digits));
        // A span: "1809-1865", "1793-94", "384-322 BC".
        int second = 0;
        std::size_t after = end;
        if (end + 1 < gloss.size() && gloss[end] == '-' && isDigit(gloss[end + 1])) {
            std::size_t e2 = end + 1;
            while (e2 < gloss.size() && isDigit(gloss[e2]))
                ++e2;
            const std::string tail(gloss.substr(end + 1, e2 - end - 1));
            if (tail.size() <= digits.size()) {
                // A short second half borrows its missing leading digits from the first: "1793-94"
                // gives "17" + "94", 1794.
                second =
                    std::stoi(std::string(digits.substr(0, digits.size() - tail.size())) + tail);
                after = e2;
                i = e2;
            }
        }
        // Read behind the whole span, so a unit rejects both halves and "BC" applies to both.
        const std::string_view next = wordAfter(gloss, after);
        if (std::any_of(kUnits.begin(), kUnits.end(),
                        [&next](std::string_view u) { return lower(next, u); }))
            continue;
        const bool bc = isBc(next);
        if (bc) {
            first = -first;
            second = -second;
        }
        if (first > kLatestYear || second > kLatestYear)
            continue;
        if (second == 0) {
            // BC years are already negative here, so 384-322 BC passes as -322 > -384. A span that
            // runs backwards adds nothing.
            add({first, false, false});
        } else if (bc ? second > first : second >= first) {
            add({first, true, false});
            add({second, true, true});
        }
    }
    return years;
}

LifeSpan lifeSpanIn(std::string_view gloss)
{
    LifeSpan life;
    const std::size_t open = gloss.rfind('(');
    if (open == std::string_view::npos)
        return life;
    // Keeps the parenthesis itself, which yearsIn needs to accept a year right behind it.
    const std::string_view inside = gloss.substr(open);
    const std::vector<GlossYear> years = yearsIn(inside);
    if (years.size() == 2 && years[0].span) {
        life.born = years[0].year;
        life.died = years[1].year;
    } else if (years.size() == 1) {
        // A lone year counts only by the word before the first digit: "(born 1946)" sets born and
        // leaves died at 0.
        const std::string_view lead = wordBefore(inside, inside.find_first_of("0123456789"));
        if (lower(lead, "born"))
            life.born = years[0].year;
        else if (lower(lead, "died"))
            life.died = years[0].year;
    }
    return life;
}

} // namespace qm::generated
