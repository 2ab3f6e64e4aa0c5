/*
 * Builds the text and picks the icon for a reference list row, both from the arguments alone.
 */
#include "media/ui/browse/ReferenceRows.h"

#include "data/rin/Rin.h"

namespace qm {

std::string referenceRowText(const std::string& title, int disc)
{
    // Disc 2 gives " (2) " with its last space, so "Lion (2) " stays as it is and "Lion" becomes
    // "Lion (2) ".
    const std::string suffix = " (" + std::to_string(disc) + ") ";
    if (title.find(suffix) != std::string::npos)
        return title;
    return title + suffix;
}

int referenceRowIcon(std::uint32_t kind)
{
    switch (kind) {
    case MEDIA_ANIMATION:
        return kRowIconAnimation;
    case MEDIA_VIDEO:
        return kRowIconVideo;
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SOUND:
        return kRowIconSound;
    case MEDIA_SIMULATION:
        return kRowIconSimulation;
    case MEDIA_QTVR:
    case MEDIA_PHOTOBUBBLES:
        return kRowIconBubbles;
    case MEDIA_MAP:
        return 0;
    default:
        return kRowIconPicture;
    }
}

} // namespace qm
