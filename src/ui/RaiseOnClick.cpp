/*
 * Marks panes with a dynamic property, which a single application-wide event filter looks for at
 * each mouse press on its way up from the pressed widget.
 */
#include "ui/RaiseOnClick.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace qm {

namespace {

constexpr const char* kRaiseOnClick = "qmRaiseOnClick";

// Sees every press before its target does and raises each marked pane the target lies in.
class RaiseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter also sees events of objects that are not widgets, which the cast
        // below must not meet.
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (w->property(kRaiseOnClick).toBool())
                w->raise();
            // Stopping at the window keeps a press in a dialog from raising panes in the window
            // that owns it.
            if (w->isWindow())
                break;
        }
        return false;
    }
};

} // namespace

void raiseOnClick(QWidget* pane)
{
    // The application owns the filter; the QPointer turns null when it is deleted with it.
    static QPointer<RaiseFilter> filter;
    if (!filter && qApp) {
        filter = new RaiseFilter(qApp);
        qApp->installEventFilter(filter);
    }
    pane->setProperty(kRaiseOnClick, true);
}

} // namespace qm
