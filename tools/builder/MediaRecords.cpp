#include "builder/MediaRecords.h"

#include <stdexcept>

namespace qm::builder {
namespace {

// Kind of a hot spot as the picture document reads it.
constexpr std::uint16_t kHotSpotLink = 0;
constexpr std::uint16_t kHotSpotCaption = 1;
// Overlay kind of the map to zoom out to.
constexpr std::uint16_t kOverlayZoomOut = 8;

StoreWriter::Blob component(StoreWriter& store, const std::vector<std::uint8_t>& gif)
{
    return gif.empty() ? StoreWriter::Blob{} : store.addBlob(gif);
}

} // namespace

GrRecord pictureRecord(const content::Picture& picture, const PictureGifs& gifs,
                       StoreWriter& store)
{
    GrRecord r;
    r.rin = content::rinOf(picture.code);
    r.relatedRin = picture.article;
    r.printPermission = picture.printable ? 'Y' : 'N';
    r.title = picture.title;
    r.caption = picture.caption;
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
        } else {
            // The n-th caption hot spot shows text entry n.
            spot.kind = kHotSpotCaption;
            r.texts.push_back({h.text, 0});
        }
        r.hotSpots.push_back(spot);
    }
    if (!picture.zoomOut.empty())
        r.overlays.push_back({0, 0, kOverlayZoomOut, content::rinOf(picture.zoomOut)});
    // Components 1 to 4: legend, small picture, thumbnail, main picture.
    r.components[0] = component(store, gifs.legend);
    r.components[1] = component(store, gifs.small);
    r.components[2] = component(store, gifs.thumbnail);
    r.components[3] = component(store, gifs.main);
    return r;
}

} // namespace qm::builder
