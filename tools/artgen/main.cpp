// artgen: draws the program's pictures and packs them, with the palettes, into the resource
// bundles beside the program.
//
//   artgen --out <folder> --palettes <res/palettes> --rcc <rcc program> [--splash <file.bmp>]
//          [--icons <folder>]

#include "artgen/BundleWriter.h"
#include "artgen/DesktopIcons.h"
#include "artgen/StartMenuArt.h"

#include <QGuiApplication>
#include <cstdio>

// Runs the steps in order and stops at the first failure. The exit code is 2 when a required
// option is absent, 1 when something cannot be written, and 0 otherwise.
int main(int argc, char** argv)
{
    // Must run before the application object is built, because Qt picks its platform plugin there.
    // A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    qm::art::BundleOptions options;
    QString splash;
    QString icons;
    // Read from the application object, since Qt has by then removed the options it handles
    // itself.
    const QStringList args = app.arguments();
    // Takes arguments in pairs, so a last name without a value is ignored and an unknown name is
    // skipped with its value.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--out"))
            options.outDir = args[i + 1];
        else if (args[i] == QLatin1String("--palettes"))
            options.paletteDir = args[i + 1];
        else if (args[i] == QLatin1String("--rcc"))
            options.rcc = args[i + 1];
        else if (args[i] == QLatin1String("--splash"))
            splash = args[i + 1];
        else if (args[i] == QLatin1String("--icons"))
            icons = args[i + 1];
    }
    if (options.outDir.isEmpty() || options.paletteDir.isEmpty() || options.rcc.isEmpty()) {
        std::fprintf(stderr, "usage: artgen --out <folder> --palettes <folder> --rcc <rcc>\n");
        return 2;
    }
    QString error;
    if (!qm::art::writeBundles(options, &error)) {
        std::fprintf(stderr, "artgen: %s\n", qPrintable(error));
        return 1;
    }
    if (!splash.isEmpty() && !qm::art::writeSplash(splash)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(splash));
        return 1;
    }
    if (!icons.isEmpty() && !qm::art::writeDesktopIcons(icons)) {
        std::fprintf(stderr, "artgen: cannot write the desktop icons in %s\n", qPrintable(icons));
        return 1;
    }
    return 0;
}
