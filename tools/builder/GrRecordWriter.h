#pragma once

// Builds "GR" picture records of the media stores: the 136-byte header, the hot-spot, overlay,
// text and item-list tables, the texts and the item lists, all numbers big-endian, laid out as
// CCompressedGraphic reads them. The picture components are blobs of the same store, added
// with StoreWriter::addBlob before the record is built.

#include "builder/StoreWriter.h"
#include "data/store/CompressedGraphic.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::builder {

struct GrRecord {
    struct Overlay {
        std::uint8_t byte0 = 0;
        std::uint8_t byte1 = 0;
        std::uint16_t kind = 0;
        std::uint32_t value = 0;
    };
    struct Text {
        std::string text; ///< Windows-1252
        std::uint16_t value = 0;
    };
    struct ItemList {
        std::uint32_t value = 0;
        std::vector<PictureListItem> items;
    };

    std::uint32_t rin = 0;
    std::uint32_t relatedRin = 0;
    char printPermission = 'Y'; ///< 'N' forbids printing
    std::string title;
    std::string caption;
    std::string caption2;
    std::uint32_t value20 = 0;
    std::uint32_t value44 = 0;
    std::uint32_t value56 = 0;
    std::vector<PictureHotSpot> hotSpots;
    std::vector<Overlay> overlays;
    std::vector<Text> texts;                       ///< at most 19
    std::vector<ItemList> itemLists;               ///< at most 10
    std::array<StoreWriter::Blob, 4> components{}; ///< components 1 to 4
};

/// The uncompressed record. Throws std::invalid_argument when a table holds more entries than
/// the reader accepts.
std::vector<std::uint8_t> buildGrRecord(const GrRecord& record);

} // namespace qm::builder
