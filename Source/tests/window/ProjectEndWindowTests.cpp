// The end of the pavilion's project by play, with the game engine in this
// test process, in a window of a private X server driven by xdotool. The
// building's work is done at once (its jobs completed, the top floor fixed by
// the validation of a floor that nothing can stand on); what follows comes by
// itself and by the player's hands: the workers dismissed and the rented
// crane sent back, the site emptied, the landscaping phase with the clock
// stopped, a garden traced and a tree placed and paid, the list confirmed,
// the site decorated, the window that offers to end the project, and the
// end-of-project window that judges it and leads to the demo's information.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Sectors/SectorGrid.h"
#include "TreeView.h"
#include "CraneCells.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/SpeedTable.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/TextTree.h"
#include "Messenger.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "UI/Interface/EndGameWindow.h"
#include "UI/Interface/GameUI.h"

namespace fs = std::filesystem;
using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

class ProjectEndWindowTest : public GameTests::InProcessLevelTest {
protected:
    ProjectEndWindowTest() : InProcessLevelTest("projectend", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(HireTheBuildingCrews());
        CloseInfoMessages();
    }

    // Frames until the condition holds, at most `frames` of them.
    bool FramesUntil(const std::function<bool()>& condition, int frames) {
        for (int frame = 0; frame < frames && !condition(); ++frame) Frames(1);
        return condition();
    }
    // The floor designed whole with the type and its work done.
    void BuildFloor(int16_t floor, const std::string& type) {
        ASSERT_NO_FATAL_FAILURE(DesignTheFloor(floor, type));
        CompleteEveryJob();
    }
};

} // namespace

