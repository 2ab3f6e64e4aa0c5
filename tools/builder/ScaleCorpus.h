#pragma once

// Synthetic articles for benchmarks and load tests: many articles with the same structure as
// the sample's (sections, styled runs, links, tables with footnotes, media rows, inline
// pictures, related articles, dates, places), with text drawn from a word list with the
// frequencies of real text (Zipf's law: the most frequent words occur in nearly every
// article). Numbers, words and shapes come from a fixed seed, so the same count gives the
// same corpus.

#include "builder/Content.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace qm::builder {

struct ScaleOptions {
    int articles = 40000;
    std::uint64_t seed = 1;
    /// Word list, one word a line; words other than lower-case a-z are skipped. Empty or
    /// missing: words made of syllables.
    QString wordList = QStringLiteral("/usr/share/dict/words");
    /// Each article's sections and tables are packed as it is made (PackedBody.h), so that
    /// tens of thousands of them can be held while the discs are written.
    bool packBodies = false;
};

/// First article number of the synthetic range; the sample's own articles lie below it.
inline constexpr std::uint32_t kFirstSyntheticArticle = 200000;
/// Largest count the article numbers leave room for, below the contributors pages.
inline constexpr int kMaxSyntheticArticles =
    int(content::kFirstContributorsPage - kFirstSyntheticArticle) - 1;

/// Adds the synthetic articles, and the pictures they show, to `book`. Links stay inside the
/// synthetic range. Throws std::invalid_argument for a count outside 0..kMaxSyntheticArticles.
void addScaleCorpus(content::Encyclopedia& book, const ScaleOptions& options);

/// Makes the same synthetic articles as addScaleCorpus, in number order, and hands each to
/// `take` in place of adding it to `book`; the pictures are added to `book` before the first.
void makeScaleCorpus(content::Encyclopedia& book, const ScaleOptions& options,
                     const std::function<void(content::Article&&)>& take);

/// The words of a word list as ScaleOptions describes them.
QStringList loadWordList(const QString& path);

} // namespace qm::builder
