#include "shell/DestroyedWindowWatch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <vector>

namespace qm {
namespace {

/// The X protocol's DestroyNotify event as the xcb platform hands it to native event filters:
///   offset size  field
///   0      1     event code (17; the top bit set when another client sent it)
///   1      1     unused
///   2      2     sequence number
///   4      4     the window that was told (the destroyed one, or its parent)
///   8      4     the destroyed window
struct DestroyNotify {
    std::uint8_t code;
    std::uint8_t unused;
    std::uint16_t sequence;
    std::uint32_t told;
    std::uint32_t window;
};
constexpr std::uint8_t kDestroyNotify = 17;
constexpr std::uint8_t kSentEventBit = 0x80;
/// How often a handler waiting for the dialogs to close looks again.
constexpr int kDialogRetryMs = 100;

/// Runs `gone` once no dialog is up: a dialog's code on the stack may use the windows the
/// handler ends, and its own window stays on show meanwhile. Nothing when `window` has gone.
void runOnceNoDialogIsUp(const QPointer<QWidget>& window, const std::function<void()>& gone)
{
    if (!window)
        return;
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kDialogRetryMs, window,
                           [window, gone] { runOnceNoDialogIsUp(window, gone); });
        return;
    }
    gone();
}

class DestroyedWindowFilter : public QAbstractNativeEventFilter {
public:
    void watch(QWidget* window, std::function<void()> gone)
    {
        std::erase_if(watches_, [](const Watch& w) { return w.window.isNull(); });
        watches_.push_back({window, std::move(gone)});
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const DestroyNotify*>(message);
        if ((event->code & ~kSentEventBit) != kDestroyNotify)
            return false;
        for (const Watch& w : watches_) {
            // The program's own destruction of a window has cleared the widget's window id
            // before the notice comes.
            if (w.window && w.window->internalWinId() == WId(event->window)) {
                qWarning("Another program destroyed the window \"%s\".",
                         qPrintable(w.window->windowTitle()));
                QTimer::singleShot(0, w.window, [w] { runOnceNoDialogIsUp(w.window, w.gone); });
            }
        }
        return false;
    }

private:
    struct Watch {
        QPointer<QWidget> window;
        std::function<void()> gone;
    };
    std::vector<Watch> watches_;
};

} // namespace

void whenDestroyedByOthers(QWidget* window, std::function<void()> gone)
{
    static DestroyedWindowFilter* const filter = [] {
        auto* made = new DestroyedWindowFilter;
        QCoreApplication::instance()->installNativeEventFilter(made);
        return made;
    }();
    filter->watch(window, std::move(gone));
}

} // namespace qm
