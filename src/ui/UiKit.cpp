/*
 * Gives the window kit neutral answers until the application supplies its own, and keeps the
 * single pointer to the installed host. Callers go through uiKit() at each use, so a newly set
 * host serves from the next call on. The defaults build on one another by virtual calls: a host
 * that overrides only showMessage also receives the error texts.
 */
#include "ui/UiKit.h"

#include "ui/MessageBoxes.h"

#include <QApplication>

namespace qm {

UiKitHost::~UiKitHost() = default;

QByteArray UiKitHost::bitmapData(ResourceModule, int)
{
    return {};
}

QColor UiKitHost::paletteColor(int index)
{
    // Only the low byte counts, as a grey level: 0x80 and 0x180 both give (128, 128, 128).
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
    showMessageBox(mainWindow(), text);
}

void UiKitHost::showErrorMessage(const QString& text)
{
    // A host that shows only plain messages (a test's) gets this one too; the application's
    // host gives it the error icon.
    showMessage(text);
}

void UiKitHost::showWarningMessage(const QString& text)
{
    showWarningBox(mainWindow(), text);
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
    // The pointer is not owned, so a host has to be uninstalled here before it is destroyed.
    installedHost = host;
}

void showFailedSave(const QString& text)
{
    uiKit().showErrorMessage(text);
}

QColor kitColor(ColorRef c)
{
    if (isPaletteIndex(c))
        return uiKit().paletteColor(static_cast<int>(c & 0xFFFF));
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

} // namespace qm
