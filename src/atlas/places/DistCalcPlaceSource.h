#pragma once

// The distance calculator's places from disc 1's "distcalc.dat": the place list read one page
// at a time, served through the calculator's place-source interface.

#include "atlas/DistancePlaces.h"

#include <memory>

class CAtlasDistCalcVirtualList;

namespace qm::atlas {

class DistCalcPlaceSource : public DistancePlaceSource {
public:
    /// Opens the list in `folder` (the distance data folder); check OpenError().
    explicit DistCalcPlaceSource(const QString& folder);
    ~DistCalcPlaceSource() override;

    /// Empty when the list opened, else the text to show the reader.
    const QString& OpenError() const;

    CBaseListData& listData() override;
    int rowCount() const override;
    DistancePlace placeAt(int row) const override;
    int findByText(const QString& text) const override;
    void closeFiles() override;
    void reopenFiles() override;

private:
    // The list reads pages as rows are asked for, so the const queries move its page.
    std::unique_ptr<CAtlasDistCalcVirtualList> list_;
};

} // namespace qm::atlas
