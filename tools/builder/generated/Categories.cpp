/*
 * Files a synset under one of eight subject codes by climbing WordNet's hypernym graph. categoryOf
 * searches upward from what the entry is an instance of and asks kindCategory about each synset it
 * meets; the first that holds a word from kKinds settles it. When the climb ends without a match,
 * lexFileCategory chooses by the entry's lexicographer file, and its default case makes sure there
 * is a result.
 */
#include "builder/generated/Categories.h"

#include <array>
#include <deque>
#include <set>
#include <string_view>

namespace qm::generated {
namespace {

// A row matches a whole word only, case included, so "mountain peak" needs its own row beside
// "mountain".
struct KindCategory {
    std::string_view word; ///< a word of a hypernym synset
    const char* category;
};

// Kinds of things by the category they are filed under; the nearest hypernym that holds one
// of these words decides.
constexpr KindCategory kKinds[] = {
    // Places and the land.
    {"geographical area", "GEO"},
    {"city", "GEO"},
    {"town", "GEO"},
    {"country", "GEO"},
    {"province", "GEO"},
    {"river", "GEO"},
    {"mountain", "GEO"},
    {"mountain peak", "GEO"},
    {"lake", "GEO"},
    {"sea", "GEO"},
    {"ocean", "GEO"},
    {"island", "GEO"},
    {"desert", "GEO"},
    {"waterfall", "GEO"},
    {"volcano", "GEO"},
    {"region", "GEO"},
    {"body of water", "GEO"},
    {"geological formation", "GEO"},
    {"location", "GEO"},
    // The sky and the physical sciences.
    {"physicist", "PHY"},
    {"chemist", "PHY"},
    {"astronomer", "PHY"},
    {"mathematician", "PHY"},
    {"celestial body", "PHY"},
    {"star", "PHY"},
    {"planet", "PHY"},
    {"constellation", "PHY"},
    {"geologist", "PHY"},
    {"geological time", "PHY"},
    {"geological period", "PHY"},
    // Living things and medicine.
    {"biologist", "LIF"},
    {"naturalist", "LIF"},
    {"botanist", "LIF"},
    {"physician", "LIF"},
    {"animal", "LIF"},
    {"plant", "LIF"},
    {"geneticist", "LIF"},
    {"physiologist", "LIF"},
    // Making things.
    {"inventor", "IND"},
    {"engineer", "IND"},
    {"industrialist", "IND"},
    {"businessman", "IND"},
    {"manufacturer", "IND"},
    {"architect", "IND"},
    {"structure", "IND"},
    {"ship", "IND"},
    {"vehicle", "IND"},
    {"company", "IND"},
    // Sport and play.
    {"athlete", "REC"},
    {"ballplayer", "REC"},
    {"tennis player", "REC"},
    {"golfer", "REC"},
    {"boxer", "REC"},
    {"comedian", "REC"},
    {"actor", "REC"},
    {"film maker", "REC"},
    {"sport", "REC"},
    {"game", "REC"},
    // Arts, letters and beliefs.
    {"writer", "HUM"},
    {"poet", "HUM"},
    {"painter", "HUM"},
    {"sculptor", "HUM"},
    {"composer", "HUM"},
    {"musician", "HUM"},
    {"singer", "HUM"},
    {"philosopher", "HUM"},
    {"dramatist", "HUM"},
    {"artist", "HUM"},
    {"deity", "HUM"},
    {"saint", "HUM"},
    {"apostle", "HUM"},
    {"prophet", "HUM"},
    {"theologian", "HUM"},
    {"religious person", "HUM"},
    {"writing", "HUM"},
    {"book", "HUM"},
    {"language", "HUM"},
    // History: rulers, soldiers, wars and times.
    {"statesman", "HIS"},
    {"president", "HIS"},
    {"ruler", "HIS"},
    {"sovereign", "HIS"},
    {"general", "HIS"},
    {"military leader", "HIS"},
    {"soldier", "HIS"},
    {"explorer", "HIS"},
    {"politician", "HIS"},
    {"battle", "HIS"},
    {"war", "HIS"},
    {"military action", "HIS"},
    {"revolution", "HIS"},
    {"historic period", "HIS"},
    {"dynasty", "HIS"},
    // Society.
    {"economist", "SOC"},
    {"sociologist", "SOC"},
    {"educator", "SOC"},
    {"reformer", "SOC"},
    {"lawyer", "SOC"},
    {"jurist", "SOC"},
    {"activist", "SOC"},
    {"organization", "SOC"},
    {"social group", "SOC"},
    {"religion", "SOC"},
    {"university", "SOC"},
};

// The rows are the outer loop, so when a synset holds several listed words the table's order
// decides, not the synset's: one holding both "game" and "ship" gives IND, because "ship" stands
// earlier. nullptr means that no word is listed and the search goes on.
const char* kindCategory(const Synset& s)
{
    for (const KindCategory& kind : kKinds) {
        for (const std::string& word : s.words) {
            if (word == kind.word)
                return kind.category;
        }
    }
    return nullptr;
}

// Coarser than the table: a person with no listed kind on the way up becomes HUM, and
// lexicographer files without a case here fall to SOC.
const char* lexFileCategory(int lexFile)
{
    switch (lexFile) {
    case kNounLocation:
    case kNounObject:
        return "GEO";
    case kNounPerson:
        return "HUM";
    case kNounAct:
    case kNounEvent:
    case kNounTime:
        return "HIS";
    case kNounArtifact:
        return "IND";
    default:
        return "SOC";
    }
}

} // namespace

std::string categoryOf(const Synset& entry, const WordNetNouns& nouns)
{
    // Breadth first up the hypernyms, so the nearest kind wins.
    std::deque<std::uint32_t> queue(entry.instanceOf.begin(), entry.instanceOf.end());
    // Synsets reached on the way up are marked when queued, not when visited, so one reached by
    // two paths is not queued again and a cycle in the links cannot keep the search running.
    std::set<std::uint32_t> seen(queue.begin(), queue.end());
    while (!queue.empty()) {
        const Synset* s = nouns.find(queue.front());
        queue.pop_front();
        // A number without a synset ends that path only; the rest of the queue is still searched.
        if (!s)
            continue;
        if (const char* category = kindCategory(*s))
            return category;
        // Both sorts of link count as one step up. At equal distance the synset queued first wins,
        // so hypernyms go before instanceOf.
        for (const std::uint32_t up : s->hypernyms) {
            if (seen.insert(up).second)
                queue.push_back(up);
        }
        for (const std::uint32_t up : s->instanceOf) {
            if (seen.insert(up).second)
                queue.push_back(up);
        }
    }
    // Reached at once when instanceOf is empty, since the entry's own words and hypernyms are not
    // consulted.
    return lexFileCategory(entry.lexFile);
}

} // namespace qm::generated
