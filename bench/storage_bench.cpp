// A stock area's hourly refresh, over 400 and over 1,600 units all holding a
// perishable stack (it should grow with the units, about fourfold), and its
// filling one stack at a time until it is full (each new stack walks the
// units from the first: it grows with their square). The demo catalogue's
// concrete, ageing within its lifetime. Each runs five times; the ratios take
// the fastest of each.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include "Construction/Lego/LegoComponentType.h"
#include "Core/GameTime.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Storage/MaterialStocking.h"
#include "RatioReporter.h"

using namespace Build;

namespace {

constexpr int32_t Concrete = 3;

struct Setup {
    Setup() : logistics(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml") {
        logistics.GetMaterials();
        LogisticsServices::Get().logistics = &logistics;
        full = logistics.GetMaterial(Concrete)->GetFullQuantity();
    }
    ~Setup() { LogisticsServices::Get().logistics = nullptr; }
    Logistics logistics;
    int32_t full = 0;
};

// Made and taken down by main, before the program's singletons go.
Setup* g_setup = nullptr;

// A square stock area of one-cell units, side by side.
std::unique_ptr<MaterialStocking> StockArea(int16_t side) {
    auto stocking =
        std::make_unique<MaterialStocking>(g_setup->logistics, LegoKind::Discharge1x1_01, Rectangle(0, 0, side, side));
    stocking->AddZone(RectZone(Rectangle(0, 0, side, side)));
    return stocking;
}

void Refresh(benchmark::State& state, int16_t side) {
    std::unique_ptr<MaterialStocking> stocking = StockArea(side);
    const int32_t units = int32_t(side) * side;
    stocking->ReserveAdd(Concrete, units * g_setup->full);
    stocking->CommitAdd(Concrete, units * g_setup->full);
    state.counters["units"] = units;
    for (auto _ : state) stocking->Refresh(GameTime(60), 2);
    state.SetItemsProcessed(state.iterations() * units);
}

void BM_HourlyRefresh400(benchmark::State& state) { Refresh(state, 20); }
BENCHMARK(BM_HourlyRefresh400)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_HourlyRefresh1600(benchmark::State& state) { Refresh(state, 40); }
BENCHMARK(BM_HourlyRefresh1600)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Only the filling is timed: the areas are made and let go while the clock stands.
void Fill(benchmark::State& state, int16_t side) {
    std::unique_ptr<MaterialStocking> stocking;
    const int32_t units = int32_t(side) * side;
    for (auto _ : state) {
        state.PauseTiming();
        stocking = StockArea(side);
        state.ResumeTiming();
        for (int32_t i = 0; i < units; ++i) {
            stocking->ReserveAdd(Concrete, g_setup->full);
            stocking->CommitAdd(Concrete, g_setup->full);
        }
    }
    stocking.reset();
    state.counters["units"] = units;
}

void BM_FillStackByStack400(benchmark::State& state) { Fill(state, 20); }
BENCHMARK(BM_FillStackByStack400)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_FillStackByStack1600(benchmark::State& state) { Fill(state, 40); }
BENCHMARK(BM_FillStackByStack1600)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("hourly refresh, 1600 units against 400: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_HourlyRefresh1600", "BM_HourlyRefresh400"));
    std::printf("filling stack by stack, 1600 units against 400: %.2fx\n",
                reporter.Ratio("BM_FillStackByStack1600", "BM_FillStackByStack400"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}
