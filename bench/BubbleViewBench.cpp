// Painting a bubble view: one 512 x 384 view of the sample disc's harbour (a 4096 x 1024
// panorama), as the bubble viewer paints it while the reader drags. Goal: under 8 ms a view.
// Turning keeps the projector's ray table and moves its heading; a change of pitch (or zoom)
// builds the table again first, which the second row measures.
//
// usage: bubble_view_bench [benchmark options]

#include "builder/BubbleViews.h"
#include "builder/ContentReader.h"
#include "media/BubbleNavigator.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

qm::media::BubbleFile harbour()
{
    const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    const QByteArray bytes = qm::builder::makeBubbleFile(book.pictures.at("bu000001"));
    return qm::media::readBubbleFile(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())},
        "Bu000001.bub");
}

qm::media::BubbleNavigator& navigator()
{
    static qm::media::BubbleNavigator n(harbour());
    return n;
}

// Turning: the heading moves between views, the pitch and zoom stay.
void BM_TurnView(benchmark::State& state)
{
    QImage out(512, 384, QImage::Format_RGB32);
    qm::media::BubbleNavigator& n = navigator();
    n.Reset();
    n.Paint(out);
    for (auto _ : state) {
        n.Turn(1.7, 0);
        n.Paint(out);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_TurnView)->Unit(benchmark::kMillisecond);

// Tilting: every view has another pitch, so the ray table is built again.
void BM_TiltView(benchmark::State& state)
{
    QImage out(512, 384, QImage::Format_RGB32);
    qm::media::BubbleNavigator& n = navigator();
    n.Reset();
    double step = 0.5;
    for (auto _ : state) {
        if (std::abs(n.Angles().pitch + step) > 30)
            step = -step;
        n.Turn(1.7, step);
        n.Paint(out);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_TiltView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the art tool draws the panorama with fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
