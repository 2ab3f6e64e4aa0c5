// The reader's resident size over a long session, in a fresh process.
//
// The benchmark sets up the program folder as startup_bench does and starts itself again as a
// child that runs the reader's own start-up on the offscreen platform (or, with --x11, on the
// display DISPLAY names), chooses "Search Topics" on the start menu, then, in the frame:
//   - opens 1,000 articles of disc 1, one after another;
//   - runs 2,000 searches through the search tab, as typed into its first box: plain words,
//     AND, OR, NOT and a phrase in word mode, words in topic mode, every one opening its
//     first article with its hits. Searches 50, 150, 250 and so on are huge: by turns the
//     topic "introduction" (a heading of nearly every article of the scale corpus) and, in
//     word mode, the two most frequent words joined by OR.
// It prints the resident size (VmRSS) at each stage: the start menu, after 100 and 1,000
// articles, after every 100 searches, before and after each huge search and after the search
// that follows it, and after 10 s idle. The parent reads the keyword index of the discs for
// the words to search, ranked by their occurrences, hands the child its list of searches in a
// file and sums up against the goals: after warm-up (the first 1,000 searches, by which the
// memory the searches keep has stopped growing) the resident size grows less than 1 MB per
// 1,000 searches, and once the search after a huge one has run it is back within 10 MB of what
// it was before the huge one.
//
// Dialogs a search raises (a spell check, "No Matches Found.") are cancelled as they show and
// counted; a plan that raises them is a plan to fix.
//
// usage: session_bench --discs FOLDER [--searches N] [--articles N] [--keep FOLDER] [--x11]
//   --keep sets the program folder and the list of searches up in FOLDER and leaves them
//   there, and prints the child's command line, for a profiler's runs (heaptrack, massif).

#include "ReaderProcess.h"
#include "builder/DiscBuilder.h"
#include "search/KeywordFiles.h"
#include "search/ui/RefListWindow.h"
#include "search/ui/SearchTabWin.h"
#include "shell/CBaseWindow.h"
#include "shell/CQMApp.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "ui/CGenericTabWinDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qm::bench::residentMegabytes;

constexpr int kHugeEvery = 100; ///< a huge search at 50, 150, 250, ...
constexpr int kWarmUp = 1000;

// ---- The parent: the searches to run --------------------------------------------------------

struct Search {
    bool wordMode;
    QString text;
    bool huge;
};

/// The words of the keyword list in `folder`, letters only, most occurrences first.
std::vector<std::string> rankedWords(const QString& folder)
{
    QFile file(folder + u'/' + QLatin1String(qm::kKwListFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<qm::KwEntry> entries;
    for (qsizetype page = 0; page + qsizetype(qm::kKwPageSize) <= bytes.size();
         page += qsizetype(qm::kKwPageSize)) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData() + page);
        for (std::size_t at = 0; at < qm::kKwPageEntryEnd && p[at + 6] != 0;) {
            qm::KwEntry e = qm::kwEntryAt(p + at);
            at += qm::kKwEntryOverhead + e.word.size();
            if (std::all_of(e.word.begin(), e.word.end(),
                            [](char c) { return c >= 'A' && c <= 'Z'; }))
                entries.push_back(std::move(e));
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const qm::KwEntry& a, const qm::KwEntry& b) { return a.count > b.count; });
    std::vector<std::string> words;
    for (auto& e : entries)
        words.push_back(std::move(e.word));
    return words;
}

/// `count` searches of the mix the header describes over `words` (at least 20,000 of them).
std::vector<Search> planSearches(const std::vector<std::string>& words, int count)
{
    auto w = [&](std::size_t rank) { return QString::fromStdString(words[rank - 1]).toLower(); };
    std::vector<Search> plan;
    int huge = 0;
    for (int i = 0; i < count; ++i) {
        const auto n = std::size_t(i);
        const std::size_t common = 100 + n * 7 % 700;
        const std::size_t rare = 10000 + n * 13 % 10000;
        if (i % kHugeEvery == kHugeEvery / 2) {
            plan.push_back(huge++ % 2 == 0
                               ? Search{false, QStringLiteral("introduction"), true}
                               : Search{true, w(1) + QStringLiteral(" or ") + w(2), true});
            continue;
        }
        switch (i % 9) {
        case 0:
            plan.push_back({true, w(common), false});
            break;
        case 1:
            plan.push_back({false, w(common + 1), false});
            break;
        case 2:
            plan.push_back({true, w(common) + QStringLiteral(" and ") + w(common + 100), false});
            break;
        case 3:
            plan.push_back({true, w(rare), false});
            break;
        case 4:
            plan.push_back({false, w(rare + 1), false});
            break;
        case 5:
            plan.push_back({true, w(common) + QStringLiteral(" or ") + w(common + 1), false});
            break;
        case 6:
            plan.push_back({true, u'"' + w(1) + u' ' + w(2) + u'"', false});
            break;
        case 7:
            plan.push_back({true, w(1 + n % 5) + QStringLiteral(" not ") + w(common), false});
            break;
        default:
            plan.push_back({true, w(1 + n % 5), false});
            break;
        }
    }
    return plan;
}

