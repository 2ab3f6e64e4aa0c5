/*
 * Dumps one picture record of a store as text: header fields, components, hot spots, overlays,
 * texts and item lists. The key is parsed before the store is opened, and a bad command line
 * returns 2 while a store or record that cannot be read returns 1. Once the record is loaded, all
 * printing goes through the graphic object, with the descriptor supplying the offsets and counts
 * and the getters the decoded parts.
 */
#include "Commands.h"
#include "StoreCommandSupport.h"
#include "data/store/CompressedGraphic.h"
#include "platform/Cp1252.h"

#include <cstdio>

namespace qmtool {

int runGrShow(const QStringList& arguments)
{
    std::uint32_t key = 0;
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: qmtool gr-show STORE KEY\n");
        return 2;
    }
    if (!parseKey(arguments.at(1), key))
        return 2;
    const auto store = openStore(arguments.at(0));
    if (!store)
        return 1;
    CCompressedGraphic graphic;
    if (!graphic.Load(*store, key)) {
        std::fprintf(stderr, "qmtool: no readable GR record %u\n", key);
        return 1;
    }
    const PictureDescriptor& d = graphic.GetDescriptor();
    // Content text is Windows-1252; show it in the terminal's encoding.
    auto shown = [](const std::string& bytes) { return qm::fromCp1252(bytes).toLocal8Bit(); };
    // An offset that yields no text prints as an empty string and does not stop the dump.
    auto text = [&](std::uint32_t offset) { return shown(graphic.GetText(offset).value_or("")); };
    std::printf("GR record %u (%zu bytes)\n", key, graphic.GetRecord().size());
    // The permission byte is printed as a character only from 32 to 126; anything else, such as 0,
    // shows as '?' to keep control bytes off the terminal.
    std::printf("  rin %u  related article %u  print permission '%c'\n", d.rin, d.relatedRin,
                d.printPermission >= 32 && d.printPermission < 127 ? d.printPermission : '?');
    std::printf("  title @%u \"%s\"\n", d.titleOffset, text(d.titleOffset).constData());
    std::printf("  caption @%u length %u\n", d.captionOffset, d.captionLength);
    std::printf("  second caption @%u length %u\n", d.caption2Offset, d.caption2Length);
    std::printf("  values: @20 %u  @44 %u  @56 %u\n", d.value20, d.value44, d.value56);
    // Components are numbered from 1, unlike the texts and item lists below, which count from 0.
    for (int c = 1; c <= 4; ++c) {
        const auto info = graphic.GetComponentInfo(c);
        std::printf("  component %d: offset %u uncompressed %u compressed %u\n", c, info[0],
                    info[1], info[2]);
    }
    std::printf("hot spots: %u @%u\n", d.hotSpotCount, d.hotSpotOffset);
    for (const PictureHotSpot& h : graphic.GetHotSpots()) {
        std::printf("  %u %u %u %u  value %u  bytes %u %u  kind %u\n", h.v0, h.v2, h.v4, h.v6,
                    h.value, h.b12, h.b13, h.kind);
    }
    std::printf("overlays: %u @%u\n", d.overlayCount, d.overlayOffset);
    for (const OverlayItem& o : graphic.GetOverlayItems()) {
        std::printf("  %-8s kind %u  value %u  bytes %u %u\n", o.name.c_str(), o.kind, o.value,
                    o.byte0, o.byte1);
    }
    std::printf("texts: %u\n", d.textCount);
    for (int i = 0; i < d.textCount; ++i) {
        const auto& t = d.texts[static_cast<std::size_t>(i)];
        std::printf("  [%d] @%u value %u \"%s\"\n", i, t.offset, t.value,
                    text(t.offset).constData());
    }
    std::printf("item lists:\n");
    for (int i = 0; i < PictureDescriptor::kMaxItemLists; ++i) {
        const auto& l = d.itemLists[static_cast<std::size_t>(i)];
        // A slot is passed over only when offset and count are both zero; one with an offset but
        // no items still gets its line. The printed index is the slot number, so gaps show which
        // slots were empty.
        if (l.offset == 0 && l.itemCount == 0)
            continue;
        std::printf("  [%d] @%u value %u, %u items\n", i, l.offset, l.value, l.itemCount);
        // The list is fetched separately from its header, so a slot whose items cannot be obtained
        // still shows its offset and count, and the loop goes on to the next slot.
        if (const auto items = graphic.GetItemList(i)) {
            for (const PictureListItem& item : *items)
                std::printf("      %u %s\n", item.rin, shown(item.name).constData());
        } else {
            std::printf("      (list runs past the record)\n");
        }
    }
    return 0;
}

} // namespace qmtool
