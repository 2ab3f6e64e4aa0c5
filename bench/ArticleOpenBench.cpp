// Opening an article, as the article window does it: the store look-up, reading and inflating
// the record, decoding it into a document, and laying out and painting the first screen of the
// text pane (1024 × 768 screen, text pane 694 × 630).
//
// The largest article of the sample discs, articles spread over the synthetic 40,000-article
// corpus, and the corpus's largest article (tools/builder ScaleCorpus). The discs are built into a
// temporary folder first unless --discs names a folder that holds disc1/info_dat already
// (qmbuild --content content --out FOLDER --scale 40000 makes one).
//
// usage: article_open_bench [--discs FOLDER] [--articles N] [benchmark options]

#include "article/ArticleDoc.h"
#include "article/ui/CArticleTextWin.h"
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/FittingScaleCorpus.h"
#include "data/article/ArticleRecordLoader.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QString discFolder;
int corpusSize = 40000;

class Folders : public qm::DataFolderLocator {
public:
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override
    {
        return qm::builder::DiscBuilder::dataFolder(discFolder, disc == 2 ? 2 : 1) + u'/';
    }
};

struct Setup {
    Folders folders;
    qm::ArticleRecordLoader loader;
    CReferenceFactory factory;
    std::unique_ptr<CArticleTextWin> text;
    std::uint32_t largest = 0;
    std::size_t largestSize = 0;
    std::vector<std::uint32_t> corpus;
    std::uint32_t largestSynthetic = 0;
    std::size_t largestSyntheticSize = 0;

    Setup()
    {
        qm::setReferenceServices({nullptr, &folders, [] { return QString(); }});
        const CCompressedStore store(qm::builder::DiscBuilder::dataFolder(discFolder, 1) +
                                     QStringLiteral("/CompressedArticles"));
        std::vector<std::uint32_t> synthetic;
        for (const auto& entry : store.Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            if (rin < qm::builder::kFirstSyntheticArticle) {
                if (entry.uncompressedSize > largestSize) {
                    largestSize = entry.uncompressedSize;
                    largest = rin;
                }
            } else {
                synthetic.push_back(rin);
                if (entry.uncompressedSize > largestSyntheticSize) {
                    largestSyntheticSize = entry.uncompressedSize;
                    largestSynthetic = rin;
                }
            }
        }
        // 1,000 articles spread evenly over the corpus, so that reads go all over the store.
        const std::size_t step = std::max<std::size_t>(1, synthetic.size() / 1000);
        for (std::size_t i = 0; i < synthetic.size(); i += step)
            corpus.push_back(synthetic[i]);
        text = std::make_unique<CArticleTextWin>(nullptr, 2);
        text->resize(694, 630);
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void openArticle(Setup& s, std::uint32_t rin)
{
    auto reference = std::make_unique<CReference>();
    reference->SetRin(rin);
    reference->SetMediaType(MEDIA_ARTICLE);
    reference->SetDisc(1);
    CArticleDoc doc(CArticleDoc::Services{&s.loader, &s.factory, {}});
    if (!doc.Open(std::move(reference)))
        std::abort();
    s.text->SetDocument(&doc);
    s.text->ResetArticle();
    s.text->Refresh();
    benchmark::DoNotOptimize(s.text->LineCount());
    s.text->SetDocument(nullptr);
    s.text->ResetArticle();
}

void BM_OpenLargestSampleArticle(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
        openArticle(s, s.largest);
    state.SetLabel("RIN " + std::to_string(s.largest) + ", " + std::to_string(s.largestSize) +
                   " bytes");
}
BENCHMARK(BM_OpenLargestSampleArticle)->Unit(benchmark::kMillisecond);

void BM_OpenCorpusArticle(benchmark::State& state)
{
    Setup& s = setup();
    std::size_t i = 0;
    for (auto _ : state)
        openArticle(s, s.corpus[i++ % s.corpus.size()]);
    state.SetLabel(std::to_string(s.corpus.size()) + " articles of the corpus in turn");
}
BENCHMARK(BM_OpenCorpusArticle)->Unit(benchmark::kMillisecond);

void BM_OpenLargestCorpusArticle(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
        openArticle(s, s.largestSynthetic);
    state.SetLabel("RIN " + std::to_string(s.largestSynthetic) + ", " +
                   std::to_string(s.largestSyntheticSize) + " bytes");
}
BENCHMARK(BM_OpenLargestCorpusArticle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--discs") == 0 && i + 1 < argc)
            discFolder = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--articles") == 0 && i + 1 < argc)
            corpusSize = std::atoi(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    QTemporaryDir built;
    if (discFolder.isEmpty()) {
        std::fprintf(stderr, "building the sample discs with %d synthetic articles...\n",
                     corpusSize);
        auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        qm::builder::ScaleOptions options;
        options.articles = corpusSize;
        int made = 0;
        book = qm::builder::withFittingScaleCorpus(std::move(book), options, made);
        qm::builder::DiscBuilder(book).build(built.path());
        discFolder = built.path();
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
