/*
 * Keeps a map from phrases to articles and scans texts for those phrases. add fills the map
 * through put, which settles clashes between articles; link cuts a text into words and looks up
 * runs of them with find, longest first. Phrases have to be added before link runs, since a later
 * one can neither link a text already scanned nor undo a link that it would have made ambiguous.
 */
#include "builder/generated/TitleLinker.h"

#include "builder/generated/DataText.h"

#include <algorithm>
#include <cctype>

namespace qm::generated {
namespace {

// Longest run of words that link tries; a longer phrase is stored but not matched.
constexpr std::size_t kMostWords = 6;

bool wordChar(char c)
{
    // The casts keep negative char values away from isalnum, where they are undefined. Bytes from
    // 0xC0 up hold the accented letters of Windows-1252.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' ||
           static_cast<unsigned char>(c) >= 0xC0;
}

std::size_t wordsIn(std::string_view phrase)
{
    return static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
}

} // namespace

void TitleLinker::put(const std::string& key, std::uint32_t article, bool title)
{
    auto [it, added] = phrases_.try_emplace(key, Target{article, title, false});
    if (added || it->second.article == article)
        return;
    // A title replaces a mere name. Two titles, or two names, of different articles make the key
    // ambiguous, and a name that comes after a title is dropped.
    if (title && !it->second.title)
        it->second = {article, true, false};
    else if (title == it->second.title)
        it->second.ambiguous = true;
}

void TitleLinker::add(std::string_view phrase, std::uint32_t article, bool title, bool anyCase)
{
    if (phrase.empty())
        return;
    longest_ = std::min(kMostWords, std::max(longest_, wordsIn(phrase)));
    put(std::string(phrase), article, title);
    // The \x01 prefix keeps the lower-case keys apart from the exact ones in the same map.
    if (anyCase)
        put("\x01" + lowerCase(phrase), article, title);
}

const TitleLinker::Target* TitleLinker::find(const std::string& key) const
{
    const auto it = phrases_.find(key);
    if (it != phrases_.end() && !it->second.ambiguous)
        return &it->second;
    // Reached also when the exact key is ambiguous, so the lower-case key may still decide.
    const auto any = phrases_.find("\x01" + lowerCase(key));
    return any != phrases_.end() && !any->second.ambiguous ? &any->second : nullptr;
}

void TitleLinker::link(content::RichText& text, std::uint32_t self,
                       std::vector<std::uint32_t>& linked) const
{
    const std::string& s = text.text;
    // Word boundaries: starts and ends of runs of word characters.
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t i = 0; i < s.size();) {
        if (!wordChar(s[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && wordChar(s[end]))
            ++end;
        words.emplace_back(i, end);
        i = end;
    }
    // Styled runs (a bold lead, a quotation) and links stay as they are.
    auto taken = [&text](std::size_t start, std::size_t end) {
        return std::any_of(text.links.begin(), text.links.end(),
                           [&](const content::Link& l) {
                               return start < l.start + l.length && l.start < end;
                           }) ||
               std::any_of(text.runs.begin(), text.runs.end(), [&](const content::Run& r) {
                   return start < r.start + r.length && r.start < end;
               });
    };
    for (std::size_t w = 0; w < words.size(); ++w) {
        for (std::size_t n = std::min(longest_, words.size() - w); n > 0; --n) {
            const std::size_t start = words[w].first;
            const std::size_t end = words[w + n - 1].second;
            // Words of a phrase are separated by single spaces.
            const std::string phrase = s.substr(start, end - start);
            // Counting spaces rejects runs joined otherwise: "Baden-Baden" is two words here but
            // has no space, so it counts as one.
            if (n > 1 && wordsIn(phrase) != n)
                continue;
            const Target* target = find(phrase);
            if (!target || target->article == self || taken(start, end) ||
                std::find(linked.begin(), linked.end(), target->article) != linked.end())
                continue;
            text.links.push_back(
                {{content::LinkTarget::Kind::Article, target->article, {}, 0}, start, end - start});
            linked.push_back(target->article);
            // With the loop's own ++w this steps past the linked words, so links cannot overlap.
            w += n - 1;
            break;
        }
    }
    // New links were appended behind those already there, so order by position is restored here.
    std::sort(text.links.begin(), text.links.end(),
              [](const content::Link& a, const content::Link& b) { return a.start < b.start; });
}

} // namespace qm::generated
