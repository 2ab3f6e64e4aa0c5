/*
 * Gives each state its feature id and derives its title from the selection; Clone copies through
 * the selection alone, so the copy's title is derived again.
 */
#include "browse/timeframe/ui/TFStateObj.h"

CTFStateObj::CTFStateObj()
{
    SetId(kFeatureId);
}

CTFStateObj::CTFStateObj(const CTFSelection& selection)
    : selection_(selection)
{
    SetId(kFeatureId);
    SetTitle(selection.m_strTitle);
}

std::unique_ptr<CQMStateObj> CTFStateObj::Clone() const
{
    return std::make_unique<CTFStateObj>(selection_);
}

CTFStateObj& CTFStateObj::Assign(const CTFStateObj& other)
{
    selection_ = other.selection_;
    SetId(kFeatureId);
    SetTitle(selection_.m_strTitle);
    return *this;
}
