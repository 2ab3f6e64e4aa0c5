#include "search/WordChoices.h"

#include "platform/Cp1252.h"
#include "search/KeywordEngineParts.h"
#include "search/KeywordTokens.h"
#include "search/QueryParser.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <functional>
#include <map>

namespace qm {

namespace {

constexpr std::string_view kWildcards = "?*#";

bool hasWildcard(std::string_view word)
{
    return word.find_first_of(kWildcards) != std::string_view::npos;
}

// Calls f(begin, length) for every word of the query, from the left, inside parentheses too;
// stops when f returns false.
using WordVisitor = std::function<bool(std::size_t begin, std::size_t length)>;

bool forEachWord(std::string_view text, const WordVisitor& f)
{
    bool first = true;
    for (std::size_t pos = 0;;) {
        pos = kwSkipSeparators(text, pos, first, false);
        if (pos >= text.size())
            return true;
        const std::size_t len = kwNextToken(text, pos);
        if (len == 0) {
            ++pos;
            continue;
        }
        first = false;
        if (text[pos] == '(') {
            const std::size_t inner = len >= 2 && text[pos + len - 1] == ')' ? len - 2 : len - 1;
            const std::size_t offset = pos + 1;
            if (!forEachWord(text.substr(offset, inner),
                             [&](std::size_t b, std::size_t n) { return f(offset + b, n); }))
                return false;
        } else if (!f(pos, len)) {
            return false;
        }
        pos += len;
    }
}

} // namespace

QStringList WordChoices::shownWords() const
{
    QStringList shown;
    for (const KwEntry& e : words) {
        std::string_view w = e.word;
        if (dateWords && w.size() >= 2)
            w = w.substr(1, w.size() - 2);
        shown.append(fromCp1252(w));
    }
    return shown;
}

std::vector<KwEntry> WordChoices::chosenWords() const
{
    std::vector<KwEntry> out;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k < chosen.size() && chosen[k])
            out.push_back(words[k]);
    }
    return out;
}

std::optional<std::string> normaliseDateTerm(std::string_view word)
{
    if (word.empty() || word.find_first_of("*?") != std::string_view::npos)
        return std::nullopt;
    std::string out;
    std::size_t i = 0;
    bool bc = false;
    if (word[0] == 'a' || word[0] == 'A') {
        out += word[0];
        i = 1;
    } else if (word[0] == 'b') {
        out += word[0];
        bc = true;
        i = 1;
    } else {
        out += 'A';
    }
    char era = bc ? 'C' : 'D';
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (isKwDigit(c) || c == '#') {
            out += c;
        } else if (i + 1 == word.size() && (c == 'c' || c == 'C')) {
            era = 'C';
        } else if (i + 1 == word.size() && (c == 'd' || c == 'D')) {
            era = 'D';
        } else {
            return std::nullopt;
        }
    }
    out += era;
    return out;
}

std::optional<WordChoices> wildcardChoices(KeywordEngine& engine, std::string_view pattern)
{
    WordChoices choices;
    choices.key = upperCp1252(pattern);
    std::optional<std::vector<KwEntry>> words = engine.wildcardWords(choices.key);
    if (!words || words->empty())
        return std::nullopt;
    choices.words = std::move(*words);
    choices.chosen.assign(choices.words.size(), false);
    return choices;
}

std::optional<WordChoices> spellingCandidates(KeywordEngine& engine, std::string_view word)
{
    WordChoices choices;
    choices.key = upperCp1252(word);
    const std::string& w = choices.key;
    for (std::size_t j = 0; j < w.size() && choices.words.size() < kMaxSpellingCandidates; ++j) {
        for (std::string_view replacement : {"?", "??"}) {
            const std::string pattern = w.substr(0, j) + std::string(replacement) + w.substr(j + 1);
            const std::optional<std::vector<KwEntry>> found = engine.wildcardWords(pattern);
            if (!found)
                return std::nullopt; // the read error has been reported
            for (const KwEntry& e : *found) {
                if (choices.words.size() == kMaxSpellingCandidates)
                    break;
                if (e.word.size() > kMaxCandidateWord)
                    continue;
                const bool known =
                    std::any_of(choices.words.begin(), choices.words.end(),
                                [&](const KwEntry& c) { return c.first == e.first; });
                if (!known)
                    choices.words.push_back(e);
            }
        }
    }
    if (choices.words.empty())
        return std::nullopt;
    std::stable_sort(choices.words.begin(), choices.words.end(),
                     [](const KwEntry& a, const KwEntry& b) { return a.count > b.count; });
    choices.chosen.assign(choices.words.size(), false);
    return choices;
}

KwResult* applyChoices(KeywordEngine& engine, const WordChoices& choices)
{
    return engine.chooseWords(choices.key, choices.chosenWords());
}

