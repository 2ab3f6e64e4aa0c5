/*
 * Turns the country names found in map and time-zone data into full names, lists the other names
 * of a country, and tells whether a name still looks shortened. A fixed table is asked first, by
 * exact, case-sensitive spelling; a name it does not hold goes through word-by-word spelling
 * rules. The same table, searched by full name, gives the former names. The functions keep no
 * state between calls.
 */
#include "builder/generated/CountryNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace qm::generated {

namespace {

// Slots of the two arrays that a row leaves out are empty views, so a search through them must
// pass over empty text.
struct KnownCountry {
    std::string_view name;                     ///< as a reader sees it
    std::array<std::string_view, 2> shortened; ///< as the data spells it
    std::array<std::string_view, 2> other;     ///< former or other names, newest first
};

// The countries whose data names the plain rules below do not make whole. "&" becomes "and",
// "St" before a name "Saint" and "Is" at the end "Islands" everywhere else.
constexpr std::array<KnownCountry, 31> kKnownCountries = {{
    {"Democratic Republic of the Congo", {"Dem. Rep. Congo", "Congo (Dem. Rep.)"}, {"Zaire"}},
    {"Republic of the Congo", {"Congo", "Congo (Rep.)"}, {}},
    {"Central African Republic", {"Central African Rep."}, {}},
    {"Dominican Republic", {"Dominican Rep."}, {}},
    {"Equatorial Guinea", {"Eq. Guinea"}, {}},
    {"Bosnia and Herzegovina", {"Bosnia and Herz."}, {}},
    {"South Sudan", {"S. Sudan"}, {}},
    {"Western Sahara", {"W. Sahara"}, {}},
    {"Falkland Islands", {"Falkland Is."}, {}},
    {"French Southern and Antarctic Lands", {"Fr. S. Antarctic Lands", "French S. Terr."}, {}},
    {"Solomon Islands", {"Solomon Is."}, {}},
    {"Northern Cyprus", {"N. Cyprus"}, {}},
    {"Eswatini", {"eSwatini", "Eswatini (Swaziland)"}, {"Swaziland"}},
    {"North Macedonia", {}, {"Macedonia"}},
    {"Myanmar", {"Myanmar (Burma)"}, {"Burma"}},
    {"Timor-Leste", {}, {"East Timor"}},
    {"C\xF4te d'Ivoire", {}, {"Cote d'Ivoire", "Ivory Coast"}},
    {"United Kingdom", {"Britain (UK)"}, {}},
    {"North Korea", {"Korea (North)"}, {}},
    {"South Korea", {"Korea (South)"}, {}},
    {"American Samoa", {"Samoa (American)"}, {}},
    {"Samoa", {"Samoa (western)"}, {}},
    {"British Virgin Islands", {"Virgin Islands (UK)"}, {}},
    {"United States Virgin Islands", {"Virgin Islands (US)"}, {}},
    {"Saint Martin", {"St Martin (French)"}, {}},
    {"Sint Maarten", {"St Maarten (Dutch)"}, {}},
    {"Saint Vincent and the Grenadines", {"St Vincent"}, {}},
    // Names the tables do not use, under which other sources (the capitals list) know them.
    {"United States", {}, {"United States of America"}},
    {"Czech Republic", {}, {"Czechia"}},
    {"Micronesia", {}, {"Federated States of Micronesia"}},
    {"Taiwan", {}, {"Republic of China"}},
}};

// The match is on the whole name: "Congo" finds the Republic of the Congo, while "congo" finds
// nothing. An empty name would equal an unused slot of `shortened`, so it is refused. The pointer
// leads into the constant table and stays valid.
const KnownCountry* knownByShortName(std::string_view name)
{
    for (const KnownCountry& c : kKnownCountries) {
        if (std::find(c.shortened.begin(), c.shortened.end(), name) != c.shortened.end() &&
            !name.empty())
            return &c;
    }
    return nullptr;
}

// The views point into the text behind `name`, which must outlive them.
std::vector<std::string_view> wordsOf(std::string_view name)
{
    std::vector<std::string_view> words;
    while (!name.empty()) {
        const std::size_t space = name.find(' ');
        // A space at position 0 is a leading or doubled one; it is stepped over without adding an
        // empty word.
        if (space != 0)
            words.push_back(name.substr(0, space));
        if (space == std::string_view::npos)
            break;
        name.remove_prefix(space + 1);
    }
    return words;
}

// "&" as "and", "St" before a name as "Saint", "Is" at the end as "Islands".
std::string spelledOut(const std::string& name)
{
    // "Turks & Caicos Is" becomes "Turks and Caicos Islands" and "St Lucia" becomes "Saint Lucia".
    // A name that is only "St" or "Is" stays, and runs of spaces shrink to one.
    std::string out;
    const std::vector<std::string_view> words = wordsOf(name);
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (word == "&")
            word = "and";
        else if (word == "St" && i + 1 < words.size())
            word = "Saint";
        else if ((word == "Is" || word == "Is.") && i + 1 == words.size() && i > 0)
            word = "Islands";
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

} // namespace

std::string fullCountryName(const std::string& name)
{
    // The table comes before the rules because they would turn "St Vincent" into "Saint Vincent"
    // and lose "and the Grenadines".
    if (const KnownCountry* c = knownByShortName(name))
        return std::string(c->name);
    return spelledOut(name);
}

// Only a full name matches, so a data spelling has to go through fullCountryName first; "Burma"
// gives an empty list, "Myanmar" gives "Burma".
std::vector<std::string> otherCountryNames(const std::string& fullName)
{
    std::vector<std::string> names;
    for (const KnownCountry& c : kKnownCountries) {
        if (c.name != fullName)
            continue;
        for (const std::string_view other : c.other) {
            if (!other.empty())
                names.emplace_back(other);
        }
    }
    return names;
}

std::vector<std::string> allCountryNames(const std::string& fullName)
{
    std::vector<std::string> names = {fullName};
    for (std::string& other : otherCountryNames(fullName))
        names.push_back(std::move(other));
    return names;
}

bool shortenedCountryName(const std::string& name)
{
    if (name.empty())
        return false;
    // The empty name has returned above, so front() and back() are valid here. The lower-case test
    // catches "eSwatini", the bracket test "Korea (South)".
    if (knownByShortName(name) || std::islower(static_cast<unsigned char>(name.front())) ||
        name.back() == ')')
        return true;
    const std::vector<std::string_view> words = wordsOf(name);
    return std::any_of(words.begin(), words.end(), [](std::string_view w) {
        return w.ends_with('.') || w == "&" || w == "Is" || w == "St";
    });
}

} // namespace qm::generated
