// Terms of the keyword engine: what stands between the operators. Words written next to each
// other must stand together in the text, a quoted phrase exactly so; a word with wildcard
// characters stands for every word of the list that matches it.

#include "search/KeywordEngineParts.h"
#include "search/KeywordTokens.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <climits>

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
    const std::size_t n = sets.size();
    Walks walks(*this, std::vector<const KwResult*>(sets.begin(), sets.end()));
    std::vector<char> marked(n, 0);
    auto article = [&](std::size_t k) { return kwRecordArticle(walks[k].record()); };
    auto position = [&](std::size_t k) { return kwRecordPosition(walks[k].record()); };
    auto lower = [&](std::size_t a, std::size_t b) {
        return article(a) < article(b) || (article(a) == article(b) && position(a) < position(b));
    };
    // Appends word k's record when it is marked, unmarks it and moves the word on; false when
    // the word has no more records, which ends the walk.
    auto advance = [&](std::size_t k) {
        if (marked[k])
            app.appendRaw(walks[k].record());
        marked[k] = 0;
        walks[k].next();
        return !walks[k].done();
    };

    bool running = true;
    while (running) {
        // Two words at the same occurrence: the later one moves on.
        bool restart = true;
        while (restart && running) {
            restart = false;
            for (std::size_t a = 0; a < n && !restart; ++a) {
                for (std::size_t b = a + 1; b < n && !restart; ++b) {
                    if (article(a) == article(b) && position(a) == position(b)) {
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
            if (lower(k, lo))
                lo = k;
            if (lower(hi, k))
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
                    others = std::min<std::uint32_t>(others, article(k));
            }
            if (article(lo) < others) {
                walks[lo].seekArticle(others);
                running = !walks[lo].done();
                continue;
            }
        }
        running = advance(lo);
    }
    // The marked records still standing, in position order.
    std::vector<KwOccurrence> rest;
    for (std::size_t k = 0; k < n; ++k) {
        if (marked[k] && !walks[k].done())
            rest.push_back(decodeOccurrence(walks[k].record()));
    }
    std::sort(rest.begin(), rest.end(), before);
    for (const KwOccurrence& o : rest)
        app.append(o);
    app.finish();
    return out;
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
        loadOccurrences({set});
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
    // Each word's occurrences are loaded into a set of their own (words next to each other in
    // the list lie next to each other in the occurrence file, so they are read together),
    // then all are merged in one pass; two different words never share a position, so the
    // merge is their union.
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
    std::vector<KwResult*> toLoad;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        parts[k].state = KwResult::Loaded;
        parts[k].first = std::int32_t(entries[k].first);
        parts[k].count = entries[k].count;
        toLoad.push_back(&parts[k]);
    }
    loadOccurrences(toLoad);

    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    mergeUnion(std::vector<const KwResult*>(toLoad.begin(), toLoad.end()), app);
    app.finish();
    return out;
}

} // namespace qm
