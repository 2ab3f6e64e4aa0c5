/*
 * Finds where a word may be hyphenated by giving its letters to libhyphen and turning the flags it
 * returns into character counts within the whole word. One hyphenator, built on first use from the
 * build's pattern file, serves every caller. Without a dictionary it returns no points.
 */
#include "media/Hyphenation.h"

#include "platform/Cp1252.h"

#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <hyphen.h>
#include <memory>

namespace qm {
namespace {

// A HyphenDict owns inner tables, so it must go back through libhyphen's own release function, not
// delete.
struct DictionaryFree {
    void operator()(HyphenDict* dict) const { hnj_hyphen_free(dict); }
};

class PatternHyphenator : public Hyphenator {
public:
    explicit PatternHyphenator(const char* path)
    {
        // An unreadable file and a failed load both leave dict_ null, which breakPoints checks.
        if (QFileInfo(QString::fromLocal8Bit(path)).isReadable())
            dict_.reset(hnj_hyphen_load(path));
    }

    bool loaded() const { return dict_ != nullptr; }

    std::vector<std::size_t> breakPoints(std::string_view word) const override
    {
        std::vector<std::size_t> points;
        const QString text = fromCp1252(word);
        // Narrows the word to its first through last letter: "(table)" gives first 1 and last 6.
        // Marks between letters stay in.
        qsizetype first = 0, last = text.size();
        while (first < last && !text[first].isLetter())
            ++first;
        while (last > first && !text[last - 1].isLetter())
            --last;
        if (!dict_ || last - first < 2)
            return points;
        // The patterns are lower-case UTF-8: the answer is one flag a byte, odd where a
        // break may follow that byte.
        const QString core = text.mid(first, last - first).toLower();
        const QByteArray bytes = core.toUtf8();
        // libhyphen requires a flag buffer five bytes longer than the word.
        std::vector<char> flags(std::size_t(bytes.size()) + 5, 0);
        char** replacements = nullptr;
        int* positions = nullptr;
        int* cuts = nullptr;
        const int failed =
            hnj_hyphen_hyphenate2(dict_.get(), bytes.constData(), int(bytes.size()), flags.data(),
                                  nullptr, &replacements, &positions, &cuts);
        // These arrays belong to the caller and are released before the failure check, so both
        // ways out free them.
        if (replacements) { // alternative spellings at breaks: none in English, and unused
            for (int i = 0; i < bytes.size(); ++i)
                std::free(replacements[i]);
            std::free(replacements);
            std::free(positions);
            std::free(cuts);
        }
        if (failed)
            return points;
        std::size_t characters = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if ((uchar(bytes[i]) & 0xC0) != 0x80) // the first byte of a character
                ++characters;
            const bool lastByteOfCharacter =
                i + 1 == bytes.size() || (uchar(bytes[i + 1]) & 0xC0) != 0x80;
            // Adding `first` counts the skipped characters again: in "(table)" a flag after "ta"
            // gives 1 + 2 = 3. A flag on the last byte is ignored, as nothing would follow the
            // hyphen.
            if (lastByteOfCharacter && (flags[std::size_t(i)] & 1) && i + 1 < bytes.size())
                points.push_back(std::size_t(first) + characters);
        }
        return points;
    }

private:
    std::unique_ptr<HyphenDict, DictionaryFree> dict_;
};

const PatternHyphenator& systemPatterns()
{
    // Built once, so a pattern file that appears later is not picked up.
    static const PatternHyphenator hyphenator(hyphenationPatternFile());
    return hyphenator;
}

} // namespace

const char* hyphenationPatternFile()
{
    return QM_HYPHENATION_FILE;
}

const Hyphenator& systemHyphenator()
{
    return systemPatterns();
}

bool systemHyphenatorLoaded()
{
    return systemPatterns().loaded();
}

} // namespace qm
