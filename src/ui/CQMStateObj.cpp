/*
 * Copies navigation states and hands their ownership to messages.
 */
#include "ui/CQMStateObj.h"

// Derived destructors call this one, so it needs a body although it is pure virtual.
CQMStateObj::~CQMStateObj() = default;

CQMStateObj& CQMStateObj::Assign(const CQMStateObj& other)
{
    if (&other != this) {
        id_ = other.id_;
        title_ = other.title_;
    }
    return *this;
}

namespace qm {

void postState(QObject* target, int id, qintptr wParam, std::unique_ptr<CQMStateObj> state)
{
    // A null state travels as a plain message with lParam 0.
    if (!state) {
        postMessage(target, id, wParam, 0);
        return;
    }
    postMessage<CQMStateObj>(target, id, wParam, std::move(state));
}

qintptr sendState(QObject* target, int id, qintptr wParam, std::unique_ptr<CQMStateObj> state)
{
    if (!state)
        return sendMessage(target, id, wParam, 0);
    return sendMessage<CQMStateObj>(target, id, wParam, std::move(state));
}

} // namespace qm
