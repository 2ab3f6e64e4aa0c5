#pragma once

// A frame for feature-window tests: it records every private message it is posted or sent,
// taking over the navigation state, reference or media display it carries.

#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/Reference.h"
#include "platform/Message.h"
#include "ui/CQMStateObj.h"

#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace qmtest {

struct Posted {
    int id = 0;
    qintptr wParam = 0;
    std::unique_ptr<CQMStateObj> state;
    std::unique_ptr<CReference> reference;
    std::unique_ptr<CMediaDisplayRef> media;
};

class RecordingFrame : public QWidget {
public:
    std::vector<Posted> messages;
    int count(int id) const
    {
        return int(std::count_if(messages.begin(), messages.end(),
                                 [id](const Posted& p) { return p.id == id; }));
    }
    /// The newest message `id`, or null.
    Posted* last(int id)
    {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->id == id)
                return &*it;
        return nullptr;
    }
    const Posted* last(int id) const { return const_cast<RecordingFrame*>(this)->last(id); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != qm::MessageEvent::eventType())
            return QWidget::event(e);
        auto& m = static_cast<qm::MessageEvent&>(*e);
        Posted p;
        p.id = m.id();
        p.wParam = m.wParam();
        p.state = m.take<CQMStateObj>();
        p.reference = m.take<CReference>();
        p.media = m.take<CMediaDisplayRef>();
        messages.push_back(std::move(p));
        return true;
    }
};

} // namespace qmtest
