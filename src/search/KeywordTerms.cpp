// Terms of the keyword engine: what stands between the operators. Words written next to each
// other must stand together in the text, a quoted phrase exactly so; a word with wildcard
// characters stands for every word of the list that matches it.

#include "search/KeywordEngineParts.h"
#include "search/KeywordTokens.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

namespace qm {

namespace {

constexpr std::size_t kMaxTokens = 10;
constexpr std::size_t kMaxWildcardWords = 255;
constexpr std::string_view kWildcards = "?*#";

bool before(const KwOccurrence& a, const KwOccurrence& b)
{
    return a.article < b.article || (a.article == b.article && a.position < b.position);
}

// "?" one character, "#" one digit, "*" any run.
bool wildcardMatch(std::string_view pattern, std::string_view word)
{
    std::size_t p = 0;
    std::size_t w = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starWord = 0;
    while (w < word.size()) {
        if (p < pattern.size() && (pattern[p] == word[w] || pattern[p] == '?' ||
                                   (pattern[p] == '#' && isKwDigit(word[w])))) {
            ++p;
            ++w;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starWord = w;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            w = ++starWord;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string reversed(std::string_view s)
{
    return std::string(s.rbegin(), s.rend());
}

// The walk of words that stand together (a phrase when `phrase`): `words` gives each word's
// current record (key: article << 32 | position, kKeptEnd when it has no more) and moves it on;
// `append` takes the records that stand together, in order.
template <typename Words, typename Append>
void walkTogether(Words& words, std::size_t n, const std::vector<std::uint32_t>& offsets,
                  std::uint32_t tokenCount, bool phrase, Append&& append)
{
    std::vector<char> marked(n, 0);
    auto article = [&](std::size_t k) { return std::uint32_t(words.key(k) >> 32); };
    auto position = [&](std::size_t k) { return std::uint32_t(words.key(k)); };
    // Appends word k's record when it is marked, unmarks it and moves the word on; false when
    // the word has no more records, which ends the walk.
    auto advance = [&](std::size_t k) {
        if (marked[k])
            append(words.record(k));
        marked[k] = 0;
        return words.next(k);
    };
    bool running = true;
    for (std::size_t k = 0; k < n; ++k)
        running = running && words.key(k) != kKeptEnd;
    while (running) {
        // Two words at the same occurrence: the later one moves on.
        bool restart = true;
        while (restart && running) {
            restart = false;
            for (std::size_t a = 0; a < n && !restart; ++a) {
                for (std::size_t b = a + 1; b < n && !restart; ++b) {
                    if (words.key(a) == words.key(b)) {
                        running = advance(b);
                        restart = true;
                    }
                }
            }
        }
        if (!running)
            break;
        std::size_t lo = 0;
        std::size_t hi = 0;
        for (std::size_t k = 1; k < n; ++k) {
            if (words.key(k) < words.key(lo))
                lo = k;
            if (words.key(hi) < words.key(k))
                hi = k;
        }
        if (article(lo) == article(hi)) {
            bool all;
            if (phrase) {
                all = true;
                for (std::size_t k = 1; k < n && all; ++k)
                    all = article(k) == article(0) &&
                          position(k) == position(0) + offsets[k] - offsets[0];
            } else {
                all = position(hi) - position(lo) < tokenCount;
            }
            if (all)
                std::fill(marked.begin(), marked.end(), 1);
        } else if (!marked[lo]) {
            // The lowest word's records before the first article of every other word can
            // never be marked: they are passed over at once.
            std::uint32_t others = UINT32_MAX;
            for (std::size_t k = 0; k < n; ++k) {
                if (k != lo)
                    others = std::min(others, article(k));
            }
            if (article(lo) < others) {
                running = words.seek(lo, others);
                continue;
            }
        }
        running = advance(lo);
    }
    // The marked records still standing, in position order.
    std::vector<KwOccurrence> rest;
    for (std::size_t k = 0; k < n; ++k) {
        if (marked[k] && words.key(k) != kKeptEnd)
            rest.push_back(words.record(k));
    }
    std::sort(rest.begin(), rest.end(), before);
    for (const KwOccurrence& o : rest)
        append(o);
}

// The first of the kept entries from `at` on (up to `end`, the entry that ends them) whose
// article is `article` or later, galloping: the article sought is most often near.
const KeywordEngine::KeptEntry* seekKept(const KeywordEngine::KeptEntry* at,
                                         const KeywordEngine::KeptEntry* end, std::uint64_t article)
{
    const std::uint64_t target = article << 32;
    const KeywordEngine::KeptEntry* lo = at;
    std::ptrdiff_t step = 1;
    while (end - lo > step && lo[step].key < target) {
        lo += step;
        step *= 2;
    }
    return std::lower_bound(
        lo, lo + std::min<std::ptrdiff_t>(step, end - lo) + 1, target,
        [](const KeywordEngine::KeptEntry& e, std::uint64_t key) { return e.key < key; });
}

// walkTogether for two words over kept records, in registers: the same steps, the same
// records. `gap` is the second word's place after the first in a phrase, 0 for words that only
// stand together.
template <typename Append>
void walkTwoTogether(const std::vector<const KeywordEngine::KeptEntry*>& at,
                     const std::vector<const KeywordEngine::KeptEntry*>& ends, std::uint32_t gap,
                     std::uint32_t tokenCount, Append&& append)
{
    using Entry = KeywordEngine::KeptEntry;
    const Entry* e0 = at[0];
    const Entry* e1 = at[1];
    bool marked0 = false;
    bool marked1 = false;
    while (e0->key != kKeptEnd && e1->key != kKeptEnd) {
        const std::uint64_t a = e0->key;
        const std::uint64_t b = e1->key;
        if (a == b) { // the same occurrence: the second word moves on
            if (marked1)
                append(keptRecord(*e1));
            marked1 = false;
            ++e1;
            continue;
        }
        const bool secondLower = b < a;
        const std::uint64_t lo = secondLower ? b : a;
        const std::uint64_t hi = secondLower ? a : b;
        if (lo >> 32 == hi >> 32) {
            const bool all = gap ? std::uint32_t(b) == std::uint32_t(a) + gap
                                 : std::uint32_t(hi) - std::uint32_t(lo) < tokenCount;
            marked0 = marked0 || all;
            marked1 = marked1 || all;
        } else if (!(secondLower ? marked1 : marked0)) {
            // Records before the other word's article can never be marked.
            if (secondLower)
                e1 = seekKept(e1, ends[1], hi >> 32);
            else
                e0 = seekKept(e0, ends[0], hi >> 32);
            continue;
        }
        if (secondLower) {
            if (marked1)
                append(keptRecord(*e1));
            marked1 = false;
            ++e1;
        } else {
            if (marked0)
                append(keptRecord(*e0));
            marked0 = false;
            ++e0;
        }
    }
    // The marked records still standing, in position order.
    std::vector<KwOccurrence> rest;
    if (marked0 && e0->key != kKeptEnd)
        rest.push_back(keptRecord(*e0));
    if (marked1 && e1->key != kKeptEnd)
        rest.push_back(keptRecord(*e1));
    std::sort(rest.begin(), rest.end(), before);
    for (const KwOccurrence& o : rest)
        append(o);
}

} // namespace

KwResult* KeywordEngine::subQuery(const std::string& token)
{
    const std::optional<std::string> internal = parser_.parse(token);
    if (!internal)
        failSilently(); // the parser has reported the error
    return evaluate(*internal);
}

KwResult* KeywordEngine::term(const std::string& text)
{
    const bool group = text.size() >= 2 && text[0] == '"' && text[1] == '@';
    const bool phrase = !group && text.size() >= 2 && text.front() == '"' && text.back() == '"';
    std::array<std::string, kMaxTokens> taken; // no allocation for a term of short words
    std::size_t count = 0;
    for (std::size_t pos = 0; count < kMaxTokens;) {
        pos = kwSkipSeparators(text, pos, count == 0, phrase || group);
        if (pos >= text.size())
            break;
        const std::size_t len = kwNextToken(text, pos);
        if (len == 0) {
            ++pos; // no token starts here
            continue;
        }
        taken[count++].assign(text, pos, len);
        pos += len;
    }
    const std::span<const std::string> tokens(taken.data(), count);

    if (tokens.size() == 1 && !group) {
        // One word (or sub-query): its set is the answer, as below, without the walk. A token
        // that is the whole text was looked for in the cache by evaluate().
        KwResult* set = tokens.front() == text ? nullptr : findResult(tokens.front());
        if (!set)
            set = (tokens.front().front() == '(' && !phrase) ? subQuery(tokens.front())
                                                             : word(tokens.front());
        if (!set || set->state == KwResult::Everything)
            return set;
        return set->count == 0 ? nullptr : set;
    }
    std::vector<KwResult*> sets;
    std::vector<std::unique_ptr<Hold>> holds;
    for (const std::string& token : tokens) {
        KwResult* set = findResult(token);
        if (!set)
            set = (token.front() == '(' && !phrase && !group) ? subQuery(token) : word(token);
        if (!set)
            return nullptr;
        holds.push_back(std::make_unique<Hold>(set));
        sets.push_back(set);
    }

    // Stop words are left out but keep their places; a phrase drops them at both ends.
    std::size_t begin = 0;
    std::size_t end = sets.size();
    if (phrase) {
        while (begin < end && sets[begin]->state == KwResult::Everything)
            ++begin;
        while (end > begin && sets[end - 1]->state == KwResult::Everything)
            --end;
    }
    std::vector<KwResult*> words;
    std::vector<std::uint32_t> offsets;
    for (std::size_t k = begin; k < end; ++k) {
        if (sets[k]->state == KwResult::Everything)
            continue;
        if (sets[k]->count == 0)
            return nullptr;
        words.push_back(sets[k]);
        offsets.push_back(std::uint32_t(k - begin));
    }
    if (words.empty())
        return everything();
    if (words.size() == 1 && !group)
        return words.front();
    return group ? paragraphGroup(words, text)
                 : together(words, offsets, std::uint32_t(end - begin), phrase, text);
}

KwResult* KeywordEngine::together(const std::vector<KwResult*>& sets,
                                  const std::vector<std::uint32_t>& offsets,
                                  std::uint32_t tokenCount, bool phrase, const std::string& key)
{
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    const std::vector<const KwResult*> words(sets.begin(), sets.end());
    auto append = [&](const KwOccurrence& o) { app.append(o); };
    // Only records of articles that every word reaches can be marked: when they fit, those are
    // copied out and walked in plain arrays; otherwise every record is walked in the store.
    if (keepCommonRecords(words)) {
        struct Kept {
            std::vector<const KeptEntry*> at;
            std::vector<const KeptEntry*> ends;
            std::uint64_t key(std::size_t k) const { return at[k]->key; }
            KwOccurrence record(std::size_t k) const { return keptRecord(*at[k]); }
            bool next(std::size_t k) { return (++at[k])->key != kKeptEnd; }
            bool seek(std::size_t k, std::uint32_t article)
            {
                at[k] = seekKept(at[k], ends[k], article);
                return at[k]->key != kKeptEnd;
            }
        } kept;
        for (std::size_t k = 0; k < words.size(); ++k) {
            kept.at.push_back(kept_[k].entries.data());
            kept.ends.push_back(kept_[k].entries.data() + kept_[k].count);
        }
        if (words.size() == 2)
            walkTwoTogether(kept.at, kept.ends, phrase ? offsets[1] - offsets[0] : 0, tokenCount,
                            append);
        else
            walkTogether(kept, words.size(), offsets, tokenCount, phrase, append);
    } else {
        struct InStore {
            Walks walks;
            std::uint64_t key(std::size_t k)
            {
                const std::uint8_t* r = walks[k].record();
                return walks[k].done()
                           ? kKeptEnd
                           : std::uint64_t(kwRecordArticle(r)) << 32 | kwRecordPosition(r);
            }
            KwOccurrence record(std::size_t k) { return decodeOccurrence(walks[k].record()); }
            bool next(std::size_t k)
            {
                walks[k].next();
                return !walks[k].done();
            }
            bool seek(std::size_t k, std::uint32_t article)
            {
                walks[k].seekArticle(article);
                return !walks[k].done();
            }
        } inStore{Walks(*this, words)};
        walkTogether(inStore, words.size(), offsets, tokenCount, phrase, append);
    }
    app.finish();
    return out;
}

KwResult* KeywordEngine::word(const std::string& token)
{
    const auto wild = [](char c) { return c == '?' || c == '*' || c == '#'; };
    if (std::all_of(token.begin(), token.end(), wild))
        return everything();
    if (std::any_of(token.begin(), token.end(), wild))
        return wildcard(token);
    if (stopWords_.contains(token))
        return everything();
    KwEntry entry;
    const std::optional<bool> found = findEntry(token, &entry);
    if (!found)
        failSilently(); // the read error has been reported
    if (!*found)
        return nullptr;
    KwResult* set = newResult(token);
    Hold hold(set);
    set->state = KwResult::Loaded;
    set->first = std::int32_t(entry.first);
    set->count = entry.count;
    try {
        loadOccurrences({&set, 1});
    } catch (const Failure&) {
        releaseSet(*set);
        throw;
    }
    if (set->count == 0)
        set->state = KwResult::Empty;
    return set;
}

std::unique_ptr<std::vector<KwEntry>> KeywordEngine::wildcardEntries(const std::string& pattern)
{
    const std::size_t firstWild = pattern.find_first_of(kWildcards);
    const std::size_t lastWild = pattern.find_last_of(kWildcards);
    const std::string_view head = std::string_view(pattern).substr(0, firstWild);
    const std::string_view tail = std::string_view(pattern).substr(lastWild + 1);
    // A pattern whose literal end is longer is searched backwards in the reverse list.
    const bool reverse = tail.size() > head.size();
    const std::string literal = reverse ? reversed(tail) : std::string(head);
    if (literal.empty())
        return nullptr;
    const std::string form = reverse ? reversed(pattern) : pattern;
    const auto pages =
        (reverse ? reverse_ : forward_).findPages(literal, int(literal.size()), kMaxPages);
    if (!pages)
        return nullptr;
    const auto entries = readEntries(reverse, pages->first, pages->second);
    if (!entries)
        failSilently(); // the read error has been reported
    std::vector<KwEntry> matches;
    for (const KwEntry& e : *entries) {
        if (matches.size() == kMaxWildcardWords)
            break;
        if (e.word == form || wildcardMatch(form, e.word))
            matches.push_back(e);
    }
    if (reverse) {
        for (KwEntry& e : matches)
            e.word = reversed(e.word);
        std::sort(matches.begin(), matches.end(),
                  [](const KwEntry& a, const KwEntry& b) { return a.word < b.word; });
    }
    if (matches.empty())
        return nullptr;
    return std::make_unique<std::vector<KwEntry>>(std::move(matches));
}

KwResult* KeywordEngine::wildcard(const std::string& pattern)
{
    const auto matches = wildcardEntries(pattern);
    return matches ? unionOf(*matches, pattern) : nullptr;
}

KwResult* KeywordEngine::unionOf(const std::vector<KwEntry>& entries, const std::string& key)
{
    // Each word's occurrences are loaded into a set of their own, then all are merged in one
    // pass; two different words never share a position, so the merge is their union.
    const LoadedWords loaded(*this, entries);
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    mergeUnion(loaded.sets(), app);
    app.finish();
    return out;
}

} // namespace qm
