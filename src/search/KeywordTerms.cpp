// Terms of the keyword engine: what stands between the operators. Words written next to each
// other must stand together in the text, a quoted phrase exactly so; a word with wildcard
// characters stands for every word of the list that matches it.

#include "search/KeywordEngineParts.h"
#include "search/KeywordTokens.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <queue>

namespace qm {

namespace {

constexpr std::size_t kMaxTokens = 10;
constexpr std::size_t kMaxWildcardWords = 255;
constexpr std::string_view kWildcards = "?*#";

bool before(const KwOccurrence& a, const KwOccurrence& b)
{
    return a.article < b.article || (a.article == b.article && a.position < b.position);
}

// The marked records still standing when a phrase or proximity merge ends, in position order.
std::vector<KwOccurrence> standingRecords(const std::vector<KwResult*>& sets,
                                          const std::vector<std::uint32_t>& index,
                                          const std::vector<KwOccurrence>& cur,
                                          const std::vector<bool>& marked)
{
    std::vector<KwOccurrence> rest;
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (marked[k] && index[k] < sets[k]->count)
            rest.push_back(cur[k]);
    }
    std::sort(rest.begin(), rest.end(), before);
    return rest;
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
    std::vector<std::string> tokens;
    for (std::size_t pos = 0; tokens.size() < kMaxTokens;) {
        pos = kwSkipSeparators(text, pos, tokens.empty(), phrase || group);
        if (pos >= text.size())
            break;
        const std::size_t len = kwNextToken(text, pos);
        if (len == 0) {
            ++pos; // no token starts here
            continue;
        }
        tokens.push_back(text.substr(pos, len));
        pos += len;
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
    KwResult* out = group ? paragraphGroup(words, text)
                          : together(words, offsets, std::uint32_t(end - begin), phrase, text);
    for (const KwResult* w : words)
        inheritTruncation(out, {w});
    return out;
}

KwResult* KeywordEngine::together(const std::vector<KwResult*>& sets,
                                  const std::vector<std::uint32_t>& offsets,
                                  std::uint32_t tokenCount, bool phrase, const std::string& key)
{
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    const std::size_t n = sets.size();
    std::vector<std::uint32_t> index(n, 0);
    std::vector<KwOccurrence> cur(n);
    std::vector<bool> marked(n, false);
    const std::vector<std::unique_ptr<Cursor>> cursors = pinnedCursors(n);
    auto read = [&](std::size_t k) {
        return cursors.empty() ? readRecord(sets[k], index[k]) : cursors[k]->get(sets[k], index[k]);
    };
    for (std::size_t k = 0; k < n; ++k)
        cur[k] = read(k);
    auto advance = [&](std::size_t k) {
        ++index[k];
        cur[k] = read(k);
        return index[k] < sets[k]->count;
    };

    bool running = true;
    while (running) {
        // Two words at the same occurrence: the later one moves on.
        bool restart = true;
        while (restart && running) {
            restart = false;
            for (std::size_t a = 0; a < n && !restart; ++a) {
                for (std::size_t b = a + 1; b < n && !restart; ++b) {
                    if (cur[a].article == cur[b].article && cur[a].position == cur[b].position) {
                        if (marked[b])
                            app.append(cur[b]);
                        marked[b] = false;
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
            if (before(cur[k], cur[lo]))
                lo = k;
            if (before(cur[hi], cur[k]))
                hi = k;
        }
        if (cur[lo].article == cur[hi].article) {
            bool all;
            if (phrase) {
                all = true;
                for (std::size_t k = 1; k < n && all; ++k)
                    all = cur[k].article == cur[0].article &&
                          cur[k].position == cur[0].position + offsets[k] - offsets[0];
            } else {
                all = cur[hi].position - cur[lo].position < tokenCount;
            }
            if (all)
                std::fill(marked.begin(), marked.end(), true);
        }
        if (marked[lo])
            app.append(cur[lo]);
        marked[lo] = false;
        running = advance(lo);
    }
    for (const KwOccurrence& o : standingRecords(sets, index, cur, marked))
        app.append(o);
    app.finish();
    return out;
}

// Up to four words read through cursors that keep their chunk pinned; more would take too much
// of the store, so their records are looked up one by one (no cursors).
std::vector<std::unique_ptr<KeywordEngine::Cursor>> KeywordEngine::pinnedCursors(std::size_t words)
{
    constexpr std::size_t kPinnedWords = 4;
    std::vector<std::unique_ptr<Cursor>> cursors;
    if (words <= kPinnedWords) {
        for (std::size_t k = 0; k < words; ++k)
            cursors.push_back(std::make_unique<Cursor>(*this));
    }
    return cursors;
}

KwResult* KeywordEngine::word(const std::string& token)
{
    if (token.find_first_not_of(kWildcards) == std::string::npos)
        return everything();
    if (token.find_first_of(kWildcards) != std::string::npos)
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
        loadOccurrences(*set);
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
    std::vector<KwResult> parts(entries.size());
    struct Release {
        KeywordEngine& engine;
        std::vector<KwResult>& parts;
        ~Release()
        {
            for (KwResult& p : parts)
                engine.releaseSet(p);
        }
    } release{*this, parts};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        parts[k].state = KwResult::Loaded;
        parts[k].first = std::int32_t(entries[k].first);
        parts[k].count = entries[k].count;
        loadOccurrences(parts[k]);
    }

    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    using Item = std::pair<KwOccurrence, std::size_t>;
    auto later = [](const Item& a, const Item& b) { return before(b.first, a.first); };
    std::priority_queue<Item, std::vector<Item>, decltype(later)> heap(later);
    std::vector<std::uint32_t> index(parts.size(), 0);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (parts[k].count > 0)
            heap.emplace(readRecord(&parts[k], 0), k);
    }
    KwOccurrence last;
    bool any = false;
    while (!heap.empty()) {
        const auto [o, k] = heap.top();
        heap.pop();
        if (!(any && last.article == o.article && last.position == o.position))
            app.append(o);
        last = o;
        any = true;
        if (++index[k] < parts[k].count)
            heap.emplace(readRecord(&parts[k], index[k]), k);
    }
    app.finish();
    for (const KwResult& part : parts)
        inheritTruncation(out, {&part});
    return out;
}

} // namespace qm
