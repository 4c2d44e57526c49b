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
#include <set>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Construction/Landscaping/LandscapingPlacable.h"
#include "Construction/Scene/RoomLayer.h"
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
#include "fakes/CrewMoves.h"
#include "fakes/MachineTasksAtOnce.h"
#include "fakes/SiteSearches.h"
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
#include "Mechanics/Projects/TextTree.h"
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
    int32_t daysLeft = 0;
    int64_t workDone = 0;
    size_t jobs = 0;
    uint32_t Day() const { return seconds / Build::GameTime::Day; }
    bool operator==(const SiteState& other) const {
        return Day() == other.Day() && money == other.money && daysLeft == other.daysLeft &&
               workDone == other.workDone && jobs == other.jobs;
    }
};

inline std::string ToString(const SiteState& state) {
    return "day " + std::to_string(state.Day()) + " (" + std::to_string(state.seconds) +
           " s), money " + std::to_string(state.money) + ", " + std::to_string(state.daysLeft) +
           " days left, work done " + std::to_string(state.workDone) + ", " +
           std::to_string(state.jobs) + " jobs";
}

class PavilionRun {
public:
    struct Reached {
        std::string milestone;
        SiteState state;
    };
    // A run ends at the last milestone, or at this many game days without it.
    static constexpr uint32_t DayLimit = 500;
    // Work that stands still this many game days while the crews hold it is
    // done at once (see CompleteStalledWork).
    static constexpr uint32_t StallDays = 10;
    // A crew the run gives no work, for the drags out of a crew and back.
    static constexpr uint8_t SpareCrew = 3;
    // Or at this many frames, should the game's clock stand still.
    static constexpr long FrameLimit = 200000;
    static constexpr int MilestoneCount = 18;

    explicit PavilionRun(Level& level) : m_level(level), m_game(level.Game()) {}

