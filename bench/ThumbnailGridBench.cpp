// Filling a grid of thumbnails, as Time Frame and Voze Duvizad do: the thumbnail factory makes
// the thumbnails of 60 items of mixed kinds (articles, pictures, maps, movies, sounds and
// timeline items of the sample discs), each reading its caption from the content database and
// its picture from the media stores, and every thumbnail gets its window in the grid. The idle
// pass that follows a filled grid closes the recordsets. Goal: under 50 ms a grid, with each of
// the factory's recordsets opened once a grid.
//
// The sample discs are built into a temporary folder first unless --discs names a folder that
// holds disc1/info_dat and disc2/info_dat already (qmbuild --content content --out FOLDER).
//
// usage: thumbnail_grid_bench [--discs FOLDER] [benchmark options]

#include "DiscBench.h"
#include "browse/CTimelineThumb.h"
#include "builder/Content.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "media/ui/CThumbnail.h"
#include "media/ui/CThumbnailFactory.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kGridSize = 60;
qm::content::Encyclopedia book;

std::uint32_t kindOf(const qm::content::Picture& picture)
{
    using Kind = qm::content::Clip::Kind;
    if (picture.map)
        return MEDIA_MAP;
    switch (picture.clip.kind) {
    case Kind::Animation:
        return MEDIA_ANIMATION;
    case Kind::Video:
        return MEDIA_VIDEO;
    case Kind::Sound:
        return MEDIA_SOUND;
    case Kind::Simulation:
        return MEDIA_SIMULATION;
    case Kind::None:
        break;
    }
    return MEDIA_PICTURE;
}

CReference reference(std::uint32_t rin, std::uint32_t kind, const std::string& title, int disc)
{
    CReference item;
    item.SetRin(rin);
    item.SetMediaType(kind);
    item.SetTitle(title);
    item.SetDisc(disc);
    return item;
}

/// Up to 60 items, taking articles, pictures, maps, movies, sounds and timeline items in turn.
std::vector<CReference> mixedGrid()
{
    std::vector<std::vector<CReference>> byKind(6);
    for (const auto& [number, article] : book.articles) {
        byKind[0].push_back(reference(number, MEDIA_ARTICLE, article.title, 1));
        for (const auto& timeline : article.timelines)
            byKind[5].push_back(reference(qm::content::rinOf(timeline.code), qm::kMediaTimeline,
                                          timeline.title, 1));
    }
    for (const auto& [code, picture] : book.pictures) {
        const std::uint32_t kind = kindOf(picture);
        const std::size_t slot = kind == MEDIA_PICTURE ? 1
                                 : kind == MEDIA_MAP   ? 2
                                 : kind == MEDIA_SOUND ? 4
                                                       : 3;
        byKind[slot].push_back(
            reference(qm::content::rinOf(code), kind, picture.title, picture.disc));
    }
    std::vector<CReference> grid;
    for (std::size_t i = 0; grid.size() < kGridSize; ++i) {
        bool any = false;
        for (auto& kind : byKind) {
            if (i < kind.size() && grid.size() < kGridSize) {
                grid.push_back(kind[i]);
                any = true;
            }
        }
        if (!any)
            break;
    }
    return grid;
}

struct Setup {
    CQMDatabase db;
    std::vector<CReference> grid = mixedGrid();

    Setup()
    {
        qm::bench::useDiscMediaStores();
        db.Open(*qm::bench::discDataFolder(1) + QString::fromLatin1(qm::kDatabaseFileName));
        if (grid.size() != kGridSize)
            std::abort();
    }

    CThumbnailFactory::Services services()
    {
        CThumbnailFactory::Services s;
        s.database = [this] { return &db; };
        s.soundFolder = [] { return qm::bench::discDataFolder(1); };
        s.report = qm::bench::failOnReport;
        s.timelineThumb = makeTimelineThumb;
        return s;
    }
};

void BM_FillThumbnailGrid(benchmark::State& state)
{
    static Setup s;
    CThumbnailFactory factory(s.services());
    QWidget page;
    page.resize(800, 2000);
    int made = 0;
    int grids = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CThumbnail>> thumbs;
        for (std::size_t i = 0; i < s.grid.size(); ++i) {
            std::unique_ptr<CThumbnail> thumb = factory.CreateThumbnail(s.grid[i]);
            if (thumb && thumb->CreateAt(&page, int(i % 5) * 150, int(i / 5) * 115))
                thumbs.push_back(std::move(thumb));
        }
        factory.OnIdle();
        made = int(thumbs.size());
        ++grids;
    }
    state.counters["thumbnails"] = made;
    state.counters["opens_per_grid"] = double(factory.RecordsetOpens()) / std::max(grids, 1);
}
BENCHMARK(BM_FillThumbnailGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    book = qm::bench::sampleContent();
    return qm::bench::runDiscBenchmarks(argc, argv, [] { return book; });
}
