/*
 * Holds a snapshot of the filters and results by value, so it and its clones stay independent of
 * the window; the fixed title serves until the creator sets another.
 */
#include "browse/CVozeDuvizadStateObj.h"

CVozeDuvizadStateObj::CVozeDuvizadStateObj(VozeDuvizadResults results, int content, int category)
    : category_(category)
    , content_(content)
    , results_(std::move(results))
{
    SetId(qm::kFeatureVozeDuvizad);
    SetTitle(QStringLiteral("Voze Duvizad"));
}

std::unique_ptr<CQMStateObj> CVozeDuvizadStateObj::Clone() const
{
    return std::make_unique<CVozeDuvizadStateObj>(*this);
}

// Copies these three fields only.
CVozeDuvizadStateObj& CVozeDuvizadStateObj::AssignState(const CVozeDuvizadStateObj& other)
{
    category_ = other.category_;
    content_ = other.content_;
    results_ = other.results_;
    return *this;
}
