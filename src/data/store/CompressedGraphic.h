#pragma once

// "GR" records: the uncompressed records of the media stores ("CompressedMedia1" on disc 1,
// "CompressedMedia2" on disc 2), one per picture or map. All numbers are big-endian.
//
// Header, 136 bytes (offsets of texts and tables count from the record's start):
//   OFFSET  SIZE  FIELD
//   0       2     magic "GR"
//   2       4     RIN of the item
//   6       4     RIN of the related article
//   10      4     reserved
//   14      1     print permission ('N' = printing not allowed)
//   15      1     reserved
//   16      4     title text offset
//   20      4     value copied to the descriptor
//   24/28   4+4   caption text offset and length
//   32/36   4+4   second caption text offset and length
//   40      4     hot-spot table offset (16-byte entries)
//   44      4     value copied to the descriptor
//   48      4     hot-spot count
//   52      4     overlay table offset (8-byte entries)
//   56      4     value copied to the descriptor
//   60      4     overlay count
//   64/68/72 4x3  text table offset, reserved, count (8-byte entries)
//   76/80/84 4x3  item-list table offset, reserved, count (12-byte entries)
//   88      12    component 3 (thumbnail picture): offset, uncompressed size, compressed size
//   100     12    component 4 (the picture the picture window shows)
//   112     12    component 1 (legend and locator picture)
//   124     12    component 2 (small picture)
// Component offsets count from the start of the store's data file; each component is a
// separately compressed blob there.
//
// Tables:
//   hot spot, 16 bytes: four 16-bit values (0, 2, 4, 6), 32-bit value (8), two bytes (12, 13),
//     16-bit kind (14)
//   overlay, 8 bytes: byte (0), byte (1), 16-bit kind (2), 32-bit value (4)
//   text, 8 bytes: 32-bit text offset (0), 16-bit value (4), 2 reserved
//   item list, 12 bytes: 32-bit list offset (0), 32-bit value (4), 32-bit item count (8);
//     a list is a run of items, each a NUL-terminated name followed by a 4-byte RIN.

#include "data/store/CompressedStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// What the picture document needs of a "GR" record, in host order. Counts and offsets have
/// been checked against the record.
struct PictureDescriptor {
    static constexpr int kMaxTextEntries = 19;
    static constexpr int kMaxItemLists = 10;

    struct TextEntry {
        std::uint32_t offset = 0;
        std::uint16_t value = 0;
    };
    struct ItemListEntry {
        std::uint32_t offset = 0;
        std::uint32_t value = 0;
        std::uint16_t itemCount = 0;
    };

    std::uint32_t rin = 0;
    std::uint32_t relatedRin = 0;
    std::uint32_t titleOffset = 0;
    std::uint32_t value20 = 0; ///< header offset 20
    std::uint32_t hotSpotOffset = 0;
    std::uint32_t value44 = 0; ///< header offset 44
    std::uint16_t hotSpotCount = 0;
    std::uint32_t overlayOffset = 0;
    std::uint32_t value56 = 0; ///< header offset 56
    std::uint16_t overlayCount = 0;
    std::uint32_t captionOffset = 0;
    std::uint32_t captionLength = 0;
    std::uint16_t textCount = 0;
    std::array<TextEntry, kMaxTextEntries> texts{};
    std::uint16_t itemListCount = 0;
    std::array<ItemListEntry, kMaxItemLists> itemLists{};
    std::uint32_t caption2Offset = 0;
    std::uint32_t caption2Length = 0;
    /// 0 when built from a store record; the picture document sets it for disc 2 items.
    std::uint32_t linkedItem = 0;
    std::uint8_t printPermission = 0;
};

/// One entry of the hot-spot table, in host order.
struct PictureHotSpot {
    std::uint16_t v0 = 0, v2 = 0, v4 = 0, v6 = 0;
    std::uint32_t value = 0;
    std::uint8_t b12 = 0, b13 = 0;
    std::uint16_t kind = 0;
};

