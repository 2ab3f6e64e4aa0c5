/*
 * Puts the main menu and the application object on D-Bus for other programs to call. The service
 * name is taken when the first object is published, and flags record what was registered, so the
 * destructor undoes just that, objects before the name.
 */
#include "shell/automation/AutomationBus.h"

#include "shell/automation/CQuillmarkApplication.h"
#include "shell/startmenu/CMainMenuWnd.h"

namespace qm {

// The observer turns changes of the menu's waiting state into signals. It captures this object, so
// the destructor has to clear it, or a later change would call into a destroyed object.
MainMenuService::MainMenuService(QObject* parent)
    : QObject(parent)
{
    setMainMenuWaitObserver([this](bool waiting) {
        if (waiting)
            emit ButtonsExtant();
        else
            emit ButtonsExtinct();
    });
}

MainMenuService::~MainMenuService()
{
    setMainMenuWaitObserver({});
}

int MainMenuService::SendMessage(const QString& name)
{
    return sendMainMenuMessage(name);
}

bool MainMenuService::IsWaiting()
{
    return isMainMenuWaiting();
}

AutomationBus::AutomationBus(QDBusConnection connection)
    : connection_(std::move(connection))
{
}

AutomationBus::~AutomationBus()
{
    RevokeApplication();
    if (mainMenuPublished_)
        connection_.unregisterObject(QString::fromLatin1(kMainMenuPath));
    if (serviceTaken_)
        connection_.unregisterService(QString::fromLatin1(kAutomationService));
}

// Once taken, the name is kept and not asked for again. After a failure, such as no connection,
// the next publish tries anew.
bool AutomationBus::TakeServiceName()
{
    if (!serviceTaken_ && connection_.isConnected())
        serviceTaken_ = connection_.registerService(QString::fromLatin1(kAutomationService));
    return serviceTaken_;
}

bool AutomationBus::PublishMainMenu()
{
    if (mainMenuPublished_ || !TakeServiceName())
        return mainMenuPublished_;
    mainMenuPublished_ = connection_.registerObject(QString::fromLatin1(kMainMenuPath), &mainMenu_,
                                                    QDBusConnection::ExportScriptableSlots |
                                                        QDBusConnection::ExportScriptableSignals);
    return mainMenuPublished_;
}

// The old object is revoked first because D-Bus registration fails on an occupied path. Passing
// null therefore just withdraws the current application and answers false.
bool AutomationBus::PublishApplication(CQuillmarkApplication* application)
{
    RevokeApplication();
    if (!application || !TakeServiceName())
        return false;
    applicationPublished_ = connection_.registerObject(
        QString::fromLatin1(kApplicationPath), application, QDBusConnection::ExportScriptableSlots);
    return applicationPublished_;
}

void AutomationBus::RevokeApplication()
{
    if (applicationPublished_)
        connection_.unregisterObject(QString::fromLatin1(kApplicationPath));
    applicationPublished_ = false;
}

} // namespace qm
