#pragma once

// Accessor over one section block of a decoded article record: its paragraphs, style runs,
// indent records and text. Valid while the record lives.

#include "ArticleControlRecord.h"
#include "ParagraphInfo.h"

#include <optional>
#include <string_view>

class CArticleSection {
public:
    /// Section `index` of `record`; it must be below the section count.
    CArticleSection(const ArticleControlRecord& record, int index);

    int GetIndex() const { return index_; }
    int GetDataVersion() const { return record_->dataVersion(); }
    int GetParagraphCount() const { return block_->paragraphCount; }
    int GetRunCount() const { return block_->runCount; }
    int GetIndentCount() const { return block_->indentCount; }

    /// A descriptor of paragraph j; nullopt when j is not below the paragraph count.
    std::optional<CParagraphInfo> GetParagraph(int j) const;
    /// Style run k (below the run count).
    qm::StyleRun GetStyleRun(int k) const;
    /// Indent record k (below the indent count).
    qm::IndentRecord GetIndentRecord(int k) const;
    /// The indent of paragraph j: the first record whose last paragraph is not below j, when
    /// its first paragraph is not above j. Applies only to paragraphs with the indent flag.
    std::optional<qm::IndentRecord> FindIndent(int j) const;
    /// The section text, as long as the section header says.
    std::string_view GetText() const;

    const qm::ArticleSectionBlock& block() const { return *block_; }

private:
    const ArticleControlRecord* record_;
    const qm::ArticleSectionBlock* block_;
    int index_;
};
