// The article window's left column: the three pane buttons, the outline, related-articles and
// online panes they switch, the frame's tabs placed there, the update pop-up under the online
// pane, and the sizing of everything.

#include "article/ArticleDoc.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleMainWin.h"
#include "article/ui/CArticleOutlineWin.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CMiniArticlePane.h"
#include "article/ui/CRelatedArticlesWin.h"
#include "data/reference/ReferenceList.h"
#include "online/ui/COnlineExtrasWin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CGenericTabWin.h"
#include "ui/CRollOverButton.h"

#include <QResizeEvent>
#include <algorithm>

using namespace qm;

namespace {

// Gives the index that panes_ and buttons_ share: 0 outline, 1 related, 2 online. Any other value,
// kNoPane included, gives -1, which callers must test before the cast to std::size_t, where it
// would turn into a huge index.
int slotOf(CArticleMainWin::Pane pane)
{
    switch (pane) {
    case CArticleMainWin::kOutlinePane:
        return 0;
    case CArticleMainWin::kRelatedPane:
        return 1;
    case CArticleMainWin::kOnlinePane:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// The buttons start hidden and disabled, all at one provisional spot. OnSize gives each its own
// place and shows it, and LoadOnlineExtras enables the online one once there is something to list.
void CArticleMainWin::CreatePaneButtons()
{
    struct Faces {
        int id;
        const char* name;
        unsigned normal, pressed, focused, disabled, checked, hover;
    };
    // The rows must stay in the order of kPanes and of slotOf, because the loop index becomes the
    // slot: i = 2 makes the online button, which LoadOnlineExtras and Print read directly as
    // buttons_[2].
    static constexpr Faces kFaces[] = {
        {kOutlineButtonId, "Outline", 7223, 7220, 7221, 7224, 7221, 7222},
        {kRelatedButtonId, "Related", 7238, 7235, 7236, 7239, 7236, 7237},
        {kOnlineButtonId, "Online", 7253, 7250, 7251, 7254, 7251, 7252},
    };
    static constexpr Pane kPanes[] = {kOutlinePane, kRelatedPane, kOnlinePane};
    for (std::size_t i = 0; i < 3; ++i) {
        const Faces& f = kFaces[i];
        auto* button = new CRollOverButton(this);
        button->setObjectName(QString::fromLatin1(f.name));
        button->setProperty("childId", f.id);
        button->LoadBitmaps(f.normal, f.pressed, f.focused, f.disabled, f.checked);
        button->SetHoverBitmap(f.hover);
        button->move(width() / 3 - 36, 0);
        button->SizeToBitmap();
        button->hide();
        button->setEnabled(false);
        // Copied so that the click handler, which runs long after the loop has ended, holds its
        // own pane value.
        const Pane pane = kPanes[i];
        connect(button, &QAbstractButton::clicked, this, [this, pane] { OnPaneButton(pane); });
        buttons_[i] = button;
    }
}

// If Create fails the slot is left as it was; when that means empty, OnPaneButton finds no pane
// and does nothing.
void CArticleMainWin::CreateRelatedPane()
{
    auto* related = new CRelatedArticlesWin;
    if (!related->Create(QStringLiteral("RELATED INFO: CD-ROM"), layout_.leftColumn, this, 0)) {
        delete related;
        return;
    }
    related->LoadForArticle(doc_.get());
    SetPane(kRelatedPane, related);
}

// Takes ownership of the window and deletes the slot's former pane, so pointers got earlier from
// GetPane must not be used afterwards. The new window must not be the one already in the slot, as
// it would be deleted first. A null window just empties the slot, and a pane without a slot
// changes nothing.
void CArticleMainWin::SetPane(Pane pane, CGenericTabWin* window)
{
    const int slot = slotOf(pane);
    if (slot < 0)
        return;
    delete panes_[static_cast<std::size_t>(slot)];
    panes_[static_cast<std::size_t>(slot)] = window;
    if (window) {
        window->setParent(this);
        window->setGeometry(layout_.leftColumn);
        window->hide();
        window->installEventFilter(this);
    }
}

void CArticleMainWin::CreateOnlinePane()
{
    auto* online = new COnlineExtrasWin;
    if (!online->Create(QString::fromLatin1(COnlineExtrasWin::kCaption), layout_.leftColumn, this,
                        0)) {
        delete online;
        return;
    }
    // The title callback added below reads doc_ each time it is called, so it follows a change of
    // document and gives an empty string when there is none.
    COnlineExtrasWin::Services services = COnlineExtrasWin::ProgramServices(online);
    // The printout is headed by the article's title (its first section may be "Introduction").
    services.articleTitle = [this] { return doc_ ? fromCp1252(doc_->GetTitle()) : QString(); };
    online->SetServices(std::move(services));
    SetPane(kOnlinePane, online);
    // The pop-up goes first because it stands under the online pane and has no place without it;
    // PaneClosed then clears the button and the open state.
    connect(online, &COnlineExtrasWin::closed, this, [this, online] {
        DestroyUpdatePopup();
        PaneClosed(online);
    });
}

COnlineExtrasWin* CArticleMainWin::GetOnlinePane() const
{
    return qobject_cast<COnlineExtrasWin*>(GetPane(kOnlinePane));
}

// Refills onlineList_ for the current article and returns the index in it of the update the
// article was opened for, or -1 if there is none. That index is what ShowArticleUpdate takes, and
// it holds only until the list is loaded again.
int CArticleMainWin::LoadOnlineExtras()
{
    onlineList_->DeleteAll();
    COnlineExtrasWin* online = GetOnlinePane();
    const int found = online ? online->LoadForArticle(GetCurrentRin(), onlineList_.get()) : 0;
    if (buttons_[2])
        buttons_[2]->setEnabled(found > 0);
    // An article opened for one of its updates shows that update.
    const CReference* shown = ShownReference();
    // Zero stands for no update and must leave here, or it would match any entry whose own update
    // RIN is zero.
    const std::uint32_t update = shown ? shown->GetUpdateRin() : 0;
    if (update == 0)
        return -1;
    // An entry matches by its own RIN or by its update RIN. With update 500 and entries (300, 0)
    // and (300, 500), the first fails both tests and the second gives index 1.
    for (int i = 0; i < onlineList_->GetCount(); ++i) {
        const CReference* entry = onlineList_->GetAt(i);
        if (entry->GetRin() == update || entry->GetUpdateRin() == update)
            return i;
    }
    return -1;
}

// The order matters: OnTabShown resets openPane_, so OnPaneButton is sure to open the online pane.
// Were that pane still marked open, the same call would toggle it shut.
void CArticleMainWin::OpenOnlinePaneWithUpdate(int index)
{
    for (QWidget* tab : tabs_) {
        if (tab && tab->parentWidget() == this)
            tab->hide();
    }
    OnTabShown();
    OnPaneButton(kOnlinePane);
    ShowArticleUpdate(index);
}

void CArticleMainWin::ShowArticleUpdate(int index)
{
    // Removing the old pop-up also gives the online pane the whole column back, so this must come
    // before the pane is cut down to the top part.
    DestroyUpdatePopup();
    if (CGenericTabWin* online = GetPane(kOnlinePane))
        online->setGeometry(layout_.leftTop);
    if (index >= 0 && index < onlineList_->GetCount()) {
        auto* popup = new CMiniArticlePane;
        popup->Create(QStringLiteral("ARTICLE UPDATE"), layout_.leftBottom, this, 0);
        popup->ShowMiniArticle(onlineList_->GetAt(index));
        popup->show();
        popup->raise();
        updatePopup_ = popup;
    }
    // A widget holding the mouse grab would go on receiving every mouse event, and clicks would
    // not reach the pop-up.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

void CArticleMainWin::DestroyUpdatePopup()
{
    if (!updatePopup_)
        return;
    // The guarded pointer turns null by itself on deletion, so later tests of updatePopup_ see
    // that the pop-up is gone.
    delete updatePopup_.data();
    // Without its pop-up the online pane has the whole column again.
    if (CGenericTabWin* online = GetPane(kOnlinePane))
        online->setGeometry(layout_.leftColumn);
}

void CArticleMainWin::CreateOutlinePane()
{
    auto* outline = new CArticleOutlineWin;
    outline->Create(QStringLiteral("ARTICLE OUTLINE"), layout_.leftColumn, this, kOutlineButtonId);
    SetPane(kOutlinePane, outline);
    // The close box hides the pane: no pane is open then, and the text takes the focus.
    connect(outline, &CArticleOutlineWin::closed, this, [this] {
        // Without this reset the next click on the outline button would count as closing a pane
        // that is already hidden.
        openPane_ = kNoPane;
        if (CRollOverButton* b = GetPaneButton(kOutlinePane))
            b->SetCheckState(false);
        update();
        if (textWin_)
            textWin_->setFocus();
    });
}

CArticleOutlineWin* CArticleMainWin::GetOutline() const
{
    return qobject_cast<CArticleOutlineWin*>(GetPane(kOutlinePane));
}

// Null means either no slot for this value or a slot not filled yet, so callers test the result.
CGenericTabWin* CArticleMainWin::GetPane(Pane pane) const
{
    const int slot = slotOf(pane);
    return slot < 0 ? nullptr : panes_[static_cast<std::size_t>(slot)];
}

CRollOverButton* CArticleMainWin::GetPaneButton(Pane pane) const
{
    const int slot = slotOf(pane);
    return slot < 0 ? nullptr : buttons_[static_cast<std::size_t>(slot)];
}

void CArticleMainWin::resizeEvent(QResizeEvent* event)
{
    CQMMainWin::resizeEvent(event);
    OnSize();
}

// Does nothing until the text window exists. The film strip must be there by then, as it is used
// without a test.
void CArticleMainWin::OnSize()
{
    if (!textWin_)
        return;
    layout_ = ComputeLayout(screenClass_, size(), filmStrip_->width(), width());
    filmStrip_->move(layout_.filmStrip.topLeft());
    // Hidden panes are sized too, so one shown later already fits. The online pane is then
    // corrected if its pop-up is open, which is why that step follows this loop.
    for (CGenericTabWin* pane : panes_) {
        if (pane)
            pane->setGeometry(layout_.leftColumn);
    }
    if (updatePopup_) {
        // The online pane keeps the top of the column above its update pop-up.
        if (CGenericTabWin* online = GetPane(kOnlinePane))
            online->setGeometry(layout_.leftTop);
        updatePopup_->setGeometry(layout_.leftBottom);
    }
    textWin_->setGeometry(layout_.text);
    // Listed in slot order, to pair with buttons_.
    const QRect places[] = {layout_.outlineButton, layout_.relatedButton, layout_.onlineButton};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!buttons_[i])
            continue;
        buttons_[i]->move(places[i].topLeft());
        buttons_[i]->show();
        buttons_[i]->SizeToBitmap();
    }
}

// The buttons act as a group with at most one pane open. With the outline open, a click on Related
// hides and unchecks the outline and shows the related pane; a second click finds openPane_ equal
// to its pane, closes it and hands the focus to the text.
void CArticleMainWin::OnPaneButton(Pane pane)
{
    CGenericTabWin* chosen = GetPane(pane);
    if (!chosen)
        return; // the pane is not there: nothing to toggle
    auto* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    // Only tabs placed in this window cover the column; those parented elsewhere are left alone.
    for (QWidget* tab : tabs_) {
        if (tab && tab->parentWidget() == this)
            tab->hide();
    }
    sendMessage(frame, QMM_TOOLBARRELEASE, 0, 3);

    // Must be worked out before openPane_ changes below. The update pop-up survives only a click
    // that opens the online pane.
    const bool closing = openPane_ == pane;
    if (pane != kOnlinePane || closing)
        DestroyUpdatePopup();
    for (Pane other : {kOutlinePane, kRelatedPane, kOnlinePane}) {
        if (other == pane)
            continue;
        if (CGenericTabWin* w = GetPane(other))
            w->hide();
        if (CRollOverButton* b = GetPaneButton(other))
            b->SetCheckState(false);
    }
    if (closing) {
        openPane_ = kNoPane;
        chosen->hide();
        GetPaneButton(pane)->SetCheckState(false);
        if (textWin_)
            textWin_->setFocus();
    } else {
        openPane_ = pane;
        chosen->show();
        chosen->raise();
        chosen->setFocus();
        GetPaneButton(pane)->SetCheckState(true);
    }
    RaisePanes(false);
}

// Finds the pane by its pointer and resets openPane_ only if it still names that pane, so a late
// notice cannot clear the state of another one opened since.
void CArticleMainWin::PaneClosed(CGenericTabWin* pane)
{
    for (Pane p : {kOutlinePane, kRelatedPane, kOnlinePane}) {
        if (GetPane(p) != pane)
            continue;
        if (openPane_ == p)
            openPane_ = kNoPane;
        if (CRollOverButton* b = GetPaneButton(p))
            b->SetCheckState(false);
    }
    update();
    setFocus();
}

void CArticleMainWin::AdoptTabWindow(QWidget* tab)
{
    CQMMainWin::AdoptTabWindow(tab);
    // A tab may be handed over more than once, but is listed once.
    if (tab && std::find(tabs_.begin(), tabs_.end(), tab) == tabs_.end()) {
        tabs_.emplace_back(tab);
        tab->installEventFilter(this);
    }
}

// The order of the raises sets the stacking: panes lowest, then the update pop-up, then the tabs
// placed here on top.
void CArticleMainWin::RaisePanes(bool showStrip)
{
    if (showStrip && filmStrip_)
        filmStrip_->show();
    for (CGenericTabWin* pane : panes_) {
        if (pane && pane->isVisible()) {
            pane->raise();
            pane->RedrawCaption();
        }
    }
    if (updatePopup_ && updatePopup_->isVisible()) {
        updatePopup_->raise();
        updatePopup_->RedrawCaption();
    }
    for (QWidget* tab : tabs_) {
        if (tab && tab->parentWidget() == this && tab->isVisible())
            tab->raise();
    }
    repaint(TitleBand());
}

void CArticleMainWin::OnTabShown()
{
    CloseAllPanes();
    DestroyUpdatePopup();
    update();
}

// Leaves the update pop-up alone; a caller that wants it gone must also call DestroyUpdatePopup,
// as OnTabShown does.
void CArticleMainWin::CloseAllPanes()
{
    openPane_ = kNoPane;
    for (Pane pane : {kOutlinePane, kRelatedPane, kOnlinePane}) {
        if (CGenericTabWin* w = GetPane(pane))
            w->hide();
        if (CRollOverButton* b = GetPaneButton(pane))
            b->SetCheckState(false);
    }
}
