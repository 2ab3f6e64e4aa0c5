#pragma once

// A navigation state: one step the reader took in a feature window, which that window can
// rebuild its view from. Each feature derives its own; the frame keeps them in its back and
// forward lists and hands them back with QMM_RESTORESTATE.
//
// States travel in private messages as std::unique_ptr<CQMStateObj> (the base type), so that
// every receiver can take them with MessageEvent::take<CQMStateObj>(); postState() and
// sendState() do the conversion for a derived state.

#include "platform/Message.h"

#include <QString>
#include <memory>

class CQMStateObj {
public:
    CQMStateObj() = default;
    CQMStateObj(const CQMStateObj&) = default;
    virtual ~CQMStateObj() = 0;

    /// Copies the id and the title of `other`.
    virtual CQMStateObj& Assign(const CQMStateObj& other);
    /// The disc that restoring the state needs (1 or 2).
    virtual int GetDisc() const { return 1; }
    /// The data type whose folder must be present to restore the state.
    virtual int GetLocationIndex() const { return 1; }
    /// A new heap copy of the state with its own class.
    virtual std::unique_ptr<CQMStateObj> Clone() const = 0;

    void SetId(int featureId) { id_ = featureId; }
    int GetId() const { return id_; }
    const QString& GetTitle() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

protected:
    CQMStateObj& operator=(const CQMStateObj&) = default;

private:
    int id_ = 0;
    QString title_;
};

namespace qm {

/// Posts `state` (or a null marker) with message `id`; the receiver owns it.
void postState(QObject* target, int id, qintptr wParam, std::unique_ptr<CQMStateObj> state);
/// Sends `state` with message `id` and returns the answer.
qintptr sendState(QObject* target, int id, qintptr wParam, std::unique_ptr<CQMStateObj> state);

} // namespace qm
