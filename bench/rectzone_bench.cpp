// Rectangle zones: 2,000 random edits on a 200 x 200 site against the same
// edits on a plain bitmap, and the cost of merging a zone by its rectangle count.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>
#include "Construction/Geometry/RectZone.h"

using Build::Rectangle;
using Build::RectZone;

namespace {

constexpr int Site = 200;
constexpr int Edits = 2000;

struct Edit {
    Rectangle r;
    bool add;
};

// Rectangles of 1 to 20 cells a side; one edit in three removes.
const std::vector<Edit>& Edits2000() {
    static const std::vector<Edit> edits = [] {
        std::mt19937 random(2024);
        std::vector<Edit> list;
        for (int i = 0; i < Edits; ++i) {
            const int x = int(random() % Site), z = int(random() % Site);
            const int w = 1 + int(random() % 20), d = 1 + int(random() % 20);
            list.push_back(
                {Rectangle(int16_t(x), int16_t(z), int16_t(std::min(Site, x + w)), int16_t(std::min(Site, z + d))),
                 random() % 3 != 0});
        }
        return list;
    }();
    return edits;
}

void BM_ZoneEdits(benchmark::State& state) {
    size_t rectangles = 0;
    for (auto _ : state) {
        RectZone zone;
        for (const Edit& e : Edits2000()) {
            if (e.add)
                zone.AddRectangle(e.r);
            else
                zone.RemoveRectangle(e.r);
        }
        zone.Normalize();
        rectangles = zone.GetRectangles().size();
        benchmark::DoNotOptimize(zone.GetArea());
    }
    state.counters["rectangles"] = double(rectangles);
    state.SetItemsProcessed(state.iterations() * Edits);
}
BENCHMARK(BM_ZoneEdits)->Unit(benchmark::kMillisecond);

void BM_BitmapEdits(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<uint8_t> cells(Site * Site, 0);
        for (const Edit& e : Edits2000())
            for (int z = e.r.z0; z < e.r.z1; ++z)
                for (int x = e.r.x0; x < e.r.x1; ++x) cells[z * Site + x] = e.add;
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Edits);
}
BENCHMARK(BM_BitmapEdits)->Unit(benchmark::kMillisecond);

// A zone of n separate cells, which no merge can join, merged again each time.
void BM_Normalize(benchmark::State& state) {
    const int side = int(state.range(0));
    RectZone zone;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            zone.AddRectangle(Rectangle(int16_t(2 * x), int16_t(2 * z), int16_t(2 * x + 1), int16_t(2 * z + 1)));
    zone.Normalize();
    for (auto _ : state) {
        zone.RemoveRectangle(Rectangle()); // removes nothing, marks the zone for merging
        zone.Normalize();
    }
    state.SetComplexityN(int64_t(side) * side);
}
BENCHMARK(BM_Normalize)->RangeMultiplier(2)->Range(8, 64)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
