// The pavilion's floors from the ground up, with the game engine in this test
// process, in a window of a private X server driven by xdotool. The dig and
// the cellar under the ground floor are done at once (their jobs completed);
// the player then traces the ground floor's hall, orders its scaffolding and
// materials in the logistics advisor, sends the masons' and the other trades'
// crews onto the plot and runs the site at Turbo, while the drivers' crew on
// the site ground carries.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/FloorState.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/SpeedTable.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "SequenceElement.h"
#include "Mechanics/Projects/Budget.h"
#include "PathFinding/PathFinder.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

class UpperFloorsWindowTest : public GameTests::InProcessLevelTest {
protected:
    UpperFloorsWindowTest() : InProcessLevelTest("upperfloors", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(HireTheBuildingCrews());
    }

    // The dig confirmed and dug, the pit's floor traced whole as cellar and
    // validated as the sector mode's confirmation validates it, and all of
    // that work done.
    void BuildTheCellar() {
        BuildingManager& building = BuildingManager::GetInstance();
        ASSERT_NO_FATAL_FAILURE(DigThePlot());
        const int16_t pit = building.GetLowestFloor();
        ASSERT_NO_FATAL_FAILURE(DesignTheFloor(pit, "Cellar"));
        ASSERT_NE(FindJob("Cellar", pit), nullptr);
        CompleteEveryJob();
    }

    // Where the site stands, printed at each step's end: what a stop needs
    // to be understood (the work, the delivery area's room, who waits for what).
    void Report(const char* stage, int frame, const std::shared_ptr<Job>& hall) const {
        std::printf("%s: frame %d, day %d, money %d; hall's schemas left:", stage, frame,
                    game->GetLogistics()->GetDay(), Budget::GetInstance().GetMoney());
        if (hall)
            for (const auto& schema : hall->GetSchemas())
                std::printf(" %s %u/%u", schema->GetMetaSchema().name.c_str(), schema->GetDoneWork(),
                            schema->GetTotalWork());
        if (const std::shared_ptr<DeliveryArea> area = game->GetDeliveryArea())
            std::printf("; delivery area: room for %d breeze blocks, %d set concrete", area->GetFreeRoom(2),
                        area->GetAvailableQuantity(19, IMaterialStorage::ModeCandidates));
        std::printf("; at work:");
        for (const auto& [task, count] : AtWork()) std::printf(" %s %d", task.c_str(), count);
        std::printf("\n");
        if (hall && !hall->GetSchemas().empty())
            for (const auto& task : hall->GetSchemas().front()->GetTasks())
                std::printf("  task %s on floor %d: %zu tiles, %zu groups waiting, %zu handed out\n",
                            task->GetMetaTask().name.c_str(), task->GetWorkFloor(), task->GetTiles().size(),
                            task->GetGroups().size(), task->GetHandedOut().size());
        HumanResource& people = *game->GetHumanResource();
        for (const auto& record : people.GetEmployed())
            if (const auto subTask = people.GetWorkerSubTask(record->GetWorker())) {
                std::printf("  %s waits for", record->GetFullName().c_str());
                for (const auto& [material, quantity] : subTask->GetProvidedQuantities())
                    std::printf(" %d of %d (%d on site)", quantity, material,
                                game->GetLogistics()->GetMaterialQuantityOnSite(material));
                std::printf("\n");
            }
    }
};

} // namespace

