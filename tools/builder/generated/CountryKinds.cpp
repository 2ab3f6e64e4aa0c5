/*
 * Collects the words for kinds of country with their distance from "country" in the hypernym
 * graph, walking up from what each named entry is an instance of; stepsToCountry is recursive and
 * shares its answers between entries through `known`.
 */
#include "builder/generated/CountryKinds.h"

#include <string_view>

namespace qm::generated {

namespace {

constexpr std::string_view kCountry = "country";

// How many hypernyms lead from `kind` to the location "country", -1 when none does; `known`
// remembers the answers.
int stepsToCountry(const WordNetNouns& nouns, std::uint32_t kind,
                   std::map<std::uint32_t, int>& known)
{
    if (const auto it = known.find(kind); it != known.end())
        return it->second;
    known[kind] = -1; // a cycle leads nowhere
    const Synset* s = nouns.find(kind);
    int steps = -1;
    if (s && s->lexFile == kNounLocation && !s->words.empty() && s->words.front() == kCountry)
        steps = 0;
    // The shortest way up wins: parents at -1, 3 and 1 steps give 2. Without a synset the loop is
    // skipped and the answer stays -1.
    for (std::size_t i = 0; s && i < s->hypernyms.size(); ++i) {
        if (const int more = stepsToCountry(nouns, s->hypernyms[i], known);
            more >= 0 && (steps < 0 || more + 1 < steps))
            steps = more + 1;
    }
    return known[kind] = steps;
}

} // namespace

CountryKinds countryKinds(const WordNetNouns& nouns)
{
    CountryKinds kinds = countryKinds();
    std::map<std::uint32_t, int> known;
    for (const Synset* entry : nouns.named()) {
        for (const std::uint32_t kind : entry->instanceOf) {
            if (const int steps = stepsToCountry(nouns, kind, known); steps >= 0) {
                // emplace keeps the number a word already has, so "country" stays 0. A count of 0
                // or more means the synset was found, so find cannot return null here.
                for (const std::string& word : nouns.find(kind)->words)
                    kinds.emplace(word, steps);
            }
        }
    }
    return kinds;
}

CountryKinds countryKinds()
{
    return {{std::string(kCountry), 0}};
}

} // namespace qm::generated
