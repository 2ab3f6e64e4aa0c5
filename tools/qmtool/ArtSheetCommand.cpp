// qmtool artsheet <screen class 0-2> <out.png>: draws every generated picture of one screen
// class on one sheet, for a person to look at.

#include "artgen/ArtSheet.h"

#include <QGuiApplication>

#include <cstdio>

int runArtSheet(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int screenClass = args.size() == 4 ? args[2].toInt(&ok) : -1;
    if (!ok || screenClass < 0 || screenClass > 2) {
        std::fprintf(stderr, "usage: qmtool artsheet <screen class 0-2> <out.png>\n");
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
