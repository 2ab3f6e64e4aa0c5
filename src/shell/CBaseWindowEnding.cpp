// The frame's activation, its minimising, and its ending: the delayed exit, the close (also
// while an operation runs under a stop window), and saving the placement before the child
// windows go in their order.

#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "shell/CBaseWindow.h"
#include "shell/CompanionPrograms.h"
#include "shell/FrameMenu.h"
#include "shell/FrameParts.h"
#include "shell/FramePlacement.h"
#include "ui/AppServices.h"
#include "ui/CModalStopWnd.h"
#include "ui/CQMMainWin.h"

#include <QApplication>
#include <QCloseEvent>

using namespace qm;

bool CBaseWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == client_ && e->type() == QEvent::Resize)
        OnSize();
    // A tab the user closed stays closed when the article window comes back, wherever it was
    // closed.
    if (e->type() == QEvent::Close) {
        if (watched == searchTab_)
            searchWasVisible_ = false;
        else if (watched == dictionaryTab_)
            dictionaryWasVisible_ = false;
    }
    return QMainWindow::eventFilter(watched, e);
}

void CBaseWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange && isMinimized() && current_ &&
        current_ == GetAtlasWin())
        parts_->SaveAtlasChildPositions(current_);
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (current_ && current_ == GetAtlasWin())
                parts_->SetAtlasCalculatorRestoreFlag(current_);
            emit frameActivated();
        }
        CQMMainWin* article = GetArticleMainWin();
        if (article && current_ == article) {
            if (!isActiveWindow()) {
                articleFocus_ = QApplication::focusWidget();
            } else if (articleFocus_) {
                articleFocus_->setFocus();
            }
            InvalidateTree(article);
        }
    }
    QMainWindow::changeEvent(e);
}

void CBaseWindow::BeginDelayedExit()
{
    emit endingBegun();
    hide();
    setEnabled(false);
    exitTimer_.start(kDelayedExitMs);
}

void CBaseWindow::OnDelayedExitTimer()
{
    exitTimer_.stop();
    close();
}

void CBaseWindow::closeEvent(QCloseEvent* e)
{
    hide();
    e->accept();
    if (closed_ || destroyed_)
        return;
    closed_ = true;
    // Before the placement is saved, whose failure on a full disk shows a message.
    emit endingBegun();
    if (CModalStopWnd::AnyOpen()) {
        // An operation (a download, an import) is running inside a stop window's loop, and its
        // code on the stack still uses the windows: Stop ends it at once, the program's loop
        // ends with it, and the windows go when the program ends.
        CModalStopWnd::StopAll();
    } else {
        OnDestroy();
    }
    emit frameClosed();
}

void CBaseWindow::OnDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    exitTimer_.stop();
    if (client_) {
        // The outer rectangle of the normal state, the window manager's frame included.
        const QRect normal = placement_->NormalPlacement();
        const auto number = [](int value) { return std::optional(QString::number(value)); };
        const AppServices::ProfileChanges placement = {
            {QStringLiteral("max"), number(isMaximized() ? 1 : 0)},
            {QStringLiteral("left"), number(normal.left())},
            {QStringLiteral("top"), number(normal.top())},
            {QStringLiteral("right"), number(normal.left() + normal.width())},
            {QStringLiteral("bottom"), number(normal.top() + normal.height())}};
        // Left as it opened, the window's place is none the reader chose.
        const bool openedMaximized = app_.GetProfileInt(settings::kSectionScreen, settings::kKeyMax,
                                                        settings::kDefaultMax) != 0;
        if (placement_->MovedSincePlaced() || isMaximized() != openedMaximized)
            app_.WriteProfileValues(settings::kSectionScreen, placement);
        else
            app_.WriteUnchosenProfileValues(settings::kSectionScreen, placement);
    }
    current_ = nullptr;
    if (menu_)
        menu_->GetCompanions().CloseTimelineViewer();
    for (int id : {kFeatureArticle, kFeatureStartView, kFeatureVozeDuvizad, kFeatureAtlas,
                   kFeatureTimeFrame, kFeatureMedia, kFeatureTable, kFeatureWhatsOnline}) {
        const auto it = features_.find(id);
        if (it != features_.end()) {
            delete it->second.data();
            features_.erase(it);
        }
    }
    delete searchTab_.data();
    delete dictionaryTab_.data();
}
