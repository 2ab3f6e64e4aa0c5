/*
 * Builds a text card for a reference, captioned by its media type.
 */
#include "browse/timeframe/ui/ThumbnailMaker.h"

#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/ui/CTextThumb.h"

#include <string>

namespace qm {

namespace {

std::string kindCaption(std::uint32_t kind)
{
    switch (kind) {
    case MEDIA_ARTICLE:
        return "Article";
    case MEDIA_ANIMATION:
        return "Animation";
    case MEDIA_VIDEO:
        return "Video";
    case MEDIA_PICTURE:
        return "Picture";
    case MEDIA_PICTUREANDSOUND:
        return "Picture and sound";
    case MEDIA_SIMULATION:
        return "Simulation";
    case MEDIA_QTVR:
        return "Panorama";
    case MEDIA_SOUND:
        return "Sound";
    case MEDIA_PHOTOBUBBLES:
        return "Photo bubbles";
    default:
        // A kind without a case gets an empty caption; a card is still made.
        return {};
    }
}

} // namespace

std::unique_ptr<CThumbnail> TextCardMaker::MakeThumbnail(const CReference& item)
{
    const std::string caption = kindCaption(item.GetMediaType());
    const std::string noTitle = "No Title";
    // Caption and fallback title are passed as addresses of locals, which end with this call, so
    // the card must not keep the pointers.
    return std::make_unique<CTextThumb>(&item, &caption, &noTitle);
}

} // namespace qm
