/*
 * Collects the whole-word places of a word in an article's section text, each as section, start
 * and length. Word and sections are decoded to QString first, so case folding and the letter test
 * work on characters. A plain substring search proposes places, and the characters on either side
 * decide.
 */
#include "article/ArticleTextFind.h"

#include "article/ArticleDoc.h"
#include "data/reference/HitList.h"
#include "platform/Cp1252.h"

#include <QString>

namespace qm {
namespace {

constexpr int kMaxHitLength = 0x7F;
constexpr int kMaxHitStart = 0x1FFFF;
constexpr int kFirstNonSectionField = 200; ///< fields from 200 on are tables and pictures

// A position before or past the text is no word character, so a word at the very start or end of a
// section still counts.
bool isWordCharacter(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber();
}

} // namespace

std::unique_ptr<CHitList> findWordInArticle(const CArticleDoc& doc, std::string_view word)
{
    // Windows-1252 decodes one byte to one character, so positions in the decoded text are
    // the byte offsets the hits carry.
    const QString wanted = fromCp1252(word);
    if (wanted.isEmpty() || wanted.size() > kMaxHitLength)
        return nullptr;
    auto hits = std::make_unique<CHitList>();
    const int sections = std::min(doc.GetSectionCount(), kFirstNonSectionField);
    for (int s = 0; s < sections; ++s) {
        const auto section = doc.GetSection(s);
        if (!section)
            continue;
        const QString text = fromCp1252(section->GetText());
        // Stepping on by one character also tries overlapping places. For "cat" in "concat cat", 3
        // is refused for the n before it and 7 is kept.
        for (qsizetype at = text.indexOf(wanted, 0, Qt::CaseInsensitive);
             at >= 0 && at <= kMaxHitStart;
             at = text.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
            if (isWordCharacter(text, at - 1) || isWordCharacter(text, at + wanted.size()))
                continue;
            hits->Add(CHitLocation(static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(at),
                                   static_cast<std::uint32_t>(wanted.size())));
        }
    }
    if (hits->GetCount() == 0)
        return nullptr;
    return hits;
}

} // namespace qm