bool writePlan(const QString& path, const std::vector<Search>& plan)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const Search& s : plan)
        out << (s.wordMode ? 'W' : 'T') << (s.huge ? 'H' : '-') << ' ' << s.text << '\n';
    return true;
}

std::vector<Search> readPlan(const QString& path)
{
    QFile file(path);
    std::vector<Search> plan;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return plan;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.size() > 3)
            plan.push_back({line[0] == u'W', line.mid(3), line[1] == u'H'});
    }
    return plan;
}

// ---- The child: one long session ------------------------------------------------------------

/// Cancels every dialog of the reader as it shows, counting them.
class DialogCanceller : public QObject {
public:
    int cancelled = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<CGenericTabWinDialog*>(watched)) {
                ++cancelled;
                QTimer::singleShot(0, dialog, [dialog] { dialog->OnCancel(); });
            }
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void runSearches(CSearchTabWin& tab, const std::vector<Search>& plan)
{
    double level = residentMegabytes();
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Search& s = plan[i];
        const double before = residentMegabytes();
        tab.DoSearch(s.text, s.wordMode);
        settle();
        const double after = residentMegabytes();
        if (after - before >= 1.0)
            std::printf("rise %zu %.1f %.1f %s %s (%d rows; not file pages %.1f MB)\n", i + 1,
                        before, after, s.wordMode ? "word" : "topic", qPrintable(s.text),
                        tab.results()->GetCount(), qm::bench::anonymousMegabytes());
        if (s.huge) {
            level = before;
            std::printf("huge %zu %.1f %.1f %d\n", i + 1, level, after, tab.results()->GetCount());
        } else if (i > 0 && plan[i - 1].huge) {
            std::printf("next %zu %.1f %.1f\n", i + 1, level, residentMegabytes());
        }
        if ((i + 1) % 100 == 0)
            std::printf("searches %zu %.1f (not file pages %.1f)\n", i + 1, residentMegabytes(),
                        qm::bench::anonymousMegabytes());
        std::fflush(stdout);
    }
}

void idle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

