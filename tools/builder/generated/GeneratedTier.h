#pragma once

// The generated tier of the sample encyclopedia: short articles made at build time from
// public data that Debian installs, added to the same structures the content reader fills so
// the builder writes them like hand-written articles.
//
//   WordNet (wordnet-base)       an article for every named noun entry: its gloss as the
//                                text, its other names as topics, its category from its
//                                hypernyms, the years of its gloss as dates
//   time zones (tzdata)          countries and cities with coordinates; each country with a
//                                small table of facts (its capital from the capitals the
//                                caller gives); a WordNet place of the same name takes them
//   elements (dict-elements)     the chemical elements as one table article
//
// A state of the last century named as if it stood today is named as today (PresentDayNames.h).
// Gloss words that spell another article's title link to it. Every source is optional: one
// that is missing is reported and the rest are built. Same data, same articles.

#include "builder/Content.h"
#include "builder/generated/CountryCapital.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qm::generated {

/// The generated tier's numbers, above the hand-written articles and below the synthetic
/// scale corpus.
inline constexpr std::uint32_t kFirstGeneratedArticle = 100000;
inline constexpr std::uint32_t kSourcesArticle = 100000;
inline constexpr std::uint32_t kElementsArticle = 100001;
inline constexpr std::uint32_t kFirstCountryArticle = 100100; ///< + the country's place
inline constexpr std::uint32_t kFirstCityArticle = 101000;    ///< + the zone's place
inline constexpr std::uint32_t kFirstWordNetArticle = 105000; ///< + the entry's place
inline constexpr std::uint32_t kLastGeneratedArticle = 199998;
/// The fallback article the article window opens when nothing else can be shown: written by
/// hand, though its number lies above the generated tier's first.
inline constexpr std::uint32_t kFallbackArticle = 199999;

struct GeneratedSources {
    QString wordNet = QStringLiteral("/usr/share/wordnet");   ///< data.noun
    QString zoneInfo = QStringLiteral("/usr/share/zoneinfo"); ///< the .tab files
    QString elements = QStringLiteral("/usr/share/dictd/elements.dict.dz");
    /// The countries' capitals (atlas/CountryCapitals.h reads them); none: no capital rows.
    CountryCapitals capitals;
};

struct GeneratedCounts {
    int wordNet = 0;   ///< articles from WordNet entries
    int countries = 0; ///< country articles of their own (others are WordNet's)
    int cities = 0;    ///< city articles of their own
    int capitals = 0;  ///< countries whose facts name their capital
    int places = 0;    ///< articles with coordinates
    int dates = 0;     ///< dates, over all articles
    int links = 0;     ///< links made from words to titles
    int total = 0;     ///< every article of the tier
};

struct GeneratedTier {
    GeneratedCounts counts;
    QStringList report; ///< what was written and which data was missing
};

/// Adds the generated tier to `book`, whose hand-written articles must lie below
/// kFirstGeneratedArticle (but for the fallback and the contributors pages). Throws
/// std::invalid_argument when they do not or when the tier would not fit its numbers.
GeneratedTier addGeneratedTier(content::Encyclopedia& book, const GeneratedSources& sources);

} // namespace qm::generated