TEST_F(UpperFloorsWindowTest, TheHallTracedOverTheBuiltCellarGetsItsScaffoldAndRisesWithTheOrderedMaterials) {
    BuildingManager& building = BuildingManager::GetInstance();
    GameScene& scene = GameScene::GetInstance();
    ASSERT_NO_FATAL_FAILURE(BuildTheCellar());
    const int16_t pit = building.GetLowestFloor();
    const int16_t ground = scene.GetGroundFloor();
    ASSERT_EQ(pit, ground - 1) << "the demo's pit is one floor deep";

    // What a played cellar leaves: no work left, the ground floor's grid over
    // the cellar's footprint, and its slab walkable on the plot.
    EXPECT_TRUE(game->GetTaskMaster()->GetJobs().empty());
    EXPECT_FALSE(building.IsMilestoneReached(2)) << "the ground floor is still to be designed";
    const auto floor = building.GetSectorGrid(ground);
    ASSERT_FALSE(floor->GetFloorZones().empty());
    const Rectangle zone = floor->GetFloorZones().front().GetBoundingBox();
    const GameScene::Point middle =
        scene.GetBlockCentre(GridPosition(int16_t((zone.x0 + zone.x1) / 2), ground, int16_t((zone.z0 + zone.z1) / 2)), false);
    EXPECT_TRUE(Tarnwick::PathFinding::PathFinder::GetInstance().HasSectorAt({middle.x, middle.y, middle.z}))
        << "the cellar's slab does not carry the ground floor";

    // The ground floor traced as hall with the architect's rooms' node and a drag,
    // and confirmed with Return.
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    auto* mode = dynamic_cast<InputManagerModeSector*>(game->GetInputMode(GameEngine::ModeSector));
    ASSERT_TRUE(mode && mode->GetSectorType());
    EXPECT_EQ(mode->GetSectorType()->GetName(), "Hall");
    ASSERT_NO_FATAL_FAILURE(TraceCells(zone, ground));
    ASSERT_EQ(floor->GetSectorCount(), 1);
    X("key Return");
    Frames(5);
    EXPECT_TRUE(floor->IsValidated());
    const std::shared_ptr<Job> hall = FindJob("Hall", ground);
    ASSERT_NE(hall, nullptr);
    X("key Escape");
    Frames(5);
    ParkThePointer();

    // The crew that builds goes onto the plot by a click on one of its
    // workers and a right click on the plot.
    Crew& builders = game->GetCrewManagement()->GetCrew(1);
    ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(builders));
    ASSERT_TRUE(PointAtCell(int16_t((zone.x0 + zone.x1) / 2), ground, int16_t((zone.z0 + zone.z1) / 2), true));
    X("click 3");
    Frames(5);
    ASSERT_EQ(builders.GetRallyMode(), Crew::OnBuilding) << "the right click did not send the crew onto the plot";

    // The scaffolding first, four loads in the first week.
    const CalendarCells scaffolding = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"Scafolding", scaffolding}}));
    const auto before = Shot("before");

    ClickOn(GameUI::GetCurrent()->GetSpeedButton(SpeedTable::Count - 1));
    ParkThePointer();
    int frame = 0;
    // Until the stage is done, or no work was done for two game weeks.
    auto runUntil = [&](const char* stage, int frames, auto done) {
        uint32_t work = 0;
        int since = 0;
        for (int more = 0; more < frames && !done() && since < 700; ++more, ++frame, ++since) {
            Frames(1);
            uint32_t now = 0;
            for (const auto& schema : hall->GetSchemas()) now += schema->GetDoneWork();
            if (now != work) work = now, since = 0;
            if (frame % 50 == 0) CompleteMachineTasks();
            if (frame % 500 == 0) Report(stage, frame, hall);
        }
        Report(stage, frame, hall);
        return done();
    };
    auto schemaDone = [&](const std::string& name) {
        return [&, name] {
            for (const auto& schema : hall->GetSchemas())
                if (schema->GetMetaSchema().name == name) return false;
            return true;
        };
    };
    ASSERT_TRUE(runUntil("scaffold", 800, schemaDone("sc_scaffold"))) << "the scaffold is not raised";
    Shot("scaffold");

    // The scaffolding's deliveries dropped, four clicks each, for what the
    // frame, the walls and the slab take: the delivery area holds twelve
    // loads, and a load that waits there for nothing keeps a unit.
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"Scafolding", scaffolding}}, 4));
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"Concrete", {{0, 0}}},
                                                {"Reinforce", {{1, 0}}},
                                                {"BreezeBlocks", {{2, 0}}},
                                                {"PlasterPlate", {{3, 0}}}}));
    EXPECT_EQ(game->GetLogistics()->GetSchedule().Size(), 4u);
    ParkThePointer();
    EXPECT_TRUE(runUntil("structure", 3000, schemaDone("sc_structure"))) << "the hall's walls and slab are not done";
    Shot("structure");

    // The frame's bars and blocks dropped; the glazing, the joinery and the
    // networks' pipes and cables ordered for the other trades, whose door and
    // window fitters take the shell's work once the slab is poured.
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"Reinforce", {{1, 0}}}, {"BreezeBlocks", {{2, 0}}}}, 4));
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar(
        {{"ConstructionGlass", {{0, 1}, {2, 1}}}, {"Joinery", {{1, 1}}}, {"Technique", {{3, 1}}}}));
    EXPECT_EQ(game->GetLogistics()->GetSchedule().Size(), 6u);
    ParkThePointer();
    auto fitters = [&] {
        const std::map<std::string, int> tasks = AtWork();
        int count = 0;
        for (const char* name : {"windows", "doors", "entrance"})
            if (tasks.count(name)) count += tasks.at(name);
        return count > 0;
    };
    EXPECT_TRUE(runUntil("shell", 300, fitters)) << "no door or window fitter took the shell's work";
    EXPECT_GT(GameTests::DifferingPixels(before, Shot("after"), 10), 500);
}
