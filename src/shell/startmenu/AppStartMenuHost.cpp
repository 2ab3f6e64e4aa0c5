/*
 * Answers the start menu's requests by passing them on to the application object, the bitmap
 * function or the clock. It keeps no state of its own between calls, and the application object is
 * held by reference, so it must outlive this host.
 */
#include "shell/startmenu/AppStartMenuHost.h"

#include "data/reference/DataDirType.h"
#include "online/CCloud.h"
#include "shell/CQMApp.h"

#include <QDateTime>

namespace qm {

AppStartMenuHost::AppStartMenuHost(CQMApp& app, std::function<QImage(int)> bitmaps)
    : app_(app)
    , bitmaps_(std::move(bitmaps))
{
}

int AppStartMenuHost::ScreenClass()
{
    return app_.GetScreenClass();
}

QImage AppStartMenuHost::Bitmap(int id)
{
    // Calling an empty std::function would throw; a null image is answered instead.
    return bitmaps_ ? bitmaps_(id) : QImage();
}

std::optional<QString> AppStartMenuHost::FirstDiscDataFolder()
{
    QString folder;
    // The folder is handed on only when the call succeeds.
    if (!app_.LocateDataPath(folder, DATADIR_DATA, 1, true))
        return std::nullopt;
    return folder;
}

QString AppStartMenuHost::ProfileString(QStringView section, QStringView key, const QString& def)
{
    return app_.GetProfileValue(section, key, def);
}

QWidget* AppStartMenuHost::Frame()
{
    return app_.GetBaseWindow();
}

bool AppStartMenuHost::IsDialerOffline()
{
    const CCloud* cloud = app_.GetCloud();
    // Without a cloud object the answer is false, the same as for a dialer that is not offline.
    return cloud && cloud->IsIspOffline();
}

void AppStartMenuHost::LaunchSuiteMenu()
{
    // No companion suite comes with the reader, so its choice starts nothing.
}

void AppStartMenuHost::ShowMessage(const QString& text, bool warning)
{
    app_.GetHost().ShowMessage(text, warning ? ShellHost::Icon::Warning : ShellHost::Icon::None);
}

qint64 AppStartMenuHost::Now()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace qm
