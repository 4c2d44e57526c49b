// Building the demo level's stage on an Ogre root without a display: the
// ground of the default site (40 x 40 cells, ground floor 5, six floors of
// cells) and the floor scenes (the basements and the level's scene file, whose
// groups are merged at the next frame and so not here), with the number of
// scene nodes each makes, and the path finder's ground, which removes the
// blocks of the unused volumes one at a time. Runs in a folder of its own that holds
// copies of the level files, the component catalogue and the meshes.
#include <benchmark/benchmark.h>
#include "LevelStage.h"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Core/Camera/GameCamera.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "PathFinding/PathFinder.h"
#include "Graphics/Engine.h"
#include "Graphics/SceneFileNode.h"
#include "Graphics/SceneGraphNode.h"
#include "Tools/Stream.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

size_t CountNodes(Tarnwick::Graphics::SceneGraphNode* node) {
    size_t count = 1;
    for (Tarnwick::Graphics::SceneGraphNode* child : node->GetChildren()) count += CountNodes(child);
    return count;
}

size_t SiteNodes() {
    size_t count = 0;
    for (const auto& [number, floor] : BuildingSiteScene::GetInstance().GetFloors()) count += CountNodes(floor.get());
    return count;
}

struct Stage : LevelStage {
    Stage() : LevelStage("stage-bench") {}
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

void BM_BuildGround(benchmark::State& state) {
    TheStage();
    GameScene& scene = GameScene::GetInstance();
    for (auto _ : state) scene.BuildGround(nullptr);
    state.counters["nodes"] = double(SiteNodes());
    state.counters["floors"] = double(BuildingSiteScene::GetInstance().GetFloors().size());
}
BENCHMARK(BM_BuildGround)->Unit(benchmark::kMillisecond);

// The basements of the five floors below the ground and the level's scene file.
void BM_BuildFloorScenes(benchmark::State& state) {
    TheStage();
    GameScene& scene = GameScene::GetInstance();
    for (auto _ : state) scene.BuildFloorScenes("level001", scene.GetBasementMesh(), nullptr);
    size_t nodes = scene.GetBasementMeshes().size();
    if (Tarnwick::Graphics::SceneFileNode* level = scene.GetLevelScene()) nodes += CountNodes(level);
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_BuildFloorScenes)->Unit(benchmark::kMillisecond);

// The demo level (one unused corner of 3 x 3 cells), and with a further unused
// square of n x n cells at the other corner.
void BM_SetUpPathFinder(benchmark::State& state) {
    TheStage();
    setenv("ALSOFT_DRIVERS", "null", 1);
    GameScene& scene = GameScene::GetInstance();
    const float side = float(state.range(0)) * scene.GetCellSize();
    if (side > 0)
        scene.AddUnusedVolume(GameScene::Point(-200, -150, 200 - side), GameScene::Point(-200 + side, 1000, 200));
    GameEngine& engine = GameEngine::GetInstance();
    for (auto _ : state) engine.SetUpPathFinder();
    state.counters["sectors"] = double(Tarnwick::PathFinding::PathFinder::GetInstance().GetSectorCount());
    // The level's own volumes again for the other measures.
    scene.Load(LevelConfigurationReader::MetricsFile, LevelConfigurationReader::AreasFile,
               LevelConfigurationReader::ClimateFile, LevelConfigurationReader::GraphicsFile, "level001");
}
BENCHMARK(BM_SetUpPathFinder)->Arg(0)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
