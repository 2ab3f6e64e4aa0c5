#pragma once

// Word choices of the keyword search: the words that match a wildcard word, or the spelling
// candidates of a misspelt word, offered to the reader for ticking; the chosen words then
// stand for the word in the query. Also the interactive search of the search tab, which puts
// these choices before the reader and checks date terms before it runs the query.
//
// Date terms: in a query "#" stands for any digit of a year, and a word holding "#" is a date
// term, B.C. when it begins with "b" or ends with "c". The text's years are indexed as the
// numbers they are written as ("1905", "530" of "530 BC"), so a date term offers those: the
// numbers that match its digits, and for a B.C. term only those written before "BC", each
// offered and searched with it. (The index's date words, "A1905D", are Time Frame's dates of
// whole items: they mark no year in the text, and the search tab does not offer them.)
//
// Texts are Windows-1252 bytes.

#include "search/KeywordFiles.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class KeywordEngine;
struct KwResult;

struct WordChoices {
    std::string key;            ///< the word (upper case) the choice stands for in the query
    std::vector<KwEntry> words; ///< the words offered, in the order shown
    std::vector<bool> chosen;   ///< one flag per word, all clear when offered
    /// The word each offered word stands before ("BC"), shown and searched with it; empty for
    /// words that stand alone.
    std::string follower;

    /// The words as the picking dialog lists them ("1905", "530 BC").
    QStringList shownWords() const;
    /// The entries of the chosen words.
    std::vector<KwEntry> chosenWords() const;
};

/// What the interactive search asks of the user interface.
class WordPicker {
public:
    virtual ~WordPicker() = default;
    /// Offers `choices` and sets its flags; false when the reader cancels.
    virtual bool pick(WordChoices& choices) = 0;
    /// Shows (true) or restores (false) the wait cursor around the search.
    virtual void setBusy(bool) {}
};

inline constexpr std::size_t kMaxSpellingCandidates = 25;
inline constexpr std::size_t kMaxCandidateWord = 80;

/// A date term of a query: a year's digits, "#" standing for any digit, and its era.
struct DateTerm {
    std::string digits; ///< "19##"
    bool bc = false;
    /// The form the index keeps such years in ("A19##D", "B5##C").
    std::string indexForm() const;
};

/// The date term a word holding "#" states: digits and "#", after an "a" or "A" (A.D.) or a
/// "b" (B.C.) and before a "c" or "C" (B.C.) or a "d" or "D" (A.D.); A.D. without a letter.
/// Nothing when the word is no correct date term (another character, letters of both eras).
std::optional<DateTerm> parseDateTerm(std::string_view word);

/// The years a date term offers: the numbers matching its digits (for B.C., those the text
/// writes before "BC"), keyed by the form the query is searched with; nothing when none.
std::optional<WordChoices> dateChoices(KeywordEngine& engine, const DateTerm& term);

/// The words that match `pattern` (any case), flags clear; nothing when none match.
std::optional<WordChoices> wildcardChoices(KeywordEngine& engine, std::string_view pattern);

/// Up to 25 words that differ from `word` in one character, or have two characters in place
/// of one, most frequent first; nothing when there are none.
std::optional<WordChoices> spellingCandidates(KeywordEngine& engine, std::string_view word);

/// Makes the chosen words of `choices` stand for its key in the next queries: their union
/// (of their phrases with the follower, when there is one), or an empty set when none is
/// chosen. Null after a reported failure.
KwResult* applyChoices(KeywordEngine& engine, const WordChoices& choices);

/// The search tab's search: date terms are checked, every wildcard word's and date term's
/// words are offered through `picker` (null: every word is chosen), and the query runs with
/// the chosen words in place of each (the words after one that finds nothing are offered no
/// more: all of theirs count), with the wait cursor shown. Null when the reader cancels a
/// choice, a date term is wrong ("Incorrect date search term, %s"), or the query finds
/// nothing.
KwResult* searchInteractive(KeywordEngine& engine, std::string_view query, WordPicker* picker);

} // namespace qm
