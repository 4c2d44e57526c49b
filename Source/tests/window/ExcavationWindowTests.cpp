// The player's first work on the demo level, with the game engine in this
// test process, in a window of a private X server driven by xdotool: a new
// game starts undug; the architect's foundation node opens the scouring mode,
// a drag over the level's plot traces the excavation, the check list's
// linking lines lay the two external linkings with a click each, and its
// validation button confirms the dig; the dig's work runs at the fastest
// speed, what is left of it done at once, and the pit is dug.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Scene/GameScene.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/SpeedTable.h"
#include "Core/Shell/GameEngine.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "TreeView.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "UI/Interface/GameUI.h"

namespace fs = std::filesystem;
using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

class ExcavationWindowTest : public GameTests::InProcessLevelTest {
protected:
    ExcavationWindowTest() : InProcessLevelTest("excavation", true) {}
};

} // namespace

TEST_F(ExcavationWindowTest, ThePlotTracedAndConfirmedByThePlayerIsDugByItsWork) {
    BuildingManager& manager = BuildingManager::GetInstance();
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // A new game: nothing traced, nothing validated, no floor to design.
    EXPECT_FALSE(manager.IsMilestoneReached(0));
    EXPECT_TRUE(Excavation().GetFootprint().IsEmpty());
    EXPECT_FALSE(Excavation().IsValidated());
    const Rectangle plot = game->FindBuildingPlot();
    ASSERT_TRUE(plot.HasCells());
    CloseInfoMessages();

    // The architect's trace branch, then its foundation node: the scouring mode.
    ASSERT_NO_FATAL_FAILURE(EnterTheScouringMode());
    CheckList& list = Excavation().GetCheckList();
    auto* window = dynamic_cast<CheckListWindow*>(list.GetView());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->GetWindow()->isEffectiveVisible());
    EXPECT_TRUE(window->GetValidationButton()->isDisabled());
    ParkThePointer();
    const fs::path before = Shot("before");

    // The level's stand-ins (the delivery area)
    // stand clear of the dig's margin: the player digs the plot itself.
    auto* mode = dynamic_cast<InputManagerModeScouring*>(game->GetInputMode(GameEngine::ModeScouring));
    ASSERT_TRUE(mode);
    EXPECT_FALSE(mode->GetForbiddenZone().IntersectsRectangle(plot)) << "the stand-ins keep the plot from its dig";
    const Rectangle dig = plot;
    ASSERT_NO_FATAL_FAILURE(TraceCells(dig, ground, true));
    ParkThePointer();
    EXPECT_EQ(Excavation().GetFootprint().GetArea(), dig.GetWidth() * dig.GetDepth());
    EXPECT_FALSE(Excavation().GetSlopeZone().IsEmpty());
    const fs::path traced = Shot("traced");
    EXPECT_GT(GameTests::DifferingPixels(before, traced, 10), 300) << "the bands do not show";
    EXPECT_TRUE(window->GetValidationButton()->isDisabled()) << "no linking yet";

    // Each linking line of the list lays its linking north of the dig.
    ASSERT_NO_FATAL_FAILURE(LayTheDigsLinkings(dig));
    ParkThePointer();
    ASSERT_TRUE(list.Update());
    EXPECT_FALSE(window->GetValidationButton()->isDisabled());

    // The validation: milestone 0, the lowest floor's grid, the dig's jobs.
    ClickOn(window->GetValidationButton());
    EXPECT_TRUE(Excavation().IsValidated());
    EXPECT_TRUE(manager.IsMilestoneReached(0));
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    const int16_t lowest = manager.GetLowestFloor();
    EXPECT_LT(lowest, ground);
    ASSERT_NE(manager.FindSectorGrid(lowest), nullptr);
    EXPECT_FALSE(manager.FindSectorGrid(lowest)->GetFloorZones().empty());
    TaskMaster& jobs = *game->GetTaskMaster();
    std::vector<std::string> rules;
    for (const auto& job : jobs.GetJobs()) rules.push_back(job->GetMetaJob().name);
    EXPECT_NE(std::find(rules.begin(), rules.end(), "foundation"), rules.end()) << rules.size();

    // The work runs a while at the fastest speed; what is left is done at once.
    game->SetGameSpeed(SpeedTable::Count - 1);
    Frames(200);
    while (!jobs.GetJobs().empty()) jobs.CompleteJob(jobs.GetJobs().front(), SubTask::LiveMode);
    Frames(5);
    ParkThePointer();
    Shot("dug");
    // Under the dig's middle every floor down to the pit's bottom is dug ground, settled.
    for (int16_t floor = lowest; floor < ground; ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        const Lego* dug = GameScene::GetInstance().FindPartitionNode(
            GridPosition(int16_t((dig.x0 + dig.x1) / 2), floor, int16_t((dig.z0 + dig.z1) / 2)), RoomLayer::Default);
        ASSERT_TRUE(dug);
        EXPECT_TRUE(dug->HasComponents());
        EXPECT_EQ(dug->GetSettledTag(), 1);
    }
}
