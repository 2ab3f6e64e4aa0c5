/*
 * Builds the application once, in a static initialiser; argc and argv are static because
 * QGuiApplication keeps referring to them.
 */
#include "GuiSupport.h"

#include <QGuiApplication>

namespace qmfuzz {

void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

} // namespace qmfuzz
