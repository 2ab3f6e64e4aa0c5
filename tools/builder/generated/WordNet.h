#pragma once

// The noun synsets of a WordNet database (data.noun): their words, the pointers the generated
// tier follows and the gloss of every named entry.

#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::generated {

/// Lexicographer files of the nouns the generated tier tells apart.
enum LexFile : int {
    kNounAct = 4,
    kNounArtifact = 6,
    kNounEvent = 11,
    kNounGroup = 14,
    kNounLocation = 15,
    kNounObject = 17,
    kNounPerson = 18,
    kNounTime = 28,
};

struct Synset {
    std::uint32_t offset = 0;
    int lexFile = 0;
    std::vector<std::string> words;            ///< underscores turned to spaces
    std::vector<std::uint32_t> instanceOf;     ///< instance hypernyms (named entries have them)
    std::vector<std::uint32_t> hypernyms;      ///< ordinary hypernyms
    std::vector<std::uint32_t> partsAndWholes; ///< part and member holonyms and meronyms
    std::vector<std::uint32_t> partOf;         ///< part holonyms: what it lies in
    std::string gloss;                         ///< named entries only
    bool named() const { return !instanceOf.empty(); }
};

class WordNetNouns {
public:
    /// Reads `folder`/data.noun. Throws std::runtime_error when it cannot be read.
    static WordNetNouns read(const QString& folder);
    /// Parses the text of a data.noun file; lines that are not synsets are skipped.
    static WordNetNouns parse(const std::string& text);

    const Synset* find(std::uint32_t offset) const;
    /// The named entries (those with an instance hypernym), in file order.
    const std::vector<const Synset*>& named() const { return named_; }
    /// The licence notice at the head of the file, one paragraph an entry.
    const std::vector<std::string>& notice() const { return notice_; }

private:
    std::vector<std::string> notice_;
    std::unordered_map<std::uint32_t, Synset> synsets_;
    std::vector<const Synset*> named_;
};

} // namespace qm::generated