    // The steps and milestones in order; with saves, each milestone reached
    // is saved under its name and loaded back before the run goes on.
    std::vector<Reached> Play(bool withSaves) {
        const std::vector<Step> steps = {
            {nullptr, 0, [this] { HireInto(1, "mason"); }},
            {nullptr, 0, [this] { HireInto(2, "driver"); }},
            {nullptr, 0, [this] { ConfirmTheDig(); }},
            {nullptr, 0, [this] { TraceTheCellar(); }},
            {nullptr, 0, [this] { MoveCrewOntoThePlot(1); }},
            // Concrete every weekday for the pit's slab, reinforcement for the cellar's beams.
            {nullptr, 0, [this] { Order({{"Concrete", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}, {"Reinforce", {{0, 1}}}}); }},
            {nullptr, 0, [this] { m_game.SetGameSpeed(Build::SpeedTable::Count - 1); }},
            // The dig's earth and the concrete that set unused take the
            // delivery area's room until trucks fetch them: twice a week each,
            // on days the later orders leave free.
            {"pit", 0, [this] { Order({{"Engraved", {{2, 3}, {4, 3}}}, {"HardenConcreteWaste", {{1, 2}, {4, 2}}}}, true); }},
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
            // The cellar finished inside (its frontage waits for the floors
            // above): the hall traced over it, the other trades hired, the
            // crew sent up to it, and the scaffolding's loads in the first week.
            {"finishings", 1, [this] { TraceTheFloor(Ground(), "Hall"); }},
            {"finishings", 1, [this] { HireInto(1, "woodplateman"); }},
            {"finishings", 1, [this] { HireInto(1, "technician"); }},
            {"finishings", 1, [this] { MoveCrewToFloor(1, Ground()); }},
            {"finishings", 1, [this] {
                 Order({{"Concrete", {}}, {"Reinforce", {}}, {"PlasterPlate", {}},
                        {"Scafolding", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}});
             }},
            // The scaffold up: the hall's frame, walls and slab.
            {"scaffold", 1, [this] {
                 Order({{"Scafolding", {}}, {"Concrete", {{0, 0}}}, {"Reinforce", {{1, 0}}},
                        {"BreezeBlocks", {{2, 0}}}, {"PlasterPlate", {{3, 0}}}});
             }},
            // The hall's slab poured: the roof traced over it fixes the top
            // floor; the crew goes up with the parapet's blocks and the insulation.
            {"hall_structure", 1, [this] { TraceTheFloor(int16_t(Ground() + 1), "Roof"); }},
            {"hall_structure", 1, [this] { MoveCrewToFloor(1, int16_t(Ground() + 1)); }},
            {"hall_structure", 1, [this] {
                 Order({{"Concrete", {}}, {"Reinforce", {}}, {"PlasterPlate", {}}, {"BreezeBlocks", {{0, 3}}},
                        {"Insulation", {{1, 3}, {3, 3}}}});
             }},
            // The roof sealed: down to the hall; a load of glazing and one of
            // pipes and cables a week cover its shell and networks.
            {"roof", 1, [this] { MoveCrewToFloor(1, Ground()); }},
            {"roof", 1, [this] {
                 Order({{"BreezeBlocks", {}}, {"Insulation", {}}, {"ConstructionGlass", {{0, 1}}},
                        {"Technique", {{3, 1}}}});
             }},
            // The shell closed: plasterboard for the walls, concrete for the ground.
            {"shell", 1, [this] {
                 Order({{"ConstructionGlass", {}}, {"Technique", {}}, {"PlasterPlate", {{2, 0}}},
                        {"Concrete", {{1, 0}, {3, 0}}}});
             }},
            // Finished inside: the frontages' cement, and a storehouse whose
            // wheelbarrows the rooms' sweepers take.
            {"interior", 1, [this] { Order({{"PlasterPlate", {}}, {"Concrete", {}}, {"Cement", {{0, 2}, {3, 2}}}}); }},
            {"interior", 1, [this] { PlaceTheStorehouse(); }},
            // The hall done: down to the pit's floor for the cellar's frontage and sweeping.
            {"hall", 1, [this] { MoveCrewToFloor(1, Lowest()); }},
            {"cellar", 1, [this] { Order({{"Cement", {}}}); }},
            // The site empty, its clock stopped: a garden and a tree, and the
            // landscaping's list confirmed.
            {"site_empty", 0, [this] { Landscape(); }},
        };
        const Milestones milestones = {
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
            {"scaffold", [this] { return FindJob("Hall") && !HasSchema("sc_scaffold"); }},
            {"hall_structure", [this] { return FindJob("Hall") && !HasSchema("Hall", "sc_structure"); }},
            // The roof's job done leaves the list.
            {"roof", [this] { return m_traced.count("Roof") && !FindJob("Roof"); }},
            {"shell", [this] { return !HasStepLeft("Hall", Build::StepSecondWork); }},
            {"interior", [this] { return !HasStepLeft("Hall", Build::StepInteriorFinishings); }},
            {"hall", [this] { return !FindJob("Hall"); }},
            {"cellar", [this] { return !FindJob("Cellar"); }},
            // No work left: the workers dismissed, the machines sent back.
            {"work_done", [] { return BuildingManager::GetInstance().IsMilestoneReached(3); }},
            // The last machine and truck gone: the landscaping phase.
            {"site_empty", [] { return BuildingManager::GetInstance().IsMilestoneReached(4); }},
            {"landscaped", [this] { return BuildingManager::GetInstance().IsMilestoneReached(5) && m_game.IsLevelFinished(); }},
        };
        if (milestones.size() != size_t(MilestoneCount)) ADD_FAILURE() << "MilestoneCount is not the table's";
        return Run(steps, milestones, withSaves, true);
    }
    // The player who plans the cellar but hires nobody: the site waits, and
    // the days run out; the run goes on until the project would be judged lost.
    std::vector<Reached> PlayWithNobodyHired(bool withSaves) {
        const std::vector<Step> steps = {
            {nullptr, 0, [this] { ConfirmTheDig(); }},
            {nullptr, 0, [this] { TraceTheCellar(); }},
            {nullptr, 0, [this] { m_game.SetGameSpeed(Build::SpeedTable::Count - 1); }},
        };
        const Milestones milestones = {
            {"dig", [] { return BuildingManager::GetInstance().GetSectorGrids().count(Lowest()) != 0; }},
            {"deadline", [] { return Build::Budget::GetInstance().GetDaysLeft() < 0; }},
            {"month_late", [] { return Build::Budget::GetInstance().GetDaysLeft() <= -20; }},
            // The day the end-of-project window would first judge it lost.
            {"lost", [] { return Judge().GetTotal() < 0; }},
        };
        return Run(steps, milestones, withSaves, false);
    }
    const std::string& Failure() const { return m_failure; }
    // The crews' work done at once where it stood still, in order.
    const std::vector<std::string>& CompletedAtOnce() const { return m_atOnce; }
    // The project judged as the end-of-project window judges it: the money
    // and days left against the budget and the deadline, the building's
    // qualities against the stars the customer expects.
    static Build::BalanceResult Judge() {
        Build::TextTree balance;
        return Build::ProjectManager::GetInstance().RequireCurrentProject().BuildBalanceTree(balance, 0, true);
    }

private:
    struct Step {
        const char* after; // a milestone, or null for the level's start
        uint32_t hours;
        std::function<void()> order;
    };
    using Milestones = std::vector<std::pair<const char*, std::function<bool()>>>;

