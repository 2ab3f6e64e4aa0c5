#pragma once

// What the window kit needs from the application: bitmaps by id, the colours of the palette,
// the main window, message boxes, the beep, the screen class and idle processing. The
// application installs its own host; tests install fakes. Until one is installed a default
// serves that has no bitmaps and answers with neutral values.

#include "ui/ColorResolver.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>

class QWidget;

namespace qm {

/// Bitmaps below id 7000 belong to the program itself; 7000 and above to the resource bundle
/// of the current screen class.
enum class ResourceModule { Program, ScreenClass };

inline constexpr int kFirstScreenClassResource = 7000;

inline ResourceModule moduleForResource(int id)
{
    return id < kFirstScreenClassResource ? ResourceModule::Program : ResourceModule::ScreenClass;
}

class UiKitHost {
public:
    virtual ~UiKitHost();

    /// The bytes of bitmap `id` of `module`: a ".bmp" file image, a GIF or a PNG; empty when the
    /// module has no such bitmap.
    virtual QByteArray bitmapData(ResourceModule module, int id);
    /// Colour `index` of the application's palette.
    virtual QColor paletteColor(int index);
    /// Colour `index` of the application's second palette.
    virtual QColor secondPaletteColor(int index);
    /// The application's main window (the frame), or none.
    virtual QWidget* mainWindow();
    /// Shows `text` in a message box with an OK button and waits for it.
    virtual void showMessage(const QString& text);
    /// The same with the error icon (an item that cannot be opened, a failed save).
    virtual void showErrorMessage(const QString& text);
    /// The same with the warning icon.
    virtual void showWarningMessage(const QString& text);
    virtual void beep();
    /// 0, 1 or 2 for screens of 640, 800 and 1024 pixels and more.
    virtual int screenClass();
    /// One step of the application's idle processing; `count` as its idle handler takes it.
    virtual void idle(int count);
    /// Retracts the frame's tool palette at once (a pane was shown over it).
    virtual void retractToolPalette();
    /// The "Online" setting "ShowActivity": whether long operations show the activity pixels.
    virtual bool showActivity();
};

/// The installed host (the default one when none is installed).
UiKitHost& uiKit();
/// Installs `host` (not owned); nullptr restores the default.
void setUiKitHost(UiKitHost* host);

/// Tells the reader that something they made or chose to keep was not written (a save, a
/// printout to a file, an import, the settings): every such message has one look, the error
/// icon, whichever window or part of the program met the failure.
void showFailedSave(const QString& text);

/// True for a value that names a palette entry (0x01000000 | n).
constexpr bool isPaletteIndex(ColorRef c)
{
    return (c >> 24) == 0x01;
}

/// The colour a ColorRef stands for: palette entries through the host, the other forms by
/// their RGB value.
QColor kitColor(ColorRef c);

} // namespace qm
