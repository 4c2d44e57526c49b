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
#include "DemoLevel.h"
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
    game = &StartDemoLevel("picking_bench", g_folder);
    // A worker on the ground under the middle of the first view.
    GameScene& scene = GameScene::GetInstance();
    g_worker = new Tarnwick::Graphics::Actor("Worker", "");
    BuildingSiteScene::GetInstance().GetFloor(scene.GetGroundFloor()).GetRoom(RoomLayer::Actor).AddChild(g_worker);
    g_worker->Register();
    // Picking looks at the registered meshes alone.
    g_worker->SetRegistered(true);
    g_worker->SetFeetPosition(Tarnwick::Graphics::Point3(0, 0, 0));
    // The engine takes in actors added during a frame at the next one.
    for (int i = 0; i < 5; ++i) Tarnwick::Graphics::Engine::GetInstance().RenderOneFrame();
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
