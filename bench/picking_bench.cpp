// Picking on the demo level as the game builds it, in a real window (run it
// under Xvfb: scripts/with-xvfb.sh): the normal mode's Pick of the block under
// the window's middle, on the ground and through every floor down to the
// lowest, and the engine's PickActor of the actor under it with a demo worker
// standing there, each against the time of one whole frame of the level.
#include <benchmark/benchmark.h>
#include <OGRE/OgreMovableObject.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/IInputManager.h"
#include "Core/LocaleFolders.h"
#include "Core/Shell/StartUp.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Actor.h"
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "RatioReporter.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

fs::path g_folder;
Tarnwick::Graphics::Actor* g_worker = nullptr;

GameEngine& StartLevel() {
    static GameEngine* game = nullptr;
    if (game) return *game;
    const fs::path source = SOURCE_ROOT;
    g_folder = fs::temp_directory_path() / ("picking_bench_" + std::to_string(getpid()));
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
    std::ofstream("Data/Configuration/LevelClimate.xml") << "<LEVEL_CLIMATE/>";
    for (const char* locale : {"1033", "1036"}) fs::create_directory_symlink(source / locale, locale);
    // The models' sounds load into a device that plays nothing, also on machines without one.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Platform::MessageBox::SetHeadless(true);
    StartUp::OpenGameFiles(1);
    game = &GameEngine::GetInstance();
    if (!game->Init()) std::abort();
    game->StartLevel("level001", false);
    // A worker on the ground under the middle of the first view.
    GameScene& scene = GameScene::GetInstance();
    g_worker = new Tarnwick::Graphics::Actor("Worker", "");
    BuildingSiteScene::GetInstance().GetFloor(scene.GetGroundFloor()).GetRoom(RoomLayer::Actor).AddChild(g_worker);
    g_worker->Register();
    // Picking looks at the registered meshes alone.
    g_worker->SetRegistered(true);
    g_worker->SetFeetPosition(Tarnwick::Graphics::Point3(0, 0, 0));
    for (int i = 0; i < 5; ++i) Tarnwick::Graphics::Engine::GetInstance().RenderOneFrame();
    {
        auto w = g_worker->GetWorldPosition();
        auto b = g_worker->GetBoundingBox();
        std::fprintf(stderr, "DBG worker %f %f %f visible %d actors %zu\n", w.x, w.y, w.z, int(g_worker->IsVisible()),
                     Tarnwick::Graphics::Engine::GetInstance().GetActorCount());
        auto* mo = g_worker->GetMovableObject();
        std::fprintf(stderr, "DBG movable %p type %s\n", (void*)mo, mo ? mo->getMovableType().c_str() : "-");
        if (mo) {
            auto bb = mo->getWorldBoundingBox(true);
            std::fprintf(stderr, "DBG box %f %f %f - %f %f %f\n", bb.getMinimum().x, bb.getMinimum().y,
                         bb.getMinimum().z, bb.getMaximum().x, bb.getMaximum().y, bb.getMaximum().z);
        }
        (void)b;
    }
    return *game;
}

void BM_LevelFrame(benchmark::State& state) {
    StartLevel();
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    for (auto _ : state) engine.RenderOneFrame();
}

// The ground's cell holds a component on the default layer; nothing is on the
// blueprint layer, so that pick tries every floor down to the lowest.
void Pick(benchmark::State& state, std::vector<int32_t> layers, bool hits) {
    GameEngine& game = StartLevel();
    IInputManager& mode = *game.GetInputMode(GameEngine::ModeNormal);
    IInputManager::Point world;
    GridPosition block;
    for (auto _ : state) {
        try {
            mode.Pick(0.5f, 0.5f, world, block, layers);
        } catch (const GameScene::BlockOutOfRange&) {
            if (hits) state.SkipWithError("nothing picked");
        }
        benchmark::DoNotOptimize(block);
    }
}

void BM_PickGround(benchmark::State& state) { Pick(state, {RoomLayer::Default}, true); }
void BM_PickThroughEveryFloor(benchmark::State& state) { Pick(state, {RoomLayer::Blueprint}, false); }

void BM_PickActor(benchmark::State& state) {
    GameEngine& game = StartLevel();
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    Tarnwick::Graphics::CameraNode* camera = game.GetCamera().get();
    Tarnwick::BaseActor* actor = nullptr;
    for (auto _ : state) benchmark::DoNotOptimize(actor = engine.PickActor(0.5f, 0.5f, camera));
    if (actor != g_worker) state.SkipWithError("the worker is not picked");
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_PickGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickThroughEveryFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickActor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_PickGround", "BM_PickThroughEveryFloor", "BM_PickActor"})
        std::printf("%s: %.3f%% of a frame\n", name, 100.0 * reporter.Ratio(name, "BM_LevelFrame"));
    std::fflush(stdout);
    if (g_worker) {
        // The engine deletes an unregistered actor at the next frame.
        if (Tarnwick::Graphics::SceneGraphNode* parent = g_worker->GetParent()) parent->RemoveChild(g_worker);
        g_worker->Unregister();
        Tarnwick::Graphics::Engine::GetInstance().RenderOneFrame();
    }
    if (GameEngine* game = &GameEngine::GetInstance()) {
        game->UnloadLevel();
        game->Shutdown();
    }
    if (!g_folder.empty()) fs::remove_all(g_folder);
    return 0;
}
