#include "shell/automation/FrameAutomationTarget.h"

#include "article/ui/CArticleMainWin.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "search/ui/SearchTabWin.h"
#include "shell/CBaseWindow.h"
#include "shell/CQMApp.h"
#include "ui/CQMMainWin.h"

namespace qm {

FrameAutomationTarget::FrameAutomationTarget(CQMApp& app)
    : app_(app)
{
}

QWidget* FrameAutomationTarget::MainWindow()
{
    return app_.GetFrame();
}

bool FrameAutomationTarget::TopicSearch(const QString& text)
{
    CBaseWindow* frame = app_.GetFrame();
    auto* tab = frame ? qobject_cast<CSearchTabWin*>(frame->GetSearchTabWin()) : nullptr;
    if (!tab)
        return false;
    tab->DoSearch(text, false);
    return true;
}

std::uint32_t FrameAutomationTarget::CurrentArticleNumber()
{
    CBaseWindow* frame = app_.GetFrame();
    const auto* article =
        frame ? dynamic_cast<CArticleMainWin*>(frame->GetArticleMainWin()) : nullptr;
    return article ? article->GetCurrentArticleNumber() : 0;
}

QObject* FrameAutomationTarget::ArticleWindow()
{
    CBaseWindow* frame = app_.GetFrame();
    return frame ? frame->GetArticleMainWin() : nullptr;
}

std::unique_ptr<CReference> FrameAutomationTarget::CreateReference(std::uint32_t rin,
                                                                   const std::string& title)
{
    if (const CReferenceFactory* factory = app_.GetReferenceFactory())
        return factory->CreateReference(rin, title, 0);
    return CReferenceFactory().CreateReference(rin, title, 0);
}

std::unique_ptr<CReference> FrameAutomationTarget::ArticleForMedia(const CReference&)
{
    // Picture documents come with the media viewers; until then no media item leads to its
    // article.
    return nullptr;
}

void FrameAutomationTarget::ShowStopMessage(const QString& text)
{
    app_.GetHost().ShowMessage(text, ShellHost::Icon::Warning);
}

} // namespace qm
