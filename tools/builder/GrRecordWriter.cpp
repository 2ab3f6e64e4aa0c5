/*
 * Turns a picture record into one byte vector: a zeroed header comes first, then each block is
 * appended and its offset, read from the vector's current size, is patched back into the header.
 * buildGrRecord runs the helpers in layout order, and each offset must be taken just before its
 * block goes in. These offsets count from the record's first byte, so inserting anything ahead of
 * written data would break them.
 */
#include "builder/GrRecordWriter.h"

#include <stdexcept>

namespace qm::builder {

namespace {

// Overwrites four bytes that must already exist, most significant first; nothing is grown or
// checked. 0x01020304 is stored as 01 02 03 04.
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::uint32_t here(const std::vector<std::uint8_t>& out)
{
    return static_cast<std::uint32_t>(out.size());
}

// The closing zero is written even for an empty text, which therefore still takes one byte.
void appendText(std::vector<std::uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// The hot spots' and overlays' tables, each with its offset and count in the header.
void appendHotSpotsAndOverlays(std::vector<std::uint8_t>& out, const GrRecord& gr)
{
    put32(out, 40, here(out));
    put32(out, 48, static_cast<std::uint32_t>(gr.hotSpots.size()));
    // A hot spot takes 16 bytes: four 16-bit numbers, a 32-bit value, two single bytes and the
    // 16-bit kind.
    for (const PictureHotSpot& h : gr.hotSpots) {
        appendU16be(out, h.v0);
        appendU16be(out, h.v2);
        appendU16be(out, h.v4);
        appendU16be(out, h.v6);
        appendU32be(out, h.value);
        out.push_back(h.b12);
        out.push_back(h.b13);
        appendU16be(out, h.kind);
    }

    put32(out, 52, here(out));
    put32(out, 60, static_cast<std::uint32_t>(gr.overlays.size()));
    for (const GrRecord::Overlay& o : gr.overlays) {
        out.push_back(o.byte0);
        out.push_back(o.byte1);
        appendU16be(out, o.kind);
        appendU32be(out, o.value);
    }
}

// The text and item-list tables, then the texts and lists they point at.
void appendTextsAndItemLists(std::vector<std::uint8_t>& out, const GrRecord& gr)
{
    // The tables point at texts and lists laid out after them: reserve, then fill in.
    const std::uint32_t textTable = here(out);
    put32(out, 64, textTable);
    put32(out, 72, static_cast<std::uint32_t>(gr.texts.size()));
    // Eight bytes per text: a 4-byte offset, a 2-byte value and two bytes that stay zero. Both
    // tables must be reserved before the first text is appended, or it would land between them.
    out.resize(out.size() + 8 * gr.texts.size(), 0);
    const std::uint32_t listTable = here(out);
    put32(out, 76, listTable);
    put32(out, 84, static_cast<std::uint32_t>(gr.itemLists.size()));
    out.resize(out.size() + 12 * gr.itemLists.size(), 0);

    for (std::size_t i = 0; i < gr.texts.size(); ++i) {
        // Entries are reached by index, since appending a text may move the vector's storage.
        const std::size_t entry = textTable + 8 * i;
        put32(out, entry, here(out));
        out[entry + 4] = static_cast<std::uint8_t>(gr.texts[i].value >> 8);
        out[entry + 5] = static_cast<std::uint8_t>(gr.texts[i].value);
        appendText(out, gr.texts[i].text);
    }
    for (std::size_t i = 0; i < gr.itemLists.size(); ++i) {
        const std::size_t entry = listTable + 12 * i;
        put32(out, entry, here(out));
        put32(out, entry + 4, gr.itemLists[i].value);
        put32(out, entry + 8, static_cast<std::uint32_t>(gr.itemLists[i].items.size()));
        for (const PictureListItem& item : gr.itemLists[i].items) {
            appendText(out, item.name);
            appendU32be(out, item.rin);
        }
    }
}

} // namespace

std::vector<std::uint8_t> buildGrRecord(const GrRecord& gr)
{
    if (gr.texts.size() > std::size_t(PictureDescriptor::kMaxTextEntries) ||
        gr.itemLists.size() > std::size_t(PictureDescriptor::kMaxItemLists))
        throw std::invalid_argument("GR record with more table entries than a reader accepts");

    std::vector<std::uint8_t> out(CCompressedGraphic::kHeaderSize, 0);
    out[0] = 'G';
    out[1] = 'R';
    put32(out, 2, gr.rin);
    put32(out, 6, gr.relatedRin);
    out[14] = static_cast<std::uint8_t>(gr.printPermission);
    put32(out, 20, gr.value20);
    put32(out, 44, gr.value44);
    put32(out, 56, gr.value56);

    put32(out, 16, here(out));
    appendText(out, gr.title);
    put32(out, 24, here(out));
    // The length leaves out the closing zero: "Map" counts 3 but takes four bytes.
    put32(out, 28, static_cast<std::uint32_t>(gr.caption.size()));
    appendText(out, gr.caption);
    put32(out, 32, here(out));
    put32(out, 36, static_cast<std::uint32_t>(gr.caption2.size()));
    appendText(out, gr.caption2);
    appendHotSpotsAndOverlays(out, gr);
    appendTextsAndItemLists(out, gr);

    // Header offsets of components 1 to 4.
    constexpr std::size_t kComponentAt[4] = {112, 124, 88, 100};
    // The slots are not in component order. At 12 bytes each they fill bytes 88 to 135, with
    // component 3 first and component 2 last.
    for (std::size_t c = 0; c < 4; ++c) {
        put32(out, kComponentAt[c], gr.components[c].offset);
        put32(out, kComponentAt[c] + 4, gr.components[c].uncompressedSize);
        put32(out, kComponentAt[c] + 8, gr.components[c].compressedSize);
    }
    return out;
}

} // namespace qm::builder
