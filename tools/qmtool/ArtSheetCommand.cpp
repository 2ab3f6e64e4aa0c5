// qmtool artsheet SCREENCLASS OUT.png: draws every generated picture of one screen
// class on one sheet, for a person to look at.

#include "Commands.h"

#include "artgen/ArtSheet.h"

#include <QGuiApplication>

#include <cstdio>

namespace qmtool {

int runArtSheet(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int screenClass = args.size() == 4 ? args[2].toInt(&ok) : -1;
    if (!ok || screenClass < 0 || screenClass > 2) {
        std::fprintf(stderr, "usage: qmtool %s (screen class 0, 1 or 2)\n", kArtSheetUsage);
        return 2;
    }
    const QImage sheet = qm::art::renderSheet(screenClass);
    if (!sheet.save(args[3], "PNG")) {
        std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    std::printf("%s: %d x %d\n", qPrintable(args[3]), sheet.width(), sheet.height());
    return 0;
}

} // namespace qmtool
