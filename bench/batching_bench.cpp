// Frame times in a real window (run it under Xvfb: scripts/with-xvfb.sh):
// 2,000 static boxes of 20 materials merged by a batching group against the
// same boxes drawn one by one, and 500 distant trees drawn as pictures by an
// impostor group against the same trees drawn as meshes. Each frame is the
// engine's whole frame: the frame callbacks, the camera walk, the drawing
// and the swap. The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"
#include <OGRE/Ogre.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include "Graphics/BatchGroupNode.h"
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/ImpostorGroupNode.h"
#include "Graphics/Mesh.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Graphics/WindowTargetHolder.h"
#include "MessageBox.h"
#include "Tools/Toolbox.h"

namespace fs = std::filesystem;
using namespace Tarnwick::Graphics;

namespace {

constexpr int Boxes = 2000, Materials = 20, Trees = 500;
fs::path g_folder;

// The game's working folder in a folder of its own: the demo data, settings
// without vertical synchronisation, no widget scheme.
Engine& StartEngine() {
    static Engine* engine = nullptr;
    if (engine) return *engine;
    const fs::path source = SOURCE_ROOT;
    g_folder = fs::temp_directory_path() / ("batching_bench_" + std::to_string(getpid()));
    fs::create_directories(g_folder / "Data");
    fs::current_path(g_folder);
    fs::create_symlink(source / "plugins.cfg", "plugins.cfg");
    fs::copy(source / "Data/Configuration", "Data/Configuration", fs::copy_options::recursive);
    std::ofstream("Data/Configuration/Settings.xml")
        << "<SETTINGS><GFX><BLOOM>Disabled</BLOOM><FSAA>0</FSAA><FULL_SCREEN>Disabled</FULL_SCREEN>"
           "<RENDERER>OpenGL Rendering Subsystem</RENDERER><RESOLUTION>1024 x 768</RESOLUTION>"
           "<VERTICAL_SYNCHRONIZATION>Disabled</VERTICAL_SYNCHRONIZATION></GFX></SETTINGS>";
    std::ofstream("Data/Configuration/UI.xml") << "<UI/>"; // nothing of the game's look is drawn here
    for (const char* data : {"Interface", "Meshes", "Particles", "Effects"})
        fs::create_directory_symlink(source / "Data" / data, fs::path("Data") / data);
    Platform::MessageBox::SetHeadless(true);
    engine = &Engine::GetInstance();
    if (!engine->Initialise(false, "Tervane Batching Bench")) std::abort();
    return *engine;
}

// 20 plain lit colours.
std::string MaterialName(int i) {
    const std::string name = "Bench/Colour" + std::to_string(i);
    if (!Ogre::MaterialManager::getSingleton().resourceExists(name, "General")) {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, "General");
        Ogre::ColourValue colour(0.3f + 0.035f * i, 0.9f - 0.03f * i, 0.5f);
        material->getTechnique(0)->getPass(0)->setDiffuse(colour);
        material->getTechnique(0)->getPass(0)->setAmbient(colour);
    }
    return name;
}

// The camera, a light, and the meshes under a group of the given kind (or a
// plain node), drawn a few frames before the measure starts.
struct Scene {
    template <class Group>
    Scene(std::unique_ptr<Group> holder, const Point3& eye, const Point3& target) : engine(StartEngine()) {
        camera = std::make_unique<CameraNode>("BenchCamera", "", 100);
        camera->SetRenderTarget(engine.GetRenderWindowTarget());
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->SetPosition(eye);
        camera->LookAt(target);
        camera->GetOgreCamera()->setFarClipDistance(20000);
        Ogre::SceneManager* manager = engine.GetSceneManager();
        light = manager->createLight();
        light->setType(Ogre::Light::LT_DIRECTIONAL);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        light->setDirection(Ogre::Vector3(-0.3f, -1, -0.6f).normalisedCopy());
#pragma GCC diagnostic pop
        group = std::move(holder);
        camera->AddChild(group.get());
    }
    Mesh* Add(const std::string& mesh, const Point3& at) {
        meshes.push_back(std::make_unique<Mesh>());
        meshes.back()->SetMesh(mesh);
        meshes.back()->SetPosition(at);
        group->AddChild(meshes.back().get());
        return meshes.back().get();
    }
    void Settle() {
        group->NotifyChanged(true);
        for (int i = 0; i < 5; ++i) engine.RenderOneFrame();
    }
    ~Scene() {
        group->RemoveAllChildren();
        camera->RemoveAllChildren();
        for (auto& mesh : meshes) mesh->ReleaseEntity();
        meshes.clear();
        group.reset();
        camera.reset();
        engine.GetSceneManager()->destroyLight(light);
    }
    void Measure(benchmark::State& state) {
        for (auto _ : state) engine.RenderOneFrame();
        state.counters["draws"] = double(camera->GetOgreCamera()->_getNumRenderedBatches());
        state.counters["faces"] = double(camera->GetOgreCamera()->_getNumRenderedFaces());
    }
    Engine& engine;
    std::unique_ptr<CameraNode> camera;
    std::unique_ptr<SceneGraphNode> group;
    std::vector<std::unique_ptr<Mesh>> meshes;
    Ogre::Light* light = nullptr;
};