    // The steps and milestones in order; with the machines' stand-in, their
    // tasks are done at once on the hour.
    std::vector<Reached> Run(const std::vector<Step>& steps, const Milestones& milestones, bool withSaves,
                             bool machinesAtOnce) {
        m_last = m_game.GetGameTime().GetSeconds();
        m_elapsed = 0;
        std::vector<Reached> reached;
        std::vector<bool> done(steps.size(), false);
        std::vector<uint32_t> when; // the game seconds of each milestone reached
        uint32_t lastMachineHour = 0;
        uint64_t progress = 0;
        uint32_t since = 0; // the game seconds of the last work done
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
            if (machinesAtOnce && hour != lastMachineHour) {
                lastMachineHour = hour;
                CompleteMachineTasks();
                if (const uint64_t now = Progress(); now != progress) {
                    progress = now;
                    since = Elapsed();
                } else if (Elapsed() - since >= StallDays * Build::GameTime::Day) {
                    CompleteStalledWork();
                    since = Elapsed();
                }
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

public:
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
        state.daysLeft = Build::Budget::GetInstance().GetDaysLeft();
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
    static int16_t Ground() { return Build::GameScene::GetInstance().GetGroundFloor(); }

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
    // Each zone of the floor traced whole as one sector of the type and the
    // floor validated, as the sector mode's confirmation does.
    void TraceTheFloor(int16_t floor, const std::string& type) {
        BuildingManager& building = BuildingManager::GetInstance();
        const auto grid = building.GetSectorGrid(floor);
        if (grid->GetFloorZones().empty()) return ADD_FAILURE() << "nothing to build on floor " << floor;
        Build::Project& project = Build::ProjectManager::GetInstance().RequireCurrentProject();
        for (const Build::RectZone& zone : grid->GetFloorZones())
            if (!grid->AddSectorRectangle(zone.GetBoundingBox(), project.GetSectorInfo(type), false))
                return ADD_FAILURE() << "the " << type << " does not fit floor " << floor;
        building.ValidateFloor(floor);
        if (!FindJob(type)) return ADD_FAILURE() << "the validated " << type << " asked for no job";
        m_traced.insert(type);
    }
    // The building-site advisor's storehouse, put down with a click in the
    // site's north-west corner, away from the plot.
    void PlaceTheStorehouse() {
        const std::shared_ptr<Build::Facility> storehouse =
            Build::FacilityCatalog::GetInstance().CreateFacility(Build::Facility::Storehouse);
        storehouse->SetFloor(Ground());
        storehouse->SetPosition(Build::GridPosition(4, Ground(), 4));
        if (!storehouse->IsPlacementValid()) return ADD_FAILURE() << "the storehouse does not fit the corner";
        storehouse->Place(PlacedTag, PlacedSubtype);
        if (m_game.GetBuildingSite()->GetFacilities().empty()) ADD_FAILURE() << "the site has no storehouse";
    }
    // The landscaping phase's work: a garden of nine cells traced off the
    // dig and its slopes, a tree placed beside it, and the list confirmed.
    void Landscape() {
        Build::BuildingSite& site = *m_game.GetBuildingSite();
        const Build::LandscapingFactory& catalogue = Build::LandscapingFactory::GetInstance();
        const Build::Rectangle plot = m_game.FindBuildingPlot();
        const Build::Rectangle margin(int16_t(plot.x0 - 4), int16_t(plot.z0 - 4), int16_t(plot.x1 + 4),
                                      int16_t(plot.z1 + 4));
        Build::Rectangle lawn, beside;
        if (!GameTests::FindFreeGround(3, margin, lawn)) return ADD_FAILURE() << "no free ground for the garden";
        site.AddLandscapingArea("Garden", Build::RectZone(lawn));
        const Build::Rectangle taken(std::min(margin.x0, lawn.x0), std::min(margin.z0, lawn.z0),
                                     std::max(margin.x1, lawn.x1), std::max(margin.z1, lawn.z1));
        if (!GameTests::FindFreeGround(3, taken, beside)) return ADD_FAILURE() << "no free ground for the tree";
        const Build::LandscapingInfo* tree = catalogue.GetType("Tree_A").get();
        const Build::GridPosition centre(int16_t(beside.x0 + 1), Ground(), int16_t(beside.z0 + 1));
        Build::LandscapingPlacable element(tree, Build::GridPosition(0, Ground(), 0),
                                           Build::ISiteScene::Get().GetComponentSize(tree->GetComponentType(), 1),
                                           Build::RoomLayer::Default);
        element.SetPositionRaw(centre);
        if (!element.IsPlacementValid()) return ADD_FAILURE() << "the tree does not fit beside the garden";
        site.AddLandscapingZone(element);
        element.Place(PlacedTag, PlacedSubtype);
        Build::CheckList& list = site.GetLandscapingCheckList();
        if (!list.Update()) return ADD_FAILURE() << "the landscaping's list is not complete";
        list.Confirm();
    }
    // The right click with the crew selected: its rally point on the plot's middle.
    void MoveCrewOntoThePlot(uint8_t crew) { GameTests::MoveCrewOntoThePlot(crew, m_game.FindBuildingPlot()); }
    // The crew's icon dropped on a floor's row of the lift.
    void MoveCrewToFloor(uint8_t crew, int16_t floor) {
        GameTests::MoveCrewToFloor(*m_game.GetCrewManagement(), crew, floor);
    }
    // The logistics calendar: each material's deliveries on these (weekday,
    // slot) cells, a full load each as a left click on a free cell orders,
    // and none on its other cells; with `removals`, its removal trucks.
    using Cells = std::vector<std::pair<int32_t, int32_t>>;
    void Order(const std::vector<std::pair<std::string, Cells>>& loads, bool removals = false) {
        Build::Logistics& logistics = *m_game.GetLogistics();
        Build::LogisticsSchedule& schedule = logistics.GetSchedule();
        const int kind = removals ? Build::ICommand::KindOutput : Build::ICommand::KindInput;
        for (const auto& [name, cells] : loads) {
            const int32_t type = Build::Logistics::GetMaterialTypeFromString(name);
            std::vector<Build::LogisticsSchedule::Key> theirs;
            for (const auto& [key, command] : schedule.GetCommands())
                if (command->GetKind() == kind && command->GetType() == type) theirs.push_back(key);
            for (const auto& key : theirs) schedule.RemoveCommand(key);
            for (const auto& key : cells) schedule.Adjust(*logistics.GetMaterial(type), key, kind, false);
        }
    }
    // The work done on the site so far, each schema finished counting as much as any work.
    uint64_t Progress() const {
        uint64_t work = 0;
        for (const auto& [floor, state] : BuildingManager::GetInstance().GetFloorStates())
            for (int32_t step = 0; step < Build::BuildingConstruction::FloorState::StepCount; ++step)
                work += state->GetDoneWork(step);
        for (const auto& job : m_game.GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas()) work += schema->GetDoneWork() + (uint64_t(1) << 32);
        return work;
    }
    // A fallback the run's orders no longer need: the crews' work that stands
    // still (its workers waiting at their places for material that nothing
    // brings, as when the delivery area has no room left for it): the schema
    // whose tasks are handed out, or else the first one that may start, is
    // done at once and noted, so that a run still ends and names it.
    void CompleteStalledWork() {
        Build::TaskMaster& jobs = *m_game.GetTaskMaster();
        std::shared_ptr<Build::Schema> stalled;
        std::string where;
        bool held = false;
        for (const auto& job : jobs.GetJobs())
            for (const auto& schema : job->GetSchemas()) {
                if (held || !schema->CanStart(jobs.GetJobs(), nullptr)) continue;
                for (const auto& task : schema->GetTasks()) held |= !task->GetHandedOut().empty();
                if (stalled && !held) continue;
                stalled = schema;
                where = job->GetMetaJob().name + " " + schema->GetMetaSchema().name;
            }
        if (!stalled) return;
        m_atOnce.push_back(where + " on day " + std::to_string(Elapsed() / Build::GameTime::Day));
        // Its workers first let go of it, as the organisation window's drag
        // out of the crew and back makes them: its sub-tasks go back to it.
        Build::HumanResource& people = *m_game.GetHumanResource();
        Build::CrewManagement& crews = *m_game.GetCrewManagement();
        std::vector<Build::Worker*> holders;
        for (const auto& record : people.GetEmployed())
            if (const auto subTask = people.GetWorkerSubTask(record->GetWorker()))
                if (subTask->GetTask() && subTask->GetTask()->GetSchema() == stalled)
                    holders.push_back(record->GetWorker());
        std::vector<uint8_t> theirs;
        for (Build::Worker* worker : holders) {
            theirs.push_back(crews.GetCrewOfMember(worker).GetId());
            crews.AssignToCrew(worker, theirs.back() == SpareCrew ? 1 : SpareCrew);
        }
        jobs.CompleteSchema(stalled, Build::SubTask::LiveMode);
        // Those still employed (the last work done dismisses everyone) go back to their crews.
        for (size_t i = 0; i < holders.size(); ++i)
            for (const auto& record : people.GetEmployed())
                if (record->GetWorker() == holders[i]) crews.AssignToCrew(holders[i], theirs[i]);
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
    bool HasSchema(const std::string& rule, const std::string& name) const {
        if (const auto job = FindJob(rule))
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().name == name) return true;
        return false;
    }
    // True while the job holds a schema of the step, or of one before it.
    bool HasStepLeft(const std::string& rule, int32_t step) const {
        const auto job = FindJob(rule);
        return job && GameTests::HasStepLeft(*job, step);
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

    // The settled tag and subtype the placement modes give what they place.
    static constexpr int32_t PlacedTag = 38;
    static constexpr int32_t PlacedSubtype = 28;

    Level& m_level;
    Build::GameEngine& m_game;
    uint32_t m_last = 0, m_elapsed = 0;
    std::map<std::string, int32_t> m_schemaIds;
    std::set<std::string> m_traced; // the sector types traced so far
    std::vector<std::string> m_atOnce; // the stalled schemas done at once
    std::string m_failure;
};

} // namespace Headless
