#pragma once

// What the benchmarks over built discs share: the command line's "--discs FOLDER" (discs that
// qmbuild built already) beside options of a benchmark's own, the discs built into a temporary
// folder when no folder is named, the data folders of those discs, media services over their
// stores, and the run of the registered benchmarks.

#include "builder/Content.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CMediaStores;

namespace qm::bench {

/// The sample discs' content, read from the content folder.
content::Encyclopedia sampleContent();

/// The data folder of `disc` (1 or 2) with a closing '/', as the reader's locators give it.
std::optional<QString> discDataFolder(int disc);

/// Prints `text` and aborts: a benchmark's answer to any report, which no run may give.
[[noreturn]] void failOnReport(const QString& text);

/// Sets the media services over the discs' two media stores, made on the first call; any
/// warning fails the run.
CMediaStores& useDiscMediaStores();

/// An option of a benchmark's own that takes one value.
struct Option {
    const char* name;
    std::function<void(const char* value)> take;
};

/// Takes "--discs FOLDER" and `options` off the command line; without a folder, builds the
/// discs of `content()` into a temporary folder; then runs the registered benchmarks with the
/// rest of the command line. Returns the exit status of main().
int runDiscBenchmarks(int argc, char** argv, const std::function<content::Encyclopedia()>& content,
                      const std::vector<Option>& options = {});

} // namespace qm::bench
