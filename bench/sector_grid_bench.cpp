// A floor's sector grid: the type of the sector at a cell, read from the
// areas' cell maps over a 40 x 40 floor traced in 50 and in 200 sectors (the
// look-up should not grow with the sectors), and the marks of a ground
// floor's zone drawn for a 40 x 40 and an 80 x 80 zone (they grow with the
// cells). Each runs five times; the ratios take the fastest of each.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include "RatioReporter.h"
#include "SectorFloor.h"

using namespace Build;
using namespace SectorBench;

namespace {

void CellLookUps(benchmark::State& state, int tilesX, int tilesZ) {
    const std::unique_ptr<SectorGrid> grid = TracedFloor(tilesX, tilesZ);
    state.counters["sectors"] = grid->GetSectorCount();
    for (auto _ : state)
        for (int16_t z = 0; z < 40; ++z)
            for (int16_t x = 0; x < 40; ++x) benchmark::DoNotOptimize(grid->GetCellSectorInfo(GridPoint(x, z)));
    state.SetItemsProcessed(state.iterations() * 1600);
}

void BM_CellSectorInfo50(benchmark::State& state) { CellLookUps(state, 10, 5); }
BENCHMARK(BM_CellSectorInfo50)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_CellSectorInfo200(benchmark::State& state) { CellLookUps(state, 20, 10); }
BENCHMARK(BM_CellSectorInfo200)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Only the drawing is timed: the grids are made and let go while the clock stands.
void RingOf(benchmark::State& state, int16_t side) {
    Setup& setup = TheSetup();
    // Classified as the building manager hands zones to a new grid.
    RectZone zone(Rectangle(0, 0, side, side));
    zone.ComputeOrientationCells(Ground);
    std::unique_ptr<SectorGrid> grid;
    for (auto _ : state) {
        state.PauseTiming();
        grid.reset();
        setup.floor.Clear();
        grid = std::make_unique<SectorGrid>(SectorGrid::ZoneList{zone}, Ground);
        state.ResumeTiming();
        grid->DrawRing();
    }
    grid.reset();
}

void BM_DrawRing40(benchmark::State& state) { RingOf(state, 40); }
BENCHMARK(BM_DrawRing40)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_DrawRing80(benchmark::State& state) { RingOf(state, 80); }
BENCHMARK(BM_DrawRing80)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("cell look-ups, 200 sectors against 50: %.2fx\n",
                reporter.Ratio("BM_CellSectorInfo200", "BM_CellSectorInfo50"));
    std::printf("zone marks, 80 x 80 against 40 x 40: %.2fx\n", reporter.Ratio("BM_DrawRing80", "BM_DrawRing40"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}
