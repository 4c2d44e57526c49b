// The pavilion's last trades, with the game engine in this test process, in a
// window of a private X server driven by xdotool. The dig, the cellar up to
// its interior finishings and the ground floor's hall up to its slab are done
// at once (their jobs completed); the player traces the roof over the hall,
// which fixes the top floor, orders each step's materials in the logistics
// advisor and runs the site at Turbo: the masons sent up to the roof raise
// its parapet and seal it; down in the hall the door and window fitters
// close its shell, the technicians lay its networks, the decorators finish
// it inside, the masons dress its frontage and take the scaffold down, and,
// sent down to the pit's floor, dress the cellar's.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/SpeedTable.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

class FinishingsWindowTest : public GameTests::InProcessLevelTest {
protected:
    FinishingsWindowTest() : InProcessLevelTest("finishings", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(HireTheBuildingCrews());
    }

    // The job's schemas of the steps before `step` completed at once.
    void CompleteStepsBefore(const std::shared_ptr<Job>& job, int32_t step) {
        TaskMaster& jobs = *game->GetTaskMaster();
        for (bool again = true; again;) {
            again = false;
            for (const auto& schema : job->GetSchemas())
                if (schema->GetMetaSchema().buildStep < step) {
                    jobs.CompleteSchema(schema, SubTask::LiveMode);
                    again = true;
                    break;
                }
        }
        Frames(3);
    }
    // Where the site stands: the jobs' schemas with their work and the
    // materials they still take, the delivery area's room, who works on what.
    void Report(const char* stage, int frame) const {
        std::printf("%s: frame %d, day %d; at work:", stage, frame, game->GetLogistics()->GetDay());
        for (const auto& [task, count] : AtWork()) std::printf(" %s %d", task.c_str(), count);
        if (const std::shared_ptr<DeliveryArea> area = game->GetDeliveryArea())
            std::printf("; delivery area: room for %d cement",
                        area->GetFreeRoom(Logistics::GetMaterialTypeFromString("Cement")));
        std::printf("\n");
        PrintJobs();
    }
};

} // namespace

