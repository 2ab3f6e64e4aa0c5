#include "shell/StandInWindows.h"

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
#include <QPainter>

namespace qm {

namespace {

QString featureTitle(int id)
{
    switch (id) {
    case kFeatureVozeDuvizad:
        return QStringLiteral("Voze Duvizad");
    default:
        return {};
    }
}

} // namespace

StandInFeatureWin::StandInFeatureWin(int featureId, QString title)
    : id_(featureId)
    , title_(std::move(title))
{
}

bool StandInFeatureWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    return Create(title_, rect, parent, id_);
}

// Brings the window forward for the two show messages and then passes every message on. A derived
// class that handles one of them must still call this method, as StandInMediaWin does, or its
// window stays behind the current one.
bool StandInFeatureWin::OnPrivateMessage(MessageEvent& message)
{
    if (message.id() == QMM_SHOWMEDIALIST || message.id() == QMM_OPENREFERENCE) {
        if (auto* app = appServices())
            app->ShowMainWin(id_);
    }
    // The base frees whatever the message carries.
    return CQMMainWin::OnPrivateMessage(message);
}

void StandInFeatureWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 231));
    painter.setPen(QColor(74, 74, 148));
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, title_);
}

// The explicit hide keeps the tab hidden when its parent is shown, until someone shows it on
// purpose. The object name doubles as the caption that paintEvent draws, so renaming the object
// changes the visible title.
StandInTabWin::StandInTabWin(int tabId, const QString& title, QWidget* parent)
    : QWidget(parent)
{
    hide();
    setObjectName(title);
    setProperty("tabId", tabId);
}

void StandInTabWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(198, 198, 222));
    painter.fillRect(QRect(0, 0, width(), 20), QColor(74, 74, 148));
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 0, width() - 8, 20), Qt::AlignVCenter, objectName());
    painter.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the rectangle's width and height. For a 100 x
    // 50 tab the rectangle is cut to 99 x 49, so the right and bottom edges land on the last
    // visible pixels, 99 and 49.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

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
    const QString title = featureTitle(featureId);
    if (title.isEmpty())
        return nullptr;
    return std::make_unique<StandInFeatureWin>(featureId, title);
}

// Null means the reader cancelled. The owner and the article number are set first because DoModal
// runs the whole dialog, and the result is fetched before the local dialog object goes.
std::unique_ptr<CReference> DefaultFrameParts::RunFindDialog(std::uint32_t rin, QWidget* parent)
{
    CFindWin find;
    find.setOwner(parent);
    find.SetArticleRin(rin);
    if (find.DoModal() == CGenericTabWinDialog::kCancel)
        return nullptr;
    return find.GetFoundReference();
}

// A null pointer or a window of another class fails the cast and gives the default state. The
// values are passed by position, so their order must match that of ArticleMenuState.
ArticleMenuState DefaultFrameParts::ArticleState(CQMMainWin* article)
{
    const auto* win = dynamic_cast<CArticleMainWin*>(article);
    if (!win)
        return {};
    return {win->CanSelectAll(),  win->GetCurrentArticleNumber(),
            win->GetCurrentRin(), win->HasHighlights(),
            win->IsFoundText(),   win->HasFindableText()};
}

// Either window may be null or of another class; its part is then skipped. The film strip and the
// text window are checked separately, since an article window can be without them.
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

// Answers null for an unknown id or when the window can't be created. Until Create succeeds the
// unique_ptr owns the window and cleans up; after release the caller holds a bare pointer.
QWidget* DefaultFrameParts::CreateTab(int tabId, const QPoint& pos, QWidget* parent)
{
    if (tabId == kFeatureSearchTab) {
        auto search = std::make_unique<CSearchTabWin>();
        return search->Create(pos, parent) ? search.release() : nullptr;
    }
    if (tabId != kFeatureDictionaryTab)
        return nullptr;
    auto dictionary = std::make_unique<CDictionaryTabWin>();
    // Looks the frame up at each call instead of storing a pointer, so the hooks do nothing or
    // answer null while there is no base window. The hooks copy this lambda because they outlive
    // this method.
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

// The button maker has to be in place before Create. It answers null for every button but QMPlus,
// and that button gets a null cloud when there are no application services.
QWidget* DefaultFrameParts::CreateToolbar(ToolbarHost& host, QWidget* parent)
{
    auto toolbar = std::make_unique<CQMToolbar>(host);
    // The What's Online button shows the connection state with its animation.
    toolbar->SetButtonMaker([](int id, QWidget* buttonParent) -> CRollOverButton* {
        if (id != CQMToolbar::QMPlus)
            return nullptr;
        const AppServices* app = appServices();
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
    auto* app = appServices();
    showMessageBox(app ? app->GetBaseWindow() : nullptr, text, {QMessageBox::Information});
}

} // namespace qm
