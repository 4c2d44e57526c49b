#pragma once
// The pavilion played without a window by a script: each step is a player's
// order given through the model's own entry points (the messages and calls
// the interface makes), at a fixed number of game hours after the level's
// start or after a milestone; each milestone is a condition on the site,
// looked at after every frame, and met on a game day. A run can save and
// load the game at each milestone it reaches and go on from what it loaded.
// A further step or milestone is one more entry of the tables below.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/Option.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/GameTime.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "fakes/MachineTasksAtOnce.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "HeadlessLevel.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Schedule/ICommand.h"
#include "Mechanics/Logistics/Schedule/LogisticsSchedule.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"

namespace Headless {

using Build::BuildingConstruction::BuildingManager;

// What a run is compared by: the game day, the budget and the work done.
struct SiteState {
    uint32_t seconds = 0;
    int32_t money = 0;
    int64_t workDone = 0;
    size_t jobs = 0;
    uint32_t Day() const { return seconds / Build::GameTime::Day; }
    bool operator==(const SiteState& other) const {
        return Day() == other.Day() && money == other.money && workDone == other.workDone && jobs == other.jobs;
    }
};

inline std::string ToString(const SiteState& state) {
    return "day " + std::to_string(state.Day()) + " (" + std::to_string(state.seconds) +
           " s), money " + std::to_string(state.money) + ", work done " + std::to_string(state.workDone) + ", " +
           std::to_string(state.jobs) + " jobs";
}

class PavilionRun {
public:
    struct Reached {
        std::string milestone;
        SiteState state;
    };
    // A run ends at the last milestone, or at this many game days without it.
    static constexpr uint32_t DayLimit = 250;
    // Or at this many frames, should the game's clock stand still.
    static constexpr long FrameLimit = 200000;
    static constexpr int MilestoneCount = 8;

    explicit PavilionRun(Level& level) : m_level(level), m_game(level.Game()) {}

