#include "builder/MediaRecords.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace qm::builder {
namespace {

// Kind of a hot spot as the picture document reads it.
constexpr std::uint16_t kHotSpotLink = 0;
constexpr std::uint16_t kHotSpotCaption = 1;
constexpr std::uint16_t kHotSpotSound = 3;
// Kinds of named items: an overlay list, the map to zoom out to, a group.
constexpr std::uint16_t kItemMapOverlay = 1;
constexpr std::uint16_t kItemZoomOut = 8;
constexpr std::uint16_t kItemGroup = 32;

// Caption bytes: paragraph break, style off, italic on, bold on.
constexpr std::string_view kParagraphBreak = "\r\n\r\n";
constexpr char kStyleOff = '\x80';
constexpr char kItalicOn = '\x81';
constexpr char kBoldOn = '\x82';

// Permission bytes: copying and printing allowed, printing forbidden, printing only.
constexpr char kCopyAndPrint = 'Y';
constexpr char kNoPrint = 'N';
constexpr char kPrintOnly = '\0';

StoreWriter::Blob component(StoreWriter& store, const std::vector<std::uint8_t>& gif)
{
    return gif.empty() ? StoreWriter::Blob{} : store.addBlob(gif);
}

char permission(const content::Picture& picture)
{
    if (!picture.printable)
        return kNoPrint;
    return picture.copyable ? kCopyAndPrint : kPrintOnly;
}

// A group or overlay list of the record, named by an item of `kind`.
void addItemList(GrRecord& r, std::uint16_t kind, const std::vector<content::ListMember>& members)
{
    if (members.empty())
        return;
    GrRecord::ItemList list;
    for (const content::ListMember& m : members)
        list.items.push_back({m.name, content::rinOf(m.code)});
    r.overlays.push_back({0, 0, kind, static_cast<std::uint32_t>(r.itemLists.size())});
    r.itemLists.push_back(std::move(list));
}

} // namespace

std::string captionBytes(const content::Picture& picture)
{
    const std::string& text = picture.caption;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const content::Run& run : picture.captionRuns) {
            if (run.start + run.length == i)
                out += kStyleOff;
        }
        for (const content::Run& run : picture.captionRuns) {
            if (run.start == i)
                out += run.style == content::Style::Bold ? kBoldOn : kItalicOn;
        }
        const bool paragraphEnd =
            text[i] == ' ' && std::find(picture.captionBreaks.begin(), picture.captionBreaks.end(),
                                        i) != picture.captionBreaks.end();
        if (paragraphEnd)
            out += kParagraphBreak;
        else
            out += text[i];
    }
    for (const content::Run& run : picture.captionRuns) {
        if (run.start + run.length == text.size())
            out += kStyleOff;
    }
    return out;
}

GrRecord pictureRecord(const content::Picture& picture, const PictureGifs& gifs, StoreWriter& store)
{
    GrRecord r;
    r.rin = content::rinOf(picture.code);
    r.relatedRin = picture.article;
    r.printPermission = permission(picture);
    r.title = picture.title;
    r.caption = captionBytes(picture);
    r.caption2 = picture.credit;
    for (const content::HotSpot& h : picture.hotSpots) {
        PictureHotSpot spot;
        spot.v0 = static_cast<std::uint16_t>(h.top);
        spot.v2 = static_cast<std::uint16_t>(h.left);
        spot.v4 = static_cast<std::uint16_t>(h.bottom);
        spot.v6 = static_cast<std::uint16_t>(h.right);
        if (h.kind == content::HotSpot::Kind::Link) {
            spot.kind = kHotSpotLink;
            spot.value = content::rinOf(h.target);
        } else if (h.kind == content::HotSpot::Kind::Sound) {
            spot.kind = kHotSpotSound;
            spot.value = h.sound;
        } else if (h.kind == content::HotSpot::Kind::Mark) {
            // A link without a target takes no part in hit testing.
            spot.kind = kHotSpotLink;
            spot.value = 0;
        } else {
            // The n-th caption hot spot shows text entry n.
            spot.kind = kHotSpotCaption;
            r.texts.push_back({h.text, 0});
        }
        r.hotSpots.push_back(spot);
    }
    if (!picture.zoomOut.empty())
        r.overlays.push_back({0, 0, kItemZoomOut, content::rinOf(picture.zoomOut)});
    addItemList(r, kItemMapOverlay, picture.overlays);
    addItemList(r, kItemGroup, picture.group);
    // Components 1 to 4: legend, small picture, thumbnail, main picture.
    r.components[0] = component(store, gifs.legend);
    r.components[1] = component(store, gifs.small);
    r.components[2] = component(store, gifs.thumbnail);
    r.components[3] = component(store, gifs.main);
    return r;
}

} // namespace qm::builder
