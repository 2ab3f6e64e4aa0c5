/*
 * Builds, clones and assigns one navigation state of the atlas, with the map title kept in the
 * base class.
 */
#include "atlas/ui/CAtlasStateObj.h"

#include "platform/MessageIds.h"

CAtlasStateObj::CAtlasStateObj(std::uint32_t mapRin, const QString& mapTitle, bool overlayChosen,
                               const QString& overlayTitle)
    : mapRin_(mapRin)
    , overlayChosen_(overlayChosen)
    , overlayTitle_(overlayTitle)
{
    SetId(qm::kFeatureAtlas);
    SetTitle(mapTitle);
}

std::unique_ptr<CQMStateObj> CAtlasStateObj::Clone() const
{
    return std::make_unique<CAtlasStateObj>(*this);
}

CAtlasStateObj& CAtlasStateObj::AssignState(const CAtlasStateObj& other)
{
    // Assign covers the base part alone; a new field needs a line below, whereas Clone picks it up
    // through the copy constructor.
    Assign(other);
    mapRin_ = other.mapRin_;
    overlayChosen_ = other.overlayChosen_;
    overlayTitle_ = other.overlayTitle_;
    return *this;
}
