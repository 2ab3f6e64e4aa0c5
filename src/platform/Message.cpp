/*
 * Carries numbered messages between QObjects as Qt events, either queued or delivered at once with
 * a result. The id-based functions wrap their arguments in a MessageEvent and pass it to the
 * event-based ones.
 */
#include "Message.h"

#include <QCoreApplication>
#include <QPointer>

#include <vector>

namespace qm {

QEvent::Type MessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void postMessageEvent(QObject* target, MessageEvent* event)
{
    // The caller gives the event away in every case: postEvent() takes ownership, so without a
    // target it is deleted here.
    if (!target) {
        delete event;
        return;
    }
    QCoreApplication::postEvent(target, event);
}

void postMessage(QObject* target, int id, qintptr wParam, qintptr lParam)
{
    postMessageEvent(target, new MessageEvent(id, wParam, lParam));
}

qintptr sendMessageEvent(QObject* target, MessageEvent& event)
{
    if (!target)
        return 0;
    QCoreApplication::sendEvent(target, &event);
    return event.result();
}

qintptr sendMessage(QObject* target, int id, qintptr wParam, qintptr lParam)
{
    MessageEvent event(id, wParam, lParam);
    return sendMessageEvent(target, event);
}

void sendToWidgetTree(QObject* root, int id, qintptr wParam)
{
    if (!root)
        return;
    // Receivers are gathered before the first send because a handler may delete widgets; their
    // QPointer then turns null and they are skipped. The root comes first, widget or not.
    std::vector<QPointer<QObject>> receivers{root};
    for (QObject* child : root->findChildren<QObject*>()) {
        if (child->isWidgetType())
            receivers.emplace_back(child);
    }
    for (const QPointer<QObject>& receiver : receivers) {
        if (receiver)
            sendMessage(receiver.data(), id, wParam, 0);
    }
}

} // namespace qm
