// The globe renderer: one frame at radii 50, 150 and 255, and the table build of loading a map.
// A frame of radius 255 should take under 2 ms, so that a turn of 180 one-degree frames stays
// well under a second. Each frame turns the globe a further degree, as the calculator does.
//
// usage: globe_bench [benchmark options]

#include "atlas/CGlobe.h"

#include <benchmark/benchmark.h>

namespace {

QImage earthMap()
{
    QImage map(800, 400, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, i, 255 - i));
    map.setColorTable(table);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            map.scanLine(y)[x] = uchar((x / 8 + y / 8) & 0xFF);
    return map;
}

void BM_RenderView(benchmark::State& state)
{
    const int radius = static_cast<int>(state.range(0));
    CGlobe globe;
    globe.LoadMap(std::make_unique<CGlbeDIB>(earthMap()));
    globe.CreateViewBitmap(QRect(0, 0, 2 * radius + 1, 2 * radius + 1), Qt::black);
    int degrees = 0;
    for (auto _ : state) {
        globe.SetRotation(degrees % 90, degrees);
        globe.RenderView();
        benchmark::DoNotOptimize(globe.viewImage().constBits());
        ++degrees;
    }
}
BENCHMARK(BM_RenderView)->Arg(50)->Arg(150)->Arg(255)->Unit(benchmark::kMicrosecond);

void BM_LoadMapTables(benchmark::State& state)
{
    const QImage map = earthMap();
    CGlobe globe;
    for (auto _ : state)
        globe.LoadMap(std::make_unique<CGlbeDIB>(map));
}
BENCHMARK(BM_LoadMapTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
