/*
 * Copies keyword references: CloneKW fills a fresh object through Assign, which copies the base
 * part first and then the keyword fields.
 */
#include "search/KWReference.h"

CKWReference::CKWReference()
    : CReference(kOriginKeyword)
{
}

std::unique_ptr<CKWReference> CKWReference::CloneKW() const
{
    auto copy = std::make_unique<CKWReference>();
    copy->Assign(*this);
    return copy;
}

void CKWReference::Assign(const CReference& other)
{
    if (&other == this)
        return;
    CReference::Assign(other);
    // From a plain CReference, the keyword fields keep their former values.
    if (const auto* kw = dynamic_cast<const CKWReference*>(&other)) {
        firstRecord_ = kw->firstRecord_;
        hits_ = kw->hits_;
        score_ = kw->score_;
        linkWord_ = kw->linkWord_;
        parentTitle_ = kw->parentTitle_;
        titleNumber_ = kw->titleNumber_;
    }
}