int runChild(const QString& programDir, const QString& discs, int articles, const QString& plan)
{
    DialogCanceller canceller;
    qApp->installEventFilter(&canceller);
    qm::setMainMenuFadeInterval(0);
    double atMenu = 0;
    qm::bench::searchTopicsAtMenu([&] { atMenu = residentMegabytes(); });
    CQMApp reader(qm::bench::readerOptions(programDir));
    int code = 0;
    QTimer::singleShot(0, &reader, [&] {
        CBaseWindow* frame = reader.InitInstance() ? reader.GetFrame() : nullptr;
        settle();
        auto* tab = frame ? qobject_cast<CSearchTabWin*>(frame->GetSearchTabWin()) : nullptr;
        const std::vector<Search> searches = readPlan(plan);
        if (!tab || searches.empty()) {
            code = 1;
            QCoreApplication::exit(1);
            return;
        }
        std::printf("menu %.1f\n", atMenu);
        const auto rins = qm::bench::articlesToOpen(discs, articles);
        qm::bench::openArticles(*frame, rins, 0, 100);
        std::printf("articles 100 %.1f\n", residentMegabytes());
        qm::bench::openArticles(*frame, rins, 100, rins.size());
        std::printf("articles %zu %.1f\n", rins.size(), residentMegabytes());
        std::fflush(stdout);
        runSearches(*tab, searches);
        idle(10000);
        std::printf("idle %.1f\ndialogs %d\n", residentMegabytes(), canceller.cancelled);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    const int rc = QApplication::exec();
    reader.ExitInstance();
    return code ? code : rc;
}

// ---- The parent: the run and its summary ----------------------------------------------------

struct Summary {
    std::map<int, double> bySearches; ///< resident size after every 100 searches
    double worstReturn = 0;           ///< the largest rise over a huge search's level, after
    int worstReturnAt = 0;            ///< the search that follows it
    double worstPeak = 0;             ///< the largest rise right after a huge search
};

void summarise(const QString& platform, const QStringList& lines)
{
    Summary s;
    std::printf("\nresident size, MB (%s)\n", qPrintable(platform));
    for (const QString& line : lines) {
        const QStringList f = line.split(u' ');
        if (f[0] == QLatin1String("searches"))
            s.bySearches[f[1].toInt()] = f[2].toDouble();
        else if (f[0] == QLatin1String("huge"))
            s.worstPeak = std::max(s.worstPeak, f[3].toDouble() - f[2].toDouble());
        else if (f[0] == QLatin1String("next") &&
                 f[3].toDouble() - f[2].toDouble() >= s.worstReturn) {
            s.worstReturn = f[3].toDouble() - f[2].toDouble();
            s.worstReturnAt = f[1].toInt() - 1;
        }
        std::printf("  %s\n", qPrintable(line));
    }
    if (s.bySearches.size() < 2 || !s.bySearches.contains(kWarmUp))
        return;
    const auto last = std::prev(s.bySearches.end());
    if (last->first <= kWarmUp)
        return;
    const double perThousand =
        (last->second - s.bySearches[kWarmUp]) * 1000.0 / double(last->first - kWarmUp);
    std::printf("after warm-up (searches %d-%d): %+.2f MB per 1,000 searches (goal: under 1)\n",
                kWarmUp, last->first, perThousand);
    std::printf("a huge result: at most %+.1f MB right after it, %+.1f MB once the next search "
                "has run (huge search %d; goal: within 10)\n",
                s.worstPeak, s.worstReturn, s.worstReturnAt);
}

int runParent(const QString& discs, int searches, int articles, const QString& keep, bool x11)
{
    QTemporaryDir temp;
    QDir(keep).mkpath(QStringLiteral("."));
    const QDir programDir(keep.isEmpty() ? temp.path() : QDir(keep).absolutePath());
    const auto words = rankedWords(qm::builder::DiscBuilder::dataFolder(discs, 1));
    const QString planFile = programDir.filePath(QStringLiteral("searches.txt"));
    if (words.size() < 20000 || !qm::bench::setUpProgramFolder(programDir.path(), discs) ||
        !writePlan(planFile, planSearches(words, searches))) {
        std::fprintf(stderr,
                     "session_bench: cannot set up the program folder for %s (the "
                     "scale corpus's discs?)\n",
                     qPrintable(discs));
        return 1;
    }
    const QStringList child{QStringLiteral("--child"), programDir.path(), discs,
                            QString::number(articles), planFile};
    if (!keep.isEmpty())
        std::printf("child: %s %s\n", qPrintable(QCoreApplication::applicationFilePath()),
                    qPrintable(child.join(u' ')));
    std::vector<QString> platforms{QStringLiteral("offscreen")};
    if (x11)
        platforms.push_back(QStringLiteral("xcb"));
    for (const QString& platform : platforms) {
        const auto out = qm::bench::runOneChild(child, platform);
        if (!out) {
            std::fprintf(stderr, "session_bench: the session (%s) failed\n", qPrintable(platform));
            return 1;
        }
        summarise(platform == QLatin1String("xcb") ? QStringLiteral("X11") : platform,
                  out->split(u'\n'));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A child runs on the platform its parent names; the parent itself shows nothing.
    const bool child = argc >= 2 && std::string_view(argv[1]) == "--child";
    if (!child || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (child && args.size() >= 6)
        return runChild(args[2], args[3], args[4].toInt(), args[5]);
    const auto o = qm::bench::parseParentOptions(args, QStringLiteral("--searches"), 2000);
    if (o.discs.isEmpty() || o.count < kWarmUp + 100 || o.articles < 100) {
        std::fprintf(stderr,
                     "usage: session_bench --discs FOLDER [--searches N>=%d] "
                     "[--articles N>=100] [--keep FOLDER] [--x11]\n",
                     kWarmUp + 100);
        return 2;
    }
    if (o.x11 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "session_bench: --x11 needs a display (DISPLAY)\n");
        return 2;
    }
    return runParent(QDir(o.discs).absolutePath(), o.count, o.articles, o.keep, o.x11);
}
