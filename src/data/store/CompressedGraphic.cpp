/*
 * Loads picture records that start with "GR" from a compressed store and reads their big-endian
 * tables. Load fetches the record, parse reads the fixed header, checks that the tables it names
 * lie inside the record, and only then reads texts, item lists and hot spots into members.
 * Overlays, item list contents and texts are read later, on request, from the kept record bytes.
 * Component data stays in the store, so the store must outlive the loaded graphic. CMediaStores
 * opens the store of each disc at first use and keeps it.
 */
#include "data/store/CompressedGraphic.h"

#include "platform/ByteReader.h"

namespace {

constexpr std::size_t kHotSpotSize = 16;
constexpr std::size_t kOverlaySize = 8;
constexpr std::size_t kTextEntrySize = 8;
constexpr std::size_t kItemListEntrySize = 12;
constexpr std::uint32_t kMaxTableCount = 0xFFFF; // the descriptor keeps 16-bit counts

// Header offsets of components 1 to 4.
constexpr std::size_t kComponentOffsets[4] = {112, 124, 88, 100};

// A table of `count` entries of `size` bytes at `offset` lies inside the record.
bool tableFits(std::uint32_t offset, std::uint32_t count, std::size_t size, std::size_t recordSize)
{
    // The sum is made in 64 bits because a 32-bit one could wrap: offset 0xFFFFFFF0 with two
    // 16-byte entries would come out as 16 and seem to fit. An empty table passes whatever its
    // offset.
    return count == 0 ||
           static_cast<std::uint64_t>(offset) + std::uint64_t(count) * size <= recordSize;
}

// A text of `length` bytes at `offset` lies inside the record; a length of 0 or less (as a
// signed number) means there is no text.
bool rangeFits(std::uint32_t offset, std::uint32_t length, std::size_t recordSize)
{
    // A length of 0xFFFFFFFF is -1 when signed and passes as no text, so code using a caption must
    // make the same signed test before trusting its offset.
    return static_cast<std::int32_t>(length) <= 0 ||
           static_cast<std::uint64_t>(offset) + length <= recordSize;
}

// The header's table counts and the offsets the descriptor does not keep.
struct TableCounts {
    std::uint32_t hotSpots = 0;
    std::uint32_t overlays = 0;
    std::uint32_t textOffset = 0;
    std::uint32_t texts = 0;
    std::uint32_t itemListOffset = 0;
    std::uint32_t itemLists = 0;
};

using ComponentTable = std::array<std::array<std::uint32_t, 3>, 4>;

// The fixed header: the descriptor's fields, the table counts and the component table.
TableCounts readHeader(qm::ByteReader& r, PictureDescriptor& d, ComponentTable& components)
{
    // The reads follow the byte layout in sequence, so a field added, dropped or resized shifts
    // all those after it. The skips step over bytes that are not kept.
    TableCounts t;
    r.seek(2);
    d.rin = r.u32be();
    d.relatedRin = r.u32be();
    r.skip(4);
    d.printPermission = r.u8();
    r.skip(1);
    d.titleOffset = r.u32be();
    d.value20 = r.u32be();
    d.captionOffset = r.u32be();
    d.captionLength = r.u32be();
    d.caption2Offset = r.u32be();
    d.caption2Length = r.u32be();
    d.hotSpotOffset = r.u32be();
    d.value44 = r.u32be();
    t.hotSpots = r.u32be();
    d.overlayOffset = r.u32be();
    d.value56 = r.u32be();
    t.overlays = r.u32be();
    t.textOffset = r.u32be();
    r.skip(4);
    t.texts = r.u32be();
    t.itemListOffset = r.u32be();
    r.skip(4);
    t.itemLists = r.u32be();
    for (int c = 0; c < 4; ++c) {
        // The entries are not stored in component order: 3 and 4 lie at 88 and 100, then 1 and 2
        // at 112 and 124, each three 32-bit values long.
        r.seek(kComponentOffsets[c]);
        for (std::uint32_t& v : components[static_cast<std::size_t>(c)])
            v = r.u32be();
    }
    return t;
}

// Every table and text the header names lies inside the record.
bool tablesFit(const TableCounts& t, const PictureDescriptor& d, std::size_t size)
{
    // Counts are signed in the format; a negative or oversized one is damage.
    if (t.hotSpots > kMaxTableCount || t.overlays > kMaxTableCount ||
        t.texts > PictureDescriptor::kMaxTextEntries ||
        t.itemLists > PictureDescriptor::kMaxItemLists)
        return false;
    return tableFits(d.hotSpotOffset, t.hotSpots, kHotSpotSize, size) &&
           tableFits(d.overlayOffset, t.overlays, kOverlaySize, size) &&
           tableFits(t.textOffset, t.texts, kTextEntrySize, size) &&
           tableFits(t.itemListOffset, t.itemLists, kItemListEntrySize, size) &&
           rangeFits(d.captionOffset, d.captionLength, size) &&
           rangeFits(d.caption2Offset, d.caption2Length, size) && d.titleOffset <= size;
}

// The text and item-list tables into the descriptor. Offsets of empty tables are not used.
void readTextsAndItemLists(qm::ByteReader& r, const TableCounts& t, PictureDescriptor& d)
{
    // The offset of an empty table was never checked, so seeking to it could throw and reject a
    // good record.
    if (t.texts > 0)
        r.seek(t.textOffset);
    for (std::uint32_t i = 0; i < t.texts; ++i) {
        d.texts[i].offset = r.u32be();
        d.texts[i].value = r.u16be();
        // Completes the eight bytes of an entry, four of offset and two of value coming before.
        r.skip(2);
    }
    if (t.itemLists > 0)
        r.seek(t.itemListOffset);
    for (std::uint32_t i = 0; i < t.itemLists; ++i) {
        d.itemLists[i].offset = r.u32be();
        d.itemLists[i].value = r.u32be();
        d.itemLists[i].itemCount = static_cast<std::uint16_t>(r.u32be());
    }
}

void readHotSpots(qm::ByteReader& r, std::uint32_t offset, std::uint32_t count,
                  std::vector<PictureHotSpot>& hotSpots)
{
    // As with the other tables, the offset counts only when there are entries. Each pass must
    // consume exactly 16 bytes, the size tablesFit reckoned with.
    if (count > 0)
        r.seek(offset);
    for (std::uint32_t i = 0; i < count; ++i) {
        PictureHotSpot h;
        h.v0 = r.u16be();
        h.v2 = r.u16be();
        h.v4 = r.u16be();
        h.v6 = r.u16be();
        h.value = r.u32be();
        h.b12 = r.u8();
        h.b13 = r.u8();
        h.kind = r.u16be();
        hotSpots.push_back(h);
    }
}

} // namespace

