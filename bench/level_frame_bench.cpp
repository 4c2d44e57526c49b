// The frame time of the demo level as the game builds it, in a real window
// (run it under Xvfb: scripts/with-xvfb.sh): the site's ground of six floors of
// 40 x 40 cells, the basements, the level's scene and its weather, seen by the
// game camera's first view, under a dry sky. Once with the site's partitions merged into one
// draw per material, once with every cell drawn on its own. Each frame is the
// engine's whole frame: the frame callbacks and the game's update, the camera
// walk, the drawing and the swap. The ratio is printed at the end.
#include <benchmark/benchmark.h>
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

// The game's working folder in a folder of its own: the demo data, settings
// without vertical synchronisation; then the game's start-up and the level.
GameEngine& StartLevel() {
    static GameEngine* game = nullptr;
    if (game) return *game;
    const fs::path source = SOURCE_ROOT;
    g_folder = fs::temp_directory_path() / ("level_frame_bench_" + std::to_string(getpid()));
    fs::create_directories(g_folder / "Data");
    fs::current_path(g_folder);
    fs::create_symlink(source / "plugins.cfg", "plugins.cfg");
    for (const auto& entry : fs::directory_iterator(source / "Data"))
        if (entry.path().filename() != "Configuration")
            fs::create_directory_symlink(entry.path(), fs::path("Data") / entry.path().filename());
    fs::copy(source / "Data/Configuration", "Data/Configuration", fs::copy_options::recursive);
    std::ofstream("Data/Configuration/Settings.xml")
        << "<SETTINGS><GFX><BLOOM>Disabled</BLOOM><FSAA>0</FSAA><FULL_SCREEN>Disabled</FULL_SCREEN>"
           "<RENDERER>OpenGL Rendering Subsystem</RENDERER><RESOLUTION>1024 x 768</RESOLUTION>"
           "<VERTICAL_SYNCHRONIZATION>Disabled</VERTICAL_SYNCHRONIZATION></GFX></SETTINGS>";
    // A dry sky, so that no day of rain or snow falls into the measure.
    std::ofstream("Data/Configuration/LevelClimate.xml") << "<LEVEL_CLIMATE/>";
    for (const char* locale : {"1033", "1036"}) fs::create_directory_symlink(source / locale, locale);
    Platform::MessageBox::SetHeadless(true);
    StartUp::OpenGameFiles(1);
    game = &GameEngine::GetInstance();
    if (!game->Init()) std::abort();
    game->StartLevel("level001", false);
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
