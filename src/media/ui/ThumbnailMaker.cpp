/*
 * Picks the source of new thumbnails at each call: the application's factory while there is one,
 * otherwise a single text card maker kept for the whole process.
 */
#include "media/ui/ThumbnailMaker.h"

#include "media/ui/CTextThumb.h"
#include "media/ui/CThumbnailFactory.h"
#include "ui/AppServices.h"

namespace qm {

std::unique_ptr<CThumbnail> TextCardMaker::MakeThumbnail(const CReference& item)
{
    return std::make_unique<CTextThumb>(&item, nullptr, nullptr);
}

ThumbnailMaker& applicationThumbnailMaker()
{
    if (AppServices* app = appServices()) {
        if (CThumbnailFactory* factory = app->GetThumbnailFactory())
            return *factory;
    }
    static TextCardMaker textCards;
    return textCards;
}

} // namespace qm
