// The pavilion's work after the dig, with the game engine in this test
// process, in a window of a private X server driven by xdotool: the player
// designs the pit's floor as cellar while the site waits for its slab, orders
// its materials in the logistics advisor and runs the site at Turbo; the
// hired masons pour the pit's slab with the delivered concrete; once it is
// poured, their crew sent down to the pit's floor casts the cellar's piers
// and the beams between them, lays its outer walls and inner walls and pours
// its slab, while the player changes the orders to what each step takes.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Rules/MetaSchema.h"
#include "Mechanics/Workforce/Crew.h"
#include "UI/Interface/ControlBar/BuildingControlBar.h"
#include "UI/Interface/ControlBar/BuildingFloorBar.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/SpeedTable.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/Logistics.h"
#include "UI/Interface/GameUI.h"

using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

// Counts the end of the workers' work steps.
struct StepProbe : Tarnwick::IReceiver {
    int steps = 0;
    StepProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~StepProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_WORK_STEP_DONE; }
    void HandleMessage(const Tarnwick::Message&) override { ++steps; }
};

class SiteFloorsWindowTest : public GameTests::InProcessLevelTest {
protected:
    SiteFloorsWindowTest() : InProcessLevelTest("sitefloors", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            // The masons build; the drivers' crew stays on the site's ground,
            // whence a crew carries for every floor but builds nothing.
            ASSERT_GT(HireDemoWorkers(1, {"mason"}), 0);
            ASSERT_GT(HireDemoWorkers(2, {"driver"}), 0);
        }
    }
    std::shared_ptr<Job> FindJob(const std::string& rule) const {
        for (const auto& job : game->GetTaskMaster()->GetJobs())
            if (job->GetMetaJob().name == rule) return job;
        return nullptr;
    }
    // The hired workers who hold a sub-task of the rule's job.
    int AtWorkOn(const std::string& rule) const {
        int count = 0;
        HumanResource& people = *game->GetHumanResource();
        for (const auto& record : people.GetEmployed())
            if (const auto subTask = people.GetWorkerSubTask(record->GetWorker()))
                if (subTask->GetTask() && subTask->GetTask()->GetSchema()->GetJob()->GetMetaJob().name == rule) ++count;
        return count;
    }
};

} // namespace

