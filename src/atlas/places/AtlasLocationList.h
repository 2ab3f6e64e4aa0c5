#pragma once

// The atlas's two location lists on disc 1, read as virtual-list data one page at a time:
// "map_loc.dat" (the map search) and "distcalc.dat" (the distance calculator), each with its
// side index (".ndx", built and written when missing or unusable).
//
// Records are Windows-1252 text, one a line, fields separated by "|" (a run of separators
// counts as one, so fields are never empty; the last field, the name, runs to the end of the
// line, "|" included); lines count up to 130 bytes, longer ones are cut:
//
//   map_loc.dat    key | map RIN | text | kind | start | count | name
//   distcalc.dat   key | map RIN | text | kind | start | count | latitude | longitude | name
//
// Numbers read as C's atoi does (blanks and a sign, then digits up to the first other
// character, 0 without any). Kind, start and count make the hit that marks the place on its
// map: kind 220 outlines hot spots start .. start + count - 1, kind 223 + n opens caption
// entry n. A name is cut at 100 bytes, latitude and longitude texts at 32; the line ending
// (LF or CR LF) is never part of a name. A line with too few fields, or with a hit value
// outside its range (0-255, 0-131071, 0-127), is still a row, shown by its last field, but
// it carries no mark: its map opens unmarked. Records are sorted by name without regard to
// case or accents (atlas/PlaceNames.h), and the type-ahead search compares by the same rule.

#include "data/listdata/QMVirtualData.h"

#include <QString>
#include <cstdint>

/// One parsed record of either list.
struct AtlasLocation {
    std::uint32_t mapRin = 0;
    int kind = 0;
    int start = 0;
    int count = 0;
    bool marked = false; ///< every field was there and the hit values lie in their ranges
    QString latitude;    ///< distance list only: as written, e.g. "-33.87"
    QString longitude;
    QString name;

    /// The hit word of the mark (CHitLocation's packing); 0 when the record has no mark.
    std::uint32_t packedHit() const;
};

namespace qm::atlas {

inline constexpr int kLocationLineLimit = 130;
inline constexpr int kLocationNameLimit = 100;
inline constexpr int kCoordinateLimit = 32;
inline constexpr int kMapLocationFields = 7;
inline constexpr int kDistanceLocationFields = 9;

/// Parses one line (its line ending included or not) with `fields` fields (7 or 9).
AtlasLocation parseLocationLine(const QByteArray& line, int fields);
/// C's atoi over at most the whole field: blanks, a sign, digits; 0 without digits.
long long atoiOf(const QByteArray& field);

} // namespace qm::atlas

/// The shared reading of both lists: one record a line, 7 or 9 fields.
class CAtlasLocationData : public CQMVirtualData {
public:
    /// The full record of `row` (from 1), read from its file position; nullopt when none.
    std::optional<AtlasLocation> RecordOfRow(int row);
    /// Empty when both files opened, else the text to show the reader.
    const QString& OpenError() const { return error_; }

    qint64 ReadNextRecord(VirtualRecord& record) override;
    bool ParseLine(const QByteArray& line, VirtualRecord& record) override;
    qint64 SeekTo(qint64 position) override;
    /// Places are searched as they are sorted: without regard to case or accents.
    QString CompareKey(const QString& text) const override;

protected:
    CAtlasLocationData(bool threeStrings, int fields);
    /// Opens `dataName` and its index in `folder` (names found without regard to case);
    /// false when either cannot be opened.
    bool openFiles(const QString& folder, const QString& dataName, const QString& indexName,
                   QString& failedPath);
    void setOpenError(const QString& error) { error_ = error; }

private:
    int fields_;
    AtlasLocation last_;
    QString error_;
};

/// "map_loc.dat" in `folder` (the atlas data folder of disc 1), one-string rows.
class CAtlasVirtualList : public CAtlasLocationData {
public:
    explicit CAtlasVirtualList(const QString& folder);
};

/// "distcalc.dat" in `folder` (the distance data folder of disc 1); `threeStrings` rows also
/// carry the latitude and longitude texts.
class CAtlasDistCalcVirtualList : public CAtlasLocationData {
public:
    CAtlasDistCalcVirtualList(const QString& folder, bool threeStrings);
};
