// Opening a picture, as the media viewers do it: the picture document's Create (store look-up,
// inflate, record checks) and the decoding of its main picture. Goal: under 16 ms for the
// largest picture of the sample discs (the largest main picture of either media store).
//
// The sample discs are built into a temporary folder first unless --discs names a folder that
// holds disc1/info_dat and disc2/info_dat already (qmbuild --content content --out FOLDER).
//
// usage: picture_open_bench [--discs FOLDER] [benchmark options]

#include "DiscBench.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "media/CGrfDocument.h"
#include "ui/CDib.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

struct Largest {
    std::uint32_t rin = 0;
    int disc = 1;
    std::uint32_t pictureBytes = 0;
};

struct Setup {
    Largest largest;

    Setup()
    {
        CMediaStores& stores = qm::bench::useDiscMediaStores();
        for (int disc = 1; disc <= 2; ++disc) {
            const CCompressedStore* store = stores.Get(disc);
            if (store == nullptr)
                continue;
            for (const auto& entry : store->Entries()) {
                CCompressedGraphic graphic;
                if (!graphic.Load(*store, static_cast<std::uint32_t>(entry.key)))
                    continue;
                const std::uint32_t bytes = graphic.GetComponentInfo(4)[1];
                if (bytes > largest.pictureBytes)
                    largest = {static_cast<std::uint32_t>(entry.key), disc, bytes};
            }
        }
        if (largest.rin == 0)
            std::abort();
    }
};

void BM_OpenLargestSamplePicture(benchmark::State& state)
{
    static Setup s;
    CReference item;
    item.SetRin(s.largest.rin);
    item.SetMediaType(MEDIA_PICTURE);
    item.SetDisc(s.largest.disc);
    for (auto _ : state) {
        CGrfDocument doc;
        if (!doc.Create(item, false))
            std::abort();
        const std::unique_ptr<CDib> picture = doc.GetPicture();
        if (!picture)
            std::abort();
        benchmark::DoNotOptimize(picture->GetWidth());
    }
    state.SetLabel("RIN " + std::to_string(s.largest.rin) + " on disc " +
                   std::to_string(s.largest.disc) + ", main picture " +
                   std::to_string(s.largest.pictureBytes) + " bytes");
}
BENCHMARK(BM_OpenLargestSamplePicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return qm::bench::runDiscBenchmarks(argc, argv, qm::bench::sampleContent);
}
