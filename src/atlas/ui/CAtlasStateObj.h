#pragma once

// The atlas's navigation state: the map on show and the overlay title it was shown with.
// Copies carry both overlay fields, so Back restores the overlay title the reader saw.

#include "ui/CQMStateObj.h"

#include <cstdint>

class CAtlasStateObj : public CQMStateObj {
public:
    CAtlasStateObj(std::uint32_t mapRin, const QString& mapTitle, bool overlayChosen,
                   const QString& overlayTitle);
    CAtlasStateObj(const CAtlasStateObj&) = default;

    std::unique_ptr<CQMStateObj> Clone() const override;
    /// Takes the base fields, the map and the overlay fields of `other`.
    CAtlasStateObj& AssignState(const CAtlasStateObj& other);

    std::uint32_t GetMapRin() const { return mapRin_; }
    bool IsOverlayChosen() const { return overlayChosen_; }
    const QString& GetOverlayTitle() const { return overlayTitle_; }

private:
    std::uint32_t mapRin_;
    bool overlayChosen_;
    QString overlayTitle_;
};
