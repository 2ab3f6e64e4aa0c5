#include "ui/UiKit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace qm {

UiKitHost::~UiKitHost() = default;

QByteArray UiKitHost::bitmapData(ResourceModule, int)
{
    return {};
}

QColor UiKitHost::paletteColor(int index)
{
    const int v = index & 0xFF;
    return QColor(v, v, v);
}

QColor UiKitHost::secondPaletteColor(int index)
{
    return paletteColor(index);
}

QWidget* UiKitHost::mainWindow()
{
    return nullptr;
}

void UiKitHost::showMessage(const QString& text)
{
    QMessageBox::warning(mainWindow(), QApplication::applicationDisplayName(), text);
}

void UiKitHost::showWarningMessage(const QString& text)
{
    const QString title = QApplication::applicationDisplayName();
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, mainWindow());
    // A short text makes a box narrower than its title, which the window manager then cuts:
    // room for the title in a bold caption font, the caption's icon and its buttons.
    QFont captionFont = QApplication::font();
    captionFont.setBold(true);
    constexpr int kCaptionIconAndButtons = 120;
    const int least = QFontMetrics(captionFont).horizontalAdvance(title) + kCaptionIconAndButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

void UiKitHost::beep()
{
    QApplication::beep();
}

int UiKitHost::screenClass()
{
    return 0;
}

void UiKitHost::idle(int) {}

void UiKitHost::retractToolPalette() {}

bool UiKitHost::showActivity()
{
    return false;
}

namespace {

UiKitHost* installedHost = nullptr;

} // namespace

UiKitHost& uiKit()
{
    static UiKitHost defaultHost;
    return installedHost ? *installedHost : defaultHost;
}

void setUiKitHost(UiKitHost* host)
{
    installedHost = host;
}

QColor kitColor(ColorRef c)
{
    if (isPaletteIndex(c))
        return uiKit().paletteColor(static_cast<int>(c & 0xFFFF));
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

} // namespace qm
