// Painting a floor's sectors with their walls drawn again: a 40 x 40 floor
// in 10 and in 40 sectors of two types as a checkerboard, on which a 4 x 4
// square of the other type is painted into a sector and painted back, each
// paint drawing every sector's marks, outline and walls again (the cost
// should follow the floor's cells rather than its sectors). Each runs five
// times; the ratio takes the fastest of each.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include "RatioReporter.h"
#include "SectorFloor.h"

using namespace Build;
using namespace SectorBench;

namespace {

// The first tile is of the first type: the square goes into it and back.
void PaintWithWalls(benchmark::State& state, int tilesX, int tilesZ) {
    Setup& setup = TheSetup();
    const std::unique_ptr<SectorGrid> grid = TracedFloor(tilesX, tilesZ);
    state.counters["sectors"] = grid->GetSectorCount();
    const Rectangle square(1, 1, 5, 5);
    for (auto _ : state) {
        grid->AddSectorRectangle(square, *setup.types[1], false);
        grid->AddSectorRectangle(square, *setup.types[0], false);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_PaintWithWalls10(benchmark::State& state) { PaintWithWalls(state, 5, 2); }
BENCHMARK(BM_PaintWithWalls10)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PaintWithWalls40(benchmark::State& state) { PaintWithWalls(state, 8, 5); }
BENCHMARK(BM_PaintWithWalls40)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("painting with walls, 40 sectors against 10: %.2fx\n",
                reporter.Ratio("BM_PaintWithWalls40", "BM_PaintWithWalls10"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}
