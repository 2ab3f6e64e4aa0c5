#pragma once

// What the benchmarks that run the reader itself in child processes share: the program folder
// of scripts/run-reader.sh set up for built discs, a child started again from the benchmark's
// own program on a platform of its choice, the process's resident size and clock, and the
// articles of disc 1 opened in the frame one after another.

#include "shell/CQMApp.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CBaseWindow;

namespace qm::bench {

/// The monotonic clock in nanoseconds, the same in parent and child.
qint64 nowNs();

/// The resident size of this process in megabytes (10^6 bytes).
double residentMegabytes();
/// The part of it that is not a file's pages (the heap, the stacks): what the program made.
double anonymousMegabytes();

/// The program folder of run-reader.sh, built in `dir` for the discs in `discs`: the bundles
/// beside the program, the settings naming the discs' data folders, the content database, the
/// title links and the Voze Duvizad files.
bool setUpProgramFolder(const QString& dir, const QString& discs);

/// Runs this program again with `arguments` and "--start" the clock's time on the Qt
/// platform `platform`; its standard output, trimmed, or nothing when it failed.
std::optional<QString> runOneChild(const QStringList& arguments,
                                   const QString& platform = QStringLiteral("offscreen"));

/// The reader's options over the program folder `programDir`, more than one allowed to run.
CQMApp::Options readerOptions(const QString& programDir);

/// At the start menu's first wait, calls `atMenu` and then chooses "Search Topics".
void searchTopicsAtMenu(std::function<void()> atMenu);

/// Articles of disc 1's store spread evenly over it, `count` of them.
std::vector<std::uint32_t> articlesToOpen(const QString& discs, int count);

/// The parent's command line: "--discs FOLDER", "--articles N", "--keep FOLDER", "--x11" and
/// the benchmark's own count, "--rounds N" or "--searches N".
struct ParentOptions {
    QString discs;
    int count = 0;
    int articles = 1000;
    QString keep;
    bool x11 = false;
};
ParentOptions parseParentOptions(const QStringList& args, const QString& countName, int count);

/// Opens articles `from` up to `to` of `rins` in the frame's article window, one after
/// another, each shown before the next.
void openArticles(CBaseWindow& frame, const std::vector<std::uint32_t>& rins, std::size_t from,
                  std::size_t to);

} // namespace qm::bench
