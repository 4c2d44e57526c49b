// Saving and loading a level with 200 demo workers, without a window: the
// level's whole save order (engine frame, projects, actors with their orders
// and brains' blocks, camera, marks, scene, the architect of the game's
// construction files, logistics, profile, budget, time) written to
// a file and read back into the same level. Reported: the time of each, the
// size of the save and the load's time over the save's, from the same run.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include "Construction/Architect.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Camera/GameCamera.h"
#include "Core/GameClock.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/SelectionMark.h"
#include "Core/Scene/WeatherEffects.h"
#include "Core/Shell/GameArchitectServices.h"
#include "Core/Shell/LevelSaveOrder.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Scene/ActorEx.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Graphics/Actor.h"
#include "Graphics/Engine.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "Tools/Stream.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

constexpr int ActorCount = 200;

// A small level built once in a scratch folder, together with the objects a save consists of. Save
// and Load work on these same objects, so a load puts its values back into the level that was
// saved.
struct Level {
    Level() {
        Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
        engine.InitialiseWithoutWindow();
        // The demo meshes without their materials, which need a render system.
        const fs::path work = fs::temp_directory_path() / "tervane-save-bench";
        // Leftovers of an earlier run have to go: copy_file and create_directory_symlink both fail
        // when their target already exists.
        fs::remove_all(work);
        const fs::path source = fs::path(SOURCE_ROOT) / "Data/Meshes";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".mesh" && extension != ".skeleton") continue;
            // The path below the source folder is kept, so a/b.mesh lands in meshes/a/b.mesh, and
            // files of the same name in different folders don't collide.
            fs::path target = work / "meshes" / fs::relative(entry.path(), source);
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target);
        }
        engine.AddResourceLocation((work / "meshes").string(), "General");
        fs::create_directories(work / "Data/Configuration");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", work / "Data/Configuration/Lego.xml");
        fs::create_directories(work / "Data/Models");
        // A link instead of a copy. Clearing the scratch folder on the next run removes the link
        // itself and leaves the source folder's files alone.
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "Data/Models/Actors", work / "Data/Models/Actors");
        fs::create_directories(work / "Levels");
        // Changes the folder for the whole process: from here on the relative names, bench.sav
        // among them, lead into the scratch folder, while source data is reached through
        // SOURCE_ROOT.
        fs::current_path(work);
        std::FILE* f = std::fopen("Levels/bench.xml", "w");
        std::fputs("<SCENE/>", f);
        std::fclose(f);
        f = std::fopen("metrics.xml", "w");
        // The level's name must match the "bench" given to scene.Load below. The site spans -200
        // to 200 in x and z, which leaves room for the grid of workers.
        std::fputs(R"(<LEVELS><LEVEL name="bench"><BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200"
                  maxy="1000" maxz="200" entryx="0" entryy="0" entryz="200"/>
                  <FLOOR_CONFIGURATION hardRockDepth="5" groundWaterDepth="3"/><BASEMENT name="Basement.mesh"/>
                  </LEVEL></LEVELS>)",
                   f);
        std::fclose(f);
        // Files holding nothing but a root element, so Load finds each of its configuration files
        // but no settings in them.
        for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) {
            f = std::fopen(name, "w");
            std::fputs("<NONE/>", f);
            std::fclose(f);
        }
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene& scene = GameScene::GetInstance();
        // Camera and weather are given to the scene before it loads. The floors follow the load,
        // because their basement mesh is asked of the loaded scene, and the camera's floor comes
        // after that.
        scene.SetCamera(camera);
        scene.SetWeather(std::make_shared<WeatherGenerator>(std::make_unique<WeatherEffects>()));
        scene.Load("metrics.xml", "areas.xml", "climate.xml", "graphics.xml", "bench");
        scene.BuildFloorScenes("bench", scene.GetBasementMesh(), nullptr);
        camera->SetCurrentFloor(scene.GetGroundFloor());
        marks = std::make_unique<SelectionMark>();
        const std::string data = std::string(SOURCE_ROOT) + "/Data/";
        architect =
            std::make_unique<Architect>(architectServices, Architect::Files{data + Architect::FinishingsMaterialsFile,
                                                                            data + Architect::RulesAndChoicesFile,
                                                                            data + Architect::KeyFactorsFile});
        // Must precede the first Create, which goes through the installed maker. The maker is a
        // member of the level, and the level lives until the program ends.
        ActorExFactory::Install(&actorMaker);
        for (int i = 0; i < ActorCount; ++i) {
            // The cast is unchecked: it relies on the installed maker delivering a Graphics::Actor
            // for this type.
            auto* actor =
                static_cast<Tarnwick::Graphics::Actor*>(ActorExFactory::Create(ActorEx::TypeName, "Worker", "", true));
            actor->SetName("Worker" + std::to_string(i));
            // Rows of 20, ten units apart. The integer division picks the row: i = 45 stands at x
            // = 50, z = 20, and the last, i = 199, at x = 190, z = 90.
            actor->PlaceAt(Tarnwick::Graphics::Point3(float(i % 20) * 10, 0, float(i / 20) * 10));
            actor->PlayAnimationByNames("upright", "wait", "wait");
        }
    }

    // The entries are matched by position, so they must keep the order in which
    // LevelSaveOrder::Parts declares its fields. A null entry is a part this level does without.
    LevelSaveOrder::Parts Parts() {
        return {Tarnwick::Graphics::Engine::GetInstance(),
                named,
                camera.get(),
                marks,
                clock,
                profile,
                nullptr,
                architect.get(),
                &logistics,
                sav,
                tut,
                mode,
                landscaping,
                locked,
                replay,
                layer,
                nullptr,
                nullptr,
                nullptr};
    }
    // The header goes before the level's blocks, and Load has to take them in the same order.
    // Closing the file is part of the measured time.
    void Save() {
        LevelSaveOrder::Parts parts = Parts();
        GameSerializer s;
        uint32_t version = SaveHeader::Version;
        s.Open("bench.sav", Tarnwick::Stream::WriteMode, version);
        SaveHeader{SaveHeader::GameSave, "bench", ""}.Write(s, true);
        LevelSaveOrder(parts).Serialize(s);
        s.Close();
    }
    void Load() {
        // The same Serialize call as in Save; the mode in which the stream was opened decides that
        // it reads this time.
        LevelSaveOrder::Parts parts = Parts();
        GameSerializer s;
        uint32_t version = 0;
        s.Open("bench.sav", Tarnwick::Stream::ReadMode, version);
        // The header's contents aren't used; reading it moves the stream on to the first block.
        SaveHeader().Read(s);
        LevelSaveOrder(parts).Serialize(s);
        s.Close();
    }

    std::shared_ptr<GameCamera> camera;
    // Declared before the architect built on it, so it is destroyed after him.
    GameArchitectServices architectServices{nullptr};
    std::unique_ptr<Architect> architect;
    Logistics logistics;
    std::map<std::string, Tarnwick::BaseActor*> named;
    std::unique_ptr<SelectionMark> marks;
    SceneActorMaker actorMaker;
    GameClock clock;
    PlayerProfile profile;
    // Plain values for the save to carry; apart from handing them to Parts, the level makes no use
    // of them.
    bool sav = true, tut = false, landscaping = false, locked = false, replay = false;
    int mode = 1, layer = 4;
};

