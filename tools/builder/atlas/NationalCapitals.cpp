/*
 * Answers capital questions from two indexes over WordNet's location entries: normalised name to
 * entries, and entry offset back to its names. The constructor fills both, along with the list of
 * capitals, and the queries only read them. A query turns the country's name into a set of
 * entries, picks the capitals tied to them, then compares city names by the same key.
 */
#include "builder/atlas/NationalCapitals.h"

#include "atlas/PlaceNames.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace qm::atlasdata {

namespace {

constexpr std::string_view kCapitalKind = "national capital";
constexpr std::string_view kCapitalOf = "capital of ";

// A name as the capitals compare it: its letters and digits, accents off, in upper case.
QString nameKey(const std::string& name)
{
    // Both sides of a comparison go through this key, so "Washington,  D.C." and "Washington D.C."
    // meet as WASHINGTONDC.
    QString key = qm::atlas::placeNameKey(qm::fromCp1252(name));
    key.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    return key;
}

bool isCapital(const generated::WordNetNouns& nouns, const generated::Synset& entry)
{
    return std::any_of(entry.instanceOf.begin(), entry.instanceOf.end(), [&](std::uint32_t k) {
        const generated::Synset* kind = nouns.find(k);
        return kind &&
               std::find(kind->words.begin(), kind->words.end(), kCapitalKind) != kind->words.end();
    });
}

} // namespace

NationalCapitals::NationalCapitals(const generated::WordNetNouns& nouns)
{
    for (const generated::Synset* entry : nouns.named()) {
        if (entry->lexFile != generated::kNounLocation)
            continue;
        // Places that are no capital are indexed too, since countries are looked up here. Both
        // maps grow together, so capitalsOf can use at() on any offset it finds.
        for (std::size_t i = 0; i < entry->words.size(); ++i) {
            const QString key = nameKey(entry->words[i]);
            placesByName_[key].push_back({entry->offset, i == 0});
            placeNames_[entry->offset].insert(key);
        }
        if (!isCapital(nouns, *entry))
            continue;
        Capital capital;
        capital.partOf = entry->partOf;
        for (const std::string& word : entry->words) {
            capital.names.insert(nameKey(word));
            if (word.starts_with(kCapitalOf)) {
                // "capital of the United States" leaves "the United States", then "United States";
                // with the article kept, its key would not match the country's.
                std::string country = word.substr(kCapitalOf.size());
                if (country.starts_with("the "))
                    country.erase(0, 4);
                capital.capitalOf.insert(nameKey(country));
            }
        }
        capitals_.push_back(std::move(capital));
    }
}

std::vector<const NationalCapitals::Capital*>
NationalCapitals::capitalsOf(const std::string& country) const
{
    const auto places = placesByName_.find(nameKey(country));
    if (places == placesByName_.end())
        return {};
    // One entry with the name in first place shuts out those that merely list it as a synonym.
    const bool firstNames = std::any_of(places->second.begin(), places->second.end(),
                                        [](const Place& p) { return p.firstName; });
    std::set<std::uint32_t> offsets;
    std::set<QString> names;
    for (const Place& p : places->second) {
        if (p.firstName || !firstNames) {
            offsets.insert(p.offset);
            // Taking in the entry's other names lets a question about one of them find a capital
            // whose "capital of X" uses another.
            names.insert(placeNames_.at(p.offset).begin(), placeNames_.at(p.offset).end());
        }
    }
    std::vector<const Capital*> found;
    for (const Capital& c : capitals_) {
        const bool inside = std::any_of(c.partOf.begin(), c.partOf.end(),
                                        [&](std::uint32_t o) { return offsets.contains(o); });
        const bool named = std::any_of(c.capitalOf.begin(), c.capitalOf.end(),
                                       [&](const QString& n) { return names.contains(n); });
        if (inside || named)
            found.push_back(&c);
    }
    return found;
}

bool NationalCapitals::knowsCapitalOf(const std::string& country) const
{
    return !capitalsOf(country).empty();
}

bool NationalCapitals::isCapitalOf(const std::string& city, const std::string& country) const
{
    const QString key = nameKey(city);
    const auto capitals = capitalsOf(country);
    return std::any_of(capitals.begin(), capitals.end(),
                       [&](const Capital* c) { return c->names.contains(key); });
}

} // namespace qm::atlasdata