namespace {

bool isDateTerm(std::string_view word)
{
    return word.find('#') != std::string_view::npos &&
           word.find_first_not_of(kWildcards) != std::string_view::npos;
}

// The words a wildcard word offers. A date term offers the index's date words ("A1969D") when
// the index holds them, and its word is then searched in that form; otherwise the words that
// match it as typed.
std::optional<WordChoices> choicesFor(KeywordEngine& engine, std::string& text, std::size_t begin,
                                      std::size_t length)
{
    const std::string word = text.substr(begin, length);
    if (isDateTerm(word)) {
        const std::optional<std::string> date = normaliseDateTerm(word);
        if (std::optional<WordChoices> dates = wildcardChoices(engine, *date)) {
            dates->dateWords = true;
            text.replace(begin, length, *date);
            return dates;
        }
    }
    return wildcardChoices(engine, word);
}

} // namespace

KwResult* searchInteractive(KeywordEngine& engine, std::string_view query, WordPicker* picker)
{
    auto run = [&](std::string_view q) {
        if (picker)
            picker->setBusy(true);
        KwResult* result = engine.search(q);
        if (picker)
            picker->setBusy(false);
        return result;
    };
    if (!hasWildcard(query))
        return run(query);

    std::string error;
    forEachWord(query, [&](std::size_t begin, std::size_t length) {
        const std::string_view word = query.substr(begin, length);
        if (isDateTerm(word) && !normaliseDateTerm(word))
            error = std::string(word);
        return error.empty();
    });
    if (!error.empty()) {
        searchMessage(std::string("Incorrect date search term, ") + error + "\n");
        return nullptr;
    }

    // The sets of the previous choices of these words give way to the new ones; every other
    // cached set stays.
    forEachWord(query, [&](std::size_t begin, std::size_t length) {
        const std::string_view word = query.substr(begin, length);
        if (hasWildcard(word))
            engine.releaseSetsContaining(upperCp1252(word));
        return true;
    });
    std::string text(query);
    bool cancelled = false;
    // The wildcard words from the left; a date term written in its index form moves the
    // words after it.
    std::vector<std::pair<std::size_t, std::size_t>> words;
    forEachWord(query, [&](std::size_t begin, std::size_t length) {
        const std::string_view word = query.substr(begin, length);
        if (hasWildcard(word) && word.find_first_not_of(kWildcards) != std::string_view::npos)
            words.emplace_back(begin, length);
        return true;
    });
    std::ptrdiff_t moved = 0;
    for (const auto& [begin, length] : words) {
        const std::size_t before = text.size();
        std::optional<WordChoices> choices =
            choicesFor(engine, text, std::size_t(std::ptrdiff_t(begin) + moved), length);
        moved += std::ptrdiff_t(text.size()) - std::ptrdiff_t(before);
        if (!choices)
            break; // the word finds nothing: no more dialogs
        if (!picker)
            continue;
        if (!picker->pick(*choices)) {
            cancelled = true;
            break;
        }
        applyChoices(engine, *choices);
    }
    if (cancelled)
        return nullptr;
    return run(text);
}

std::optional<std::vector<KwEntry>> KeywordEngine::wildcardWords(const std::string& pattern)
{
    try {
        auto entries = wildcardEntries(pattern);
        return entries ? std::move(*entries) : std::vector<KwEntry>{};
    } catch (const Failure&) {
        return std::nullopt;
    }
}

KwResult* KeywordEngine::chooseWords(const std::string& key, const std::vector<KwEntry>& words)
{
    try {
        if (KwResult* old = findResult(key); old && old->inUse == 0)
            releaseSet(*old);
        if (words.empty()) {
            KwResult* set = newResult(key);
            set->state = KwResult::Empty;
            return set;
        }
        return unionOf(words, key);
    } catch (const Failure&) {
        return nullptr;
    }
}

} // namespace qm

namespace qm {

KwResult* KeywordEngine::paragraphGroup(const std::vector<KwResult*>& words, const std::string& key)
{
    // Each word's records by paragraph (article, then the position's section and paragraph).
    using Paragraph = std::pair<std::uint16_t, std::uint32_t>;
    std::vector<std::map<Paragraph, std::vector<KwOccurrence>>> byParagraph(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
        Cursor cursor(*this);
        for (std::uint32_t i = 0; i < words[k]->count; ++i) {
            const KwOccurrence o = cursor.get(words[k], i);
            byParagraph[k][{o.article, o.position >> 14}].push_back(o);
        }
    }
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    std::uint16_t article = 0;
    std::uint32_t groups = 0;
    std::uint32_t mostGroups = 0;
    for (const auto& [paragraph, first] : byParagraph.front()) {
        bool all = true;
        for (std::size_t k = 1; k < words.size() && all; ++k)
            all = byParagraph[k].contains(paragraph);
        if (!all)
            continue;
        if (paragraph.first != article) {
            // The first group of an article is listed; later ones are only counted.
            article = paragraph.first;
            groups = 0;
            std::vector<KwOccurrence> records;
            for (std::size_t k = 0; k < words.size(); ++k) {
                const auto& r = byParagraph[k].at(paragraph);
                records.insert(records.end(), r.begin(), r.end());
            }
            std::sort(records.begin(), records.end(),
                      [](const KwOccurrence& a, const KwOccurrence& b) {
                          return a.position < b.position;
                      });
            for (const KwOccurrence& o : records)
                app.append(o);
        }
        if (++groups > mostGroups) {
            mostGroups = groups;
            out->bestArticle = article;
        }
    }
    app.finish();
    return out;
}

} // namespace qm