TEST_F(SiteFloorsWindowTest, TheMasonsPourThePitsSlabWithTheOrderedConcreteThenSentDownBuildTheCellarUpToItsFrontage) {
    BuildingManager& building = BuildingManager::GetInstance();
    ASSERT_NO_FATAL_FAILURE(ConfirmTheDig());
    CompleteMachineTasks();
    const std::shared_ptr<Job> foundation = FindJob("foundation");
    ASSERT_NE(foundation, nullptr) << "the pit's slab is the masons' work";
    const int16_t pit = building.GetLowestFloor();
    const Rectangle plot = building.GetExcavationArea()->GetFootprint().GetBoundingBox();

    // While the slab waits, the pit's floor traced as cellar with the
    // architect's rooms' node and a drag, and confirmed with Return.
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    auto* mode = dynamic_cast<InputManagerModeSector*>(game->GetInputMode(GameEngine::ModeSector));
    ASSERT_TRUE(mode && mode->GetSectorType());
    EXPECT_EQ(mode->GetSectorType()->GetName(), "Cellar");
    ASSERT_NO_FATAL_FAILURE(TraceCells(plot, pit));
    const auto grid = building.GetSectorGrid(pit);
    ASSERT_EQ(grid->GetSectorCount(), 1);
    X("key Return");
    Frames(5);
    EXPECT_TRUE(grid->IsValidated());
    ASSERT_NE(FindJob("Cellar"), nullptr);
    X("key Escape");
    Frames(5);
    ParkThePointer();
    EXPECT_EQ(AtWorkOn("Cellar"), 0) << "the cellar waits for the foundation";

    // The crew stands on the site's ground, where it carries but builds
    // nothing: a click on one of its idle workers selects it, a right click
    // on the plot puts its rally point on the building.
    Crew& masons = game->GetCrewManagement()->GetCrew(1);
    ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(masons));
    ASSERT_TRUE(PointAtCell(int16_t((plot.x0 + plot.x1) / 2), GameScene::GetInstance().GetGroundFloor(),
                            int16_t((plot.z0 + plot.z1) / 2), true));
    X("click 3");
    Frames(5);
    ASSERT_EQ(masons.GetRallyMode(), Crew::OnBuilding) << "the right click did not send the crew onto the plot";

    // Concrete every weekday for the slab, reinforcement for the cellar's
    // beams. The delivery area holds few stacks, a load each: what is
    // ordered beyond the work's needs fills it, and a truck then brings nothing.
    ASSERT_NO_FATAL_FAILURE(
        OrderInTheCalendar({{"Concrete", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}, {"Reinforce", {{0, 1}}}}));
    ASSERT_EQ(game->GetLogistics()->GetSchedule().Size(), 6u);
    const auto before = Shot("before");

    // Turbo, by its button.
    ClickOn(GameUI::GetCurrent()->GetSpeedButton(SpeedTable::Count - 1));
    ParkThePointer();
    StepProbe steps;
    int frame = 0;
    for (; frame < 6000 && !foundation->IsFinished(); ++frame) {
        Frames(1);
        if (frame % 50 == 0) CompleteMachineTasks();
    }
    std::printf("the pit's slab: %u of %u after %d frames, day %d, concrete on site %d\n",
                foundation->IsFinished() ? 1u : foundation->GetSchemas().front()->GetDoneWork(),
                foundation->IsFinished() ? 1u : foundation->GetSchemas().front()->GetTotalWork(), frame,
                game->GetLogistics()->GetDay(),
                game->GetLogistics()->GetMaterialQuantityOnSite(Logistics::GetMaterialTypeFromString("Concrete")));
    ASSERT_TRUE(foundation->IsFinished()) << "the slab is not poured";
    EXPECT_GT(steps.steps, 0) << "nobody worked on it";
    Shot("slab");
    // Poured, the slab's concrete drops to a load a week and the beams'
    // reinforcement is in; the walls take breeze blocks and plaster plates.
    ParkThePointer();
    ASSERT_NO_FATAL_FAILURE(
        OrderInTheCalendar({{"Concrete", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}}, {"Reinforce", {{0, 1}}}}, 4));
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"BreezeBlocks", {{1, 1}, {3, 1}}}, {"PlasterPlate", {{2, 1}}}}));
    EXPECT_EQ(game->GetLogistics()->GetSchedule().Size(), 4u);
    ParkThePointer();

    // The crew stands on the ground's floor, the cellar's work lies in the
    // pit: a click on one of its workers selects it, a right click on the
    // pit's floor in the lift sends it there; nothing but the slab's end asks
    // for the cellar's work, which its masons then take.
    const std::shared_ptr<Job> cellar = FindJob("Cellar");
    ASSERT_NE(cellar, nullptr);
    Frames(5);
    EXPECT_EQ(FindJob("foundation"), nullptr) << "the finished foundation stays";
    Crew& crew = game->GetCrewManagement()->GetCrew(1);
    ASSERT_NO_FATAL_FAILURE(SelectCrewByAWorker(crew));
    ASSERT_NO_FATAL_FAILURE(SendSelectedCrewToFloor(pit));
    EXPECT_EQ(crew.GetRallyBlock().floor, pit);
    int taken = 0;
    for (int more = 0; more < 600 && taken == 0; ++more, ++frame) {
        Frames(1);
        taken = AtWorkOn("Cellar");
    }
    EXPECT_GT(taken, 0) << "nobody took the cellar's work";
    uint32_t done = 0;
    for (int more = 0; more < 3000 && done == 0; ++more, ++frame) {
        Frames(1);
        if (frame % 50 == 0) CompleteMachineTasks();
        for (const auto& schema : cellar->GetSchemas()) done += schema->GetDoneWork();
    }
    std::printf("the cellar's first work done after %d frames, day %d\n", frame, game->GetLogistics()->GetDay());
    EXPECT_GT(done, 0u) << "no work of the cellar was done";
    // The piers cast, the beams between them are handed out in turn.
    auto beamsTaken = [&] {
        for (const auto& schema : cellar->GetSchemas())
            for (const auto& task : schema->GetTasks())
                if (task->GetMetaTask().name == "between_beams" && !task->GetHandedOut().empty()) return true;
        return false;
    };
    bool beams = false;
    for (int more = 0; more < 1500 && !beams; ++more, ++frame) {
        Frames(1);
        if (frame % 50 == 0) CompleteMachineTasks();
        beams = beamsTaken();
    }
    std::printf("the cellar's beams handed out after %d frames, day %d\n", frame, game->GetLogistics()->GetDay());
    EXPECT_TRUE(beams) << "the piers' end handed out nothing";

    // The frame done, the outer walls go up section by section.
    std::shared_ptr<Task> walls;
    for (const auto& schema : cellar->GetSchemas())
        for (const auto& task : schema->GetTasks())
            if (task->GetMetaTask().name == "outer_walls") walls = task;
    ASSERT_NE(walls, nullptr);
    // A section laid leaves both the waiting groups and the handed-out list.
    auto left = [&] { return walls->GetGroups().size() + walls->GetHandedOut().size(); };
    const size_t sections = left();
    for (int more = 0; more < 1500 && left() == sections; ++more, ++frame) {
        Frames(1);
        if (frame % 50 == 0) CompleteMachineTasks();
    }
    std::printf("the cellar's first wall section laid after %d frames, day %d\n", frame, game->GetLogistics()->GetDay());
    EXPECT_LT(left(), sections) << "no section of the cellar's outer walls was laid";
    // Every section laid: each cell of the walls' tiles holds its wall on
    // the Building layer.
    for (int more = 0; more < 2400 && !walls->IsComplete(); ++more, ++frame) {
        Frames(1);
        if (frame % 50 == 0) CompleteMachineTasks();
    }
    std::printf("the cellar's outer walls stand after %d frames, day %d\n", frame, game->GetLogistics()->GetDay());
    ASSERT_TRUE(walls->IsComplete()) << left() << " of " << sections << " sections of the outer walls left";
    int standing = 0, cells = 0;
    for (const auto& tile : walls->GetTiles())
        for (int16_t x = tile->GetOrigin().x; x < tile->GetOrigin().x + tile->GetWidth(); ++x)
            for (int16_t z = tile->GetOrigin().z; z < tile->GetOrigin().z + tile->GetDepth(); ++z) {
                if (!tile->GetCell(GridPoint(x, z))) continue;
                ++cells;
                const Lego* node =
                    GameScene::GetInstance().FindPartitionNode(GridPosition(x, pit, z), RoomLayer::Building);
                standing += node && node->HasComponents() && node->GetSettledTag() == 20;
            }
    EXPECT_GT(cells, 0);
    EXPECT_EQ(standing, cells);
    Shot("walls");

    // The walls stand: the blocks are stopped, and a second load of concrete
    // and reinforcement a week come for the cellar's slab, which closes its frame.
    ParkThePointer();
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"BreezeBlocks", {{1, 1}, {3, 1}}}}, 4));
    ASSERT_NO_FATAL_FAILURE(OrderInTheCalendar({{"Concrete", {{1, 0}}}, {"Reinforce", {{0, 1}}}}));
    EXPECT_EQ(game->GetLogistics()->GetSchedule().Size(), 4u);
    ParkThePointer();
    int32_t structure = -1;
    for (const auto& schema : cellar->GetSchemas())
        if (schema->GetMetaSchema().name == "sc_structure") structure = schema->GetMetaSchema().nameId;
    ASSERT_GE(structure, 0);
    Architect& architect = *game->GetArchitect();
    for (int more = 0; more < 3000 && !architect.IsDoneOnFloor(pit, structure); ++more, ++frame) {
        Frames(1);
        if (frame % 50 == 0) CompleteMachineTasks();
    }
    std::printf("the cellar's frame closed after %d frames, day %d\n", frame, game->GetLogistics()->GetDay());
    EXPECT_TRUE(architect.IsDoneOnFloor(pit, structure)) << "the cellar's inner walls and slab are not done";
    Shot("frame");

    // The interior finishings are decorators' work: hired into the same
    // crew, they plaster its walls and finish its ground with the weekly
    // plaster and concrete. The frontage waits for the building's top floor
    // to be fixed, which the floors above have not reached yet.
    ASSERT_GT(HireDemoWorkers(1, {"decorator"}), 0);
    const auto interior = std::find_if(cellar->GetSchemas().begin(), cellar->GetSchemas().end(),
                                       [](const auto& schema) { return schema->GetMetaSchema().name == "sc_interior"; });
    ASSERT_NE(interior, cellar->GetSchemas().end());
    const int32_t finishings = (*interior)->GetMetaSchema().nameId;
    for (int more = 0; more < 3000 && !architect.IsDoneOnFloor(pit, finishings); ++more, ++frame) {
        Frames(1);
        if (frame % 50 == 0) CompleteMachineTasks();
    }
    std::printf("the cellar's finishings done after %d frames, day %d\n", frame, game->GetLogistics()->GetDay());
    EXPECT_TRUE(architect.IsDoneOnFloor(pit, finishings)) << "the cellar's finishings are not done";
    for (int more = 0; more < 200; ++more, ++frame) Frames(1);
    ASSERT_FALSE(building.IsMilestoneReached(2));
    ASSERT_FALSE(cellar->IsFinished());
    EXPECT_EQ(cellar->GetSchemas().front()->GetMetaSchema().name, "sc_exterior");
    EXPECT_EQ(AtWorkOn("Cellar"), 0) << "the frontage started before the top floor was fixed";
    ParkThePointer();
    EXPECT_GT(GameTests::DifferingPixels(before, Shot("cellar"), 10), 500);
}