    // The steps and milestones in order; with saves, each milestone reached
    // is saved under its name and loaded back before the run goes on.
    std::vector<Reached> Play(bool withSaves) {
        m_last = m_game.GetGameTime().GetSeconds();
        m_elapsed = 0;
        struct Step {
            const char* after; // a milestone, or null for the level's start
            uint32_t hours;
            std::function<void()> order;
        };
        const std::vector<Step> steps = {
            {nullptr, 0, [this] { HireInto(1, "mason"); }},
            {nullptr, 0, [this] { HireInto(2, "driver"); }},
            {nullptr, 0, [this] { ConfirmTheDig(); }},
            {nullptr, 0, [this] { TraceTheCellar(); }},
            {nullptr, 0, [this] { MoveCrewOntoThePlot(1); }},
            // Concrete every weekday for the pit's slab, reinforcement for the cellar's beams.
            {nullptr, 0, [this] { Order({{"Concrete", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}, {"Reinforce", {{0, 1}}}}); }},
            {nullptr, 0, [this] { m_game.SetGameSpeed(Build::SpeedTable::Count - 1); }},
            // The slab poured: a load of concrete a week, the walls' blocks and
            // plates, and the masons sent down to the pit's floor.
            {"slab", 1, [this] {
                 Order({{"Concrete", {{0, 0}}}, {"Reinforce", {}}, {"BreezeBlocks", {{1, 1}, {3, 1}}},
                        {"PlasterPlate", {{2, 1}}}});
             }},
            {"slab", 1, [this] { MoveCrewToFloor(1, Lowest()); }},
            // The walls stand: no more blocks, more concrete and reinforcement for the cellar's slab.
            {"walls", 1, [this] { Order({{"BreezeBlocks", {}}, {"Concrete", {{0, 0}, {1, 0}}}, {"Reinforce", {{0, 1}}}}); }},
            // The frame closed: decorators for the interior finishings.
            {"frame", 1, [this] { HireInto(1, "decorator"); }},
        };
        const std::vector<std::pair<const char*, std::function<bool()>>> milestones = {
            // The dig's confirmation gives the lowest floor its grid.
            {"dig", [] { return BuildingManager::GetInstance().GetSectorGrids().count(Lowest()) != 0; }},
            // The machines' digging done, the pit's slab waits for the masons.
            {"pit", [this] { return !HasSchema("sc_prepare_talus") && FindJob("foundation") != nullptr; }},
            {"slab", [this] { return FindJob("foundation") == nullptr && FindJob("Cellar") != nullptr; }},
            {"cellar_work", [this] { return WorkDone("Cellar") > 0; }},
            // The piers cast, the beams between them handed out.
            {"beams", [this] { return HandedOut("Cellar", "between_beams"); }},
            {"walls", [this] { return IsComplete("Cellar", "outer_walls"); }},
            {"frame", [this] { return IsDoneOnPitFloor("sc_structure"); }},
            {"finishings", [this] { return IsDoneOnPitFloor("sc_interior"); }},
        };
        if (milestones.size() != size_t(MilestoneCount)) ADD_FAILURE() << "MilestoneCount is not the table's";
        std::vector<Reached> reached;
        std::vector<bool> done(steps.size(), false);
        std::vector<uint32_t> when; // the game seconds of each milestone reached
        uint32_t lastMachineHour = 0;
        const long frameLimit = m_level.FrameCount() + FrameLimit;
        while (reached.size() < milestones.size() && Elapsed() < DayLimit * Build::GameTime::Day &&
               m_level.FrameCount() < frameLimit) {
            for (size_t i = 0; i < steps.size(); ++i) {
                if (done[i]) continue;
                uint32_t base = 0;
                if (steps[i].after) {
                    const auto at = std::find_if(reached.begin(), reached.end(),
                                                 [&](const Reached& r) { return r.milestone == steps[i].after; });
                    if (at == reached.end()) continue;
                    base = when[size_t(at - reached.begin())];
                }
                if (Elapsed() < base + steps[i].hours * Build::GameTime::Hour) continue;
                steps[i].order();
                done[i] = true;
            }
            // The machines' part of the work is done at once, on the hour.
            const uint32_t hour = Elapsed() / Build::GameTime::Hour;
            if (hour != lastMachineHour) {
                lastMachineHour = hour;
                CompleteMachineTasks();
            }
            m_level.Frames(1);
            const auto& [name, met] = milestones[reached.size()];
            if (!met()) continue;
            if (withSaves) {
                // A load pauses the game: the player's speed is chosen again.
                const int speed = m_game.GetSpeedIndex(Level::Engine().GetSpeedFactor());
                const std::string file = std::string(name) + ".sav";
                if (!m_game.SaveGame(file, "") || !m_game.LoadGame(file)) {
                    m_failure = std::string("the save at ") + name + " did not save and load";
                    break;
                }
                m_game.SetGameSpeed(speed);
            }
            reached.push_back({name, State()});
            when.push_back(Elapsed());
        }
        return reached;
    }
    const std::string& Failure() const { return m_failure; }
    // The jobs left, their schemas' work and their tasks' state: where a run stopped.
    std::string Describe() const {
        std::string text;
        for (const auto& job : m_game.GetTaskMaster()->GetJobs()) {
            text += job->GetMetaJob().name + " on floor " + std::to_string(job->GetFloor()) + ":\n";
            for (const auto& schema : job->GetSchemas()) {
                text += "  " + schema->GetMetaSchema().name + " " + std::to_string(schema->GetDoneWork()) + "/" +
                        std::to_string(schema->GetTotalWork()) + ":";
                for (const auto& task : schema->GetTasks())
                    text += " " + task->GetMetaTask().name + (task->IsComplete() ? " (done)" : "") + " [" +
                            std::to_string(task->GetGroups().size()) + " waiting, " +
                            std::to_string(task->GetHandedOut().size()) + " out]";
                text += "\n";
            }
        }
        return text;
    }

