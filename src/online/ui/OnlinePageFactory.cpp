/*
 * Matches the page id against each class's kPageId and moves the services into the page it
 * creates; an id that matches none gives null, so callers must test the result.
 */
#include "online/ui/OnlinePageFactory.h"

#include "online/ui/OnlineArticlePages.h"
#include "online/ui/WebSitesWnd.h"

CQMPlusPageWnd* MakeOnlineSearchPage(int pageId, OnlinePageServices services, QWidget* parent)
{
    switch (pageId) {
    case WebSitesWnd::kPageId:
        return WebSitesWnd::CreatePage(std::move(services), parent);
    case OurCenturyWnd::kPageId:
        return OurCenturyWnd::CreatePage(std::move(services), parent);
    case OnlineLibraryWnd::kPageId:
        return OnlineLibraryWnd::CreatePage(std::move(services), parent);
    default:
        return nullptr;
    }
}
