// The building scene on an Ogre root without a display, over the demo level's
// site and the engine's path finder: painting a 40 x 40 floor's outline with
// walls and filling the floor with slabs through the lego protocol while the
// path-finding switch is on, with the path finder's edits one by one and
// batched (changes a second), and the rebuild of one partition's batch that
// the changes mark, once per frame (time per partition).
#include <benchmark/benchmark.h>
#include "LevelStage.h"
#include <filesystem>
#include <memory>
#include <unistd.h>
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/LegoPaintScheme.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Partition.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "Core/Scene/GamePathServices.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Engine.h"
#include "PathFinding/PathFinder.h"
#include "Tools/Stream.h"

namespace fs = std::filesystem;
using namespace Build;
namespace PF = Tarnwick::PathFinding;

namespace {

constexpr int16_t Ground = 5;

struct Site : LevelStage {
    Site() : LevelStage("building-bench") {
        PF::PathFinder& finder = PF::PathFinder::GetInstance();
        finder.SetWorldToGridConverter(
            [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::WorldToPath(in); });
        finder.SetGridToWorldConverter(
            [](PF::Point& out, const PF::Point& in) -> PF::Point& { return out = GameScene::PathToWorld(in); });
        floor = RectZone(Rectangle(0, 0, 40, 40));
        floor.ComputeOrientationCells(Ground);
        for (size_t group = 0; group < 4; ++group) {
            walls.componentType[group] = group == 0 ? LegoKind::NoComponent : LegoKind::Wall_Main;
            walls.mode[group] = LegoPaintScheme::SetAsCurrent;
            slabs.componentType[group] = LegoKind::Ceiling_PavingBlock;
            slabs.mode[group] = LegoPaintScheme::GetOrCreate;
            walls.roomLayer[group] = slabs.roomLayer[group] = RoomLayer::Building;
        }
    }
    // An empty site on open ground.
    void Reset() {
        BuildingSiteScene::GetInstance().Clear();
        PF::PathFinder& finder = PF::PathFinder::GetInstance();
        finder.Reset(PF::PathFinder::GameLevelCount);
        finder.AddWalkableArea(GameScene::Point(-195, 0, -195), GameScene::Point(205, 0, 205));
    }
    // The outline's walls, then the slabs over every cell: the number of changes.
    int64_t Paint() {
        PathFindingScope pathFinding;
        floor.PaintOrientationCells(walls, GameScene::GetInstance());
        floor.PaintOrientationCells(slabs, GameScene::GetInstance());
        return (40 * 40 - 38 * 38) + 40 * 40;
    }

    RectZone floor;
    LegoPaintScheme walls, slabs;
};

Site& TheSite() {
    static Site site;
    return site;
}

void BM_PaintFloor(benchmark::State& state) {
    Site& site = TheSite();
    const bool batched = state.range(0) != 0;
    int64_t changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        site.Reset();
        state.ResumeTiming();
        if (batched) {
            PathBatch batch;
            changes += site.Paint();
        } else {
            changes += site.Paint();
        }
    }
    state.counters["changes/s"] = benchmark::Counter(double(changes), benchmark::Counter::kIsRate);
    state.counters["sectors"] = double(PF::PathFinder::GetInstance().GetSectorCount());
    size_t partitions = 0;
    for (auto* group : Tarnwick::Graphics::Engine::GetInstance().GetGroupsToRebuild())
        partitions += group->GetTypeText() == "partition";
    state.counters["partitions to rebuild"] = double(partitions);
}
BENCHMARK(BM_PaintFloor)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One partition's merged batch: 400 cells with their walls and slabs.
void BM_RebuildPartition(benchmark::State& state) {
    Site& site = TheSite();
    site.Reset();
    site.Paint();
    Room& room = BuildingSiteScene::GetInstance().GetFloor(Ground).GetRoom(RoomLayer::Building);
    Partition& partition = *room.GetPartitions().begin()->second;
    for (auto _ : state) partition.Rebuild();
    state.counters["batches"] = double(partition.GetBatches().size());
    state.counters["cells"] = double(partition.GetLegos().size());
}
BENCHMARK(BM_RebuildPartition)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
