#include "builder/generated/PresentDayNames.h"

#include "builder/generated/FormerStates.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qm::generated {
namespace {

using namespace content;

// The code of the country whose zone city lies at `place`, as a WordNet city took it from the
// tables; empty when none does.
std::string countryAt(const ZoneTable& zones, const Place& place)
{
    constexpr double kSamePlace = 0.01; // places keep two decimals
    for (const ZoneCity& city : zones.cities) {
        if (std::abs(city.latitude - place.latitude) < kSamePlace &&
            std::abs(city.longitude - place.longitude) < kSamePlace)
            return city.countryCode;
    }
    return {};
}

// The words that name today what `m` names; empty when the state split and `country`, where
// the article's place lies, is none of its successors.
std::string todaysWords(const FormerMention& m, std::string_view country)
{
    std::string_view name = m.state->present;
    std::string_view compass = m.compass;
    if (name.empty()) {
        const auto& successors = m.state->successors;
        const auto s = std::find_if(successors.begin(), successors.end(),
                                    [&](const Successor& s) { return s.code == country; });
        if (country.empty() || s == successors.end())
            return {};
        name = s->name;
        compass = {}; // where in the old state says nothing of where in the new one
    }
    std::string words;
    if (name.starts_with("the ")) {
        words = "the ";
        name.remove_prefix(4);
    }
    if (!compass.empty())
        words.append(compass).append(" ");
    words.append(name);
    if (m.capitalised)
        words.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(words.front())));
    return words;
}

// Replaces [from, to) of `text` with `words`, moving the runs and links after it and
// stretching those around it; false, leaving the text, when one begins or ends inside it.
bool replaceWords(RichText& text, std::size_t from, std::size_t to, const std::string& words)
{
    const auto crosses = [&](std::size_t start, std::size_t length) {
        const std::size_t end = start + length;
        return (start > from && start < to) || (end > from && end < to);
    };
    if (std::any_of(text.runs.begin(), text.runs.end(),
                    [&](const Run& r) { return crosses(r.start, r.length); }) ||
        std::any_of(text.links.begin(), text.links.end(),
                    [&](const Link& l) { return crosses(l.start, l.length); }))
        return false;
    const auto move = [&](std::size_t& start, std::size_t& length) {
        if (start >= to)
            start = start - (to - from) + words.size();
        else if (start <= from && start + length >= to)
            length = length - (to - from) + words.size();
    };
    for (Run& r : text.runs)
        move(r.start, r.length);
    for (Link& l : text.links)
        move(l.start, l.length);
    text.text.replace(from, to - from, words);
    return true;
}

void nameToday(RichText& text, std::string_view ownName, std::string_view country)
{
    struct Change {
        std::size_t from, to;
        std::string words;
    };
    std::vector<Change> changes; // worked out before the text changes under the mentions
    for (const FormerMention& m : presentMentions(text.text, ownName)) {
        if (std::string words = todaysWords(m, country); !words.empty())
            changes.push_back({m.from, m.to, std::move(words)});
    }
    for (auto c = changes.rbegin(); c != changes.rend(); ++c)
        replaceWords(text, c->from, c->to, c->words);
}

// A name that describes ("capital of Swaziland"), as a present-day one; a proper name as it is.
void nameToday(std::string& name, std::string_view ownName, std::string_view country)
{
    if (name.empty() || !std::islower(static_cast<unsigned char>(name.front())))
        return;
    RichText text = plainText(name);
    nameToday(text, ownName, country);
    name = std::move(text.text);
}

} // namespace

void presentDayNames(Drafts& drafts, const ZoneTable& zones)
{
    for (auto& [number, d] : drafts) {
        Article& a = d.article;
        if (a.sections.empty() || a.sections.front().paragraphs.empty() ||
            tellsOfAFormerThing(a.sections.front().paragraphs.front().body.text))
            continue;
        const std::string country =
            a.places.empty() ? std::string() : countryAt(zones, a.places.front());
        for (Section& s : a.sections) {
            for (Paragraph& p : s.paragraphs) {
                if (p.kind == Paragraph::Kind::Text)
                    nameToday(p.body, d.base, country);
            }
        }
        for (std::string& name : d.names)
            nameToday(name, d.base, country);
        for (std::string& topic : a.topics)
            nameToday(topic, d.base, country);
    }
}

} // namespace qm::generated