// 50 by 40 boxes seen from above, their materials taken in turn.
template <class Group>
void StaticBoxes(benchmark::State& state) {
    StartEngine(); // before the group, which is made in the engine's scene manager
    Scene scene(std::make_unique<Group>(), Point3(0, 700, 450), Point3(0, 0, 0));
    for (int i = 0; i < Boxes; ++i) {
        Mesh* box = scene.Add("Box.mesh", Point3((i % 50 - 24.5f) * 14, 0, (i / 50 - 19.5f) * 14));
        box->SetMaterialName(MaterialName(i % Materials), -1);
    }
    scene.Settle();
    scene.Measure(state);
}

// A belt of trees 1,500 to 3,000 units off, seen from the site.
template <class Group>
void DistantTrees(benchmark::State& state) {
    StartEngine();
    Scene scene(std::make_unique<Group>(), Point3(0, 120, 300), Point3(0, 60, -1000));
    Toolbox::SeedRandom(13);
    for (int i = 0; i < Trees; ++i)
        scene.Add("Levels/Tree.mesh", Point3(Toolbox::RandomFloat(-1600, 1600), 0, -Toolbox::RandomFloat(1500, 3000)));
    scene.Settle();
    scene.Measure(state);
}

// What every frame costs without any mesh: the clear, the frame callbacks and the swap.
void BM_EmptyFrame(benchmark::State& state) {
    StartEngine();
    Scene scene(std::make_unique<SceneGraphNode>(), Point3(0, 700, 450), Point3(0, 0, 0));
    scene.Settle();
    scene.Measure(state);
}

void BM_StaticBoxesUnbatched(benchmark::State& state) { StaticBoxes<SceneGraphNode>(state); }
void BM_StaticBoxesBatched(benchmark::State& state) { StaticBoxes<BatchGroupNode>(state); }
void BM_DistantTreesAsMeshes(benchmark::State& state) { DistantTrees<SceneGraphNode>(state); }
void BM_DistantTreesAsImpostors(benchmark::State& state) { DistantTrees<ImpostorGroupNode>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StaticBoxesUnbatched)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StaticBoxesBatched)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DistantTreesAsMeshes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DistantTreesAsImpostors)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Per frame, and above the frame without any mesh.
    auto ratio = [&](const char* slow, const char* fast) {
        auto a = reporter.times.find(slow), b = reporter.times.find(fast), empty = reporter.times.find("BM_EmptyFrame");
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
        std::printf("%s / %s: %.1fx per frame", slow, fast, a->second / b->second);
        if (empty != reporter.times.end() && b->second > empty->second)
            std::printf(", %.1fx above the empty frame", (a->second - empty->second) / (b->second - empty->second));
        std::printf("\n");
    };
    ratio("BM_StaticBoxesUnbatched", "BM_StaticBoxesBatched");
    ratio("BM_DistantTreesAsMeshes", "BM_DistantTreesAsImpostors");
    Engine::GetInstance().Shutdown();
    if (!g_folder.empty()) fs::remove_all(g_folder);
    return 0;
}
