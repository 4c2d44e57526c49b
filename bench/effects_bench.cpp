// The excavation effect on the demo level's site without a display, with the
// engine's path finder on: a square pit of 10 x 10, 20 x 20 and 40 x 40 cells
// dug in tiles of 10 x 10 cells (the ground floor's cells cleared, the floor
// below dug and walled) as live runs change the building. Printed after the
// runs: the 40 x 40 pit against the 20 x 20 one (four times the cells).
#include <benchmark/benchmark.h>
#include <cstdio>
#include "LevelStage.h"
#include "RatioReporter.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Scene/GamePathServices.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "PathFinding/PathFinder.h"

using namespace Build;
namespace PF = Tarnwick::PathFinding;

namespace {

struct Site : LevelStage {
    Site() : LevelStage("effects-bench") {
        PF::PathFinder& finder = PF::PathFinder::GetInstance();
        finder.SetWorldToGridConverter(
            [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::WorldToPath(in); });
        finder.SetGridToWorldConverter(
            [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::PathToWorld(in); });
        ISiteScene::Install(&scene);
    }
    ~Site() { ISiteScene::Install(nullptr); }
    // The site as the level starts: no building, open ground.
    void Reset() {
        BuildingSiteScene::GetInstance().Clear();
        PF::PathFinder& finder = PF::PathFinder::GetInstance();
        finder.Reset(PF::PathFinder::GameLevelCount);
        finder.AddWalkableArea(GameScene::Point(-195, 0, -195), GameScene::Point(205, 0, 205));
    }
    // The pit of side n, tile by tile, from the site's corner cell.
    void Dig(int16_t n) {
        const int16_t ground = GameScene::GetInstance().GetGroundFloor();
        for (int16_t x = 0; x < n; x += 10)
            for (int16_t z = 0; z < n; z += 10) {
                EffectContext context;
                context.tile =
                    Tile(GridPoint(x, z), Tile::PresenceWords{~0u, ~0u, ~0u, 0xfu}, GridPoint(10, 10), 8, "");
                context.floor = ground;
                excavation.Apply(context);
            }
    }

    GameSiteScene scene;
    MetaEffect excavation{RuleAttributes::AttributeMap{{"type", "excavation"}}};
};

Site& TheSite() {
    static Site site;
    return site;
}

void Excavation(benchmark::State& state, int16_t side) {
    Site& site = TheSite();
    for (auto _ : state) {
        state.PauseTiming();
        site.Reset();
        state.ResumeTiming();
        site.Dig(side);
    }
    state.counters["cells"] = double(side) * side;
    state.counters["sectors"] = double(PF::PathFinder::GetInstance().GetSectorCount());
}
void BM_Pit10(benchmark::State& state) { Excavation(state, 10); }
BENCHMARK(BM_Pit10)->Unit(benchmark::kMillisecond)->Repetitions(5);
void BM_Pit20(benchmark::State& state) { Excavation(state, 20); }
BENCHMARK(BM_Pit20)->Unit(benchmark::kMillisecond)->Repetitions(5);
void BM_Pit40(benchmark::State& state) { Excavation(state, 40); }
BENCHMARK(BM_Pit40)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("40 x 40 against 20 x 20: %.2fx (aim: within 5x)\n", reporter.Ratio("BM_Pit40", "BM_Pit20"));
    benchmark::Shutdown();
}
