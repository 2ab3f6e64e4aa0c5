#pragma once

// The corpora of the keyword benchmark and the three engines' indexes over them.
//
// A corpus is whatever a keyword index holds: the benchmark's own Zipf corpus is written as
// one, and the scale corpus's discs (qmbuild --scale) have one. Either index is read back
// into each article's words at their positions (stop words are not in it: their places stay
// empty), and SQLite FTS5 and Xapian index exactly those words at the same places:
// - FTS5 gets a filler token for each empty place inside a sentence and two between
//   sentences, so that a phrase or NEAR never reaches across a sentence end, as the keyword
//   engine's positions do not; paragraph scope is matched in a second table of one row a
//   paragraph (rowid = article x 65,536 + the paragraph's number in its article).
// - Xapian gets the words as terms at their places: sentences 356 positions apart (an empty
//   place counts), paragraphs kParagraphGap apart, so that NEAR within kParagraphWindow is
//   paragraph scope.
// Words are indexed in lower case with their letters and digits only, so that FTS5's
// tokenizer keeps each one whole.

#include <QString>
#include <cstdint>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <xapian.h>

namespace qm::bench {

/// One word of an article at its place: the keyword index's position word.
struct Token {
    std::uint32_t position;
    std::uint32_t word;
};

struct IndexedCorpus {
    std::string name;
    QString folder;                           ///< the keyword index's files
    std::vector<std::string> words;           ///< by id, as the index holds them
    std::vector<std::uint32_t> counts;        ///< occurrences, by word id
    std::vector<std::vector<Token>> articles; ///< by article number, in position order
    std::size_t tokens = 0;
    std::size_t articleCount = 0; ///< articles that hold a word
};

/// Writes the benchmark's own corpus as a keyword index into `folder`: `articles` articles
/// of a few paragraphs of 5-15 word sentences, words drawn with a Zipf distribution (exponent
/// 1) over 30,000 made-up words, the 200 most frequent of them stop words. Returns the words
/// written, stop words included.
std::size_t writeZipfIndex(int articles, std::uint64_t seed, const QString& folder);

/// Reads the keyword index in `folder` back.
IndexedCorpus readIndex(const std::string& name, const QString& folder);

/// A word as FTS5 and Xapian index it and as their queries name it.
std::string indexedForm(const std::string& word);

struct Built {
    double seconds = 0;
    std::uint64_t bytes = 0;
};

inline constexpr Xapian::termcount kParagraphWindow = 50000;

/// A contentless FTS5 database of tables "t" (one row an article) and "p" (one row a
/// paragraph) at `path`, left open in `db`.
Built buildFts5(const IndexedCorpus& corpus, const QString& path, sqlite3*& db);
/// A Xapian database at `path`.
Built buildXapian(const IndexedCorpus& corpus, const QString& path);

std::uint64_t folderSize(const QString& folder);

} // namespace qm::bench
