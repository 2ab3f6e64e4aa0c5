#include "shell/ShellHost.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QMessageBox>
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

void DesktopHost::ShowMessage(const QString& text, Icon icon)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QStringLiteral("Quillmark 2003 (Select)"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace qm
