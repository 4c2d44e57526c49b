// The frame time of a busy demo site, in a real window (run it under Xvfb:
// scripts/with-xvfb.sh): level001 at Turbo with its building under way (the
// plot dug, the pit's floor traced and validated, its jobs given to the
// crews), two rented cranes, a concrete truck each working
// day, and 50, 100 then 200 hired workers spread over the four crews. The
// demo hires from eight candidates; the bench's worker file holds 200 of its
// own, of the lowest salary, so that the budget pays them all.
//
// Each frame is the engine's whole frame. Its simulation share is the time
// from the frame's start to the first drawing of a render target: the game's
// update, the brains, path searches, logistics, sequences and interface,
// before the scene's cameras draw. The figures of each count and the
// simulation's growth from 100 to 200 workers are printed last.
#include <benchmark/benchmark.h>
#include "DemoLevel.h"
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreRenderTargetListener.h>
#include <OGRE/OgreRoot.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Logistics/Schedule/ICommand.h"
#include "Mechanics/Logistics/Schedule/LogisticsSchedule.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"

namespace fs = std::filesystem;
using namespace Build;
using BuildingConstruction::BuildingManager;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int MaxWorkers = 200;
// One worker in ten drives, for the machines' sub-tasks.
constexpr int DriverEvery = 10;
constexpr int TurboSpeed = 4;

fs::path g_folder;

// The worker file of the bench: masons and a few drivers, each of a name of
// his own, as the game's worker file writes them.
void WriteWorkers() {
    std::ofstream file("Data/Configuration/Worker.xml");
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WORKERS>\n";
    // The careers' and the rank's texts are the demo's.
    auto career = [&](const char* name, const char* text, bool drivers) {
        file << "<CAREER name=\"" << name << "\" text=\"" << text
             << "\"><SPECIALITY name=\"general\" text=\"\"><RANK name=\"apprentice\" text=\"_5110\">\n";
        for (int i = 0; i < MaxWorkers; ++i) {
            if ((i % DriverEvery == DriverEvery - 1) != drivers) continue;
            file << "<MAN mesh=\"Man.mesh\" profile=\"Man\" firstname=\"Busy\" lastname=\"Worker" << i
                 << "\" image=\"5001\" description=\"\" motivation=\"60\" workergroup=\"0\">"
                    "<COST office=\"1\" refectory=\"1\" locker_room=\"1\"/>"
                    "<STAR bronze=\"0\" silver=\"0\" gold=\"0\"/>"
                    "<SALARY minimum=\"1\" normal=\"1\" maximum=\"1\" motivation_min=\"0.9\" "
                    "motivation_normal=\"1\" motivation_max=\"1.1\"/></MAN>\n";
        }
        file << "</RANK></SPECIALITY></CAREER>\n";
    };
    career("mason", "_5100", false);
    career("driver", "_5101", true);
    file << "</WORKERS>\n";
}

// The floor's zones traced as offices (the type whose rule the window tests
// see the crews work on the pit's floor), and validated.
void TraceFloor(int16_t floor) {
    const auto grid = BuildingManager::GetInstance().GetSectorGrid(floor);
    if (!grid) std::abort();
    ISectorInfo& office = ProjectManager::GetInstance().RequireCurrentProject().GetSectorInfo("Office");
    for (const RectZone& zone : grid->GetFloorZones())
        if (!grid->AddSectorRectangle(zone.GetBoundingBox(), office, false)) std::abort();
    grid->Validate();
}

void CompleteAllJobs(GameEngine& game) {
    TaskMaster& jobs = *game.GetTaskMaster();
    while (!jobs.GetJobs().empty()) jobs.CompleteJob(jobs.GetJobs().front(), SubTask::LiveMode);
}

