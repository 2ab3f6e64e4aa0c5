#include "article/ui/ArticleMediaOpen.h"

#include "article/ArticleDoc.h"
#include "article/ui/ArticleReferences.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/UiKit.h"

namespace qm {

CReferenceList articleMediaList(const CArticleDoc& doc)
{
    CReferenceList list;
    const auto titles = doc.GetMediaTitles().value_or(CArticleDoc::StringList{});
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (auto entry = makeReference(doc.GetMediaRin(static_cast<int>(i)), titles[i]))
            list.AddTail(std::move(entry));
    }
    return list;
}

bool openArticleMediaItem(QObject* frame, const CArticleDoc* doc, std::unique_ptr<CReference> item)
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
        const CReferenceList list = doc ? articleMediaList(*doc) : CReferenceList{};
        auto display = std::make_unique<CMediaDisplayRef>(item.get(), doc ? &list : nullptr, 0);
        postMessage<CMediaDisplayRef>(frame, QMM_SHOWMEDIALIST, kFeatureMedia, std::move(display));
        return true;
    }
    default:
        uiKit().showMessage(QStringLiteral("Bad Media Type in Topic ") +
                            fromCp1252(item->GetLinkString()));
        return false;
    }
}

} // namespace qm
