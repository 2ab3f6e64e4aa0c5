/*
 * Keeps the one set of services that media code uses and fills its gaps with defaults, decided at
 * each call.
 */
#include "media/MediaServices.h"

#include "data/reference/ReferenceServices.h"
#include "data/store/CompressedGraphic.h"
#include "ui/UiKit.h"

namespace qm {
namespace {

MediaServices& installed()
{
    static MediaServices services;
    return services;
}

} // namespace

const MediaServices& mediaServices()
{
    return installed();
}

void setMediaServices(MediaServices services)
{
    // Replaces the whole set: a field left unset returns to its default.
    installed() = std::move(services);
}

CMediaStores& sharedMediaStores()
{
    static CMediaStores stores([](int disc) -> std::optional<QString> {
        // Fetched at each lookup, not captured, so a locator installed after the stores were made
        // still counts.
        DataFolderLocator* folders = referenceServices().folders;
        if (folders == nullptr)
            return std::nullopt;
        return folders->LocateDataPath(DATADIR_CONTENT, disc, true);
    });
    return stores;
}

CMediaStores& mediaStores()
{
    CMediaStores* stores = installed().stores;
    return stores != nullptr ? *stores : sharedMediaStores();
}

void warnReader(const QString& text)
{
    if (installed().warn)
        installed().warn(text);
    else
        uiKit().showMessage(text);
}

} // namespace qm
