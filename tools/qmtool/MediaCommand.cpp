// qmtool media FILE [--shot OUT.png]: opens a movie or sound clip in the reader's movie window,
// with its playback bar, and plays it. With --shot the window is saved once the first picture
// is on show (or the clip is loaded) and the tool quits.

#include "Commands.h"
#include "media/MoviePlayer.h"
#include "media/ui/CQTWin.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace qmtool {

int runMedia(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    if (args.size() != 1 && !(args.size() == 3 && args[1] == QLatin1String("--shot"))) {
        std::fprintf(stderr, "usage: qmtool %s\n", kMediaUsage);
        return 2;
    }
    if (qm::InitMoviePlayer() != 0) {
        std::fprintf(stderr, "qmtool: no movie player backend is available\n");
        return 1;
    }
    QWidget top;
    top.setWindowTitle(args.first());
    CQTWin movie;
    if (!movie.Create(&top, nullptr, args.first(), false)) {
        std::fprintf(stderr, "qmtool: cannot open %s\n", qPrintable(args.first()));
        return 1;
    }
    int status = 0;
    QObject::connect(&movie, &CQTWin::openFailed, &app, [&] {
        std::fprintf(stderr, "qmtool: cannot play %s\n", qPrintable(args.first()));
        status = 1;
        app.quit();
    });
    // The window follows the movie's size; the top-level window follows the movie window.
    QObject::connect(
        movie.Player(), &qm::MoviePlayer::naturalSizeChanged, &top,
        [&] { top.resize(movie.size()); }, Qt::QueuedConnection);
    top.resize(movie.size().expandedTo(QSize(240, 40)));
    movie.show();
    top.show();
    movie.Start();
    if (args.size() == 3) {
        const QString out = args[2];
        auto save = [&] {
            top.resize(movie.size());
            if (!top.grab().save(out))
                status = 1;
            app.quit();
        };
        QObject::connect(movie.Player(), &qm::MoviePlayer::frameChanged, &app, save,
                         Qt::QueuedConnection);
        // A clip has no picture: it is shown once it is loaded (the backend may load at once).
        auto saveClip = [&] {
            if (movie.Player()->duration() > 0 && !movie.Player()->hasVideo())
                QTimer::singleShot(0, &app, save);
        };
        QObject::connect(movie.Player(), &qm::MoviePlayer::durationChanged, &app, saveClip);
        saveClip();
        QTimer::singleShot(10000, &app, [&] {
            std::fprintf(stderr, "qmtool: nothing to show after 10 s\n");
            status = 1;
            app.quit();
        });
    }
    app.exec();
    return status;
}

} // namespace qmtool
