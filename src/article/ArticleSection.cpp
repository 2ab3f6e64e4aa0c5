/*
 * Reads one section of a decoded article record in place. The constructor checks the index and
 * keeps a pointer to the section's block, whose counts bound the lookups and whose byte offsets
 * locate runs, indents and text in the record's data. GetParagraph and FindIndent answer a miss
 * with nullopt, while the style run and indent record getters throw.
 */
#include "ArticleSection.h"

#include <stdexcept>

CArticleSection::CArticleSection(const ArticleControlRecord& record, int index)
    : record_(&record)
    , block_(nullptr)
    , index_(index)
{
    if (index < 0 || index >= record.sectionCount())
        throw std::out_of_range("section index out of range");
    block_ = &record.sectionBlocks()[static_cast<std::size_t>(index)];
}

std::optional<CParagraphInfo> CArticleSection::GetParagraph(int j) const
{
    if (j < 0 || j >= block_->paragraphCount)
        return std::nullopt;
    return CParagraphInfo(*record_, *block_, j);
}

qm::StyleRun CArticleSection::GetStyleRun(int k) const
{
    if (k < 0 || k >= block_->runCount)
        throw std::out_of_range("style run index out of range");
    // Runs are two bytes each, low byte first: run 3 starts 6 bytes in, and bytes 34 12 (hex) read
    // as 0x1234.
    const auto* p = record_->data().data() + block_->styleRuns + 2 * static_cast<std::size_t>(k);
    return qm::decodeStyleRun(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

qm::IndentRecord CArticleSection::GetIndentRecord(int k) const
{
    if (k < 0 || k >= block_->indentCount)
        throw std::out_of_range("indent record index out of range");
    const auto* p =
        record_->data().data() + block_->indentRecords + 4 * static_cast<std::size_t>(k);
    return {p[0], p[1], p[2], p[3]};
}

std::optional<qm::IndentRecord> CArticleSection::FindIndent(int j) const
{
    for (int k = 0; k < block_->indentCount; ++k) {
        const auto record = GetIndentRecord(k);
        // With records for paragraphs 2-4 and 7-9, paragraph 5 stops at the second and gets
        // nullopt.
        if (record.lastParagraph >= j)
            return record.firstParagraph <= j ? std::optional(record) : std::nullopt;
    }
    return std::nullopt;
}

std::string_view CArticleSection::GetText() const
{
    return {reinterpret_cast<const char*>(record_->data().data()) + block_->text,
            static_cast<std::size_t>(block_->textLength)};
}
