#pragma once

// What the start menu needs of the application: its bitmaps, the screen class, disc 1, the
// settings, the frame it hands choices to, the connection state and message boxes. The program
// answers from its resource bundles and settings file; tests answer with fakes.

#include <QImage>
#include <QString>
#include <QStringView>
#include <optional>

class QWidget;

namespace qm {

class StartMenuHost {
public:
    virtual ~StartMenuHost() = default;

    /// 0, 1 or 2.
    virtual int ScreenClass() = 0;
    /// Bitmap `id` of the resource bundles; a null image when there is none.
    virtual QImage Bitmap(int id) = 0;
    /// Disc 1's data folder (with its trailing separator), prompting for the disc; nullopt when
    /// it was not found.
    virtual std::optional<QString> FirstDiscDataFolder() = 0;
    virtual QString ProfileString(QStringView section, QStringView key, const QString& def) = 0;
    /// The frame, or null while there is none (at start-up).
    virtual QWidget* Frame() = 0;
    /// True when the connection manager found the online system unusable or its dial-up idle.
    virtual bool IsDialerOffline() = 0;
    /// The companion suite's choice.
    virtual void LaunchSuiteMenu() = 0;
    /// A message box; `warning` gives it the exclamation icon.
    virtual void ShowMessage(const QString& text, bool warning) = 0;
    /// The current time in seconds since 1970.
    virtual qint64 Now() = 0;
};

} // namespace qm
