#pragma once

// Word choices of the keyword search: the words that match a wildcard word, or the spelling
// candidates of a misspelt word, offered to the reader for ticking; the chosen words then
// stand for the word in the query. Also the interactive search of the search tab, which puts
// these choices before the reader and checks date terms before it runs the query.
//
// Date terms: the index holds a year as "A" + year + "D" (A.D.) or "B" + year + "C" (B.C.);
// in a query "#" stands for any digit of a year, and a word holding "#" is a date term.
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
    std::string key;            ///< the word (upper case) the choice stands for
    std::vector<KwEntry> words; ///< the words offered, in the order shown
    std::vector<bool> chosen;   ///< one flag per word, all clear when offered
    bool dateWords = false;     ///< shown without their first and last character

    /// The words as the picking dialog lists them.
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

/// The index form of a date term ("17##" -> "A17##D", "b5##" -> "b5##C"); nothing when the
/// word is no correct date term.
std::optional<std::string> normaliseDateTerm(std::string_view word);

/// The words that match `pattern` (any case), flags clear; nothing when none match.
std::optional<WordChoices> wildcardChoices(KeywordEngine& engine, std::string_view pattern);

/// Up to 25 words that differ from `word` in one character, or have two characters in place
/// of one, most frequent first; nothing when there are none.
std::optional<WordChoices> spellingCandidates(KeywordEngine& engine, std::string_view word);

/// Makes the chosen words of `choices` stand for its key in the next queries: their union,
/// or an empty set when none is chosen. Null after a reported failure.
KwResult* applyChoices(KeywordEngine& engine, const WordChoices& choices);

/// The search tab's search: date terms are checked and written in their index form, every
/// wildcard word's matches are offered through `picker` (null: every word stays chosen), and
/// the query runs with the wait cursor shown. Null when the reader cancels a choice, a date
/// term is wrong ("Incorrect date search term, %s"), or the query finds nothing.
KwResult* searchInteractive(KeywordEngine& engine, std::string_view query, WordPicker* picker);

} // namespace qm
