// The back and forward lists: states pushed by feature windows, and going back, forward or
// to a chosen state.

#include "shell/CBaseWindow.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CQMMainWin.h"

using namespace qm;

namespace {

constexpr int kRestoreWParam = QMM_RESTORESTATE; // a push that answers a restore

} // namespace

// A push that answers a restore leaves the forward list alone, so stepping back or forward keeps
// the states ahead. Any other push starts a new path, and the states ahead are dropped.
qintptr CBaseWindow::OnPushState(MessageEvent& message)
{
    back_.Push(message.take<CQMStateObj>());
    if (message.wParam() != kRestoreWParam)
        forward_.Clear();
    return 0;
}

// The top of the back list is the state on show, so going back needs two entries. With A, B, C in
// the list, C and B are popped, B is restored and C goes to the forward list; the window's
// answering push then puts B back on top of A.
void CBaseWindow::OnBack()
{
    auto current = back_.Pop();
    if (!current)
        return;
    auto previous = back_.Pop();
    if (!previous) {
        back_.Push(std::move(current));
        return;
    }
    CQMMainWin* win = FindOrCreate(previous->GetId());
    if (!win || !LocateDisc(previous->GetLocationIndex(), previous->GetDisc())) {
        // Pushed back in the reverse order of the pops, so a failed step leaves the list as it
        // was.
        back_.Push(std::move(previous));
        back_.Push(std::move(current));
        return;
    }
    // Restored before the forward push, so that a push handled during the restore cannot clear
    // `current` away.
    sendState(win, QMM_RESTORESTATE, 0, std::move(previous));
    forward_.Push(std::move(current));
}

void CBaseWindow::OnForward()
{
    auto next = forward_.Pop();
    if (!next)
        return;
    auto current = back_.Pop();
    if (!current) {
        forward_.Push(std::move(next));
        return;
    }
    CQMMainWin* win = FindOrCreate(next->GetId());
    if (!win || !LocateDisc(next->GetLocationIndex(), next->GetDisc())) {
        back_.Push(std::move(current));
        forward_.Push(std::move(next));
        return;
    }
    // The state being left returns to the back list first, so the answering push of `next` lands
    // above it.
    back_.Push(std::move(current));
    sendState(win, QMM_RESTORESTATE, 0, std::move(next));
}

qintptr CBaseWindow::OnHistoryGoto(MessageEvent& message)
{
    const int id = static_cast<int>(message.wParam());
    auto state = message.take<CQMStateObj>();
    CQMMainWin* win = FindOrCreate(id);
    if (!win || !state || !LocateDisc(state->GetLocationIndex(), state->GetDisc()))
        return 0;
    // Neither list is changed here. The result is 1 once the restore is posted, and 0 when the
    // window, the state or its disc cannot be had.
    postState(win, QMM_RESTORESTATE, id, std::move(state));
    return 1;
}
