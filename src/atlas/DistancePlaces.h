#pragma once

// The places the distance calculator offers in its two lists. The calculator's list window
// reads the rows it shows from a DistancePlaceSource's list data, one page at a time; the
// calculator asks the source for the row a typed text leads to and for a row's place record.
// The atlas's place lists fill it.

#include "data/listdata/BaseListData.h"

#include <QString>
#include <array>
#include <cstdint>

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
    /// The row a typed text leads to: the first whose name begins with it (case and accents
    /// ignored, atlas/PlaceNames.h), else
    /// the first that sorts after it, else the last row; -1 for an empty source.
    virtual int findByText(const QString& text) const = 0;
    /// Closes the files the places are read from, so a disc change leaves nothing open, and
    /// opens them again; a source held in memory has none.
    virtual void closeFiles() {}
    virtual void reopenFiles() {}
};

/// A record's name without its line ending (only an actual "\r" or "\n" is taken off).
QString placeNameOf(const QString& recordName);

/// Whether a typed text leads to the place of `placeName`: the name begins with the text, its
/// blanks on the right dropped, case and accents ignored (atlas/PlaceNames.h). An empty text
/// leads to any place.
bool typedNameLeadsTo(const QString& typed, const QString& placeName);

/// What the reader is told when Enter would take a place the typed text does not lead to (the
/// nearest one): the distance calculator's boxes and the map search's field say the same.
QString notListedMessage(const QString& typed);

} // namespace qm::atlas
