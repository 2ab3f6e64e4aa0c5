/*
 * Gives a page one article panel, keeps that panel below the description and relays the page's
 * load message to it. CreatePage makes the page and the panel, and CreatePanel joins them. Until
 * that succeeds panel_ is null, so the message and resize handlers must do without it.
 */
#include "online/ui/OnlineArticlePages.h"

#include "online/OnlinePages.h"
#include "online/ui/OnlineArticlePanel.h"
#include "platform/Message.h"
#include "platform/RegisteredMessages.h"

#include <QResizeEvent>

using namespace qm;

namespace {

const QRect kPanelRect(QPoint(178, 208), QPoint(560, 434));

} // namespace

// The setup is copied but its strings are held as pointers, and the caption is read later in
// CreatePanel. Callers must pass text that lives long enough; both pages pass literals.
OnlineArticlePage::OnlineArticlePage(const Setup& setup, QWidget* parent)
    : CQMPlusPageWnd(parent)
    , setup_(setup)
    , loadMessage_(RegisterMessage(QString::fromLatin1(setup.loadMessage)))
{
    setObjectName(QString::number(setup.pageId));
    setWindowTitle(QString::fromLatin1(setup.title));
}

// Takes over the panel: on failure it is deleted here, and the caller must not use it again.
bool OnlineArticlePage::CreatePanel(OnlineArticlePanel* panel)
{
    if (!panel->CreatePanel(QString::fromLatin1(setup_.caption), kPanelRect, this, 1)) {
        delete panel;
        return false;
    }
    panel_ = panel;
    panel_->show();
    return true;
}

bool OnlineArticlePage::event(QEvent* event)
{
    if (event->type() == MessageEvent::eventType()) {
        auto* message = static_cast<MessageEvent*>(event);
        if (message->id() == loadMessage_) {
            // The page's message is translated into the panel's own id and posted, so the list
            // loads after this handler returns. Without a panel the message still counts as
            // handled.
            if (panel_)
                postMessage(panel_, panel_->LoadTopicListMessage(), 0, 0);
            message->setResult(0);
            return true;
        }
    }
    return CQMPlusPageWnd::event(event);
}

void OnlineArticlePage::resizeEvent(QResizeEvent* event)
{
    CQMPlusPageWnd::resizeEvent(event);
    // A resize can arrive before CreatePanel has set the panel.
    if (!panel_)
        return;
    panel_->Place(
        PanelBelowDescription(GetDescriptionRect(), size(), 360, 80, setup_.minimumHeight, 30));
}

// ---- Back in Time ----

OurCenturyWnd::OurCenturyWnd(QWidget* parent)
    : OnlineArticlePage({kPageId, "What's Online -- Back in Time", "SELECT A TOPIC",
                         "OurCenturyWnd::LoadData", 180},
                        parent)
{
}

OurCenturyWnd* OurCenturyWnd::CreatePage(OnlinePageServices services, QWidget* parent)
{
    auto* page = new OurCenturyWnd(parent);
    auto* panel = new OurCenturyChildWnd(std::move(services));
    // CreatePanel has already deleted the panel when it fails, so only the page is left to delete.
    if (!page->CreatePanel(panel)) {
        delete page;
        return nullptr;
    }
    return page;
}

QString OurCenturyWnd::GetDescription() const
{
    return QStringLiteral("Articles present an in-depth look at yearly events from 1922 to the "
                          "present.  To download an article written in a particular year, "
                          "choose a topic and then select the article.");
}

// ---- Special Reports ----

OnlineLibraryWnd::OnlineLibraryWnd(QWidget* parent)
    : OnlineArticlePage({kPageId, "What's Online -- Special Reports", "SELECT A CATEGORY",
                         "OnlineLibraryWnd::LoadData", 120},
                        parent)
{
}

OnlineLibraryWnd* OnlineLibraryWnd::CreatePage(OnlinePageServices services, QWidget* parent)
{
    auto* page = new OnlineLibraryWnd(parent);
    auto* panel = new OnlineLibraryChildWnd(std::move(services));
    // As in Back in Time, a failed panel is already gone here and only the page needs deleting.
    if (!page->CreatePanel(panel)) {
        delete page;
        return nullptr;
    }
    return page;
}

QString OnlineLibraryWnd::GetDescription() const
{
    return QStringLiteral(
        "Select a category from the drop-down list below, then choose a Special Report.");
}
