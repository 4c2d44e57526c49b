// The frame time of the demo level as the game builds it, in a real window
// (run it under Xvfb: scripts/with-xvfb.sh): the site's ground of six floors of
// 40 x 40 cells, the basements, the level's scene and its weather, seen by the
// game camera's first view, under a dry sky. Once with the site's partitions merged into one
// draw per material, once with every cell drawn on its own. Each frame is the
// engine's whole frame: the frame callbacks and the game's update, the camera
// walk, the drawing and the swap. The ratio is printed at the end.
#include <benchmark/benchmark.h>
#include "DemoLevel.h"
#include "RatioReporter.h"
#include <OGRE/OgreCamera.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Partition.h"
#include "Construction/Scene/Room.h"
#include "Core/Camera/GameCamera.h"
#include "Core/LocaleFolders.h"
#include "Core/Shell/StartUp.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

fs::path g_folder;

GameEngine& StartLevel() {
    static GameEngine* game = &StartDemoLevel("level_frame_bench", g_folder);
    return *game;
}

// Shows every partition of the site merged, or every cell on its own.
void MergeSite(bool merged) {
    for (const auto& [number, floor] : BuildingSiteScene::GetInstance().GetFloors())
        for (const auto& [layer, room] : floor->GetRooms())
            for (const auto& [key, partition] : room->GetPartitions()) {
                if (merged) {
                    partition->NotifyChanged(true);
                } else {
                    partition->Unbatch();
                    partition->NotifyChanged(false);
                }
            }
}

void Measure(benchmark::State& state, bool merged) {
    GameEngine& game = StartLevel();
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    MergeSite(merged);
    for (int i = 0; i < 5; ++i) engine.RenderOneFrame();
    for (auto _ : state) engine.RenderOneFrame();
    Ogre::Camera* camera = game.GetCamera()->GetOgreCamera();
    state.counters["draws"] = double(camera->_getNumRenderedBatches());
    state.counters["faces"] = double(camera->_getNumRenderedFaces());
}

void BM_LevelFrameSiteBatched(benchmark::State& state) { Measure(state, true); }
void BM_LevelFrameSiteUnbatched(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_LevelFrameSiteBatched)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_LevelFrameSiteUnbatched)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double r = reporter.Ratio("BM_LevelFrameSiteUnbatched", "BM_LevelFrameSiteBatched"); r > 0)
        std::printf("unbatched / batched: %.1fx per frame\n", r);
    if (GameEngine* game = &GameEngine::GetInstance()) {
        game->UnloadLevel();
        game->Shutdown();
    }
    if (!g_folder.empty()) fs::remove_all(g_folder);
    return 0;
}
