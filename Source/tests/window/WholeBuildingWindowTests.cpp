// The pavilion built in one run, with the game engine in this test process, in
// a window of a private X server, by the player's input (clicks, drags and
// keys through xdotool; the model is only read, to find where to point and to
// check the milestones): from the main menu through the city map and the
// briefings into the level, the site's connections, storehouse, office,
// refectory and locker room placed, the crews hired by their CVs, a crane
// rented and placed where it lifts loads from the delivery area to the
// floors, the dig traced with its two linkings, confirmed and dug
// by an excavator rented from the vehicle catalogue into the drivers' crew,
// the linkings' trenches dug, laid and filled by that crew and its
// technicians, the pit's floor traced as cellar, the hall over it, the roof
// over the hall, each step's materials ordered in the logistics advisor, the
// crews sent floor to floor by the lift (halfway a quick save, the main menu
// by the in-game menu and the save loaded from the root screen), the rooms
// swept with the storehouse's wheelbarrows; then the site cleared,
// landscaped, and the project judged in the end-of-project window, whose OK
// leads to the demo's information. Each stage's game day and wall-clock
// seconds are printed at its end.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/SectorGrid.h"
#include "CraneCells.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Core/Profile/PlayerProfile.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Mechanics/Logistics/Schedule/LogisticsSchedule.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/TextTree.h"
#include "TreeView.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "UI/Interface/EndGameWindow.h"

namespace fs = std::filesystem;
using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

// The whole run's bound, far above what it takes.
constexpr int WallClockLimitSeconds = 3600;