// The plot dug and confirmed (the pit's floor is traced and validated once
// the first workers are hired); two cranes east of the plot and
// a concrete delivery in each working day's first slot.
void StartTheBuilding(GameEngine& game, Tarnwick::Graphics::Engine& engine) {
    const ChoiceSet& foundation = game.GetArchitect()->GetChoiceSetByName("foundation");
    const std::string kind = foundation.GetOption(NameRegistry::TypeOption).GetCurrentValue().GetName();
    const auto depth =
        int16_t(std::atoi(foundation.GetOption(NameRegistry::DepthOption).GetCurrentValue().GetName().c_str()));
    TextValueMessage scouring(MSG_MODE_SCOURING, kind, depth, 0);
    Tarnwick::Messenger::GetInstance().Post(scouring);
    auto* mode = dynamic_cast<InputManagerModeScouring*>(game.GetInputMode(GameEngine::ModeScouring));
    const Rectangle plot = game.FindBuildingPlot();
    if (!mode || !plot.HasCells()) std::abort();
    BuildingManager& building = BuildingManager::GetInstance();
    building.GetExcavationArea()->AddFootprintRects(RectZone(plot));
    mode->Confirm();
    for (int i = 0; i < 2; ++i) engine.RenderOneFrame();
    CompleteAllJobs(game);

    for (int crane = 0; crane < 2; ++crane) {
        VehicleMessage rent(MSG_RENT_VEHICLE);
        rent.modelName = "Crane";
        rent.blockX = int16_t(plot.x1 + 4);
        rent.blockFloor = GameScene::GetInstance().GetGroundFloor();
        rent.blockZ = int16_t(crane == 0 ? plot.z0 : plot.z1);
        Tarnwick::Messenger::GetInstance().Post(rent);
    }
    Logistics& logistics = *game.GetLogistics();
    const auto concrete = logistics.GetMaterial(Logistics::GetMaterialTypeFromString("Concrete"));
    if (!concrete) std::abort();
    for (int32_t day = 0; day < LogisticsSchedule::Weekdays; ++day)
        logistics.GetSchedule().Adjust(*concrete, {day, 0}, ICommand::KindInput, true);
}

// The candidates hired, in file order, until the site has count workers.
void HireUpTo(GameEngine& game, int count) {
    HumanResource& people = *game.GetHumanResource();
    std::vector<std::string> names;
    for (const auto& record : people.GetCandidates()) names.push_back(record->GetFullName());
    int hired = int(people.GetEmployed().size());
    for (const std::string& name : names) {
        if (hired >= count) break;
        WorkerMessage hire(MSG_HIRE_WORKER);
        hire.SetName(name);
        Tarnwick::Messenger::GetInstance().Post(hire);
        if (!hire.GetWorker()) std::abort();
        game.GetCrewManagement()->AssignToCrew(hire.GetWorker(), uint8_t(1 + hired % 4));
        ++hired;
    }
    if (hired < count) std::abort();
}

void SendCrewsTo(GameEngine& game, int16_t floor) {
    CrewManagement& crews = *game.GetCrewManagement();
    for (uint8_t id = 1; id <= 4; ++id) {
        if (!crews.FindCrew(id)) continue;
        GridPosition block = crews.GetCrew(id).GetRallyBlock();
        if (block.floor == floor) continue;
        block.floor = floor;
        CrewMessage moved(MSG_CREW_MOVED);
        moved.rallyCrew = id;
        moved.action = 0;
        moved.point = GameScene::GetInstance().GetBlockCentre(block, false);
        Tarnwick::Messenger::GetInstance().Post(moved);
    }
}

GameEngine& StartLevel() {
    static GameEngine* game = [] {
        GameEngine* started = &StartDemoLevel("busy_site_bench", g_folder, WriteWorkers);
        StartTheBuilding(*started, Tarnwick::Graphics::Engine::GetInstance());
        started->SetGameSpeed(TurboSpeed);
        return started;
    }();
    return *game;
}

// The hired workers who hold a sub-task.
int AtWork(const GameEngine& game) {
    int count = 0;
    for (const auto& record : game.GetHumanResource()->GetEmployed())
        if (game.GetHumanResource()->GetWorkerSubTask(record->GetWorker())) ++count;
    return count;
}

