// A round of the floors' needs over 10 floors for 50 and for 200 reporters
// (each reports a material need and a worker need, then what the frame's end
// does: what was not reported again is dropped), and the clearing's evacuation of a
// floor answering 50 and 200 actors where to go (what the task master asks
// of it for each actor). Both should grow with the count, about fourfold.
// Each runs five times; the ratios take the fastest of each.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ClearingEvacuation.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/FloorState.h"
#include "Construction/ISiteScene.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/WorkerNeed.h"
#include "FrameRunner.h"
#include "RatioReporter.h"

using namespace Build;
using namespace Build::BuildingConstruction;

namespace {

constexpr int16_t Ground = 5;

// Cells of 10 units, floors of 30, ground everywhere.
class Site : public ISiteScene {
public:
    Site() { Install(this); }
    ~Site() override { Install(nullptr); }
    int16_t GetBottomFloor() const override { return 0; }
    int16_t GetGroundFloor() const override { return Ground; }
    int16_t GetTopFloor() const override { return 10; }
    Point GetBlockCentre(const GridPosition& b) const override {
        return Point(10.0f * b.x + 5.0f, 30.0f * b.floor, 10.0f * b.z + 5.0f);
    }
    GridPosition WorldToBlock(const Point& p) const override {
        auto cell = [](float v, float size) { return int16_t(std::floor(v / size + 0.0001f)); };
        return GridPosition(cell(p.x, 10), cell(p.y, 30), cell(p.z, 10));
    }
    bool HasPathSectorAt(const Point&) const override { return true; }
};

struct Setup {
    Site site;
    Tarnwick::FrameRunner frames;
};
Setup* g_setup = nullptr;

void NeedRound(benchmark::State& state, int reporters) {
    BuildingManager& manager = BuildingManager::GetInstance();
    manager.InitializeFloors();
    auto round = [&] {
        manager.RefreshFloorNeeds();
        manager.ClearWorkerNeeds();
        for (int r = 0; r < reporters; ++r) {
            const int16_t floor = int16_t(r % 10);
            const INeed::Point at(float(10 * (r % 40) + 5), 30.0f * floor, float(10 * (r / 40) + 5));
            manager.AddMaterialNeed(floor, MaterialNeed(at, r % NeedStates::MaterialStateCount,
                                                        r % NeedStates::MaterialTypeCount, uint32_t(1 + r % 7)));
            manager.UpdateWorkerNeed(floor, std::make_shared<WorkerNeed>(at, r % 3, 1 + r % 5));
        }
        // What the end of the frame does, without the frame's own work.
        for (const auto& [floor, floorState] : manager.GetFloorStates()) floorState->GetMaterialNeeds().DropPrevious();
    };
    round(); // the icons are placed once; later rounds find them again
    for (auto _ : state) round();
    state.counters["reporters"] = reporters;
    state.SetItemsProcessed(state.iterations() * reporters);
    BuildingManager::DeleteInstance();
}

void BM_NeedRound50(benchmark::State& state) { NeedRound(state, 50); }
BENCHMARK(BM_NeedRound50)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_NeedRound200(benchmark::State& state) { NeedRound(state, 200); }
BENCHMARK(BM_NeedRound200)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A floor of the building above the excavation's ring emptied to the ground:
// every actor stands in the zone, each is given the next free cell.
void Evacuate(benchmark::State& state, int actors) {
    BuildingManager& manager = BuildingManager::GetInstance();
    manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(0, 0, 40, 40)));
    std::vector<INeed::Point> standing;
    for (int a = 0; a < actors; ++a)
        standing.emplace_back(float(10 * (a % 40) + 5), 30.0f * 6 + 1, float(10 * (a / 40) + 5));
    for (auto _ : state) {
        GroundEvacuation evacuation(manager, 6);
        for (const INeed::Point& actor : standing) benchmark::DoNotOptimize(evacuation.GetDestination(actor));
    }
    state.counters["actors"] = actors;
    state.SetItemsProcessed(state.iterations() * actors);
    BuildingManager::DeleteInstance();
}

void BM_Evacuate50(benchmark::State& state) { Evacuate(state, 50); }
BENCHMARK(BM_Evacuate50)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_Evacuate200(benchmark::State& state) { Evacuate(state, 200); }
BENCHMARK(BM_Evacuate200)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    g_setup = setup.get();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("a need round over 10 floors, 200 reporters against 50: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_NeedRound200", "BM_NeedRound50"));
    std::printf("a floor's evacuation, 200 actors against 50: %.2fx (within 4.5x)\n",
                reporter.Ratio("BM_Evacuate200", "BM_Evacuate50"));
    std::fflush(stdout);
    setup.reset();
    benchmark::Shutdown();
    return 0;
}
