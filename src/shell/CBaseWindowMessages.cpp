// The private messages that feature windows post to the frame: opening references and
// features, forwarding, disc checks, options and the recent list.

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "shell/CBaseWindow.h"
#include "shell/CompanionPrograms.h"
#include "shell/FrameMenu.h"
#include "ui/CQMMainWin.h"
#include "ui/CStatusWin.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

using namespace qm;

bool CBaseWindow::event(QEvent* e)
{
    if (e->type() == MessageEvent::eventType())
        return OnPrivateMessage(static_cast<MessageEvent&>(*e)) || QMainWindow::event(e);
    return QMainWindow::event(e);
}

// Stores the handler's result in the message for a sender that waits for it, and returns true to
// mark the event as handled. Ids not listed here go to the frame menu, if it exists; otherwise the
// event falls through to QMainWindow.
bool CBaseWindow::OnPrivateMessage(MessageEvent& message)
{
    qintptr result = 0;
    switch (message.id()) {
    case QMM_OPENREFERENCE:
    case QMM_OPENWITHHITS:
    case QMM_OPENUPDATEDARTICLE:
        result = OnOpenReference(message);
        break;
    case QMM_SHOWMEDIALIST:
        result = OnForward(message, true);
        break;
    case QMM_MEDIARESET:
    case QMM_TIMEFRAMEGOTO:
        result = OnForward(message, false);
        break;
    case QMM_SETSTATUSTEXT: {
        // The text travels as the message's payload, which moves to the new event, and the status
        // line's answer becomes the result.
        MessageEvent forwarded(QMM_SETSTATUSTEXT, 0, message.lParam());
        forwarded.takePayloadFrom(message);
        result = sendMessageEvent(status_, forwarded);
        break;
    }
    case QMM_TOOLBARRELEASE:
        result = sendMessage(toolbar_, QMM_TOOLBARRELEASE, 0, message.lParam());
        break;
    case QMM_ENABLESTOP:
        postMessage(toolbar_, QMM_ENABLESTOP, 0, message.lParam());
        break;
    case QMM_SHOWSEARCHTAB:
        // When another window is on show, the search pane is only moved to the article window, and
        // its toolbar button is not pressed.
        if (message.wParam() == kSearchTabWithArticle && current_ != GetArticleMainWin()) {
            KeepSearchTabWithArticle();
        } else {
            ShowSearchTab();
            sendMessage(toolbar_, QMM_TOOLBARPRESS, 0, 1);
        }
        break;
    case QMM_OPENFEATURE:
        result = OnOpenFeature(static_cast<int>(message.wParam()), message.lParam());
        break;
    case QMM_OPTIONSCHANGED:
        result = OnOptionsChanged(message.wParam());
        break;
    case QMM_RECENTLIST:
        result = OnRecentList(message);
        break;
    case QMM_PUSHSTATE:
        result = OnPushState(message);
        break;
    case QMM_HISTORYGOTO:
        result = OnHistoryGoto(message);
        break;
    case QMM_SUITENOOP:
        break;
    default:
        return menu_ && menu_->OnPrivateMessage(message);
    }
    message.setResult(result);
    return true;
}

// The feature window's answer packs the data type in the upper 16 bits and the disc in the lower
// 16: 0x00020003 means type 2, disc 3.
bool CBaseWindow::EnsureDisc(int featureId, MessageEvent* carrier)
{
    CQMMainWin* target = FindOrCreate(featureId);
    if (!target)
        return false;
    MessageEvent query(QMM_QUERYDISC, 0, carrier ? carrier->lParam() : 0);
    if (carrier)
        query.takePayloadFrom(*carrier);
    const auto answer = static_cast<quint32>(sendMessageEvent(target, query));
    // The payload was only lent to the query. Without its return, OnOpenReference would forward an
    // empty message after the disc check.
    if (carrier)
        carrier->takePayloadFrom(query);
    const int disc = static_cast<int>(answer & 0xFFFFu);
    const int type = static_cast<int>(answer >> 16);
    return LocateDisc(type, disc);
}

qintptr CBaseWindow::OnOpenReference(MessageEvent& message)
{
    // Whatever is not handed on is freed with the message.
    const int id = static_cast<int>(message.wParam());
    // Held in a QPointer, which turns null if the window is destroyed during the disc check below.
    QPointer<CQMMainWin> target = FindOrCreate(id);
    if (!target || !EnsureDisc(id, &message))
        return 0;
    if (!target) // destroyed while the disc was awaited
        return 0;
    MessageEvent forwarded(message.id(), message.wParam(), message.lParam());
    forwarded.takePayloadFrom(message);
    return sendMessageEvent(target, forwarded);
}

qintptr CBaseWindow::OnForward(MessageEvent& message, bool post)
{
    CQMMainWin* target = FindOrCreate(static_cast<int>(message.wParam()));
    if (!target)
        return 0;
    if (post) {
        // A posted event outlives this call and so needs the heap, while the sent one below can
        // live on the stack.
        auto* forwarded = new MessageEvent(message.id(), message.wParam(), message.lParam());
        forwarded->takePayloadFrom(message);
        postMessageEvent(target, forwarded);
        return 0;
    }
    MessageEvent forwarded(message.id(), message.wParam(), message.lParam());
    forwarded.takePayloadFrom(message);
    sendMessageEvent(target, forwarded);
    return 0;
}