    SiteState State() {
        SiteState state;
        state.seconds = Elapsed();
        state.money = Build::Budget::GetInstance().GetMoney();
        for (const auto& [floor, floorState] : BuildingManager::GetInstance().GetFloorStates())
            for (int32_t step = 0; step < Build::BuildingConstruction::FloorState::StepCount; ++step)
                state.workDone += floorState->GetDoneWork(step);
        state.jobs = m_game.GetTaskMaster()->GetJobs().size();
        return state;
    }

private:
    // The game seconds since the run's start; the clock goes round the year.
    uint32_t Elapsed() {
        const uint32_t now = m_game.GetGameTime().GetSeconds();
        m_elapsed += now >= m_last ? now - m_last : now + Build::GameTime::Year - m_last;
        m_last = now;
        return m_elapsed;
    }
    static int16_t Lowest() { return BuildingManager::GetInstance().GetLowestFloor(); }

    // The organisation window's drops: the hire message, then the crew.
    void HireInto(uint8_t crew, const std::string& career) {
        Build::HumanResource& people = *m_game.GetHumanResource();
        std::vector<std::string> names;
        for (const auto& record : people.GetCandidates())
            if (Build::HumanResource::GetCareerName(record->GetProfession()) == career)
                names.push_back(record->GetFullName());
        for (const std::string& name : names) {
            Build::WorkerMessage hire(Build::MSG_HIRE_WORKER);
            hire.SetName(name);
            Tarnwick::Messenger::GetInstance().Post(hire);
            if (hire.GetWorker()) m_game.GetCrewManagement()->AssignToCrew(hire.GetWorker(), crew);
        }
    }
    // The foundation node's scouring mode with the chosen kind and depth, the
    // level's plot traced and confirmed.
    void ConfirmTheDig() {
        const Build::ChoiceSet& foundation = m_game.GetArchitect()->GetChoiceSetByName("foundation");
        const std::string kind = foundation.GetOption(Build::NameRegistry::TypeOption).GetCurrentValue().GetName();
        const auto depth = int16_t(
            std::atoi(foundation.GetOption(Build::NameRegistry::DepthOption).GetCurrentValue().GetName().c_str()));
        Build::TextValueMessage scouring(Build::MSG_MODE_SCOURING, kind, depth, 0);
        Tarnwick::Messenger::GetInstance().Post(scouring);
        auto* mode = dynamic_cast<Build::InputManagerModeScouring*>(m_game.GetInputMode(Build::GameEngine::ModeScouring));
        if (!mode || m_game.GetCurrentInputMode() != Build::GameEngine::ModeScouring)
            return ADD_FAILURE() << "the foundation's message opened no scouring mode";
        const Build::Rectangle plot = m_game.FindBuildingPlot();
        if (!plot.HasCells()) return ADD_FAILURE() << "the level has no plot";
        BuildingManager::GetInstance().GetExcavationArea()->AddFootprintRects(Build::RectZone(plot));
        mode->Confirm();
        if (m_game.GetTaskMaster()->GetJobs().empty()) ADD_FAILURE() << "the confirmed dig asked for no jobs";
    }
    // The pit's floor traced whole as cellar and validated, as the sector mode does.
    void TraceTheCellar() {
        const auto grid = BuildingManager::GetInstance().FindSectorGrid(Lowest());
        if (!grid || grid->GetFloorZones().empty()) return ADD_FAILURE() << "the pit's floor has no zone";
        Build::Project& project = Build::ProjectManager::GetInstance().RequireCurrentProject();
        if (!grid->AddSectorRectangle(grid->GetFloorZones().front().GetBoundingBox(), project.GetSectorInfo("Cellar"),
                                      false))
            return ADD_FAILURE() << "the cellar does not fit the pit's floor";
        grid->Validate();
        const auto cellar = FindJob("Cellar");
        if (!cellar) return ADD_FAILURE() << "the validated cellar asked for no job";
        // A schema done leaves the job: its id is kept for the architect's records.
        for (const auto& schema : cellar->GetSchemas())
            m_schemaIds[schema->GetMetaSchema().name] = schema->GetMetaSchema().nameId;
    }
    // The right click with the crew selected: its rally point on the plot's middle.
    void MoveCrewOntoThePlot(uint8_t crew) {
        const Build::Rectangle plot = m_game.FindBuildingPlot();
        Build::GameScene& scene = Build::GameScene::GetInstance();
        MoveCrewTo(crew, scene.GetBlockCentre(Build::GridPosition(int16_t((plot.x0 + plot.x1) / 2),
                                                                  scene.GetGroundFloor(),
                                                                  int16_t((plot.z0 + plot.z1) / 2)),
                                              false));
    }
    // The crew's icon dropped on a floor's row of the lift.
    void MoveCrewToFloor(uint8_t crew, int16_t floor) {
        Build::GridPosition block = m_game.GetCrewManagement()->GetCrew(crew).GetRallyBlock();
        block.floor = floor;
        MoveCrewTo(crew, Build::GameScene::GetInstance().GetBlockCentre(block, false));
    }
    static void MoveCrewTo(uint8_t crew, const Build::GameScene::Point& point) {
        Build::CrewMessage moved(Build::MSG_CREW_MOVED);
        moved.rallyCrew = crew;
        moved.action = 0;
        moved.point = point;
        Tarnwick::Messenger::GetInstance().Post(moved);
    }
    // The logistics calendar: each material's deliveries on these (weekday,
    // slot) cells, a full load each, and none on its other cells.
    using Cells = std::vector<std::pair<int32_t, int32_t>>;
    void Order(const std::vector<std::pair<std::string, Cells>>& loads) {
        Build::Logistics& logistics = *m_game.GetLogistics();
        Build::LogisticsSchedule& schedule = logistics.GetSchedule();
        for (const auto& [name, cells] : loads) {
            const int32_t type = Build::Logistics::GetMaterialTypeFromString(name);
            std::vector<Build::LogisticsSchedule::Key> theirs;
            for (const auto& [key, command] : schedule.GetCommands())
                if (command->GetKind() == Build::ICommand::KindInput && command->GetType() == type)
                    theirs.push_back(key);
            for (const auto& key : theirs) schedule.RemoveCommand(key);
            for (const auto& key : cells)
                schedule.Adjust(*logistics.GetMaterial(type), key, Build::ICommand::KindInput, true);
        }
    }
    // The machines' tasks whose schemas can start, done at once.
    void CompleteMachineTasks() { GameTests::CompleteMachineTasks(*m_game.GetTaskMaster()); }
    std::shared_ptr<Build::Job> FindJob(const std::string& rule) const {
        for (const auto& job : m_game.GetTaskMaster()->GetJobs())
            if (job->GetMetaJob().name == rule) return job;
        return nullptr;
    }
    bool HasSchema(const std::string& name) const {
        for (const auto& job : m_game.GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().name == name) return true;
        return false;
    }
    std::shared_ptr<Build::Task> FindTask(const std::string& rule, const std::string& name) const {
        if (const auto job = FindJob(rule))
            for (const auto& schema : job->GetSchemas())
                for (const auto& task : schema->GetTasks())
                    if (task->GetMetaTask().name == name) return task;
        return nullptr;
    }
    bool HandedOut(const std::string& rule, const std::string& task) const {
        const auto found = FindTask(rule, task);
        return found && !found->GetHandedOut().empty();
    }
    // A task done leaves its schema's list.
    bool IsComplete(const std::string& rule, const std::string& task) const {
        const auto found = FindTask(rule, task);
        return FindJob(rule) && (!found || found->IsComplete());
    }
    // The rule's schema done on the pit's floor (the rules name their schemas by id).
    bool IsDoneOnPitFloor(const std::string& schema) const {
        const auto id = m_schemaIds.find(schema);
        return id != m_schemaIds.end() && m_game.GetArchitect()->IsDoneOnFloor(Lowest(), id->second);
    }
    uint32_t WorkDone(const std::string& rule) const {
        uint32_t done = 0;
        if (const auto job = FindJob(rule))
            for (const auto& schema : job->GetSchemas()) done += schema->GetDoneWork();
        return done;
    }

    Level& m_level;
    Build::GameEngine& m_game;
    uint32_t m_last = 0, m_elapsed = 0;
    std::map<std::string, int32_t> m_schemaIds;
    std::string m_failure;
};

} // namespace Headless
