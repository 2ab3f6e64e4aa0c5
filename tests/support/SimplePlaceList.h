#pragma once

// A distance-calculator place source held in memory, for tests that need places without a disc.

#include "atlas/DistancePlaces.h"

#include <memory>
#include <vector>

namespace qm::atlas {

/// A fixed list of places, sorted by name.
class SimplePlaceList : public DistancePlaceSource {
public:
    explicit SimplePlaceList(std::vector<DistancePlace> places);
    SimplePlaceList(const SimplePlaceList&) = delete; // its rows refer to it
    SimplePlaceList& operator=(const SimplePlaceList&) = delete;
    CBaseListData& listData() override { return rows_; }
    int rowCount() const override { return static_cast<int>(places_.size()); }
    DistancePlace placeAt(int row) const override;
    int findByText(const QString& text) const override;

private:
    /// The names by row, held in memory.
    class Rows : public CBaseListData {
    public:
        explicit Rows(const SimplePlaceList& list)
            : list_(list)
        {
        }
        int GetCount() override { return list_.rowCount(); }
        bool GetItemInfo(ListItemInfo& item) override;
        std::uint32_t GetItemData(int row) override;
        int EnsureRowLoaded(int row) override;
        int FindByText(const QString& text) override { return list_.findByText(text) + 1; }

    private:
        const SimplePlaceList& list_;
    };

    std::vector<DistancePlace> places_;
    Rows rows_{*this};
};

/// A few world cities on every continent and on both sides of the 180-degree meridian, each
/// shown on `mapRin`.
std::unique_ptr<DistancePlaceSource> makeWorldCityList(std::uint32_t mapRin);

} // namespace qm::atlas