class WholeBuildingWindowTest : public GameTests::InProcessLevelTest {
protected:
    WholeBuildingWindowTest() : InProcessLevelTest("wholebuilding", true, AtTheMainMenu) {}
    void SetUp() override {
        start = std::chrono::steady_clock::now();
        InProcessLevelTest::SetUp();
    }
    void TearDown() override {
        std::printf("stage                 game day   seconds\n");
        for (const auto& [stage, day, seconds] : stages) std::printf("%-20s %9d %9.0f\n", stage.c_str(), day, seconds);
        std::fflush(stdout);
        InProcessLevelTest::TearDown();
    }

    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void Stage(const std::string& name) {
        stages.push_back({name, game->GetLogistics()->GetDay(), Seconds()});
        const Build::Crane* crane = GameTests::TheCrane();
        std::printf("== %s: day %d, %.0f s, crane lifts %u\n", name.c_str(), game->GetLogistics()->GetDay(), Seconds(),
                    crane && crane->GetCraneBrain() ? crane->GetCraneBrain()->GetNextTaskId() : 0u);
        std::fflush(stdout);
    }
    // Where the site stands: the jobs' schemas with their work, the delivery
    // area's room, who works on what.
    void Report(const char* stage) const {
        std::printf("%s: frame %d, day %d, money %d; at work:", stage, frame, game->GetLogistics()->GetDay(),
                    Budget::GetInstance().GetMoney());
        for (const auto& [task, count] : AtWork()) std::printf(" %s %d", task.c_str(), count);
        if (const std::shared_ptr<DeliveryArea> area = game->GetDeliveryArea())
            std::printf("; delivery area: room for %d cement, %d earth", area->GetFreeRoom(Logistics::GetMaterialTypeFromString("Cement")),
                        area->GetAvailableQuantity(Logistics::GetMaterialTypeFromString("Engraved"),
                                                   IMaterialStorage::ModeCandidates));
        std::printf("\n  in the delivery area:");
        if (const std::shared_ptr<DeliveryArea> area = game->GetDeliveryArea())
            for (const char* name : {"Concrete", "Reinforce", "BreezeBlocks", "PlasterPlate", "Scafolding", "Insulation",
                                     "ConstructionGlass", "Joinery", "Technique", "Cement", "Engraved", "HardenConcreteWaste"})
                if (const int32_t quantity =
                        area->GetAvailableQuantity(Logistics::GetMaterialTypeFromString(name), IMaterialStorage::ModeCandidates))
                    std::printf(" %s %d", name, quantity);
        std::printf("\n");
        PrintJobs();
    }
    // The work done so far, and the jobs left (a job leaving the list is progress too).
    uint32_t Progress() const { return DoneWork() + uint32_t(game->GetTaskMaster()->GetJobs().size()) * 7919u; }
    // Frames until the stage is done, at most `frames` of them, or until no
    // work was done for two game weeks, or the run's wall clock is up.
    bool RunUntil(const char* stage, int frames, const std::function<bool()>& done) {
        uint32_t work = Progress();
        int since = 0;
        for (int more = 0; more < frames && !done() && since < 700 && Seconds() < WallClockLimitSeconds;
             ++more, ++frame, ++since) {
            Frames(1);
            if (!RunPending()) return false;
            if (const uint32_t now = Progress(); now != work) work = now, since = 0;
            if (frame % 500 == 0) Report(stage);
        }
        Report(stage);
        return done();
    }
    // A click on the crew's flag selects it, a right click on the dig's
    // slope band beside the building, nearest `near`, sends it onto the
    // building's ground floor (the building itself takes a click on its
    // top): the band's cells in turn until the pick meets that floor.
    void SendTheCrewRoundTheBuilding(const Crew& crew, const Crew::Point& near) {
        RectZone slopes(Excavation().GetSlopeZone());
        slopes.Normalize();
        const GridPosition from = Crew::GetBlockOf(near);
        const int16_t ground = GameScene::GetInstance().GetGroundFloor();
        std::vector<std::pair<int, GridPosition>> band;
        for (const Rectangle& r : slopes.GetRectangles())
            for (int16_t x = r.x0; x < r.x1; ++x)
                for (int16_t z = r.z0; z < r.z1; ++z)
                    if (ShowsClearOfTheHud(x, z))
                        band.push_back({std::abs(x - from.x) + std::abs(z - from.z), GridPosition(x, ground, z)});
        std::sort(band.begin(), band.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ASSERT_FALSE(band.empty()) << "the dig has no slope band on the screen";
        ASSERT_NO_FATAL_FAILURE(SelectCrewBySymbol(crew));
        for (size_t tried = 0; tried < band.size() && tried < 16; ++tried) {
            const GridPosition& cell = band[tried].second;
            ASSERT_TRUE(PointAtCell(cell.x, ground, cell.z, true));
            Frames(3);
            X("click 3");
            Frames(5);
            if (crew.GetRallyMode() == Crew::OnBuilding && crew.GetRallyBlock().floor == ground) break;
        }
        ASSERT_EQ(crew.GetRallyMode(), Crew::OnBuilding) << "no right click sent the crew onto the building";
        ASSERT_EQ(crew.GetRallyBlock().floor, ground) << "no right click met the building's ground floor";
        ParkThePointer();
    }
    // What the player does once its moment comes, between the frames of the
    // stages it overlaps; false once one of them failed.
    struct Pending {
        const char* what;
        std::function<bool()> when;
        std::function<void()> then;
    };
    bool RunPending() {
        for (size_t i = 0; i < pending.size();) {
            if (!pending[i].when()) {
                ++i;
                continue;
            }
            const Pending due = pending[i];
            pending.erase(pending.begin() + std::ptrdiff_t(i));
            std::printf("-- %s: day %d\n", due.what, game->GetLogistics()->GetDay());
            due.then();
            if (HasFatalFailure()) return false;
        }
        return true;
    }
    // A click on the crew's flag selects it, a right click on the far end of
    // a linking (off the dig's slopes) sends it onto the ground floor's
    // building there.
    void SendTheCrewOntoTheLinkings(const Crew& crew) {
        ASSERT_NO_FATAL_FAILURE(SelectCrewBySymbol(crew));
        RectZone linked;
        BuildingManager::GetInstance().AddExternalLinkingZones(linked);
        linked.Normalize();
        ASSERT_FALSE(linked.IsEmpty()) << "the dig has no linkings";
        // The linkings run north from the dig: their northernmost cell.
        const Rectangle box = linked.GetBoundingBox();
        int16_t x = box.x0, z = box.z1;
        for (int16_t cx = box.x0; cx < box.x1; ++cx)
            for (int16_t cz = box.z0; cz < box.z1; ++cz)
                if (linked.ContainsPoint(GridPoint(cx, cz)) && cz < z) x = cx, z = cz;
        const int16_t ground = GameScene::GetInstance().GetGroundFloor();
        ASSERT_TRUE(PointAtCell(x, ground, z, true));
        Frames(3);
        X("click 3");
        Frames(5);
        ASSERT_EQ(crew.GetRallyMode(), Crew::OnBuilding) << "the right click did not send the crew onto the linkings";
        ASSERT_EQ(crew.GetRallyBlock().floor, ground);
        ParkThePointer();
    }
    // The crew's workers of the career dragged onto another crew's column
    // in the organisation window.
    void MoveByTheOrganisation(uint8_t from, uint8_t to, const std::string& career, int& moved) {
        moved = 0;
        ASSERT_NO_FATAL_FAILURE(OpenTheOrganisation(OrganizationWindow::Workers));
        for (int drop = 0; drop < 20; ++drop) {
            IOrganizationColumn* source = Organisation().FindColumn(ColumnKind::Crew, from);
            IOrganizationColumn* target = Organisation().FindColumn(ColumnKind::Crew, to);
            ASSERT_TRUE(source && target);
            IItem* next = nullptr;
            WorkerInfo* record = nullptr;
            for (IItem* item : source->GetItems())
                if (const auto* member = dynamic_cast<const ItemWorker*>(item); member && !next)
                    if (WorkerInfo* info = member->FindRecord())
                        if (HumanResource::GetCareerName(info->GetProfession()) == career) next = item, record = info;
            if (!next) break;
            ASSERT_NO_FATAL_FAILURE(ShowInItsList(next->GetWindow()));
            ASSERT_NO_FATAL_FAILURE(DragOnto(next->GetWindow(), target->GetColumnPanel()));
            ASSERT_TRUE(FramesUntil(
                [&] {
                    const Crew* into = game->GetCrewManagement()->FindCrewOfMember(record->GetWorker());
                    return into && into->GetId() == to;
                },
                30))
                << "the drop moves nobody";
            ++moved;
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheOrganisation());
    }
    // What the site's jobs still take of the material: their sub-tasks not
    // handed out yet and those at work.
    int32_t ComingNeed(const std::string& name) const {
        const int32_t material = Logistics::GetMaterialTypeFromString(name);
        int32_t need = 0;
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas()) {
                Job::Quantities needs;
                Job::Cells cells;
                schema->CollectMaterials(needs, true, cells);
                need += needs[material];
                for (const auto& task : schema->GetTasks())
                    for (const auto& subTask : task->GetHandedOut())
                        for (const auto* quantities : {&subTask->GetInputQuantities(), &subTask->GetRequiredQuantities()})
                            if (const auto found = quantities->find(material); found != quantities->end())
                                need += found->second;
            }
        return need;
    }
    int32_t OnSite(const std::string& name) const {
        return game->GetLogistics()->GetMaterialQuantityOnSite(Logistics::GetMaterialTypeFromString(name));
    }
    // The loads of those cells that are still ordered taken off in the
    // calendar (a left click takes a quarter of a load off, four a full
    // one); a cell already free is left alone, as a click would order it.
    using Loads = std::vector<std::pair<std::string, GameTests::InProcessLevelTest::CalendarCells>>;
    void TakeOff(const Loads& loads) {
        const LogisticsSchedule& schedule = game->GetLogistics()->GetSchedule();
        for (const auto& [name, cells] : loads) {
            const int32_t material = Logistics::GetMaterialTypeFromString(name);
            for (const auto& cell : cells) {
                const LogisticsSchedule::Key key(cell.first, cell.second);
                if (!schedule.HasCommand(key) || schedule.GetCommand(key).GetType() != material) continue;
                const auto& command = dynamic_cast<const InputCommand&>(schedule.GetCommand(key));
                const int32_t full = game->GetLogistics()->GetMaterial(material)->GetFullQuantity();
                const int clicks = std::max(1, 4 * command.GetQuantity() / std::max(full, 1));
                ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{name, {cell}}}, clicks));
            }
        }
        ParkThePointer();
    }
    // A material's order taken off once the site holds what its jobs still
    // take of it: more would wait in the delivery area, in the way of the
    // loads that work waits for.
    void StopWhenSupplied(const std::string& name, const GameTests::InProcessLevelTest::CalendarCells& cells) {
        pending.push_back({"supplied",
                           [this, name] {
                               const int32_t need = ComingNeed(name);
                               return need > 0 && OnSite(name) >= need;
                           },
                           [this, name, cells] {
                               std::printf("   %s supplied\n", name.c_str());
                               ASSERT_NO_FATAL_FAILURE(TakeOff({{name, cells}}));
                           }});
    }
    // Deliveries ordered, each taken off once supplied (or not ordered when
    // the site already holds what its jobs take), but concrete, which sets if
    // it waits, and cement, whose work comes last.
    void Order(const Loads& loads) {
        Loads wanted;
        for (const auto& load : loads) {
            const bool stops = load.first != "Concrete" && load.first != "Cement";
            if (!stops || OnSite(load.first) < ComingNeed(load.first))
                wanted.push_back(load);
            else
                std::printf("   %s not ordered: %d on site\n", load.first.c_str(), OnSite(load.first));
        }
        if (wanted.empty()) return;
        ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar(wanted));
        ParkThePointer();
        for (const auto& [name, cells] : wanted)
            if (name != "Concrete" && name != "Cement") StopWhenSupplied(name, cells);
    }
    bool HasSchema(const std::string& name) const {
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().name == name) return true;
        return false;
    }
    // A satisfaction point per tenth of the figure left, two and two more per
    // tenth beyond it lost, as the project's balance counts them.
    static int Satisfaction(int64_t figure, int64_t used, int64_t unit) {
        return int(used > figure ? -2 - 2 * ((used - figure) / unit) : (figure - used) / unit);
    }

    std::chrono::steady_clock::time_point start;
    std::vector<std::tuple<std::string, int, double>> stages;
    int frame = 0;
    std::vector<Pending> pending;
};

} // namespace

