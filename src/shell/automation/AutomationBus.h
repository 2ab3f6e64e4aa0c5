#pragma once

// The reader on the session bus: where other programs reach a running reader.
//
//   service   org.quillmark.Reader
//   /Application  org.quillmark.Application: DoKeywordSearch(s), GetCurrentArticle() -> s,
//                 GotoArticle(s) (CQuillmarkApplication; published once the frame exists)
//   /MainMenu     org.quillmark.MainMenu: SendMessage(s name) -> i chooses a start-menu button
//                 by its message name ("QM:MainMenu:SearchTopics" ...; 1 acted on, 0 ignored);
//                 IsWaiting() -> b; signals ButtonsExtant() when a wait for a choice begins and
//                 ButtonsExtinct() when it ends
//
// The service name is taken by the first reader on the bus; a later one runs without it.
// Without a bus there is no automation and no error.

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

class CQuillmarkApplication;

namespace qm {

inline constexpr char kAutomationService[] = "org.quillmark.Reader";
inline constexpr char kApplicationPath[] = "/Application";
inline constexpr char kMainMenuPath[] = "/MainMenu";

/// The start menu's messages and its waits, as the bus shows them.
class MainMenuService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quillmark.MainMenu")
public:
    explicit MainMenuService(QObject* parent = nullptr);
    ~MainMenuService() override;

public slots:
    /// Chooses the button of start-menu message `name`; 1 when acted on, else 0.
    Q_SCRIPTABLE int SendMessage(const QString& name);
    /// True while the start menu waits for a choice.
    Q_SCRIPTABLE bool IsWaiting();

signals:
    Q_SCRIPTABLE void ButtonsExtant();
    Q_SCRIPTABLE void ButtonsExtinct();
};

class AutomationBus {
public:
    explicit AutomationBus(QDBusConnection connection = QDBusConnection::sessionBus());
    ~AutomationBus();
    AutomationBus(const AutomationBus&) = delete;
    AutomationBus& operator=(const AutomationBus&) = delete;

    /// Takes the service name and publishes the start menu's messages; false when the bus or
    /// the name is not to be had. Runs once.
    bool PublishMainMenu();
    /// Publishes the automation object (not owned) at /Application.
    bool PublishApplication(CQuillmarkApplication* application);
    void RevokeApplication();

private:
    bool TakeServiceName();

    QDBusConnection connection_;
    MainMenuService mainMenu_;
    bool serviceTaken_ = false;
    bool mainMenuPublished_ = false;
    bool applicationPublished_ = false;
};

} // namespace qm
