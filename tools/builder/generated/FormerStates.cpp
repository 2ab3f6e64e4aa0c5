/*
 * Finds where a text names a vanished state as if it still stood. presentMentions cuts a paragraph
 * into clauses, passes over those that speak of the past and searches the rest for the names in a
 * fixed table, longest first. Names inside a longer proper name are dropped, and a name that is
 * kept grows leftwards over a compass word and an article. The mentions hold pointers into the
 * table and views into the caller's text, so that text must outlive them.
 */
#include "builder/generated/FormerStates.h"

#include "builder/generated/TierDrafts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace qm::generated {
namespace {

// Stands above kFormerStates, which copies it: objects in one source file are initialised in the
// order they are written.
const std::vector<Successor> kSovietRepublics = {
    {"AM", "Armenia"},      {"AZ", "Azerbaijan"}, {"BY", "Belarus"},    {"EE", "Estonia"},
    {"GE", "Georgia"},      {"KG", "Kyrgyzstan"}, {"KZ", "Kazakhstan"}, {"LT", "Lithuania"},
    {"LV", "Latvia"},       {"MD", "Moldova"},    {"RU", "Russia"},     {"TJ", "Tajikistan"},
    {"TM", "Turkmenistan"}, {"UA", "Ukraine"},    {"UZ", "Uzbekistan"}};

// Each row fills either the present name or the successors, never both. Mentions point at these
// rows, so the vector must stay unchanged after it is built.
const std::vector<FormerState> kFormerStates = {
    // States that split: what a place of theirs lies in now depends on where it is.
    {{"Soviet Union", "USSR", "U.S.S.R.", "Union of Soviet Socialist Republics"},
     {},
     kSovietRepublics},
    {{"Czechoslovakia"}, {}, {{"CZ", "the Czech Republic"}, {"SK", "Slovakia"}}},
    {{"Yugoslavia", "Federal Republic of Yugoslavia"},
     {},
     {{"BA", "Bosnia and Herzegovina"},
      {"HR", "Croatia"},
      {"ME", "Montenegro"},
      {"MK", "North Macedonia"},
      {"RS", "Serbia"},
      {"SI", "Slovenia"}}},
    {{"Serbia and Montenegro", "Union of Serbia and Montenegro"},
     {},
     {{"ME", "Montenegro"}, {"RS", "Serbia"}}},
    // States that joined another: their land is a part of it.
    {{"East Germany", "German Democratic Republic"}, "eastern Germany", {}},
    {{"West Germany"}, "western Germany", {}},
    {{"North Vietnam"}, "northern Vietnam", {}},
    {{"South Vietnam"}, "southern Vietnam", {}},
    {{"Netherlands Antilles"}, "the Dutch Caribbean", {}},
    // States that took another name.
    {{"Abyssinia"}, "Ethiopia", {}},
    {{"Basutoland"}, "Lesotho", {}},
    {{"Bechuanaland"}, "Botswana", {}},
    {{"Belgian Congo", "Zaire", "Republic of Zaire"}, "the Democratic Republic of the Congo", {}},
    {{"British Honduras"}, "Belize", {}},
    {{"Burma", "Union of Burma"}, "Myanmar", {}},
    {{"Byelorussia", "Belorussia"}, "Belarus", {}},
    {{"Ceylon"}, "Sri Lanka", {}},
    {{"Dahomey"}, "Benin", {}},
    {{"Dutch Guiana"}, "Suriname", {}},
    {{"East Pakistan"}, "Bangladesh", {}},
    {{"Gold Coast"}, "Ghana", {}},
    {{"Ivory Coast"}, "C\xF4te d'Ivoire", {}},
    {{"Kampuchea", "Democratic Kampuchea"}, "Cambodia", {}},
    {{"Kirghizia"}, "Kyrgyzstan", {}},
    {{"New Hebrides"}, "Vanuatu", {}},
    {{"Northern Rhodesia"}, "Zambia", {}},
    {{"Nyasaland"}, "Malawi", {}},
    {{"Rhodesia", "Southern Rhodesia"}, "Zimbabwe", {}},
    {{"Siam"}, "Thailand", {}},
    {{"South West Africa"}, "Namibia", {}},
    {{"Swaziland", "Kingdom of Swaziland"}, "Eswatini", {}},
    {{"Upper Volta"}, "Burkina Faso", {}},
    {{"Western Samoa"}, "Samoa", {}},
};

// Words that place a clause in the past.
constexpr std::array<std::string_view, 12> kPastWords = {
    "former", "formerly", "until", "ancient", "historical", "once",
    "born",   "was",      "were",  "became",  "during",     "then"};

// Compared exactly, so only lower-case words count; a capitalised "Northern" before a name is
// taken by inProperName as part of that name.
constexpr std::array<std::string_view, 9> kCompassWords = {
    "northern",     "southern",     "eastern",      "western", "northeastern",
    "northwestern", "southeastern", "southwestern", "central"};

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isUpper(char c)
{
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

// Only `word` is lowered, so `expected` must already be in lower case.
bool lowerEquals(std::string_view word, std::string_view expected)
{
    return std::equal(
        word.begin(), word.end(), expected.begin(), expected.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A year of three or four digits ("1937", "the 1980s") or "BC"; not part of a longer number
// ("2,800 miles").
bool namesAYear(std::string_view clause)
{
    for (std::size_t i = 0; i < clause.size();) {
        if (!isDigit(clause[i])) {
            ++i;
            continue;
        }
        // In "2,800" the "2" is followed by a comma and a digit and the "800" comes after a comma,
        // so neither part is taken for a year. In "1937, when" the comma is followed by a space,
        // and the year counts.
        const bool joined = i > 0 && (clause[i - 1] == ',' || clause[i - 1] == '.');
        std::size_t end = i;
        while (end < clause.size() && isDigit(clause[end]))
            ++end;
        const bool continues = end + 1 < clause.size() &&
                               (clause[end] == ',' || clause[end] == '.') &&
                               isDigit(clause[end + 1]);
        if (!joined && !continues && end - i >= 3 && end - i <= 4)
            return true;
        // Jumps past the whole run of digits, so the end of a longer number is not tested by
        // itself: "12345" is not read as "2345".
        i = end;
    }
    return clause.find(" BC") != std::string_view::npos;
}

// The words of `clause`, letters and digits only.
std::vector<std::string_view> wordsOf(std::string_view clause)
{
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < clause.size();) {
        if (!isWordChar(clause[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < clause.size() && isWordChar(clause[i]))
            ++i;
        words.push_back(clause.substr(start, i - start));
    }
    return words;
}

// Whole words are compared, regardless of case: "Born" counts, "Bornholm" does not.
bool tellsOfThePast(std::string_view clause)
{
    if (namesAYear(clause))
        return true;
    const std::vector<std::string_view> words = wordsOf(clause);
    return std::any_of(words.begin(), words.end(), [](std::string_view w) {
        return std::any_of(kPastWords.begin(), kPastWords.end(),
                           [&w](std::string_view past) { return lowerEquals(w, past); });
    });
}

// The clauses of a paragraph: up to a semicolon, or a full stop that ends a sentence (after a
// small letter, a digit, a bracket or a quotation mark, not "St." or "U.S.S.R.").
std::vector<std::pair<std::size_t, std::size_t>> clausesOf(std::string_view text)
{
    std::vector<std::pair<std::size_t, std::size_t>> clauses;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The stop must be followed by a space or the end of the text, so "3.5" is not cut, and
        // the stops in "U.S.S.R." follow capitals and do not count either.
        const bool sentenceEnd =
            (c == '.' || c == '!' || c == '?') && i > 0 &&
            (std::islower(static_cast<unsigned char>(text[i - 1])) || isDigit(text[i - 1]) ||
             text[i - 1] == ')' || text[i - 1] == '"') &&
            (i + 1 == text.size() || text[i + 1] == ' ');
        if (c == ';' || sentenceEnd) {
            // The closing mark belongs to no clause, and the next clause begins with the space
            // after it.
            clauses.emplace_back(start, i);
            start = i + 1;
        }
    }
    // Text after the last mark, or a paragraph without one, is a clause too.
    if (start < text.size())
        clauses.emplace_back(start, text.size());
    return clauses;
}

// The names of every state, longest first, so "Union of Burma" is found before "Burma".
const std::vector<std::pair<std::string_view, const FormerState*>>& namesLongestFirst()
{
    // Built at the first call and kept. The stable sort leaves names of equal length in the order
    // of the table.
    static const auto names = [] {
        std::vector<std::pair<std::string_view, const FormerState*>> all;
        for (const FormerState& state : kFormerStates) {
            for (const std::string_view name : state.names)
                all.emplace_back(name, &state);
        }
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.first.size() > b.first.size();
        });
        return all;
    }();
    return names;
}

// The word that ends just before `at` (a space between), and where it starts.
std::string_view wordBefore(std::string_view text, std::size_t at, std::size_t& start)
{
    // The test for 2 comes first, so that neither index can fall below zero. With punctuation or
    // no word before the space the result is empty and `start` keeps its old value, so a caller
    // must look at the word before it uses `start`.
    if (at < 2 || text[at - 1] != ' ' || !isWordChar(text[at - 2]))
        return {};
    start = at - 1;
    while (start > 0 && isWordChar(text[start - 1]))
        --start;
    return text.substr(start, at - 1 - start);
}

// Whether the name at [at, end) is part of a longer proper name: "Zaire River", "Communist
// Party of Kampuchea", "Democratic Kampuchea" (but not "The Soviet Union").
bool inProperName(std::string_view text, std::size_t at, std::size_t end)
{
    // A capital after the name joins it to a longer one, as in "Zaire River".
    if (end + 1 < text.size() && text[end] == ' ' && isUpper(text[end + 1]))
        return true;
    std::size_t start = 0;
    std::string_view before = wordBefore(text, at, start);
    // Looks one word further back across "of": "Party of Kampuchea" finds "Party", a capital, and
    // is a proper name, while "capital of Kampuchea" finds a small letter and is not. `start` can
    // be passed twice because the position is taken by value.
    if (before == "of")
        before = wordBefore(text, start, start);
    // An article with a capital only shows that a sentence starts, so it does not make the name
    // longer.
    return !before.empty() && isUpper(before.front()) && before != "The" && before != "A" &&
           before != "An";
}

// The mention of the name at [at, end): with a compass word and "the" before it.
FormerMention mentionAt(std::string_view text, std::size_t at, std::string_view name,
                        const FormerState& state)
{
    // Starts with the bare name; `from` then moves left over each word that is accepted, while
    // `to` stays just past the name.
    FormerMention m{&state, name, at, at + name.size(), {}, false};
    std::size_t start = 0;
    const std::string_view before = wordBefore(text, at, start);
    if (std::find(kCompassWords.begin(), kCompassWords.end(), before) != kCompassWords.end()) {
        m.compass = before;
        m.from = start;
    }
    // Searches from `m.from`, which a compass word may have moved: in "the northwestern
    // Czechoslovakia" the article stands before "northwestern", not before the name.
    const std::string_view article = wordBefore(text, m.from, start);
    if (article == "the" || article == "The") {
        m.from = start;
        m.capitalised = article == "The";
    }
    return m;
}

// Takes the whole text along with the bounds of the clause, because the tests on neighbouring
// words look beyond those bounds. One sign of the past silences every name in the clause.
void addMentions(std::string_view text, std::size_t from, std::size_t to, std::string_view ownName,
                 std::vector<FormerMention>& mentions)
{
    if (tellsOfThePast(text.substr(from, to - from)))
        return;
    for (std::size_t at = from; at < to; ++at) {
        // A name can start only where a word starts, so a match in the middle of a word is never
        // tried.
        if (at > 0 && isWordChar(text[at - 1]))
            continue;
        for (const auto& [name, state] : namesLongestFirst()) {
            const std::size_t end = at + name.size();
            // The name must end within the clause and at the end of a word.
            if (end > to || text.substr(at, name.size()) != name ||
                (end < text.size() && isWordChar(text[end])))
                continue;
            const bool nowNamed = text.substr(end).starts_with(" (now ");
            if (name != ownName && !nowNamed && !inProperName(text, at, end))
                mentions.push_back(mentionAt(text, at, name, *state));
            // Skips the name whether or not it was reported, so that "Burma" is not found again
            // inside "Union of Burma". The loop's own step then moves on to `end`.
            at = end - 1;
            break;
        }
    }
}

} // namespace

const std::vector<FormerState>& formerStates()
{
    return kFormerStates;
}

// The mentions come in the order of the text, because clauses and the positions within them are
// walked from left to right.
std::vector<FormerMention> presentMentions(std::string_view text, std::string_view ownName)
{
    std::vector<FormerMention> mentions;
    if (text.starts_with(kAlsoCalled)) {
        // Each name on its own; a name of a state is no claim that it stands.
        std::size_t start = kAlsoCalled.size();
        while (start < text.size()) {
            std::size_t end = text.find(", ", start);
            // The last item runs to the end of the text, without its full stop.
            if (end == std::string_view::npos)
                end = text.ends_with('.') ? text.size() - 1 : text.size();
            // An item that starts with a capital is itself a name and is passed over; "capital of
            // Swaziland" starts small and is searched.
            if (end > start && !isUpper(text[start]))
                addMentions(text, start, end, ownName, mentions);
            // Steps over the comma and space; after the last item this lands past the end and
            // stops the loop.
            start = end + 2;
        }
        return mentions;
    }
    for (const auto& [from, to] : clausesOf(text))
        addMentions(text, from, to, ownName, mentions);
    return mentions;
}

// Judges only what directly follows the first ": ", so "a former republic" counts but "a republic,
// a former colony" does not. A lead without a colon is taken to be about the present.
bool tellsOfAFormerThing(std::string_view lead)
{
    const std::size_t colon = lead.find(": ");
    if (colon == std::string_view::npos)
        return false;
    const std::string_view definition = lead.substr(colon + 2);
    return definition.starts_with("a former ") || definition.starts_with("an ancient ");
}

} // namespace qm::generated
