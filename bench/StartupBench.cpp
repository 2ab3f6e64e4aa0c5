// Start-up of the reader and its resident size, measured in fresh processes.
//
// The benchmark sets up a program folder as scripts/run-reader.sh does (the bundles beside the
// program, the settings naming the discs' data folders, the content database, the title links
// and the Voze Duvizad files) and starts itself there again and again as a child process that
// runs the reader's own start-up (CQMApp with the program's parts, as main.cpp does) on the
// offscreen platform. Each child reports, in milliseconds from the moment the parent started
// it (both read the same monotonic clock):
//   first window    the first top-level window shown (the start menu, blackened for the splash);
//   menu waiting    the start menu waiting for a choice: all the start-up work, the splash and
//                   the menu faded in;
//   frame shown     the frame shown after the start menu's "Search Topics" was chosen;
//   start-up work   from the start of start-up (CQMApp::InitInstance) to the menu waiting,
//                   and the process's CPU time over the same span.
// A bare Qt program that shows one empty window is started in the same rounds: the floor that
// loading the libraries and starting Qt set on this machine.
// Rounds alternate a child with the start menu's designed fades (30 passes 20 ms apart) and a
// child without them (the same passes, no pause between them), so that the machine's drift
// falls on both alike. The figures are medians.
//
// One further child measures the resident size (VmRSS): at the start menu, then after opening
// 100 and 1,000 articles in the frame's article window, one after another.
//
// With --x11 the resident size is measured a second time on the X11 platform, on the display
// DISPLAY names (an Xvfb of the screen size to measure at).
//
// usage: startup_bench --discs FOLDER [--rounds N] [--articles N] [--keep FOLDER] [--x11]
//   --keep sets the program folder up in FOLDER and leaves it there, for a profiler's runs of
//   "startup_bench --child FOLDER --no-fades --start 0".

#include "ReaderProcess.h"
#include "shell/CBaseWindow.h"
#include "shell/CQMApp.h"
#include "shell/startmenu/CMainMenuWnd.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using qm::bench::articlesToOpen;
using qm::bench::nowNs;
using qm::bench::openArticles;
using qm::bench::residentMegabytes;
using qm::bench::runOneChild;
using qm::bench::setUpProgramFolder;

/// CPU time of this process (every thread) in milliseconds: on a busy machine the steadier
/// figure, since waiting for a processor does not count.
double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---- The child: one start of the reader ----------------------------------------------------

/// Notes the first top-level window to be shown.
class FirstWindowWatch : public QObject {
public:
    std::optional<qint64> shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!shownAt && e->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            shownAt = nowNs();
        return false;
    }
};