const char* OverlayKindName(std::uint16_t kind)
{
    // Kinds are compared as whole values, not as bits, so 5 gives the empty name although 1 and 4
    // each have one.
    switch (kind) {
    case 1:
        return "MAP_OLAY";
    case 4:
        return "FLAT_MAP";
    case 8:
        return "ZOOM_OUT";
    case 16:
        return "TRA_OLAY";
    case 32:
        return "GROUP";
    default:
        return "";
    }
}

CMediaStores::CMediaStores(std::function<std::optional<QString>(int disc)> dataFolder)
    : dataFolder_(std::move(dataFolder))
{
}

// Returns null for a disc other than 1 or 2 and while the folder is not found. A store once made
// is never replaced, so its pointer stays good as long as this object lives.
const CCompressedStore* CMediaStores::Get(int disc)
{
    if (disc != 1 && disc != 2)
        return nullptr;
    const auto i = static_cast<std::size_t>(disc - 1);
    if (!tried_[i]) {
        // A disc that is not found is looked for again at the next use: it may be inserted
        // later. A store whose folder was found is kept, opened or not.
        const std::optional<QString> folder = dataFolder_ ? dataFolder_(disc) : std::nullopt;
        if (folder) {
            tried_[i] = true;
            QString base = *folder;
            // An empty folder stays empty instead of turning into the root "/".
            if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
                base += QLatin1Char('/');
            stores_[i] = std::make_unique<CCompressedStore>(
                base + (disc == 1 ? QLatin1String("CompressedMedia1")
                                  : QLatin1String("CompressedMedia2")));
        }
    }
    return stores_[i].get();
}

bool CCompressedGraphic::Load(std::uint32_t key, int disc)
{
    const CCompressedStore* store = stores_ != nullptr ? stores_->Get(disc) : nullptr;
    if (store == nullptr) {
        reset();
        return false;
    }
    return Load(*store, key);
}

bool CCompressedGraphic::Load(const CCompressedStore& store, std::uint32_t key)
{
    // Clearing first means that a failed look-up does not leave the previous picture in place.
    reset();
    std::optional<std::vector<std::uint8_t>> record = store.Lookup(key);
    if (!record)
        return false;
    record_ = std::move(*record);
    store_ = &store;
    try {
        if (parse())
            return true;
    } catch (const qm::FormatError&) {
        // parse() checks every table first; a read past the end is a fault of the checks.
    }
    // Drops whatever parse had already filled in, so a rejected record leaves the object as empty
    // as before any load.
    reset();
    return false;
}