Level& TheLevel() {
    // Built on the first call and kept to the end of the program. The library may call the
    // benchmark several times while it looks for a suitable number of iterations, and all those
    // calls share this level.
    static Level level;
    return level;
}

void BM_SaveAndLoad200Actors(benchmark::State& state) {
    // Fetched ahead of the loop, which keeps building the level out of the timings.
    Level& level = TheLevel();
    using Clock = std::chrono::steady_clock;
    double saving = 0, loading = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        level.Save();
        // One reading ends the save and starts the load, so no time between the two goes
        // uncounted. The load needs the file just written, hence the order.
        Clock::time_point saved = Clock::now();
        level.Load();
        Clock::time_point loaded = Clock::now();
        saving += std::chrono::duration<double, std::milli>(saved - start).count();
        loading += std::chrono::duration<double, std::milli>(loaded - saved).count();
    }
    // The sums become averages per iteration. The ratio can use the sums directly: 60 ms of saving
    // and 90 ms of loading over 10 iterations give 6, 9 and 1.5.
    const double runs = double(state.iterations());
    state.counters["save_ms"] = saving / runs;
    state.counters["load_ms"] = loading / runs;
    state.counters["load_over_save"] = loading / saving;
    state.counters["bytes"] = double(fs::file_size("bench.sav"));
    // Counted after the last load, so actors lost or doubled by loading would show up here.
    state.counters["actors"] = double(SaveBlocks::ActorCount(Tarnwick::Graphics::Engine::GetInstance()));
}
// Measures for at least two seconds, which evens out the swings of file access.
BENCHMARK(BM_SaveAndLoad200Actors)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
