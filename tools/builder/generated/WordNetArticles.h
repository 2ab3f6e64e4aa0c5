#pragma once

// Short articles from the named noun entries of WordNet.

#include "builder/generated/TierDrafts.h"
#include "builder/generated/WordNet.h"

namespace qm::generated {

/// The title a named entry would like: a person's full name ("Abraham Lincoln" rather than
/// "Lincoln"), a battle's full name ("Battle of Jena" rather than "Jena"), else its first word;
/// its first letter a capital.
std::string wordNetTitle(const Synset& entry);

/// Adds a draft for every named entry of `nouns`, numbered from `first` in file order:
/// the gloss as its text, its other words as names and topics, its category from its
/// hypernyms, the years of the gloss as dates (the gloss in present-day wording,
/// PresentDayGlosses.h) and the entries it is part of (or that are
/// part of it) as related articles.
void addWordNetDrafts(const WordNetNouns& nouns, std::uint32_t first, Drafts& drafts);

/// Gives a WordNet draft the title `base` in place of its own ("Eswatini" for "Swaziland"):
/// its text leads with it and its old title becomes the first name it is also called by.
void retitleDraft(Draft& d, const std::string& base);

} // namespace qm::generated