void CCompressedGraphic::reset()
{
    store_ = nullptr;
    record_.clear();
    components_ = {};
    descriptor_ = PictureDescriptor();
    hotSpots_.clear();
    // A component chosen for the old picture must not be read from the next one.
    component_ = 0;
}

bool CCompressedGraphic::parse()
{
    const std::size_t size = record_.size();
    // The size test comes first, so the two signature bytes are not touched in an empty record.
    if (size < kHeaderSize || record_[0] != 'G' || record_[1] != 'R')
        return false;
    qm::ByteReader r(record_.data(), size, "GR record");
    PictureDescriptor& d = descriptor_;
    const TableCounts counts = readHeader(r, d, components_);
    // Must come before the table reads, which rely on its checks for counts and offsets.
    if (!tablesFit(counts, d, size))
        return false;
    // tablesFit has held this count and the overlay count to 0xFFFF, so the narrowing loses
    // nothing.
    d.hotSpotCount = static_cast<std::uint16_t>(counts.hotSpots);
    d.overlayCount = static_cast<std::uint16_t>(counts.overlays);
    d.textCount = static_cast<std::uint16_t>(counts.texts);
    d.itemListCount = static_cast<std::uint16_t>(counts.itemLists);
    readTextsAndItemLists(r, counts, d);
    readHotSpots(r, d.hotSpotOffset, counts.hotSpots, hotSpots_);
    return true;
}

std::array<std::uint32_t, 3> CCompressedGraphic::GetComponentInfo(int component) const
{
    // Components are numbered from 1; any other number gives three zeros.
    if (component < 1 || component > 4)
        return {};
    return components_[static_cast<std::size_t>(component - 1)];
}

std::optional<std::vector<std::uint8_t>> CCompressedGraphic::ReadComponent()
{
    const int component = component_;
    // The choice is used up before any test, so it serves a single call, even one that fails.
    // Another call without a new choice returns nullopt.
    component_ = 0;
    if (component == 0 || store_ == nullptr)
        return std::nullopt;
    // The entry holds the uncompressed size before the compressed one, while ReadRecord takes them
    // the other way round.
    const auto& [offset, uncompressedSize, compressedSize] = GetComponentInfo(component);
    return store_->ReadRecord(offset, compressedSize, uncompressedSize);
}

std::vector<OverlayItem> CCompressedGraphic::GetOverlayItems() const
{
    std::vector<OverlayItem> items;
    if (!IsLoaded() || descriptor_.overlayCount == 0)
        return items;
    // No FormatError is caught here because parse accepted the record only after checking that the
    // whole overlay table fits.
    qm::ByteReader r(record_.data(), record_.size(), "GR record");
    r.seek(descriptor_.overlayOffset);
    for (int i = 0; i < descriptor_.overlayCount; ++i) {
        OverlayItem item;
        item.byte0 = r.u8();
        item.byte1 = r.u8();
        item.kind = r.u16be();
        item.value = r.u32be();
        item.name = OverlayKindName(item.kind);
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::vector<PictureListItem>> CCompressedGraphic::GetItemList(int index) const
{
    if (!IsLoaded() || index < 0 || index >= PictureDescriptor::kMaxItemLists)
        return std::nullopt;
    // Item lists past the item-list count are zero and so empty.
    const PictureDescriptor::ItemListEntry& list =
        descriptor_.itemLists[static_cast<std::size_t>(index)];
    // Loading checks the table of lists but not the lists themselves, whose names vary in length.
    // A list that runs past the record gives nullopt with no partial result, while an empty one
    // gives an empty vector.
    try {
        qm::ByteReader r(record_.data(), record_.size(), "GR item list");
        r.seek(list.offset);
        std::vector<PictureListItem> items;
        for (int i = 0; i < list.itemCount; ++i) {
            PictureListItem item;
            item.name = r.cstring();
            item.rin = r.u32be();
            items.push_back(std::move(item));
        }
        return items;
    } catch (const qm::FormatError&) {
        return std::nullopt;
    }
}

std::optional<std::string> CCompressedGraphic::GetText(std::uint32_t offset) const
{
    // Covers the unloaded state as well, since the record is then empty and no offset is below its
    // size.
    if (offset >= record_.size())
        return std::nullopt;
    const auto* begin = reinterpret_cast<const char*>(record_.data()) + offset;
    const std::size_t room = record_.size() - offset;
    std::size_t length = 0;
    // A text without a closing zero ends with the record.
    while (length < room && begin[length] != '\0')
        ++length;
    return std::string(begin, length);
}
