#pragma once

// One Qt event type carries every private message: its id, the two integer arguments and an
// owned payload (a reference, a navigation state, a string...). The payload belongs to the
// event; a receiver takes it with take<T>(). When nobody takes it, it is freed with the event,
// so a message that cannot be delivered never leaks what it carries.

#include <QEvent>
#include <memory>
#include <typeinfo>

class QObject;

namespace qm {

class MessageEvent : public QEvent {
public:
    /// The one QEvent type of all private messages.
    static QEvent::Type eventType();

    template <class T>
    MessageEvent(int id, qintptr wParam, qintptr lParam, std::unique_ptr<T> payload)
        : QEvent(eventType())
        , id_(id)
        , wParam_(wParam)
        , lParam_(lParam)
        , payload_(payload ? std::make_unique<Holder<T>>(std::move(payload)) : nullptr)
    {
    }
    MessageEvent(int id, qintptr wParam = 0, qintptr lParam = 0)
        : QEvent(eventType())
        , id_(id)
        , wParam_(wParam)
        , lParam_(lParam)
    {
    }

    int id() const { return id_; }
    qintptr wParam() const { return wParam_; }
    qintptr lParam() const { return lParam_; }

    /// The payload if it is a T, still owned by the event.
    template <class T> T* peek() const
    {
        auto* holder = dynamic_cast<Holder<T>*>(payload_.get());
        return holder ? holder->value.get() : nullptr;
    }
    /// Takes the payload over if it is a T; empty otherwise (the event keeps and frees it).
    template <class T> std::unique_ptr<T> take()
    {
        auto* holder = dynamic_cast<Holder<T>*>(payload_.get());
        if (!holder)
            return nullptr;
        auto value = std::move(holder->value);
        payload_.reset();
        return value;
    }

    /// Moves the payload of `other` into this event, replacing this event's own. A window that
    /// passes a message on (the frame) hands over what it carries without knowing its type.
    void takePayloadFrom(MessageEvent& other) { payload_ = std::move(other.payload_); }

    /// The answer of a sent message, set by the receiver.
    qintptr result() const { return result_; }
    void setResult(qintptr value) { result_ = value; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T> struct Holder : HolderBase {
        explicit Holder(std::unique_ptr<T> v)
            : value(std::move(v))
        {
        }
        std::unique_ptr<T> value;
    };

    int id_;
    qintptr wParam_;
    qintptr lParam_;
    std::unique_ptr<HolderBase> payload_;
    qintptr result_ = 0;
};

/// Queues the event for `target`, which Qt then owns. With no target the event and its payload
/// are freed at once.
void postMessageEvent(QObject* target, MessageEvent* event);
/// Delivers the event at once and returns the receiver's answer (0 with no target).
qintptr sendMessageEvent(QObject* target, MessageEvent& event);

void postMessage(QObject* target, int id, qintptr wParam = 0, qintptr lParam = 0);
template <class T>
void postMessage(QObject* target, int id, qintptr wParam, std::unique_ptr<T> payload)
{
    postMessageEvent(target, new MessageEvent(id, wParam, 0, std::move(payload)));
}

qintptr sendMessage(QObject* target, int id, qintptr wParam = 0, qintptr lParam = 0);
template <class T>
qintptr sendMessage(QObject* target, int id, qintptr wParam, std::unique_ptr<T> payload)
{
    MessageEvent event(id, wParam, 0, std::move(payload));
    return sendMessageEvent(target, event);
}

/// Sends the message to `root` and then to every widget under it, as a broadcast to a window
/// and its children. A receiver may close windows: each is reached only while it still exists.
void sendToWidgetTree(QObject* root, int id, qintptr wParam = 0);

} // namespace qm
