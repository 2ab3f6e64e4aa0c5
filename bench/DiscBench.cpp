/*
 * Runs the registered benchmarks over one set of discs, either named on the command line or built
 * for the run. runDiscBenchmarks settles the disc folder before any benchmark starts. The data
 * folders and media stores are found through that shared folder, so ask for them only from then
 * on.
 */
#include "DiscBench.h"

#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "data/store/CompressedGraphic.h"
#include "media/MediaServices.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qm::bench {

namespace {

QString discFolder;

} // namespace

content::Encyclopedia sampleContent()
{
    return content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
}

std::optional<QString> discDataFolder(int disc)
{
    return builder::DiscBuilder::dataFolder(discFolder, disc) + u'/';
}

void failOnReport(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::abort();
}

CMediaStores& useDiscMediaStores()
{
    static CMediaStores stores(discDataFolder);
    setMediaServices({&stores, nullptr, failOnReport});
    return stores;
}

int runDiscBenchmarks(int argc, char** argv, const std::function<content::Encyclopedia()>& content,
                      const std::vector<Option>& options)
{
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const auto own = std::find_if(options.begin(), options.end(), [&](const Option& o) {
            return std::strcmp(argv[i], o.name) == 0;
        });
        // An option in last place has no value to take, so it passes to the benchmark library with
        // the rest. With an own option --articles, "--articles 500 --benchmark_filter=Open" leaves
        // the program name and the filter.
        if (i + 1 < argc && std::strcmp(argv[i], "--discs") == 0)
            discFolder = QString::fromLocal8Bit(argv[++i]);
        else if (i + 1 < argc && own != options.end())
            own->take(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    // Declared outside the if because the discs must outlast the benchmarks; the folder is deleted
    // on return.
    QTemporaryDir built;
    if (discFolder.isEmpty()) {
        // Called after the loop, so the content can depend on option values.
        const content::Encyclopedia book = content();
        std::fprintf(stderr, "building the discs of %zu articles...\n", book.articles.size());
        builder::DiscBuilder(book).build(built.path());
        discFolder = built.path();
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qm::bench