// The first drawing of a frame, on whichever render target comes first.
class DrawStart : public Ogre::RenderTargetListener {
public:
    DrawStart() {
        Ogre::RenderSystem* system = Ogre::Root::getSingleton().getRenderSystem();
        for (auto targets = system->getRenderTargetIterator(); targets.hasMoreElements();) {
            Ogre::RenderTarget* target = targets.getNext();
            target->addListener(this);
            m_targets.push_back(target);
        }
    }
    ~DrawStart() override {
        for (Ogre::RenderTarget* target : m_targets) target->removeListener(this);
    }
    DrawStart(const DrawStart&) = delete;
    DrawStart& operator=(const DrawStart&) = delete;
    void preRenderTargetUpdate(const Ogre::RenderTargetEvent&) override {
        if (!m_drawn) m_at = Clock::now();
        m_drawn = true;
    }
    void Arm() { m_drawn = false; }
    Clock::time_point At(Clock::time_point end) const { return m_drawn ? m_at : end; }

private:
    std::vector<Ogre::RenderTarget*> m_targets;
    Clock::time_point m_at;
    bool m_drawn = false;
};

// The milliseconds per frame of each run, whole and of the simulation, by worker count.
struct Figures {
    double frame = 0.0;
    double simulation = 0.0;
};
std::map<int, Figures> g_figures;

void BM_BusySite(benchmark::State& state) {
    const int workers = int(state.range(0));
    GameEngine& game = StartLevel();
    Tarnwick::Graphics::Engine& engine = Tarnwick::Graphics::Engine::GetInstance();
    HireUpTo(game, workers);
    // The pit's floor asks for its work once the first crews are there.
    static const bool traced = (TraceFloor(BuildingManager::GetInstance().GetLowestFloor()), true);
    (void)traced;
    // A crew takes only the work of its own floor: every crew is sent down to
    // the pit's, as the lift's right click sends the selected one.
    SendCrewsTo(game, BuildingManager::GetInstance().GetLowestFloor());
    // The hires walk in from the street for a while before the measure.
    for (int i = 0; i < 60; ++i) engine.RenderOneFrame();
    DrawStart draws;
    double simulation = 0.0, whole = 0.0, frames = 0.0;
    for (auto _ : state) {
        draws.Arm();
        const Clock::time_point start = Clock::now();
        engine.RenderOneFrame();
        const Clock::time_point end = Clock::now();
        simulation += std::chrono::duration<double, std::milli>(draws.At(end) - start).count();
        whole += std::chrono::duration<double, std::milli>(end - start).count();
        ++frames;
    }
    if (frames == 0) return;
    g_figures[workers] = {whole / frames, simulation / frames};
    state.counters["sim_ms"] = simulation / frames;
    state.counters["sim_share"] = simulation / whole;
    state.counters["jobs"] = double(game.GetTaskMaster()->GetJobs().size());
    state.counters["hired"] = double(game.GetHumanResource()->GetEmployed().size());
    state.counters["at_work"] = double(AtWork(game));
}
BENCHMARK(BM_BusySite)->Arg(50)->Arg(100)->Arg(MaxWorkers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [workers, figures] : g_figures)
        std::printf("%d workers: frame %.1f ms, simulation %.1f ms (%.1f %% of the frame)\n", workers, figures.frame,
                    figures.simulation, 100.0 * figures.simulation / figures.frame);
    if (g_figures.count(100) && g_figures.count(MaxWorkers) && g_figures[100].simulation > 0)
        std::printf("simulation, %d workers / 100: %.2fx\n", MaxWorkers,
                    g_figures[MaxWorkers].simulation / g_figures[100].simulation);
    // The figures before the tear-down, in case it fails.
    std::fflush(stdout);
    if (GameEngine* game = &GameEngine::GetInstance()) {
        game->UnloadLevel();
        game->Shutdown();
    }
    if (!g_folder.empty()) fs::remove_all(g_folder);
    return 0;
}