/// An overlay entry made ready for the picture document.
struct OverlayItem {
    std::uint8_t byte0 = 0;
    std::uint32_t value = 0; ///< an item-list index for MAP_OLAY, TRA_OLAY, GROUP; else a RIN
    std::uint8_t byte1 = 0;
    std::uint16_t kind = 0;
    std::string name; ///< "MAP_OLAY", "FLAT_MAP", "ZOOM_OUT", "TRA_OLAY", "GROUP" or empty

    /// The value is the index of an item list (a group): MAP_OLAY, TRA_OLAY and GROUP items.
    bool NamesItemList() const
    {
        return name == "MAP_OLAY" || name == "TRA_OLAY" || name == "GROUP";
    }
};

/// One item of an item list.
struct PictureListItem {
    std::string name; ///< Windows-1252 text
    std::uint32_t rin = 0;
};

/// The overlay kind's name, empty for an unknown kind.
const char* OverlayKindName(std::uint16_t kind);

/// The media stores of the two discs, each opened on first use and kept for the whole run
/// (also when it failed to open). A disc whose folder is not found is looked for again at each
/// use, so that its store opens once the disc appears.
class CMediaStores {
public:
    /// `dataFolder` gives the data folder of disc 1 or 2 (nullopt when the disc is not found).
    explicit CMediaStores(std::function<std::optional<QString>(int disc)> dataFolder);
    /// The store of `disc` (1 or 2), null for other discs or when the disc was not found.
    const CCompressedStore* Get(int disc);

private:
    std::function<std::optional<QString>(int)> dataFolder_;
    std::array<std::unique_ptr<CCompressedStore>, 2> stores_;
    std::array<bool, 2> tried_{};
};

/// Reads one "GR" record and its picture components. The store a record came from must outlive
/// the graphic while components are read from it.
class CCompressedGraphic {
public:
    static constexpr std::size_t kHeaderSize = 136;

    CCompressedGraphic() = default;
    explicit CCompressedGraphic(CMediaStores* stores)
        : stores_(stores)
    {
    }
    virtual ~CCompressedGraphic() = default;

    /// Loads the record of `key` from the media store of `disc`, replacing the one held.
    bool Load(std::uint32_t key, int disc);
    /// Loads the record of `key` from `store`, replacing the one held. False when the key is
    /// absent, the record does not start with "GR", a table or text lies outside the record,
    /// or a table holds more entries than the descriptor has room for (such records are
    /// refused, not cut). A caption length of 0 or less (as a signed number) means no caption.
    bool Load(const CCompressedStore& store, std::uint32_t key);

    bool IsLoaded() const { return !record_.empty(); }
    const std::vector<std::uint8_t>& GetRecord() const { return record_; }
    const PictureDescriptor& GetDescriptor() const { return descriptor_; }
    const std::vector<PictureHotSpot>& GetHotSpots() const { return hotSpots_; }

    /// Selects the component (1 to 4) that ReadComponent reads; 0 clears the selection.
    void SetComponent(int component)
    {
        component_ = component >= 0 && component <= 4 ? component : 0;
    }
    int GetComponent() const { return component_; }
    /// Reads the selected component and clears the selection; nullopt when none is selected or
    /// the read fails.
    std::optional<std::vector<std::uint8_t>> ReadComponent();
    /// Offset, uncompressed and compressed size of component 1 to 4, as the header gives them.
    std::array<std::uint32_t, 3> GetComponentInfo(int component) const;

    /// One overlay item per overlay entry; empty when the count is 0.
    std::vector<OverlayItem> GetOverlayItems() const;
    /// The items of the item list at `index` of the descriptor; nullopt when the index is out
    /// of range or the list runs past the record.
    std::optional<std::vector<PictureListItem>> GetItemList(int index) const;
    /// The NUL-terminated text at `offset` of the record (at most to the record's end).
    std::optional<std::string> GetText(std::uint32_t offset) const;

private:
    bool parse();
    void reset();

    CMediaStores* stores_ = nullptr;
    const CCompressedStore* store_ = nullptr;
    std::vector<std::uint8_t> record_;
    std::array<std::array<std::uint32_t, 3>, 4> components_{}; // by component number - 1
    PictureDescriptor descriptor_;
    std::vector<PictureHotSpot> hotSpots_;
    int component_ = 0;
};
