/*
 * Sorts media items by kind and posts them to the frame, which takes over the opening. With an
 * article at hand, its media list is built afresh for each request and passed along, so that the
 * media window has the item's neighbours. Articles, tables and maps go out as the reference
 * itself, and for them the list is not used.
 */
#include "article/ui/ArticleMediaOpen.h"

#include "article/ArticleDoc.h"
#include "ui/AppReferences.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/UiKit.h"

namespace qm {

CReferenceList articleMediaList(const CArticleDoc& doc,
                                const std::function<bool(std::uint32_t rin)>& skip)
{
    CReferenceList list;
    const auto titles = doc.GetMediaTitles().value_or(CArticleDoc::StringList{});
    // The index i ties title and RIN together, so a skipped item must not shift it. An article
    // without titles gives an empty list.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::uint32_t rin = doc.GetMediaRin(static_cast<int>(i));
        if (skip && skip(rin))
            continue;
        // An item for which no reference can be made is left out, so the list may be shorter than
        // the titles.
        if (auto entry = makeReference(rin, titles[i]))
            list.AddTail(std::move(entry));
    }
    return list;
}

bool openArticleMediaItem(QObject* frame, const CArticleDoc* doc, std::unique_ptr<CReference> item)
{
    if (!doc)
        return openMediaItem(frame, std::move(item), nullptr);
    const CReferenceList list = articleMediaList(*doc);
    return openMediaItem(frame, std::move(item), &list);
}

bool openMediaItem(QObject* frame, std::unique_ptr<CReference> item, const CReferenceList* list)
{
    if (!item)
        return false;
    switch (item->GetMediaType()) {
    case MEDIA_ARTICLE:
    case MEDIA_TABLE:
        postMessage<CReference>(frame, QMM_OPENREFERENCE, kFeatureArticle, std::move(item));
        return true;
    case MEDIA_MAP:
        postMessage<CReference>(frame, QMM_OPENREFERENCE, kFeatureAtlas, std::move(item));
        return true;
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_PICTURE:
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SIMULATION:
    case MEDIA_QTVR:
    case MEDIA_SOUND:
    case kMediaNoFile:
    case MEDIA_PHOTOBUBBLES: {
        auto display = std::make_unique<CMediaDisplayRef>(item.get(), list, 0);
        postMessage<CMediaDisplayRef>(frame, QMM_SHOWMEDIALIST, kFeatureMedia, std::move(display));
        return true;
    }
    default:
        // The item was not moved in this branch, so its link string can still be read.
        uiKit().showErrorMessage(QStringLiteral("Bad Media Type in Topic ") +
                                 fromCp1252(item->GetLinkString()));
        return false;
    }
}

} // namespace qm
