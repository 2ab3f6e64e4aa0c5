/*
 * Answers private messages before Qt's ordinary handling: event() recognises them by event type
 * and offers them to OnPrivateMessage, and what that declines goes on to QWidget. An activation
 * message passes through OpenFeature to the application services, so the window does not switch
 * features itself.
 */
#include "ui/CQMMainWin.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"

CQMMainWin::CQMMainWin(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

CQMMainWin::~CQMMainWin() = default;

bool CQMMainWin::Create(const QString& title, const QRect& rect, QWidget* parent, int id)
{
    hide();
    setParent(parent);
    setObjectName(title);
    setWindowTitle(title);
    setGeometry(rect);
    featureId_ = id;
    return true;
}

void CQMMainWin::Activate(bool becomingCurrent)
{
    // Colours are resolved when painting; becoming current only needs a fresh paint.
    if (becomingCurrent)
        update();
}

int CQMMainWin::OnIdle(int /*count*/)
{
    return 0;
}

void CQMMainWin::AdoptTabWindow(QWidget* tab)
{
    if (!tab)
        return;
    // Reads whether the tab would show once its parent is shown, so an open tab stays open even if
    // its old window is hidden. This must come first, because setParent hides the widget.
    const bool visible = tab->isVisibleTo(tab->parentWidget());
    tab->setParent(this);
    tab->setVisible(visible);
}

int CQMMainWin::OpenFeature(int featureId, int /*mode*/)
{
    auto* app = qm::appServices();
    // Without application services the answer is 0.
    return app ? app->ShowMainWin(featureId) : 0;
}

bool CQMMainWin::event(QEvent* e)
{
    if (e->type() == qm::MessageEvent::eventType()) {
        auto& message = static_cast<qm::MessageEvent&>(*e);
        if (OnPrivateMessage(message))
            return true;
    }
    return QWidget::event(e);
}

bool CQMMainWin::OnPrivateMessage(qm::MessageEvent& message)
{
    switch (message.id()) {
    case qm::QMM_OPENREFERENCE:
    case qm::QMM_RESTORESTATE:
        // Not ours to open: the reference or state goes with the event.
        message.setResult(0);
        return true;
    case qm::QMM_QUERYDISC:
        message.setResult(qm::kDefaultDiscAnswer);
        return true;
    case qm::QMM_ACTIVATE:
        message.setResult(
            OpenFeature(static_cast<int>(message.wParam()), static_cast<int>(message.lParam())));
        return true;
    default:
        return false;
    }
}
