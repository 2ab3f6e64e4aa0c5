#pragma once

// What references need of the RIN link table: for a RIN, the category, kind, link and disc
// digits and the item's place in the content data file. The search engines own the table and
// read it from its file; the data layer only knows this interface.

#include <cstdint>
#include <vector>

namespace qm {

/// One 12-byte record of the RIN link table.
struct RomLinkRecord {
    std::uint32_t rin = 0;
    char category = '0'; ///< '0' none, '1' to '8' the category bits 0x1 to 0x80
    char kind = '0';     ///< '0' to '9': article, animation, video, picture, picture with sound,
                         ///< simulation, map, QTVR, 0x40000 kind, bubble view
    char link = '0';     ///< anything but '0': the item has a linked item
    char disc = '1';     ///< the disc holding the item
    /// Low 24 bits: block number in the content data file (signed); high 8 bits: block count.
    std::uint32_t blocks = 0;
};

class RomLinkLookup {
public:
    virtual ~RomLinkLookup() = default;
    /// Fills `out` with the record of `rin`, or with the default record of its range when the
    /// RIN has none of its own. False only when no table is loaded.
    virtual bool LookupRomLink(std::uint32_t rin, RomLinkRecord& out) const = 0;
};

/// The RIN whose record stands for RINs without one of their own, by range.
std::uint32_t romLinkDefaultRin(std::uint32_t rin);

/// An in-memory table of records with the range defaults.
class RomLinkTable : public RomLinkLookup {
public:
    explicit RomLinkTable(std::vector<RomLinkRecord> records);
    /// False when neither the RIN nor its range default has a record.
    bool LookupRomLink(std::uint32_t rin, RomLinkRecord& out) const override;
    /// The record of exactly `rin`, or null.
    const RomLinkRecord* find(std::uint32_t rin) const;

private:
    std::vector<RomLinkRecord> records_; // sorted by RIN
};

} // namespace qm
