#pragma once

// The states of the last century that no longer stand, by the names WordNet's glosses give
// them, and what stands in their place now. A text that names one as if it stood today ("the
// capital of Kampuchea", "arises in northwestern Czechoslovakia") is out of date; one that
// tells of its time ("born in Czechoslovakia in 1937", "formerly part of Yugoslavia", "a former
// republic", "Rhodesia (now Zimbabwe)") or gives one as a name ("Also called Burma", "the
// Communist Party of Kampuchea") stands as it is.

#include <cstddef>
#include <string_view>
#include <vector>

namespace qm::generated {

/// A country that holds part of a former state's land, by its code in the time-zone tables.
struct Successor {
    std::string_view code; ///< "CZ"
    std::string_view name; ///< as a text names it: "the Czech Republic"
};

struct FormerState {
    std::vector<std::string_view> names; ///< as texts name it ("Soviet Union", "USSR", ...)
    /// What a text names in its place today ("Cambodia", "the Democratic Republic of the
    /// Congo", "northern Vietnam"); empty for a state that split into several.
    std::string_view present;
    std::vector<Successor> successors; ///< the states it split into
};

/// Every former state the generated articles may name.
const std::vector<FormerState>& formerStates();

/// A former state a text names as if it stood today.
struct FormerMention {
    const FormerState* state = nullptr;
    std::string_view name;    ///< the name the text gives it
    std::size_t from = 0;     ///< where the words that name it start: "the", a compass word
    std::size_t to = 0;       ///< just past the name
    std::string_view compass; ///< the compass word before the name ("northwestern"), if any
    bool capitalised = false; ///< the words start with "The"
};

/// The former states that `text` (Windows-1252, one paragraph) names as present, in order. A
/// clause (up to a semicolon or a full stop) that tells of the past keeps every name: it holds
/// a year or a word such as "former", "until", "born" or "was". A name followed by "(now ...)",
/// one that is part of a longer proper name ("Zaire River", "Party of Kampuchea"), and
/// `ownName`, the article's own title, are no mentions. In a paragraph of other names ("Also
/// called Burma, capital of Swaziland.") only the names that describe ("capital of ...") count.
std::vector<FormerMention> presentMentions(std::string_view text, std::string_view ownName = {});

/// Whether an article whose first paragraph is `lead` ("Czechoslovakia: a former republic in
/// central Europe") tells of a thing of the past, in whose text every name stands as it was.
bool tellsOfAFormerThing(std::string_view lead);

} // namespace qm::generated
