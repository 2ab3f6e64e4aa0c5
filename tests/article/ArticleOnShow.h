#pragma once

// An article written by the record writer, attached to a document with search hits.

#include "article/ArticleDoc.h"
#include "builder/ArticleRecordWriter.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace articletest {

/// The record of `given` with bytes of its first inline picture changed (offset in the
/// picture, new value), as damaged data may hold them: the writer refuses such pictures.
inline std::vector<std::uint8_t>
recordWithDamagedFirstPicture(const qm::builder::ArticleDraft& given,
                              std::vector<std::pair<std::size_t, std::uint8_t>> damage)
{
    std::vector<std::uint8_t> record = qm::builder::writeArticleRecord(given);
    static const std::string kSignature = "GIF89a";
    const auto at = std::search(record.begin(), record.end(), kSignature.begin(), kSignature.end());
    for (const auto& [offset, value] : damage) {
        if (at != record.end())
            at[static_cast<std::ptrdiff_t>(offset)] = value;
    }
    return record;
}

inline void attachWithHits(CArticleDoc& doc, std::vector<std::uint8_t> record,
                           const std::vector<CHitLocation>& hits)
{
    doc.Attach(ArticleControlRecord(std::move(record)));
    if (hits.empty())
        return;
    auto list = std::make_unique<CHitList>();
    for (const auto& hit : hits)
        list->Add(hit);
    auto reference = std::make_unique<CReference>();
    reference->SetHitList(std::move(list));
    doc.SetReference(std::move(reference));
}

inline void attachWithHits(CArticleDoc& doc, const qm::builder::ArticleDraft& given,
                           const std::vector<CHitLocation>& hits)
{
    attachWithHits(doc, qm::builder::writeArticleRecord(given), hits);
}

} // namespace articletest
