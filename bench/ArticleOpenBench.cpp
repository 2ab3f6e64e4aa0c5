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

#include "DiscBench.h"
#include "article/ArticleDoc.h"
#include "article/ui/CArticleTextWin.h"
#include "builder/FittingScaleCorpus.h"
#include "data/article/ArticleRecordLoader.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedStore.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int corpusSize = 40000;

class Folders : public qm::DataFolderLocator {
public:
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override
    {
        return qm::bench::discDataFolder(disc == 2 ? 2 : 1);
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
        const CCompressedStore store(*qm::bench::discDataFolder(1) +
                                     QStringLiteral("CompressedArticles"));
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
    const auto scaledContent = [] {
        qm::builder::ScaleOptions options;
        options.articles = corpusSize;
        int made = 0;
        return qm::builder::withFittingScaleCorpus(qm::bench::sampleContent(), options, made);
    };
    return qm::bench::runDiscBenchmarks(
        argc, argv, scaledContent,
        {{"--articles", [](const char* value) { corpusSize = std::atoi(value); }}});
}
