/*
 * Sets up the state's feature id and title, and clones it through the constructor followed by
 * Assign.
 */
#include "online/ui/CQMPlusStateObj.h"

CQMPlusStateObj::CQMPlusStateObj(int pageId, const QString& title)
    : pageId_(pageId)
{
    SetId(kFeatureId);
    SetTitle(title);
}

std::unique_ptr<CQMStateObj> CQMPlusStateObj::Clone() const
{
    auto copy = std::make_unique<CQMPlusStateObj>(pageId_, GetTitle());
    copy->Assign(*this);
    return copy;
}
