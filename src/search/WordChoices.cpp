/*
 * Turns the wildcard words of a query into sets of occurrences the reader has picked, then runs
 * the query on those sets. searchInteractive leads: offeringWords finds and checks the words,
 * wildcardChoices or dateChoices looks up what each matches, the picker sets the flags, and
 * applyChoices has the engine store the result under the word's key. The query text is rewritten
 * to hold the same keys, so a key must be formed alike on both paths and its set stored before the
 * search runs. Engine methods for reading and joining occurrence lists follow at the end.
 */
#include "search/WordChoices.h"

#include "platform/Cp1252.h"
#include "search/KeywordEngineParts.h"
#include "search/KeywordTokens.h"
#include "search/QueryParser.h"
#include "search/SearchMessages.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace qm {

namespace {

constexpr std::string_view kWildcards = "?*#";
// The word the text writes after a year B.C.
constexpr std::string_view kBcWord = "BC";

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
            // The closing parenthesis may be missing: "(AB)" has length 4 and "(AB" length 3, and
            // both give an inner length of 2.
            const std::size_t inner = len >= 2 && text[pos + len - 1] == ')' ? len - 2 : len - 1;
            // The inner call counts from 0 in its own part, so the offset is added back at each
            // level until f sees places in the whole query.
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
    for (const KwEntry& e : words)
        shown.append(fromCp1252(follower.empty() ? e.word : e.word + ' ' + follower));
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

std::string DateTerm::indexForm() const
{
    return (bc ? "B" : "A") + digits + (bc ? "C" : "D");
}

// Takes the era letters off both ends, then demands that digits and "#" remain: "b5##" gives the
// digits "5##" and B.C., while "bc" has nothing left and is refused.
std::optional<DateTerm> parseDateTerm(std::string_view word)
{
    std::optional<bool> bc; // the era a letter states
    if (!word.empty() && (word.front() == 'a' || word.front() == 'A' || word.front() == 'b')) {
        bc = word.front() == 'b';
        word.remove_prefix(1);
    }
    if (!word.empty() && std::string_view("cCdD").find(word.back()) != std::string_view::npos) {
        const bool last = word.back() == 'c' || word.back() == 'C';
        if (bc && *bc != last)
            return std::nullopt; // letters of both eras
        bc = last;
        word.remove_suffix(1);
    }
    if (word.empty() || word.find_first_not_of("0123456789#") != std::string_view::npos)
        return std::nullopt;
    return DateTerm{std::string(word), bc.value_or(false)};
}

std::optional<WordChoices> wildcardChoices(KeywordEngine& engine, std::string_view pattern)
{
    WordChoices choices;
    choices.key = upperCp1252(pattern);
    std::optional<std::vector<KwEntry>> words = engine.wildcardWords(choices.key);
    // A read error and a pattern without matches end alike here; a caller that must tell them
    // apart asks wildcardWords itself, as spellingCandidates does.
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
                // A word can match the patterns of several positions; an entry is recognised by
                // its `first` field, so it is offered once.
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
    return engine.chooseWords(choices.key, choices.chosenWords(), choices.follower);
}

std::optional<WordChoices> dateChoices(KeywordEngine& engine, const DateTerm& term)
{
    std::optional<WordChoices> choices = wildcardChoices(engine, term.digits);
    if (!choices || !term.bc)
        return choices;
    std::optional<std::vector<KwEntry>> before = engine.wordsBefore(choices->words, kBcWord);
    if (!before || before->empty())
        return std::nullopt;
    // The key changes to the B.C. form, the one offeringWords writes into the query; under the
    // bare "5##" the set would also stand for the A.D. term of the same digits.
    choices->key = term.indexForm();
    choices->follower = kBcWord;
    choices->words = std::move(*before);
    choices->chosen.assign(choices->words.size(), false);
    return choices;
}

namespace {

// A word of a query that offers words: where it stands, and what it is searched as.
struct OfferingWord {
    std::size_t begin = 0;
    std::size_t length = 0;
    std::string key;
    std::optional<DateTerm> date;
};

// The query's words that offer words, from the left; nothing, with the wrong word in `wrong`,
// when a date term is not correct. Words of wildcard characters only match everything.
std::optional<std::vector<OfferingWord>> offeringWords(std::string_view query, std::string& wrong)
{
    std::vector<OfferingWord> words;
    forEachWord(query, [&](std::size_t begin, std::size_t length) {
        const std::string_view word = query.substr(begin, length);
        // This test comes first, so a word such as "##" is passed over and is not checked as a
        // date.
        if (!hasWildcard(word) || word.find_first_not_of(kWildcards) == std::string_view::npos)
            return true;
        OfferingWord w{begin, length, upperCp1252(word), std::nullopt};
        if (word.find('#') != std::string_view::npos) {
            w.date = parseDateTerm(word);
            if (!w.date) {
                wrong = std::string(word);
                return false;
            }
            // Era letters of an A.D. term are dropped: "a19##d" is searched as "19##", while
            // "b5##" becomes "B5##C".
            w.key = w.date->bc ? w.date->indexForm() : w.date->digits;
        }
        words.push_back(std::move(w));
        return true;
    });
    // A refused word holds a "#", so it is never empty and `wrong` can serve as the sign of
    // failure; the caller must pass it in empty.
    if (!wrong.empty())
        return std::nullopt;
    return words;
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

    std::string wrong;
    const std::optional<std::vector<OfferingWord>> words = offeringWords(query, wrong);
    if (!words) {
        searchMessage(std::string("Incorrect date search term, ") + wrong + "\n");
        return nullptr;
    }
    // The query as searched: each such word written as its key, under which its chosen words
    // are cached (from the right, so that the places before stay).
    std::string text(query);
    for (auto w = words->rbegin(); w != words->rend(); ++w)
        text.replace(w->begin, w->length, w->key);
    // The sets of the previous choices of these words give way to the new ones; every other
    // cached set stays.
    for (const OfferingWord& w : *words)
        engine.releaseSetsContaining(w.key);

    bool offer = picker != nullptr;
    for (const OfferingWord& w : *words) {
        std::optional<WordChoices> choices =
            w.date ? dateChoices(engine, *w.date) : wildcardChoices(engine, w.key);
        if (!choices) {
            // The word finds nothing; the words after it are offered no more.
            if (!engine.chooseWords(w.key, {}))
                return nullptr;
            offer = false;
            continue;
        }
        // Words that are not offered take part with their full list. When the reader cancels, the
        // sets stored for earlier words are left in the cache.
        if (!offer)
            choices->chosen.assign(choices->words.size(), true);
        else if (!picker->pick(*choices))
            return nullptr;
        if (!applyChoices(engine, *choices))
            return nullptr; // the failure has been reported
    }
    return run(text);
}

// Keeps two outcomes apart: an empty list when nothing matches, no list at all after a failure.
std::optional<std::vector<KwEntry>> KeywordEngine::wildcardWords(const std::string& pattern)
{
    try {
        auto entries = wildcardEntries(pattern);
        return entries ? std::move(*entries) : std::vector<KwEntry>{};
    } catch (const Failure&) {
        return std::nullopt;
    }
}

KwResult* KeywordEngine::chooseWords(const std::string& key, const std::vector<KwEntry>& words,
                                     std::string_view follower)
{
    try {
        if (KwResult* old = findResult(key); old && old->inUse == 0)
            releaseSet(*old);
        if (words.empty()) {
            // Choosing no words is a valid answer: the key gets a set marked Empty, and the
            // pointer returned is not null, which callers read as failure.
            KwResult* set = newResult(key);
            set->state = KwResult::Empty;
            return set;
        }
        if (follower.empty())
            return unionOf(words, key);
        std::vector<KwOccurrence> records;
        for (const std::vector<KwOccurrence>& phrase : phraseRecords(words, follower))
            records.insert(records.end(), phrase.begin(), phrase.end());
        // The records come word by word: one number's list may end in article 9 and the next begin
        // in article 2, so the joined list is put into (article, position) order before it is
        // appended.
        std::sort(records.begin(), records.end(), [](const KwOccurrence& a, const KwOccurrence& b) {
            return std::tie(a.article, a.position) < std::tie(b.article, b.position);
        });
        KwResult* out = newResult(key);
        Hold holdOut(out);
        Appender app(*this, *out);
        for (const KwOccurrence& o : records)
            app.append(o);
        app.finish();
        return out;
    } catch (const Failure&) {
        return nullptr;
    }
}

std::optional<std::vector<KwEntry>> KeywordEngine::wordsBefore(const std::vector<KwEntry>& words,
                                                               std::string_view follower)
{
    try {
        const std::vector<std::vector<KwOccurrence>> phrases = phraseRecords(words, follower);
        std::vector<KwEntry> out;
        for (std::size_t k = 0; k < words.size(); ++k) {
            if (!phrases[k].empty())
                out.push_back(words[k]);
        }
        return out;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// Finds, for each word, the places where the follower comes directly after it. The follower's list
// is read once into memory, and each record of a word looks for its neighbour there by halving.
// There is no handler here, so callers catch Failure around it, as chooseWords and wordsBefore do.
std::vector<std::vector<KwOccurrence>>
KeywordEngine::phraseRecords(const std::vector<KwEntry>& words, std::string_view follower)
{
    // Sized at once, so that a follower missing from the index still gives one empty list per
    // word.
    std::vector<std::vector<KwOccurrence>> phrases(words.size());
    KwEntry next;
    const std::optional<bool> found = findEntry(follower, &next);
    if (!found)
        failSilently(); // the read error has been reported
    if (!*found)
        return phrases;
    std::vector<KwEntry> entries = words;
    entries.push_back(next);
    const LoadedWords loaded(*this, entries);
    // The follower's records, in (article, position) order as every list keeps them.
    std::vector<KwOccurrence> after;
    Cursor cursor(*this);
    for (std::uint32_t i = 0; i < loaded[words.size()]->count; ++i)
        after.push_back(cursor.get(loaded[words.size()], i));
    for (std::size_t k = 0; k < words.size(); ++k) {
        for (std::uint32_t i = 0; i < loaded[k]->count; ++i) {
            const KwOccurrence o = cursor.get(loaded[k], i);
            const auto at = std::lower_bound(
                after.begin(), after.end(), std::pair(o.article, o.position + 1),
                [](const KwOccurrence& a, const std::pair<std::uint16_t, std::uint32_t>& b) {
                    return std::pair(a.article, a.position) < b;
                });
            // A word at article 7, position 41 needs the follower at position 42. lower_bound
            // gives the first record not before that place, which may lie further on or in another
            // article, so both parts are checked.
            if (at != after.end() && at->article == o.article && at->position == o.position + 1) {
                phrases[k].push_back(o);
                phrases[k].push_back(*at);
            }
        }
    }
    return phrases;
}

} // namespace qm

namespace qm {

// Finds the paragraphs that hold all the words. `words` must not be empty, since the first word's
// paragraphs lead the walk.
KwResult* KeywordEngine::paragraphGroup(const std::vector<KwResult*>& words, const std::string& key)
{
    // Each word's records by paragraph (article, then the position's section and paragraph).
    using Paragraph = std::pair<std::uint16_t, std::uint32_t>;
    std::vector<std::map<Paragraph, std::vector<KwOccurrence>>> byParagraph(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
        Cursor cursor(*this);
        for (std::uint32_t i = 0; i < words[k]->count; ++i) {
            const KwOccurrence o = cursor.get(words[k], i);
            // The low 14 bits are the place within the paragraph: positions 49157 and 49200 both
            // give 3 (49152 is 3 times 16384), so they share a paragraph.
            byParagraph[k][{o.article, o.position >> 14}].push_back(o);
        }
    }
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    std::uint16_t article = 0;
    std::uint32_t groups = 0;
    std::uint32_t mostGroups = 0;
    // A map is walked in key order, so the paragraphs of one article follow each other and
    // `groups` can count them in one run.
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
        // Only a larger count takes over, so of articles with equal counts the first stays the
        // best: with 2 groups in article 5 and 2 in article 9 it is 5.
        if (++groups > mostGroups) {
            mostGroups = groups;
            out->bestArticle = article;
        }
    }
    app.finish();
    return out;
}

} // namespace qm