// Carries out a choice by running the matching frame command. The result is 1 for every choice,
// even an unknown one or one whose command did nothing.
qintptr CBaseWindow::OnOpenFeature(int choice, qintptr extra)
{
    const auto run = [this](int command, int mode) {
        // The mode holds only while the command runs. Commands queued with PostCommand run later
        // and find it 0 again.
        startMenuMode_ = mode;
        RunCommand(command);
        startMenuMode_ = 0;
    };
    // Queued, so that the tab opens after the article command has finished; then button 2 is
    // released and button 1 pressed. The dictionary choice below does the same with the numbers
    // swapped.
    const auto openSearchTab = [this] {
        PostCommand(kCmdSearchTab);
        postMessage(toolbar_, QMM_TOOLBARRELEASE, 0, 2);
        postMessage(toolbar_, QMM_TOOLBARPRESS, 0, 1);
    };
    switch (choice) {
    case kFeatureStartView:
        // The start view is shown only if its window already exists; it is not created here.
        if (GetClearWin()) {
            ShowClearWindow(kStartViewColour);
            repaint();
        }
        break;
    case kFeatureVozeDuvizad:
        run(kCmdVozeDuvizad, 0);
        break;
    case kFeatureAtlas:
        run(kCmdAtlas, 1);
        break;
    case kFeatureMedia:
        // Sent to the frame itself, so it takes the QMM_SHOWMEDIALIST route above, which creates
        // the media window if needed and posts the message on.
        sendMessage(this, QMM_SHOWMEDIALIST, kFeatureMedia, 0);
        break;
    case kFeatureTimeFrame:
        run(kCmdTimeFrame, 1);
        break;
    case kFeatureSearchTab:
        run(kCmdArticle, 0);
        openSearchTab();
        break;
    case kFeatureDictionaryTab:
        run(kCmdArticle, 0);
        PostCommand(kCmdDictionaryTab);
        postMessage(toolbar_, QMM_TOOLBARRELEASE, 0, 1);
        postMessage(toolbar_, QMM_TOOLBARPRESS, 0, 2);
        break;
    case kFeatureWhatsOnline:
        run(kCmdWhatsOnline, static_cast<int>(extra));
        break;
    case kChoiceMonthly:
        // The search tab follows only if an article could be opened.
        if (OpenMonthlyFeature())
            openSearchTab();
        break;
    case kChoiceWizards:
        run(kCmdArticle, 0);
        postMessage(this, QMM_WIZARDCHOOSER);
        break;
    case kChoiceCompanion:
        run(kCmdArticle, 0);
        postMessage(this, QMM_LAUNCHCOMPANION);
        break;
    case kChoiceSuite:
        run(kCmdArticle, 0);
        postMessage(this, QMM_SUITENOOP);
        break;
    case kChoiceExit:
        BeginDelayedExit();
        break;
    default:
        break;
    }
    return 1;
}

qintptr CBaseWindow::OnOptionsChanged(qintptr wParam)
{
    if (current_ && current_ == GetMediaResourceWin() && wParam == 1)
        sendState(current_, QMM_RESTORESTATE, 0, back_.Pop());
    sendMessage(current_, QMM_OPTIONSCHANGED, 0, 0);
    return 0;
}

// Rebuilds the File menu from its seventh entry on; the first six stay.
qintptr CBaseWindow::OnRecentList(MessageEvent& message)
{
    const auto list = message.take<QStringList>();
    if (!fileMenu_ || !list)
        return 0;
    const qintptr wanted = message.wParam();
    // At most five entries, and no more than the list holds: 9 wanted from a list of 3 gives 3,
    // and a negative number gives 0.
    const int n =
        static_cast<int>(std::min<qintptr>(std::clamp<qintptr>(wanted, 0, 5), list->size()));
    // A copy of the action list, so removing entries does not shift the indexes. The old separator
    // goes too, and separators do not pile up.
    const auto entries = fileMenu_->actions();
    for (qsizetype i = 6; i < entries.size(); ++i) {
        fileMenu_->removeAction(entries[i]);
        // Only actions the menu owns are deleted; one that belongs to another object is merely
        // taken out.
        if (entries[i]->parent() == fileMenu_)
            delete entries[i];
    }
    fileMenu_->addSeparator();
    for (int i = 0; i < n; ++i) {
        // The first entry gets command 9041 and mnemonic 1, the fifth 9045 and mnemonic 5.
        const int command = kCmdRecentFirst + i;
        QAction* action =
            fileMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(list->at(i)));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        // Replaces the action registered for this command before. If the list has become shorter,
        // the remaining numbers still point to deleted actions, which their QPointers report as
        // null.
        RegisterCommandAction(command, action);
    }
    return 0;
}
