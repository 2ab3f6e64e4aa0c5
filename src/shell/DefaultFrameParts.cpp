/*
 * Supplies the frame with its real windows and dialogs: feature windows, the search and dictionary
 * tabs, the toolbar, and the modal boxes. Methods that take a feature window receive it as a plain
 * CQMMainWin and cast it to the class they need, so null or a window of another kind does nothing
 * or gives a default answer. Feature windows and found references go to the caller as unique_ptr.
 * Tabs and the toolbar come back as raw pointers, let go only after their Create has succeeded.
 */
#include "article/table/ui/CTableMainWin.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleMainWin.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CClearWin.h"
#include "article/ui/FindDialog.h"
#include "atlas/ui/CAtlasMainWin.h"
#include "browse/CVozeDuvizadMainWin.h"
#include "browse/timeframe/ui/CTimeFrameMainWin.h"
#include "browse/wizard/CWizardSelectDlg.h"
#include "data/reference/Reference.h"
#include "dictionary/ui/DictionaryTabWin.h"
#include "media/ui/main/CMediaResourceMainWin.h"
#include "online/ui/CQMPlusMainWin.h"
#include "online/ui/OnlineButtons.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "search/ui/SearchTabWin.h"
#include "shell/CBaseWindow.h"
#include "shell/FrameParts.h"
#include "shell/credits/CCreditsWin.h"
#include "ui/AppServices.h"
#include "ui/CQMToolbar.h"
#include "ui/MessageBoxes.h"

#include <QMessageBox>

namespace qm {

// Makes the window object and leaves creating it on screen and placing it to the caller. An id
// that matches none of the cases gives null, so the result has to be tested.
std::unique_ptr<CQMMainWin> DefaultFrameParts::CreateFeature(int featureId)
{
    if (featureId == kFeatureStartView)
        return std::make_unique<CClearWin>();
    if (featureId == kFeatureArticle)
        return std::make_unique<CArticleMainWin>();
    if (featureId == kFeatureVozeDuvizad)
        return std::make_unique<CVozeDuvizadMainWin>();
    if (featureId == kFeatureTimeFrame)
        return std::make_unique<CTimeFrameMainWin>();
    if (featureId == kFeatureTable)
        return std::make_unique<CTableMainWin>();
    if (featureId == kFeatureMedia)
        return std::make_unique<CMediaResourceMainWin>();
    if (featureId == kFeatureAtlas)
        return std::make_unique<CAtlasMainWin>();
    if (featureId == kFeatureWhatsOnline)
        return std::make_unique<CQMPlusMainWin>();
    return nullptr;
}

// Blocks until the dialog closes. Cancel gives null; otherwise the reference is taken from the
// dialog before it goes out of scope here.
std::unique_ptr<CReference> DefaultFrameParts::RunFindDialog(std::uint32_t rin, QWidget* parent)
{
    CFindWin find;
    find.setOwner(parent);
    find.SetArticleRin(rin);
    if (find.DoModal() == CGenericTabWinDialog::kCancel)
        return nullptr;
    return find.GetFoundReference();
}

ArticleMenuState DefaultFrameParts::ArticleState(CQMMainWin* article)
{
    // The cast also gives null for a null pointer, so the menu can ask before an article window
    // exists.
    const auto* win = dynamic_cast<CArticleMainWin*>(article);
    if (!win)
        return {};
    // The values are matched by position, so their order must follow the order in which
    // ArticleMenuState takes them.
    return {win->CanSelectAll(),  win->GetCurrentArticleNumber(),
            win->GetCurrentRin(), win->HasHighlights(),
            win->IsFoundText(),   win->HasFindableText()};
}

// The two windows are handled independently: either may be null or absent without keeping the
// other from being stopped. The film strip and the text window are tested too, as an article
// window need not have them.
void DefaultFrameParts::StopMediaForHome(CQMMainWin* article, CQMMainWin* media)
{
    if (auto* win = dynamic_cast<CMediaResourceMainWin*>(media))
        win->OnStopMedia();
    if (auto* win = dynamic_cast<CArticleMainWin*>(article)) {
        if (win->GetFilmStrip())
            win->GetFilmStrip()->CloseAtOnce();
        if (win->GetTextWin())
            win->GetTextWin()->StopSound();
    }
}

void DefaultFrameParts::SaveAtlasChildPositions(CQMMainWin* atlas)
{
    if (auto* win = dynamic_cast<CAtlasMainWin*>(atlas))
        win->SaveChildPositions(true);
}

void DefaultFrameParts::SetAtlasCalculatorRestoreFlag(CQMMainWin* atlas)
{
    if (auto* win = dynamic_cast<CAtlasMainWin*>(atlas))
        win->SetCalculatorRestoreFlag(1);
}

QWidget* DefaultFrameParts::CreateTab(int tabId, const QPoint& pos, QWidget* parent)
{
    if (tabId == kFeatureSearchTab) {
        auto search = std::make_unique<CSearchTabWin>();
        // When Create fails, the unique_ptr still owns the tab and deletes it, and the caller gets
        // null. The dictionary tab and the toolbar below follow the same pattern.
        return search->Create(pos, parent) ? search.release() : nullptr;
    }
    if (tabId != kFeatureDictionaryTab)
        return nullptr;
    auto dictionary = std::make_unique<CDictionaryTabWin>();
    // Looks the frame up at each use instead of keeping a pointer to it, so the hooks stay usable
    // if the frame changes. Without application services or a CBaseWindow, a command is dropped
    // and the toolbar is null.
    const auto frame = [] {
        const AppServices* app = appServices();
        return app ? dynamic_cast<CBaseWindow*>(app->GetBaseWindow()) : nullptr;
    };
    dictionary->SetFrameHooks({[frame](int command) {
                                   if (CBaseWindow* base = frame())
                                       base->RunCommand(command);
                               },
                               [frame]() -> QObject* {
                                   CBaseWindow* base = frame();
                                   return base ? base->GetToolbar() : nullptr;
                               }});
    return dictionary->Create(pos, parent) ? dictionary.release() : nullptr;
}

QWidget* DefaultFrameParts::CreateToolbar(ToolbarHost& host, QWidget* parent)
{
    auto toolbar = std::make_unique<CQMToolbar>(host);
    // The What's Online button shows the connection state with its animation.
    toolbar->SetButtonMaker([](int id, QWidget* buttonParent) -> CRollOverButton* {
        if (id != CQMToolbar::QMPlus)
            return nullptr;
        const AppServices* app = appServices();
        // The connection manager is fetched once, when the button is made; without application
        // services the button gets null.
        auto* button = new CQMPlusButton(app ? app->GetCloud() : nullptr, buttonParent);
        button->LoadAnimation(CQMPlusButton::kIdleStripId, CQMPlusButton::kBusyStripId);
        return button;
    });
    if (!toolbar->Create(parent))
        return nullptr;
    return toolbar.release(); // owned by `parent` from here on
}

void DefaultFrameParts::RunCreditsWindow(QWidget* parent)
{
    CCreditsWin credits;
    credits.setOwner(parent);
    credits.DoModal();
}

void DefaultFrameParts::RunWizardChooser(QWidget* parent)
{
    CWizardSelectDlg dialog(parent);
    dialog.exec();
}

void DefaultFrameParts::ShowMessage(const QString& text)
{
    // Without application services the box is shown with no owner window.
    auto* app = appServices();
    MessageBoxLook look;
    look.icon = QMessageBox::Information;
    showMessageBox(app ? app->GetBaseWindow() : nullptr, text, look);
}

} // namespace qm
