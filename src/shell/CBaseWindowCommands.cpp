// The frame's commands: the handler table, the menu actions, and the commands that make a
// feature current.

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "shell/CBaseWindow.h"
#include "shell/FrameParts.h"
#include "ui/CQMMainWin.h"

#include <QAction>

using namespace qm;

bool CBaseWindow::RunCommand(int commandId)
{
    const auto it = commands_.constFind(commandId);
    if (it == commands_.constEnd())
        return false;
    const auto handler = *it; // a handler may replace itself
    handler();
    return true;
}

void CBaseWindow::RegisterCommand(int commandId, std::function<void()> handler)
{
    commands_.insert(commandId, std::move(handler));
}

void CBaseWindow::RegisterCommandAction(int commandId, QAction* action)
{
    actions_.insert(commandId, action);
}

QAction* CBaseWindow::GetCommandAction(int commandId) const
{
    return actions_.value(commandId).data();
}

void CBaseWindow::PostCommand(int commandId)
{
    QMetaObject::invokeMethod(
        this, [this, commandId] { RunCommand(commandId); }, Qt::QueuedConnection);
}

bool CBaseWindow::FeatureCommand(int featureId, int mode)
{
    CQMMainWin* win = FindOrCreate(featureId);
    if (!win || !EnsureDisc(featureId, nullptr))
        return false;
    sendMessage(win, QMM_ACTIVATE, featureId, mode);
    return true;
}

bool CBaseWindow::OpenMonthlyFeature()
{
    CQMMainWin* article = FindOrCreate(kFeatureArticle);
    if (!article || !EnsureDisc(kFeatureArticle, nullptr))
        return false;
    if (sendMessage(article, QMM_ACTIVATE, kFeatureArticle, 1) != 0)
        return true;
    parts_->ShowMessage(QStringLiteral("The Monthly Spotlight article is not available."));
    return false;
}

void CBaseWindow::goHome()
{
    // What plays stops, and the article's media strip rolls straight back up, before the start
    // menu comes.
    parts_->StopMediaForHome(feature(kFeatureArticle), feature(kFeatureMedia));
    emit homeRequested();
}
