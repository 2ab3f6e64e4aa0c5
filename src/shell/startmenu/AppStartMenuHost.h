#pragma once

// The program's side of the start menu: bitmaps from the resource bundles, disc 1 and the
// settings through the application object, the frame once it exists.

#include "shell/startmenu/StartMenuHost.h"

#include <functional>

class CQMApp;

namespace qm {

class AppStartMenuHost : public StartMenuHost {
public:
    /// `bitmaps` gives a bitmap of the resource bundles by id.
    AppStartMenuHost(CQMApp& app, std::function<QImage(int)> bitmaps);

    int ScreenClass() override;
    QImage Bitmap(int id) override;
    std::optional<QString> FirstDiscDataFolder() override;
    QString ProfileString(QStringView section, QStringView key, const QString& def) override;
    QWidget* Frame() override;
    bool IsDialerOffline() override;
    void LaunchSuiteMenu() override;
    void ShowMessage(const QString& text, bool warning) override;
    qint64 Now() override;

private:
    CQMApp& app_;
    std::function<QImage(int)> bitmaps_;
};

} // namespace qm
