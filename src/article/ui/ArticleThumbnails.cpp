/*
 * Supplies the text window with a function that turns a RIN into a thumbnail widget. Each call
 * looks up the application's factory and the current article anew, so the function may be made
 * before either exists and follows a change of article. Any step that fails yields null.
 */
#include "article/ui/ArticleThumbnails.h"

#include "article/ArticleDoc.h"
#include "ui/AppReferences.h"
#include "data/reference/Reference.h"
#include "media/ui/CThumbnail.h"
#include "media/ui/CThumbnailFactory.h"
#include "ui/AppServices.h"

#include <string>

namespace {

/// The title the article's media list gives item `rin`, empty when it lists no such item.
std::string mediaTitle(const CArticleDoc* doc, std::uint32_t rin)
{
    if (!doc)
        return {};
    const int count = doc->GetMediaEntryCount();
    for (int i = 0; i < count; ++i) {
        // The first entry with this RIN wins when the article lists an item twice.
        if (doc->GetMediaRin(i) == rin)
            return std::string(doc->GetMediaTitle(i).value_or(std::string_view()));
    }
    return {};
}

} // namespace

CArticleTextWin::ThumbnailMaker factoryThumbnailMaker(std::function<const CArticleDoc*()> document)
{
    return [document = std::move(document)](std::uint32_t rin, QWidget* parent) -> QWidget* {
        qm::AppServices* app = qm::appServices();
        CThumbnailFactory* factory = app ? app->GetThumbnailFactory() : nullptr;
        if (!factory)
            return nullptr;
        const std::unique_ptr<CReference> item =
            qm::makeReference(rin, mediaTitle(document(), rin));
        if (!item)
            return nullptr;
        std::unique_ptr<CThumbnail> thumb = factory->CreateThumbnail(*item);
        // Until release, a thumbnail whose window could not be created is deleted here by its
        // unique_ptr.
        if (!thumb || !thumb->CreateAt(parent, 0, 0))
            return nullptr;
        return thumb.release(); // a child of the text window, which deletes it
    };
}
