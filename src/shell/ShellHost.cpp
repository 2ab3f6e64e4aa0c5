#include "shell/ShellHost.h"

#include "shell/startmenu/CMainMenuWnd.h"
#include "ui/AppServices.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QDBusConnection>
#include <QScreen>
#include <QStorageInfo>

namespace qm {

std::optional<qint64> DesktopHost::FreeBytes(const QString& folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage.bytesAvailable();
}

int DesktopHost::ColourCount()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 32;
    return depth > 8 ? -1 : 1 << depth;
}

QSize DesktopHost::ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(800, 600);
}

bool DesktopHost::AutomationBusAvailable()
{
    return QDBusConnection::sessionBus().isConnected();
}

QWidget* DesktopHost::MessageOwner()
{
    // A modal window on show first, then the active window, then the start menu (it may not be
    // active yet while it starts), then the frame: the box stays in front of the window the
    // reader is looking at.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* menu = startMenu(); menu && menu->isVisible())
        return menu;
    QWidget* frame = appServices() ? appServices()->GetBaseWindow() : nullptr;
    return frame && frame->isVisible() ? frame : nullptr;
}

void DesktopHost::ShowMessage(const QString& text, Icon icon)
{
    MessageBoxLook look;
    look.icon = icon == Icon::Warning ? QMessageBox::Warning
                : icon == Icon::Error ? QMessageBox::Critical
                                      : QMessageBox::NoIcon;
    showMessageBox(MessageOwner(), text, look);
}

} // namespace qm