int runChild(const QString& programDir, qint64 startNs, bool fades, const QString& memoryDiscs,
             int memoryArticles)
{
    FirstWindowWatch watch;
    qApp->installEventFilter(&watch);
    if (!fades)
        qm::setMainMenuFadeInterval(0);
    std::optional<qint64> waitingAt;
    double cpuAtMenu = 0;
    double residentAtMenu = 0;
    qm::bench::searchTopicsAtMenu([&] {
        waitingAt = nowNs();
        cpuAtMenu = cpuMilliseconds();
        residentAtMenu = residentMegabytes();
    });
    CQMApp reader(qm::bench::readerOptions(programDir));
    int code = 0;
    QTimer::singleShot(0, &reader, [&] {
        const qint64 workStart = nowNs();
        const double cpuAtStart = cpuMilliseconds();
        if (!reader.InitInstance()) {
            code = 1;
            QCoreApplication::exit(1);
            return;
        }
        QCoreApplication::processEvents();
        const qint64 frameAt = nowNs();
        auto ms = [startNs](qint64 t) { return double(t - startNs) / 1e6; };
        if (memoryDiscs.isEmpty()) {
            std::printf("times %.3f %.3f %.3f %.3f %.3f\n",
                        watch.shownAt ? ms(*watch.shownAt) : -1.0,
                        waitingAt ? ms(*waitingAt) : -1.0, ms(frameAt),
                        waitingAt ? ms(*waitingAt) - ms(workStart) : -1.0, cpuAtMenu - cpuAtStart);
        } else {
            const auto rins = articlesToOpen(memoryDiscs, memoryArticles);
            openArticles(*reader.GetFrame(), rins, 0, 100);
            const double after100 = residentMegabytes();
            openArticles(*reader.GetFrame(), rins, 100, rins.size());
            std::printf("memory %.1f %.1f %.1f %zu\n", residentAtMenu, after100,
                        residentMegabytes(), rins.size());
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    const int rc = QApplication::exec();
    reader.ExitInstance();
    return code ? code : rc;
}

/// The floor: a Qt program that shows one empty window of the start menu's size, as soon as it
/// can. Loading the libraries and starting Qt are all of it.
int runFloorChild(qint64 startNs)
{
    FirstWindowWatch watch;
    qApp->installEventFilter(&watch);
    QWidget window;
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    std::printf("floor %.3f\n", watch.shownAt ? double(*watch.shownAt - startNs) / 1e6 : -1.0);
    return 0;
}

// ---- The parent: the program folder and the rounds -----------------------------------------

struct Times {
    std::vector<double> window, waiting, frame, work, workCpu;
};

bool addTimes(Times& t, const QString& line)
{
    const QStringList f = line.split(u' ');
    if (f.size() != 6 || f[0] != QStringLiteral("times"))
        return false;
    t.window.push_back(f[1].toDouble());
    t.waiting.push_back(f[2].toDouble());
    t.frame.push_back(f[3].toDouble());
    t.work.push_back(f[4].toDouble());
    t.workCpu.push_back(f[5].toDouble());
    return true;
}

int runParent(const QString& discs, int rounds, int articles, const QString& keep, bool x11)
{
    QTemporaryDir temp;
    QDir(keep).mkpath(QStringLiteral("."));
    const QDir programDir(keep.isEmpty() ? temp.path() : QDir(keep).absolutePath());
    if (!setUpProgramFolder(programDir.path(), discs)) {
        std::fprintf(stderr, "startup_bench: cannot set up the program folder for %s\n",
                     qPrintable(discs));
        return 1;
    }
    Times withFades, withoutFades;
    std::vector<double> floor;
    for (int r = 0; r < rounds; ++r) {
        const auto bare = runOneChild({QStringLiteral("--floor")});
        if (!bare || !bare->startsWith(QStringLiteral("floor "))) {
            std::fprintf(stderr, "startup_bench: the bare Qt program failed\n");
            return 1;
        }
        floor.push_back(bare->mid(6).toDouble());
        for (const bool fades : {r % 2 == 0, r % 2 != 0}) {
            QStringList args{QStringLiteral("--child"), programDir.path()};
            if (!fades)
                args << QStringLiteral("--no-fades");
            const auto out = runOneChild(args);
            if (!out || !addTimes(fades ? withFades : withoutFades, *out)) {
                std::fprintf(stderr, "startup_bench: a start of the reader failed\n");
                return 1;
            }
        }
    }
    std::printf("start-up, medians of %d starts each, ms from launch\n", rounds);
    std::printf("%-28s %10s %10s\n", "", "fades", "no fades");
    std::printf("%-28s %10.1f %10.1f\n", "bare Qt window (floor)", median(floor), median(floor));
    std::printf("%-28s %10.1f %10.1f\n", "first window", median(withFades.window),
                median(withoutFades.window));
    std::printf("%-28s %10.1f %10.1f\n", "start menu waiting", median(withFades.waiting),
                median(withoutFades.waiting));
    std::printf("%-28s %10.1f %10.1f\n", "frame shown", median(withFades.frame),
                median(withoutFades.frame));
    std::printf("%-28s %10.1f %10.1f\n", "start-up work to the menu", median(withFades.work),
                median(withoutFades.work));
    std::printf("%-28s %10.1f %10.1f\n", "  the same, CPU time", median(withFades.workCpu),
                median(withoutFades.workCpu));

    // The resident size offscreen, then, with a display, on it (the X11 platform).
    std::vector<QString> platforms{QStringLiteral("offscreen")};
    if (x11)
        platforms.push_back(QStringLiteral("xcb"));
    for (const QString& platform : platforms) {
        const auto memory = runOneChild({QStringLiteral("--child"), programDir.path(),
                                         QStringLiteral("--no-fades"), QStringLiteral("--memory"),
                                         discs, QString::number(articles)},
                                        platform);
        const QStringList m = memory ? memory->split(u' ') : QStringList();
        if (m.size() != 5) {
            std::fprintf(stderr, "startup_bench: the memory run (%s) failed\n",
                         qPrintable(platform));
            return 1;
        }
        std::printf("\nresident size, MB (%s): at the start menu %s, after 100 articles %s, "
                    "after %s articles %s\n",
                    platform == QLatin1String("xcb") ? "X11" : "offscreen", qPrintable(m[1]),
                    qPrintable(m[2]), qPrintable(m[4]), qPrintable(m[3]));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A child runs on the platform its parent names; the parent itself shows nothing.
    const bool child = argc >= 2 && (std::string_view(argv[1]) == "--child" ||
                                     std::string_view(argv[1]) == "--floor");
    if (!child || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QStringLiteral("--floor"))
        return runFloorChild(args[3].toLongLong());
    if (args.size() >= 3 && args[1] == QStringLiteral("--child")) {
        const QString programDir = args[2];
        const bool fades = !args.contains(QStringLiteral("--no-fades"));
        const qsizetype start = args.indexOf(QStringLiteral("--start"));
        const qsizetype memory = args.indexOf(QStringLiteral("--memory"));
        if (start < 0 || start + 1 >= args.size())
            return 2;
        return runChild(programDir, args[start + 1].toLongLong(), fades,
                        memory > 0 && memory + 2 < args.size() ? args[memory + 1] : QString(),
                        memory > 0 && memory + 2 < args.size() ? args[memory + 2].toInt() : 0);
    }
    const auto o = qm::bench::parseParentOptions(args, QStringLiteral("--rounds"), 11);
    if (o.discs.isEmpty() || o.count < 1 || o.articles < 100) {
        std::fprintf(stderr, "usage: startup_bench --discs FOLDER [--rounds N] [--articles N>=100] "
                             "[--keep FOLDER] [--x11]\n");
        return 2;
    }
    if (o.x11 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "startup_bench: --x11 needs a display (DISPLAY)\n");
        return 2;
    }
    return runParent(QDir(o.discs).absolutePath(), o.count, o.articles, o.keep, o.x11);
}