TEST_F(FinishingsWindowTest, TheRoofFixesTheTopFloorAndTheLastTradesFinishTheHallAndTheFrontagesDownToTheCellar) {
    BuildingManager& building = BuildingManager::GetInstance();
    GameScene& scene = GameScene::GetInstance();
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    const int16_t pit = building.GetLowestFloor();
    const int16_t ground = scene.GetGroundFloor();
    ASSERT_EQ(pit, ground - 1) << "the demo's pit is one floor deep";

    // The cellar up to its interior finishings, the hall up to its slab.
    ASSERT_NO_FATAL_FAILURE(DesignTheFloor(pit, "Cellar"));
    const std::shared_ptr<Job> cellar = FindJob("Cellar", pit);
    ASSERT_NE(cellar, nullptr);
    CompleteStepsBefore(cellar, StepExteriorFinishings);
    ASSERT_NO_FATAL_FAILURE(DesignTheFloor(ground, "Hall"));
    const std::shared_ptr<Job> hall = FindJob("Hall", ground);
    ASSERT_NE(hall, nullptr);
    CompleteStepsBefore(hall, StepShell);
    ASSERT_FALSE(building.IsMilestoneReached(2));
    Report("designed", 0);

    // The architect's rooms' node shows the floor above the hall: the roof, chosen
    // among the architect's room types, traced over it and confirmed with
    // Return fixes the top floor, as nothing stands on it, and leaves the mode.
    const int16_t top = int16_t(ground + 1);
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    ISectorInfo& roofType = ProjectManager::GetInstance().RequireCurrentProject().GetSectorInfo("Roof");
    PointerMessage choose(MSG_MODE_SECTOR, &roofType);
    Tarnwick::Messenger::GetInstance().Post(choose);
    Frames(5);
    auto* mode = dynamic_cast<InputManagerModeSector*>(game->GetInputMode(GameEngine::ModeSector));
    ASSERT_TRUE(mode && mode->GetSectorType() == &roofType) << "the roof is not offered over the hall";
    const auto roofGrid = building.GetSectorGrid(top);
    ASSERT_FALSE(roofGrid->GetFloorZones().empty());
    ASSERT_NO_FATAL_FAILURE(TraceCells(roofGrid->GetFloorZones().front().GetBoundingBox(), top));
    ASSERT_EQ(roofGrid->GetSectorCount(), 1);
    X("key Return");
    Frames(5);
    EXPECT_TRUE(roofGrid->IsValidated());
    EXPECT_TRUE(building.IsMilestoneReached(2)) << "confirming the roof fixed no top floor";
    EXPECT_NE(game->GetCurrentInputMode(), GameEngine::ModeSector);
    const std::shared_ptr<Job> roof = FindJob("Roof", top);
    ASSERT_NE(roof, nullptr);
    ParkThePointer();

    // The crew that builds goes onto the plot by a click on one of its
    // workers and a right click on the plot, then up to the roof by a right
    // click on its floor in the lift.
    const Rectangle plot = game->FindBuildingPlot();
    Crew& builders = game->GetCrewManagement()->GetCrew(1);
    ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(builders));
    ASSERT_TRUE(PointAtCell(int16_t((plot.x0 + plot.x1) / 2), ground, int16_t((plot.z0 + plot.z1) / 2), true));
    X("click 3");
    Frames(5);
    ASSERT_EQ(builders.GetRallyMode(), Crew::OnBuilding) << "the right click did not send the crew onto the plot";
    ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(builders));
    ASSERT_NO_FATAL_FAILURE(SendSelectedCrewToFloor(top));
    EXPECT_EQ(builders.GetRallyBlock().floor, top);
    ParkThePointer();

    // The roof's parapet blocks and insulation rolls.
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"BreezeBlocks", {{0, 3}}}, {"Insulation", {{1, 3}, {3, 3}}}}));
    const auto before = Shot("before");
    ClickOn(GameUI::GetCurrent()->GetSpeedButton(SpeedTable::Count - 1));
    ParkThePointer();

    int frame = 0;
    // Until the stage is done, or no work was done for two game weeks.
    auto runUntil = [&](const char* stage, int frames, auto done) {
        uint32_t work = DoneWork();
        int since = 0;
        for (int more = 0; more < frames && !done() && since < 700; ++more, ++frame, ++since) {
            Frames(1);
            if (const uint32_t now = DoneWork(); now != work) work = now, since = 0;
            if (frame % 50 == 0) CompleteMachineTasks();
            if (frame % 500 == 0) Report(stage, frame);
        }
        Report(stage, frame);
        return done();
    };
    std::shared_ptr<Task> parapet;
    for (const auto& schema : roof->GetSchemas())
        for (const auto& task : schema->GetTasks())
            if (task->GetMetaTask().name == "roof_edge") parapet = task;
    ASSERT_NE(parapet, nullptr);
    // The cells of the roof's edge, and those of them where its wall stands on the Building layer.
    auto parapetCells = [&] {
        std::pair<int, int> count{0, 0};
        for (const auto& tile : parapet->GetTiles())
            for (int16_t x = tile->GetOrigin().x; x < tile->GetOrigin().x + tile->GetWidth(); ++x)
                for (int16_t z = tile->GetOrigin().z; z < tile->GetOrigin().z + tile->GetDepth(); ++z) {
                    if (!tile->GetCell(GridPoint(x, z))) continue;
                    ++count.first;
                    const Lego* node = scene.FindPartitionNode(GridPosition(x, top, z), RoomLayer::Building);
                    count.second += node && node->FindComponent(LegoKind::Wall_Roof);
                }
        return count;
    };
    const auto [cells, standingBefore] = parapetCells();
    ASSERT_GT(cells, 0);
    ASSERT_TRUE(runUntil("roof", 700, [&] { return roof->IsFinished(); })) << "the roof is not done";
    Shot("roof");
    // Its parapet stands on every cell of the roof's edge.
    EXPECT_LT(standingBefore, cells);
    EXPECT_EQ(parapetCells().second, cells);

    // Down to the hall by the lift, for its glazing and joinery and the
    // networks' pipes and cables.
    ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(builders));
    ASSERT_NO_FATAL_FAILURE(SendSelectedCrewToFloor(ground));
    EXPECT_EQ(builders.GetRallyBlock().floor, ground);
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"BreezeBlocks", {{0, 3}}}, {"Insulation", {{1, 3}, {3, 3}}}}, 4));
    ASSERT_NO_FATAL_FAILURE(
        OrderInTheCalendar({{"ConstructionGlass", {{0, 1}, {2, 1}}}, {"Joinery", {{1, 1}}}, {"Technique", {{3, 1}}}}));
    ParkThePointer();
    ASSERT_TRUE(runUntil("shell", 500, [&] { return !GameTests::HasStepLeft(*hall, StepSecondWork); }))
        << "the hall's shell and networks are not done";
    Shot("networks");

    // The decorators' plaster and concrete for the walls and the ground.
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar(
        {{"ConstructionGlass", {{0, 1}, {2, 1}}}, {"Joinery", {{1, 1}}}, {"Technique", {{3, 1}}}}, 4));
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"PlasterPlate", {{0, 0}, {2, 0}}}, {"Concrete", {{1, 0}}}}));
    ParkThePointer();
    ASSERT_TRUE(runUntil("interior", 1400, [&] { return !GameTests::HasStepLeft(*hall, StepInteriorFinishings); }))
        << "the hall's interior finishings are not done";
    Shot("interior");

    // The frontage's cement; the masons dress it and take the scaffold down.
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"PlasterPlate", {{0, 0}, {2, 0}}}, {"Concrete", {{1, 0}}}}, 4));
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"Cement", {{0, 2}, {3, 2}}}}));
    ParkThePointer();
    ASSERT_TRUE(runUntil("hall's frontage", 800, [&] { return hall->IsFinished(); }))
        << "the hall's frontage is not done";
    Shot("frontage");

    // The crew sent down to the pit's floor by the lift dresses the cellar's.
    ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(builders));
    ASSERT_NO_FATAL_FAILURE(SendSelectedCrewToFloor(pit));
    EXPECT_EQ(builders.GetRallyBlock().floor, pit);
    ParkThePointer();
    ASSERT_TRUE(runUntil("cellar's frontage", 600, [&] { return cellar->IsFinished(); }))
        << "the cellar's frontage is not done";
    Shot("cellar");

    // What is left, once the finished jobs have left the list, is the rooms' sweeping.
    Frames(10);
    for (const auto& job : game->GetTaskMaster()->GetJobs())
        EXPECT_EQ(job->GetMetaJob().name, "sector_cleaning") << "on floor " << job->GetFloor();
    EXPECT_GT(GameTests::DifferingPixels(before, Shot("after"), 10), 500);
}
