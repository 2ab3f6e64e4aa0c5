#pragma once

// An article written by the record writer, attached to a document with search hits.

#include "article/ArticleDoc.h"
#include "builder/ArticleRecordWriter.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"

#include <memory>
#include <vector>

namespace articletest {

inline void attachWithHits(CArticleDoc& doc, const qm::builder::ArticleDraft& given,
                           const std::vector<CHitLocation>& hits)
{
    doc.Attach(ArticleControlRecord(qm::builder::writeArticleRecord(given)));
    if (hits.empty())
        return;
    auto list = std::make_unique<CHitList>();
    for (const auto& hit : hits)
        list->Add(hit);
    auto reference = std::make_unique<CReference>();
    reference->SetHitList(std::move(list));
    doc.SetReference(std::move(reference));
}

} // namespace articletest