TEST_F(WholeBuildingWindowTest, ThePavilionIsDugBuiltFloorByFloorSweptClearedLandscapedAndJudgedInOneRun) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMainMenu());
    ASSERT_EQ(game->GetCurrentLevelName(), "level001");
    Stage("menu");
    // What the quick save's load makes afresh is fetched again then.
    BuildingManager* building = &BuildingManager::GetInstance();
    GameScene& scene = GameScene::GetInstance();
    const ISiteScene& site = ISiteScene::Get();
    const int16_t ground = scene.GetGroundFloor();
    ASSERT_NO_FATAL_FAILURE(CloseInfoMessagesByHand());
    Crew* builders = &game->GetCrewManagement()->GetCrew(1);
    Crew& drivers = game->GetCrewManagement()->GetCrew(2);
    // The site's facilities first: the four connections, then the
    // storehouse, whose wheelbarrows the sweepers take at the end, the site
    // office, whose credit the excavator's rent takes, and the refectory and
    // the locker room, which with the office make room for the hires (the
    // huts live on the connections' credits), down the site's west side.
    ASSERT_NO_FATAL_FAILURE(PlaceTheConnections());
    ASSERT_NO_FATAL_FAILURE(PlaceTheStorehouse());
    ASSERT_NO_FATAL_FAILURE(PlaceTheShelter(Facility::Office, {{4, 8}, {8, 4}, {4, 11}, {11, 4}}));
    ASSERT_NO_FATAL_FAILURE(PlaceTheShelter(Facility::Refectory, {{4, 11}, {4, 14}, {8, 8}}));
    ASSERT_NO_FATAL_FAILURE(PlaceTheShelter(Facility::LockerRoom, {{4, 14}, {4, 17}, {8, 11}}));
    Shot("huts");
    // The building's trades in crew 1; the drivers' crew 2 works the
    // machines, and its technicians lay the linkings' pipe and wire before
    // they join the builders for the hall's networks.
    int hired = 0;
    ASSERT_NO_FATAL_FAILURE(HireByTheCVs(1, {"mason", "woodplateman", "decorator"}, hired));
    ASSERT_GT(hired, 0);
    ASSERT_NO_FATAL_FAILURE(HireByTheCVs(2, {"driver", "technician"}, hired));
    ASSERT_GT(hired, 0);
    Stage("start");

    // A crane between the plot and the delivery area, out of the one-floor
    // dig's bands (seven cells off the plot leave room for more), whose jib
    // reaches both: it lifts loads from there to the floors.
    const Rectangle plot = game->FindBuildingPlot();
    GridPosition craneCell;
    ASSERT_TRUE(site.GetFreeZone());
    const IMaterialStorage* delivery = LogisticsServices::Get().deliveryArea;
    ASSERT_TRUE(delivery);
    constexpr int16_t offThePlot = 7;
    ASSERT_TRUE(GameTests::FindCraneCellReaching(plot, *site.GetFreeZone(), ground, delivery->GetPosition(), offThePlot,
                                                 craneCell))
        << "no cell for the crane reaches both the plot and the delivery area";
    ASSERT_NO_FATAL_FAILURE(RentAndPlaceACrane(craneCell));

    // The dig: the plot traced, its two linkings laid and the dig confirmed
    // by its check list; an excavator and a compactor rented into the
    // drivers' crew, which goes onto the plot (beside the builders' flag to
    // come) while they work.
    ASSERT_NO_FATAL_FAILURE(TraceAndConfirmTheDig());
    const int16_t pit = building->GetLowestFloor();
    ASSERT_EQ(pit, ground - 1) << "the demo's pit is one floor deep";
    ASSERT_NO_FATAL_FAILURE(RentByTheCatalogue({"excavator", "compactor"}, 2));
    const Crew::Point siteGround = drivers.GetRallyPoint();
    ASSERT_NO_FATAL_FAILURE(SendTheCrewOntoThePlot(drivers, ground, 2));
    Turbo();
    ASSERT_TRUE(RunUntil("dig", 6000, [&] { return !HasSchema("sc_prepare_talus"); })) << "the pit is not dug";
    for (int16_t x = plot.x0; x < plot.x1; ++x)
        for (int16_t z = plot.z0; z < plot.z1; ++z) {
            const Lego* cell = scene.FindPartitionNode(GridPosition(x, pit, z), RoomLayer::Default);
            ASSERT_TRUE(cell && cell->HasComponents()) << x << ", " << z;
            EXPECT_EQ(cell->GetSettledTag(), 1) << x << ", " << z;
        }
    Stage("pit dug");
    Shot("dug");
    // The dig's earth, tipped into the delivery area, takes its room until
    // removal trucks fetch it, and so does the concrete that set unused:
    // twice a week each, on days the later orders leave free.
    ASSERT_NO_FATAL_FAILURE(
        OrderInTheCalendar({{"Engraved", {{2, 3}, {4, 3}}}, {"HardenConcreteWaste", {{1, 2}, {4, 2}}}}, 1, true));
    EXPECT_TRUE(game->GetLogistics()->HasOutputCommand(Logistics::GetMaterialTypeFromString("Engraved")));

    // The pit's floor traced as cellar while the slab waits; the builders
    // onto the plot; concrete every weekday for the slab, reinforcement for
    // the cellar's beams.
    ASSERT_NO_FATAL_FAILURE(TraceTheFloorAs(pit, building->GetExcavationArea()->GetFootprint().GetBoundingBox(), "Cellar"));
    std::shared_ptr<Job> cellar = FindJob("Cellar", pit);
    ASSERT_NE(cellar, nullptr);
    ASSERT_NO_FATAL_FAILURE(SendTheCrewOntoThePlot(*builders, ground));
    ASSERT_NO_FATAL_FAILURE(
        Order({{"Concrete", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}, {"Reinforce", {{0, 1}}}}));
    ParkThePointer();
    ASSERT_TRUE(HasSchema("sc_foundation")) << "the pit's slab is not the masons' work";
    ASSERT_TRUE(RunUntil("slab", 6000, [&] { return !HasSchema("sc_foundation") && !HasSchema("sc_prepare_ground"); }))
        << "the pit's slab is not poured or the ground round it not levelled";
    Stage("pit's slab");
    // The pit done, the drivers' crew onto the linkings: its excavator digs
    // their trenches, its technicians lay the pipe and the wire with the
    // pipes and cables ordered (two loads a week until they are supplied),
    // its compactor fills them. Once they are done (while the builders work
    // below), the technicians go over to the builders in the organisation
    // window and the crew onto the dig's slope band by where it started:
    // still on the building's ground floor (whose backfill round the hall its
    // compactor makes at the end), it unloads the trucks and carries.
    ASSERT_NO_FATAL_FAILURE(SendTheCrewOntoTheLinkings(drivers));
    ASSERT_NO_FATAL_FAILURE(Order({{"Technique", {{1, 2}, {3, 2}}}}));
    pending.push_back({"linkings", [&] {
                           return !HasSchema("sc_trench") && !HasSchema("sc_pipe") && !HasSchema("sc_wire") &&
                                  !HasSchema("sc_ballast");
                       },
                       [&] {
                           Stage("linkings");
                           int moved = 0;
                           ASSERT_NO_FATAL_FAILURE(MoveByTheOrganisation(2, 1, "technician", moved));
                           ASSERT_GT(moved, 0);
                           ASSERT_NO_FATAL_FAILURE(SendTheCrewRoundTheBuilding(drivers, siteGround));
                       }});

    // The cellar: its piers and beams, its walls and its slab, by the
    // builders sent down by the lift, the orders changed to each step's.
    ASSERT_NO_FATAL_FAILURE(
        TakeOff({{"Concrete", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}}, {"Reinforce", {{0, 1}}}}));
    ASSERT_NO_FATAL_FAILURE(Order({{"BreezeBlocks", {{1, 1}, {3, 1}}}, {"PlasterPlate", {{2, 1}}}}));
    ASSERT_NO_FATAL_FAILURE(SendTheCrewByTheLift(*builders, pit));
    std::shared_ptr<Task> walls;
    for (const auto& schema : cellar->GetSchemas())
        for (const auto& task : schema->GetTasks())
            if (task->GetMetaTask().name == "outer_walls") walls = task;
    ASSERT_NE(walls, nullptr);
    ASSERT_TRUE(RunUntil("cellar's walls", 8000, [&] { return walls->IsComplete(); })) << "the cellar's walls do not stand";
    Stage("cellar's walls");
    Shot("cellar-walls");
    ASSERT_NO_FATAL_FAILURE(TakeOff({{"BreezeBlocks", {{1, 1}, {3, 1}}}}));
    ASSERT_NO_FATAL_FAILURE(Order({{"Concrete", {{1, 0}}}, {"Reinforce", {{0, 1}}}}));
    ParkThePointer();
    ASSERT_TRUE(RunUntil("cellar's frame", 6000, [&] { return !GameTests::HasStepLeft(*cellar, StepStructure); }))
        << "the cellar's inner walls and slab are not done";
    Stage("cellar's frame");
    ASSERT_TRUE(RunUntil("cellar's finishings", 6000, [&] { return !GameTests::HasStepLeft(*cellar, StepInteriorFinishings); }))
        << "the cellar's finishings are not done";
    Stage("cellar's interior");
    // Its orders stopped before the hall's.
    ASSERT_NO_FATAL_FAILURE(TakeOff({{"Concrete", {{0, 0}, {1, 0}}}, {"Reinforce", {{0, 1}}}, {"PlasterPlate", {{2, 1}}}}));
    EXPECT_EQ(game->GetLogistics()->GetSchedule().Size(), 4u) << "only the removals are left";

    // The hall over the cellar: traced, its builders up by the lift, the
    // scaffolding first, then the frame's, walls' and slab's materials.
    const auto floorGrid = building->GetSectorGrid(ground);
    ASSERT_FALSE(floorGrid->GetFloorZones().empty()) << "the cellar carries no ground floor";
    ASSERT_NO_FATAL_FAILURE(TraceTheFloorAs(ground, floorGrid->GetFloorZones().front().GetBoundingBox(), "Hall"));
    std::shared_ptr<Job> hall = FindJob("Hall", ground);
    ASSERT_NE(hall, nullptr);
    ASSERT_NO_FATAL_FAILURE(SendTheCrewByTheLift(*builders, ground));
    const GameTests::InProcessLevelTest::CalendarCells scaffolding = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    ASSERT_NO_FATAL_FAILURE(Order({{"Scafolding", scaffolding}}));
    ASSERT_TRUE(RunUntil("scaffold", 3000, [&] { return !HasSchema("sc_scaffold"); })) << "the scaffold is not raised";
    Stage("hall's scaffold");
    ASSERT_NO_FATAL_FAILURE(TakeOff({{"Scafolding", scaffolding}}));
    ASSERT_NO_FATAL_FAILURE(Order(
        {{"Concrete", {{0, 0}}}, {"Reinforce", {{1, 0}}}, {"BreezeBlocks", {{2, 0}}}, {"PlasterPlate", {{3, 0}}}}));
    ParkThePointer();
    // The delivery area holds twelve loads: what waits there for no work
    // keeps one, so each material stops once its work is supplied.
    std::shared_ptr<Task> hallWalls;
    for (const auto& schema : hall->GetSchemas())
        for (const auto& task : schema->GetTasks())
            if (task->GetMetaTask().name == "outer_walls") hallWalls = task;
    ASSERT_NE(hallWalls, nullptr);
    ASSERT_TRUE(RunUntil("hall's walls", 8000, [&] { return hallWalls->IsComplete(); })) << "the hall's walls do not stand";
    Stage("hall's walls");

    for (const Pending& left : pending) ASSERT_STRNE(left.what, "linkings") << "the linkings are not done";
    // Halfway, a quick save of the paused site; the level left for the main
    // menu by the in-game menu and read again from the root screen's load
    // window comes back as it was saved, paused, and the run goes on in it.
    ASSERT_NO_FATAL_FAILURE(ClickOn(GameUI::GetCurrent()->GetSpeedButton(0)));
    ParkThePointer();
    const fs::path quickSave = folder / "Data" / "Savegame" / GameEngine::QuickSaveName(1);
    ASSERT_FALSE(fs::exists(quickSave));
    X("key shift+F1");
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(quickSave); }, 30)) << "the quick save writes nothing";
    const uint32_t savedSeconds = game->GetGameTime().GetSeconds();
    const int32_t savedMoney = Budget::GetInstance().GetMoney();
    const size_t savedEmployees = game->GetHumanResource()->GetEmployed().size();
    const size_t savedBuilders = builders->GetMembers().size();
    const size_t savedJobs = game->GetTaskMaster()->GetJobs().size();
    ASSERT_NO_FATAL_FAILURE(QuitToTheMainMenu());
    EXPECT_EQ(game->GetTaskMaster(), nullptr) << "the level stays";
    Shot("main-menu");
    ASSERT_NO_FATAL_FAILURE(LoadFromTheRootScreen(GameEngine::QuickSaveName(1)));
    ASSERT_NO_FATAL_FAILURE(CloseInfoMessagesByHand());
    Shot("loaded");
    building = &BuildingManager::GetInstance();
    builders = &game->GetCrewManagement()->GetCrew(1);
    cellar = FindJob("Cellar", pit);
    hall = FindJob("Hall", ground);
    ASSERT_TRUE(cellar && hall) << "the save lost the cellar's or the hall's work";
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(game->GetGameTime().GetSeconds(), savedSeconds);
    EXPECT_EQ(Budget::GetInstance().GetMoney(), savedMoney);
    EXPECT_EQ(game->GetHumanResource()->GetEmployed().size(), savedEmployees);
    EXPECT_EQ(builders->GetMembers().size(), savedBuilders);
    EXPECT_EQ(game->GetTaskMaster()->GetJobs().size(), savedJobs);
    for (const auto& schema : hall->GetSchemas())
        for (const auto& task : schema->GetTasks())
            if (task->GetMetaTask().name == "outer_walls") {
                EXPECT_TRUE(task->IsComplete()) << "the hall's walls fell";
            }
    Turbo();
    Stage("loaded");
    ASSERT_NO_FATAL_FAILURE(TakeOff({{"BreezeBlocks", {{2, 0}}}}));
    ParkThePointer();
    ASSERT_TRUE(RunUntil("hall's structure", 8000, [&] { return !GameTests::HasStepLeft(*hall, StepStructure); }))
        << "the hall's walls and slab are not done";
    Stage("hall's frame");
    Shot("hall-frame");

    // The roof over the hall fixes the top floor; the builders go up to
    // raise its parapet and seal it.
    ASSERT_NO_FATAL_FAILURE(
        TakeOff({{"Concrete", {{0, 0}}}, {"Reinforce", {{1, 0}}}, {"PlasterPlate", {{3, 0}}}}));
    const int16_t top = int16_t(ground + 1);
    const auto roofGrid = building->GetSectorGrid(top);
    ASSERT_FALSE(roofGrid->GetFloorZones().empty());
    ASSERT_NO_FATAL_FAILURE(TraceTheFloorAs(top, roofGrid->GetFloorZones().front().GetBoundingBox(), "Roof"));
    EXPECT_TRUE(building->IsMilestoneReached(2)) << "confirming the roof fixed no top floor";
    const std::shared_ptr<Job> roof = FindJob("Roof", top);
    ASSERT_NE(roof, nullptr);
    ASSERT_NO_FATAL_FAILURE(SendTheCrewByTheLift(*builders, top));
    // A load of blocks for its parapet, insulation rolls to seal it.
    ASSERT_NO_FATAL_FAILURE(Order({{"BreezeBlocks", {{0, 3}}}, {"Insulation", {{1, 3}, {3, 3}}}}));
    ParkThePointer();
    ASSERT_TRUE(RunUntil("roof", 4000, [&] { return roof->IsFinished(); })) << "the roof is not done";
    Stage("roof");
    Shot("roof");

    // Down in the hall: its shell and networks, its interior, its frontage.
    ASSERT_NO_FATAL_FAILURE(SendTheCrewByTheLift(*builders, ground));
    ASSERT_NO_FATAL_FAILURE(TakeOff({{"BreezeBlocks", {{0, 3}}}, {"Insulation", {{1, 3}, {3, 3}}}}));
    // A load of glazing a week covers the shell; the pipes and cables the
    // linkings left over, the networks (a load a week if none are left).
    Loads shell = {
        {"ConstructionGlass", {{0, 1}}}};
    if (OnSite("Technique") == 0) shell.push_back({"Technique", {{3, 1}}});
    ASSERT_NO_FATAL_FAILURE(Order(shell));
    ParkThePointer();
    ASSERT_TRUE(RunUntil("shell", 4000, [&] { return !GameTests::HasStepLeft(*hall, StepSecondWork); }))
        << "the hall's shell and networks are not done";
    Stage("hall's shell");
    ASSERT_NO_FATAL_FAILURE(TakeOff(shell));
    // Plasterboard lines the walls (what the frame left over is not always
    // enough), concrete is for the ground.
    const Loads interior = {
        {"Concrete", {{1, 0}, {3, 0}}}, {"PlasterPlate", {{2, 0}}}};
    ASSERT_NO_FATAL_FAILURE(Order(interior));
    ParkThePointer();
    ASSERT_TRUE(RunUntil("interior", 6000, [&] { return !GameTests::HasStepLeft(*hall, StepInteriorFinishings); }))
        << "the hall's interior finishings are not done";
    Stage("hall's interior");
    ASSERT_NO_FATAL_FAILURE(TakeOff(interior));
    ASSERT_NO_FATAL_FAILURE(Order({{"Cement", {{0, 2}, {3, 2}}}}));
    ParkThePointer();
    ASSERT_TRUE(RunUntil("hall's frontage", 4000, [&] { return hall->IsFinished(); })) << "the hall's frontage is not done";
    Stage("hall's frontage");
    Shot("hall");

    // The cellar's frontage, by the builders sent down again.
    ASSERT_NO_FATAL_FAILURE(SendTheCrewByTheLift(*builders, pit));
    ASSERT_TRUE(RunUntil("cellar's frontage", 4000, [&] { return cellar->IsFinished(); }))
        << "the cellar's frontage is not done";
    Stage("cellar's frontage");

    // The rooms' sweeping, floor by floor; then no work is left.
    auto sweepsOn = [&](int16_t floor) {
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            if (job->GetMetaJob().name == "sector_cleaning" && job->GetFloor() == floor) return true;
        return false;
    };
    for (const int16_t floor : {pit, ground}) {
        if (!sweepsOn(floor)) continue;
        ASSERT_NO_FATAL_FAILURE(SendTheCrewByTheLift(*builders, floor));
        ASSERT_TRUE(RunUntil("sweeping", 4000, [&] { return !sweepsOn(floor); }))
            << "the rooms of floor " << floor << " are not swept";
    }
    ASSERT_TRUE(RunUntil("work done", 2000, [&] { return building->IsMilestoneReached(3); }))
        << game->GetTaskMaster()->GetJobs().size() << " jobs left";
    Stage("work done");
    // Logistics routed loads from the delivery area to the floors through the crane.
    ASSERT_TRUE(GameTests::TheCrane() && GameTests::TheCrane()->GetCraneBrain());
    EXPECT_GT(GameTests::TheCrane()->GetCraneBrain()->GetNextTaskId(), 0u) << "the crane lifted nothing";
    EXPECT_TRUE(game->GetHumanResource()->HasNoEmployees());
    EXPECT_TRUE(game->GetLogistics()->GetSchedule().IsEmpty()) << "deliveries are still ordered";
    Shot("work-done");

    // The site emptied: the landscaping phase, the clock stopped.
    VehiclePark& park = *game->GetVehiclePark();
    ASSERT_TRUE(RunUntil("site cleared", 6000, [&] { return building->IsMilestoneReached(4); }))
        << "the site was not emptied: " << park.GetLeaving().size() << " machines leaving, "
        << park.GetAwaitingPickUp().size() + park.GetPickUp().size() << " waiting for a pick-up";
    EXPECT_TRUE(park.IsEmpty());
    Frames(5);
    ASSERT_TRUE(game->IsLandscapingPhase());
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSpecialArea);
    Stage("site cleared");

    // A garden traced off the dig and its slopes, a tree beside it from the list's line.
    BuildingSite& works = *game->GetBuildingSite();
    const LandscapingInfo& garden = *LandscapingFactory::GetInstance().GetType("Garden");
    const Rectangle margin(int16_t(plot.x0 - 4), int16_t(plot.z0 - 4), int16_t(plot.x1 + 4), int16_t(plot.z1 + 4));
    Rectangle lawn;
    ASSERT_TRUE(FindFreeGround(3, margin, lawn)) << "no free ground for the garden";
    ASSERT_NO_FATAL_FAILURE(TraceTheGarden(lawn));
    EXPECT_GE(works.CountLandscaping(garden), 4) << "the garden's least presence is four cells";
    ParkThePointer();
    ASSERT_NO_FATAL_FAILURE(PlantATreeBeside(margin, lawn));
    CheckList& list = works.GetLandscapingCheckList();
    auto* window = dynamic_cast<CheckListWindow*>(list.GetView());
    EXPECT_EQ(works.CountLandscaping(*LandscapingFactory::GetInstance().GetType("Tree_A")), 1);
    ParkThePointer();
    ASSERT_TRUE(FramesUntil([&] { return !window->GetValidationButton()->isDisabled(); }, 10))
        << "the landscaping list does not take the garden and the tree";
    ClickOn(window->GetValidationButton());
    Frames(5);
    ASSERT_TRUE(building->IsMilestoneReached(5));
    EXPECT_TRUE(game->GetDecorableManager() && game->GetDecorableManager()->IsDecorated());
    CEGUI::Window* offer = Widget(GameUI::TerminateWindowName);
    ASSERT_TRUE(offer && offer->isVisible());
    Stage("landscaped");
    Shot("landscaped");

    // The end-of-project window judges the money and the days the whole
    // building took against the project's budget and deadline.
    Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    PlayerProfile& profile = game->GetPlayerProfile();
    const uint32_t points = profile.GetPoints();
    const int64_t budget = int64_t(project.GetBudget()), time = int64_t(project.GetTime());
    const int64_t spent = budget - Budget::GetInstance().GetMoney();
    const int64_t used = time - Budget::GetInstance().GetDaysLeft();
    ClickOn(Widget(GameUI::TerminateButtonName));
    Frames(5);
    CEGUI::Window* ok = Widget("EG_OK");
    ASSERT_TRUE(ok && ok->isEffectiveVisible()) << "no end-of-project window";
    // The replay saves the played site, the dismissed workers' tools among it.
    EXPECT_TRUE(fs::exists(folder / "Data" / "Savegame" / GameEngine::GetReplayFileName(project.GetKey())))
        << "no replay written";
    const BalanceResult& result = GameUI::GetCurrent()->GetEndGameWindow()->GetResult();
    std::printf("spent %lld of %lld, %lld days of %lld; satisfactions: budget %d, delay %d, quality %d\n",
                (long long)spent, (long long)budget, (long long)used, (long long)time, result.budget, result.delay,
                result.quality);
    // A building that took money and days: both figures moved.
    EXPECT_GT(spent, 0);
    EXPECT_GT(used, 0);
    EXPECT_EQ(result.budget, Satisfaction(budget, spent, std::max<int64_t>(budget / 10, 1)));
    EXPECT_EQ(result.delay, Satisfaction(time, used, 30));
    EXPECT_EQ(result.flag, 0);
    TextTree balance;
    EXPECT_EQ(project.BuildBalanceTree(balance, 0, true).quality, result.quality);
    EXPECT_EQ(profile.GetPoints(), points + uint32_t(std::max(result.GetTotal(), 0) * 100));
    Stage("judged");
    ParkThePointer();
    Shot("end-window");
    // Its OK ends the level for the main menu's demo information.
    ClickOn(ok);
    EXPECT_TRUE(FramesUntil([&] { return MenuScreen() == Menu::Menu::DemoInfoScreen; }, 60))
        << "on screen " << MenuScreen();
    Shot("demo-info");
}
