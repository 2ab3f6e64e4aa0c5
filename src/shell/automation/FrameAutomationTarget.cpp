#include "shell/automation/FrameAutomationTarget.h"

#include "article/ui/CArticleMainWin.h"
#include "data/reference/DataDirType.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/store/CompressedGraphic.h"
#include "search/ui/SearchTabWin.h"
#include "shell/CBaseWindow.h"
#include "shell/CQMApp.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "ui/CQMMainWin.h"

#include <QApplication>

namespace qm {

FrameAutomationTarget::FrameAutomationTarget(CQMApp& app)
    : app_(app)
{
}

FrameAutomationTarget::~FrameAutomationTarget() = default;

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

std::unique_ptr<CReference> FrameAutomationTarget::ArticleForMedia(const CReference& media)
{
    if (!stores_) {
        stores_ = std::make_unique<CMediaStores>([this](int disc) -> std::optional<QString> {
            QString folder;
            if (!app_.LocateDataPath(folder, DATADIR_CONTENT, disc, false))
                return std::nullopt;
            return folder;
        });
    }
    // The item's picture record, on the item's own disc, names the article it belongs to.
    const int disc = media.GetDisc() == 2 ? 2 : 1;
    CCompressedGraphic graphic(stores_.get());
    const std::uint32_t article =
        graphic.Load(media.GetRin(), disc) ? graphic.GetDescriptor().relatedRin : 0;
    if (article != 0) {
        try {
            return CreateReference(article, {});
        } catch (const std::exception&) {
        }
    }
    if (disc == 2) {
        // Looking at disc 2 put disc 1's open files aside; nothing is opened, so disc 1 is
        // taken up again.
        QString folder;
        app_.LocateDataPath(folder, DATADIR_DATA, 1, false);
    }
    return nullptr;
}

void FrameAutomationTarget::ShowStopMessage(const QString& text)
{
    app_.GetHost().ShowMessage(text, ShellHost::Icon::Error);
}

void FrameAutomationTarget::ShowFrame()
{
    CBaseWindow* frame = app_.GetFrame();
    if (!frame)
        return;
    // A start menu left over the frame would hide what opens there and take its clicks.
    if (IsMainMenuUp())
        CloseMainMenu();
    if (frame->isMinimized())
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    frame->raise();
    frame->activateWindow();
    // A modal window of the program stays above the frame it holds: under the frame it would
    // still take every click meant for it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != frame) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace qm
