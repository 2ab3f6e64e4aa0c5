#pragma once

// The places the distance calculator offers in its two lists. The calculator's list window
// reads the rows it shows from a DistancePlaceSource's list data, one page at a time; the
// calculator asks the source for the row a typed text leads to and for a row's place record.
// The atlas's place lists fill it, and SimplePlaceList serves a fixed list of places.

#include "data/listdata/BaseListData.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm::atlas {

/// One place record: its name as the list shows it, its coordinate texts (degrees, north and
/// east positive, as the record writes them), the map it lies on and its place there.
struct DistancePlace {
    QString name;
    QString latitudeText = QStringLiteral("0.0");
    QString longitudeText = QStringLiteral("0.0");
    std::uint32_t itemData = 0; ///< the RIN of the place's map; 0 for none
    std::array<std::uint32_t, 3> mapLocation{};
};

class DistancePlaceSource {
public:
    virtual ~DistancePlaceSource() = default;
    /// The rows as the list window reads them (from 1: row r is placeAt(r - 1)).
    virtual CBaseListData& listData() = 0;
    virtual int rowCount() const = 0;
    /// The record of `row`; an empty record outside the rows.
    virtual DistancePlace placeAt(int row) const = 0;
    /// The row a typed text leads to: the first whose name begins with it (case ignored), else
    /// the first that sorts after it, else the last row; -1 for an empty source.
    virtual int findByText(const QString& text) const = 0;
    /// Closes the files the places are read from, so a disc change leaves nothing open, and
    /// opens them again; a source held in memory has none.
    virtual void closeFiles() {}
    virtual void reopenFiles() {}
};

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

/// A record's name without its line ending (only an actual "\r" or "\n" is taken off).
QString placeNameOf(const QString& recordName);

} // namespace qm::atlas
