#pragma once

// What start-up asks of the machine and of the reader: free space, colour depth, screen size,
// the automation bus, message boxes. DesktopHost asks the real desktop; tests answer with fakes.

#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace qm {

class ShellHost {
public:
    enum class Icon { None, Warning, Error };

    virtual ~ShellHost() = default;
    /// Free bytes on the file system holding `folder`; std::nullopt when it cannot be asked.
    virtual std::optional<qint64> FreeBytes(const QString& folder) = 0;
    /// Colours of the display as the classic device query counts them: -1 for more than 256
    /// (true colour), else the number of colours.
    virtual int ColourCount() = 0;
    virtual QSize ScreenSize() = 0;
    /// Whether the session bus for the automation service can be reached.
    virtual bool AutomationBusAvailable() = 0;
    /// A plain OK message box.
    virtual void ShowMessage(const QString& text, Icon icon = Icon::None) = 0;
};

class DesktopHost : public ShellHost {
public:
    std::optional<qint64> FreeBytes(const QString& folder) override;
    int ColourCount() override;
    QSize ScreenSize() override;
    bool AutomationBusAvailable() override;
    void ShowMessage(const QString& text, Icon icon) override;

    /// The window a message box belongs to (its transient parent), or none.
    static QWidget* MessageOwner();
};

} // namespace qm
