#pragma once

// Writes the keyword index of a disc: KEYWORD.LST, KEYWORD.REV, KWMST.NDX, REVKWMST.NDX,
// OCCURENC.LST and dropword.lst, in the layouts the keyword engine reads (search/KeywordFiles.h).
// Article texts are cut into words by the same rules that cut a query's terms.

#include "builder/OccurrenceRuns.h"
#include "search/KeywordFiles.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm {

/// Hit fields beyond an article's sections: 200 + n for table n, 221 for a picture's caption.
inline constexpr int kKwFirstTableField = 200;
inline constexpr int kKwMaxTables = 20;
inline constexpr int kKwCaptionField = 221;

/// A hit location packed into 32 bits: bits 0-7 field (the section), 8-24 start (characters
/// into the section's text), 25-31 length. A length above 127 is cut to 127.
std::uint32_t packKwHit(int field, int start, int length);

/// Writes `bytes` to the file `name` in `folder` (created); throws std::runtime_error on error.
void writeBytes(const QString& folder, const char* name, const std::string& bytes);

/// Appends the 6-byte page index entry whose key is `lastKey` (front-coded against
/// `previousKey`, at most 5 more characters stored) and makes the stored key the previous one.
void appendPageKey(std::string& index, std::string& previousKey, std::string_view lastKey);

/// A position word: bits 24-31 section, 14-23 paragraph, 8-13 sentence, 0-7 word.
std::uint32_t packKwPosition(int section, int paragraph, int sentence, int word);

class KeywordIndexWriter {
public:
    /// Occurrences beyond `memoryRecords` wait in sorted runs on disk until written.
    explicit KeywordIndexWriter(std::size_t memoryRecords = OccurrenceRuns::kDefaultBudget)
        : runs_(memoryRecords)
    {
    }

    /// The stop words (upper-cased here): never indexed, written to dropword.lst. At least one
    /// (the reader refuses an empty list), at most 200.
    void setStopWords(const std::vector<std::string>& words);
    bool isStopWord(std::string_view upperWord) const
    {
        return stopWords_.contains(std::string(upperWord));
    }

    /// Adds one occurrence of `word` (Windows-1252, upper-cased and cleaned here); stop words
    /// and words with wildcard characters are not indexed.
    void add(std::string_view word, const KwOccurrence& occurrence);

    /// Indexes a text as one section of an article: paragraphs end at '\n'; `field` is both
    /// the hits' field and the positions' section. Text offsets count the bytes of `text`.
    void addSectionText(std::uint16_t article, int field, std::string_view text);
    /// Indexes section `section` of an article as its record stores it: the paragraphs follow
    /// one another in the section's text without a separator (offsets run on from one to the
    /// next). The heading's words come first, as a paragraph of their own; their hits lie just
    /// past the section's text, so that they lead to the section and mark no text.
    void addSection(std::uint16_t article, int section, std::string_view heading,
                    const std::vector<std::string_view>& paragraphs);
    /// Indexes table `table` (0-19) of an article: its rows, each a list of cell texts in the
    /// order the record holds them. Hits are in field 200 + `table` with starts counting the
    /// table text's non-blank characters; positions are in section 220 + `table`, a row a
    /// paragraph, a cell a sentence.
    void addTable(std::uint16_t article, int table,
                  const std::vector<std::vector<std::string_view>>& rows);
    /// Indexes the caption of the picture whose title number is `picture` (hit field 221).
    void addCaption(std::uint16_t picture, std::string_view caption);

    /// Writes the files: the page indexes to `indexFolder`, the lists and occurrences to
    /// `listFolder`, the stop words to `dataRoot` (folders are created). Throws
    /// std::runtime_error on a write error, on a word of more than 65,535 occurrences (make
    /// it a stop word) or on a page index larger than the reader accepts.
    void write(const QString& indexFolder, const QString& listFolder, const QString& dataRoot);

    std::size_t wordCount() const { return words_.size(); }
    std::size_t occurrenceCount() const { return occurrences_; }

private:
    // Where the words of a text go: the hits' field, the positions' section, and how far into
    // the field the text starts, in bytes or (table text) in non-blank characters.
    struct Place {
        std::uint16_t article;
        int field;
        int section;
        std::size_t offset = 0;
        bool nonBlank = false;
    };
    // The position counters of a field, carried from one text of it to the next.
    struct Counters {
        int paragraph = 0;
        int sentence = 0;
        int word = 0;
        void newParagraph();
        void endSentence();
    };
    void indexText(const Place& place, std::string_view text, Counters& at);

    std::unordered_map<std::string, std::uint32_t> ids_;
    std::vector<std::string> words_; ///< by id
    std::vector<std::uint32_t> counts_;
    OccurrenceRuns runs_;
    std::unordered_set<std::string> stopWords_;
    std::size_t occurrences_ = 0;
};

/// The word that an index entry stores for a token: upper case, without the full stops that no
/// digit precedes, without a final "'" or "'s" (as the engine cleans a query word).
std::string kwIndexWord(std::string_view token);

} // namespace qm
