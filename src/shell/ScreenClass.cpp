/*
 * Takes the screen metrics from Qt's primary screen, falling back to a class 0 size.
 */
#include "shell/ScreenClass.h"

#include <QGuiApplication>
#include <QScreen>

namespace qm {

ScreenMetrics ScreenMetrics::ofPrimaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return forSize(screen ? screen->geometry().size() : QSize(640, 480));
}

} // namespace qm