TEST_F(ProjectEndWindowTest, TheFinishedBuildingIsClearedLandscapedDecoratedAndJudged) {
    BuildingManager& building = BuildingManager::GetInstance();
    const ISiteScene& site = ISiteScene::Get();
    const int16_t ground = site.GetGroundFloor();
    VehiclePark& park = *game->GetVehiclePark();
    HumanResource& people = *game->GetHumanResource();
    Project& project = ProjectManager::GetInstance().RequireCurrentProject();

    // A crane rented beside the plot and brought in on its truck.
    GridPosition cell;
    ASSERT_TRUE(site.GetFreeZone());
    const Rectangle plot = game->FindBuildingPlot();
    ASSERT_TRUE(GameTests::FindCraneCellBesideThePlot(RectZone(plot), *site.GetFreeZone(), ground, cell));
    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = "Crane";
    rent.blockX = cell.x, rent.blockFloor = cell.floor, rent.blockZ = cell.z;
    Tarnwick::Messenger::GetInstance().Post(rent);
    ASSERT_TRUE(rent.vehicle);
    game->SetGameSpeed(SpeedTable::Count - 1);
    ASSERT_TRUE(FramesUntil([&] { return !park.GetOnSite().empty(); }, 3000)) << "the crane did not come";

    // The building: the dig, the cellar, the hall and, over it, a terrace of
    // balconies that nothing stands on, which fixes the top floor.
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    const int16_t pit = building.GetLowestFloor();
    ASSERT_NO_FATAL_FAILURE(BuildFloor(pit, "Cellar"));
    ASSERT_NO_FATAL_FAILURE(BuildFloor(ground, "Hall"));
    EXPECT_FALSE(building.IsMilestoneReached(2));
    ASSERT_FALSE(building.IsMilestoneReached(3));
    ASSERT_NO_FATAL_FAILURE(BuildFloor(int16_t(ground + 1), "Balcony"));
    ASSERT_TRUE(building.IsMilestoneReached(2)) << "the top floor is not fixed";

    // No work left: the workers are dismissed and the crane goes back.
    ASSERT_TRUE(building.IsMilestoneReached(3)) << game->GetTaskMaster()->GetJobs().size() << " jobs left";
    EXPECT_TRUE(people.HasNoEmployees());
    EXPECT_TRUE(park.GetOnSite().empty()) << "the rented crane was not returned";
    EXPECT_TRUE(game->GetLogistics()->GetSchedule().IsEmpty()) << "deliveries are still ordered";
    EXPECT_FALSE(building.IsMilestoneReached(4)) << "the crane has not left yet";
    ParkThePointer();
    Shot("work-done");

    // Once the crane and every truck have left, the landscaping phase: the
    // clock stops and the garden, the project's first type, is traced.
    ASSERT_TRUE(FramesUntil([&] { return building.IsMilestoneReached(4); }, 6000))
        << "the site was not emptied: " << park.GetLeaving().size() << " machines leaving, "
        << park.GetAwaitingPickUp().size() + park.GetPickUp().size() << " waiting for a pick-up";
    EXPECT_TRUE(park.IsEmpty());
    EXPECT_TRUE(game->GetLogistics()->IsDeliveryIdle());
    Frames(5);
    ASSERT_TRUE(game->IsLandscapingPhase());
    const uint32_t stopped = game->GetGameTime().GetSeconds();
    Frames(60);
    EXPECT_EQ(game->GetGameTime().GetSeconds(), stopped) << "the clock runs in the landscaping phase";
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSpecialArea);

    BuildingSite& works = *game->GetBuildingSite();
    const LandscapingInfo& garden = *LandscapingFactory::GetInstance().GetType("Garden");
    const LandscapingInfo& tree = *LandscapingFactory::GetInstance().GetType("Tree_A");
    // Off the dig and its slopes.
    const Rectangle margin(int16_t(plot.x0 - 4), int16_t(plot.z0 - 4), int16_t(plot.x1 + 4), int16_t(plot.z1 + 4));
    Rectangle lawn;
    ASSERT_TRUE(FindFreeGround(3, margin, lawn)) << "no free ground for the garden";
    const int32_t moneyBefore = Budget::GetInstance().GetMoney();
    const int32_t daysBefore = Budget::GetInstance().GetDaysLeft();
    ParkThePointer();
    const fs::path bare = Shot("landscaping");
    ASSERT_NO_FATAL_FAILURE(TraceTheGarden(lawn));
    const int32_t cells = works.CountLandscaping(garden);
    EXPECT_GE(cells, 4) << "the garden's least presence is four cells";
    ParkThePointer();
    const fs::path gardened = Shot("garden");
    EXPECT_GT(GameTests::DifferingPixels(bare, gardened, 10), 300) << "no lawn shows";

    // A click on the tree's line of the list takes the player to placing one, beside the garden.
    ASSERT_NO_FATAL_FAILURE(PlantATreeBeside(margin, lawn));
    CheckList& list = works.GetLandscapingCheckList();
    auto* window = dynamic_cast<CheckListWindow*>(list.GetView());
    EXPECT_EQ(works.CountLandscaping(tree), 1);
    ParkThePointer();
    EXPECT_GT(GameTests::DifferingPixels(gardened, Shot("landscaped"), 10), 100) << "no tree shows";
    EXPECT_EQ(Budget::GetInstance().GetMoney(), moneyBefore - cells * garden.GetUnitMoneyCost() - tree.GetUnitMoneyCost());
    EXPECT_EQ(game->GetGameTime().GetSeconds(),
              stopped + uint32_t(cells * garden.GetUnitTimeCost() + tree.GetUnitTimeCost()) * 3600u);
    EXPECT_LE(Budget::GetInstance().GetDaysLeft(), daysBefore);

    // The list, complete, is confirmed with its button: the last milestone,
    // the decorations and the window that offers to end the project.
    ASSERT_TRUE(list.IsVisible());
    ASSERT_TRUE(list.Update());
    ClickOn(window->GetValidationButton());
    Frames(5);
    ASSERT_TRUE(building.IsMilestoneReached(5));
    EXPECT_TRUE(game->IsLevelFinished());
    ASSERT_TRUE(game->GetDecorableManager());
    EXPECT_TRUE(game->GetDecorableManager()->IsDecorated());
    CEGUI::Window* offer = Widget(GameUI::TerminateWindowName);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->isVisible());
    ParkThePointer();
    Shot("end-offer");

    // Ending the project: the end-of-project window weighs the money and the
    // days left against the project's budget and deadline, and its points go
    // to the profile.
    PlayerProfile& profile = game->GetPlayerProfile();
    const uint32_t points = profile.GetPoints();
    const int64_t budget = int64_t(project.GetBudget()), time = int64_t(project.GetTime());
    const int64_t spent = budget - Budget::GetInstance().GetMoney();
    const int64_t used = time - Budget::GetInstance().GetDaysLeft();
    ClickOn(Widget(GameUI::TerminateButtonName));
    Frames(5);
    EXPECT_FALSE(offer->isVisible());
    CEGUI::Window* ok = Widget("EG_OK");
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ok->isEffectiveVisible()) << "no end-of-project window";
    EXPECT_TRUE(fs::exists(folder / "Data" / "Savegame" / GameEngine::GetReplayFileName(project.GetKey())))
        << "no replay written";
    EndGameWindow* judged = GameUI::GetCurrent()->GetEndGameWindow();
    ASSERT_TRUE(judged);
    const BalanceResult& result = judged->GetResult();
    std::printf("spent %lld of %lld, %lld days of %lld; satisfactions: budget %d, delay %d, quality %d\n",
                (long long)spent, (long long)budget, (long long)used, (long long)time, result.budget, result.delay,
                result.quality);
    // Less than a tenth of the budget spent leaves nine tenths' points; each
    // whole month of the deadline left, one.
    ASSERT_LT(spent, budget / 10);
    EXPECT_EQ(result.budget, 9);
    ASSERT_LT(used, time - 30);
    EXPECT_EQ(result.delay, (time - used) / 30);
    EXPECT_EQ(result.flag, 0);
    // The building's quality against the project's expected stars, as its balance tree gives it.
    TextTree balance;
    EXPECT_EQ(project.BuildBalanceTree(balance, 0, true).quality, result.quality);
    const int total = result.GetTotal();
    EXPECT_EQ(profile.GetPoints(), points + uint32_t(std::max(total, 0) * 100));
    // A fresh profile: the project holds its records, the budget's among them.
    bool budgetRecord = false;
    for (int type = 0; type < HistoryElement::TypeCount; ++type) {
        const HistoryElement& record = profile.GetRecord(type);
        budgetRecord |= record.IsSet() && record.GetProjectName() == project.GetKey() &&
                        record.GetValue() == result.budget * 100;
    }
    EXPECT_TRUE(budgetRecord) << "no record of the project's budget";
    if (total > 0) {
        const std::string verdict = Widget("EG_Verdict")->getText().c_str();
        EXPECT_NE(verdict.find(std::to_string(total * 100)), std::string::npos) << verdict;
    }
    ParkThePointer();
    Shot("end-window");

    // Its OK leaves the level for the demo's information screen.
    ClickOn(ok);
    EXPECT_EQ(game->GetNextState(), GameEngine::StateDemoInfo);
}
