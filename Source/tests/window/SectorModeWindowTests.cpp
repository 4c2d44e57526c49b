// The sector mode on the demo level, with the game engine in this test
// process, in a window of a private X server driven by xdotool: the player
// opens the architect's rooms' node, traces a rectangle over the floor being designed and
// past its edge, and sees on the blueprint layer the sector's marks, the
// walls around it with the windows of its outer walls, and its label; Escape
// goes back to the normal mode.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreFrameListener.h>
#include <boost/signals2/connection.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/LegoComponent.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorPieceTypes.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/GameSectorServices.h"
#include "Core/Shell/StartUp.h"
#include "InProcessLevelTest.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/InputListener.h"
#include "MessageBox.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "UI/Interface/SectorView.h"
#include "Construction/Building/FloorGridCheckItem.h"
#include "Construction/CheckLists/CheckList.h"
#include "TreeView.h"

namespace fs = std::filesystem;
using namespace Build;
using BuildingConstruction::BuildingManager;

namespace {

class SectorModeWindowTest : public GameTests::InProcessLevelTest {
protected:
    SectorModeWindowTest() : InProcessLevelTest("sectormode", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_NO_FATAL_FAILURE(DigThePlot());
        }
    }
    static Lego* Blueprint(int16_t x, int16_t floor, int16_t z) {
        return GameScene::GetInstance().FindPartitionNode(GridPosition(x, floor, z), RoomLayer::Blueprint);
    }

    // A left click on the middle of a window.
    void ClickOn(CEGUI::Window* window) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        ASSERT_TRUE(PointAt(int(area.getPosition().d_x + area.getWidth() / 2),
                            int(area.getPosition().d_y + area.getHeight() / 2)));
        X("click 1");
        Frames(5);
    }
};

} // namespace

TEST_F(SectorModeWindowTest, ATraceOnTheFloorBeingDesignedDrawsASectorWithItsWallsWindowsAndLabel) {
    BuildingManager& manager = BuildingManager::GetInstance();
    const int16_t floor = manager.GetLowestFloor();
    const Rectangle plot = manager.GetExcavationArea()->GetFootprint().GetBoundingBox();
    // Long enough along x for a window of three cells, were the floor above the ground.
    ASSERT_GE(plot.GetWidth(), 6) << plot.GetWidth() << " x " << plot.GetDepth();
    ASSERT_GE(plot.GetDepth(), 3) << plot.GetWidth() << " x " << plot.GetDepth();

    // The architect's rooms' node: the sector mode on the pit's floor, its first type, the blueprint shown.
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    EXPECT_EQ(game->GetDisplayedLayer(), RoomLayer::Blueprint);
    auto* mode = dynamic_cast<InputManagerModeSector*>(game->GetInputMode(GameEngine::ModeSector));
    ASSERT_TRUE(mode && mode->GetSectorType());
    ISectorInfo& type = *mode->GetSectorType();
    EXPECT_EQ(type.GetName(), "Cellar");
    const fs::path before = Shot("before");

    // From the plot's north-west cell to three cells past its south-east one:
    // only the plot's cells become the cellar.
    ASSERT_TRUE(PointAtCell(plot.x0, floor, plot.z0));
    Frames(2);
    X("mousedown 1");
    Frames(3);
    for (int step = 1; step <= 4; ++step) {
        const int16_t x = int16_t(plot.x0 + (plot.GetWidth() + 2) * step / 4);
        const int16_t z = int16_t(plot.z0 + (plot.GetDepth() + 2) * step / 4);
        PointAtCell(x, floor, z);
        Frames(3);
    }
    X("mouseup 1");
    Frames(5);
    X("mousemove 1000 740");
    Frames(10);
    const fs::path after = Shot("traced");

    const auto grid = manager.GetSectorGrid(floor);
    ASSERT_EQ(grid->GetSectorCount(), 1);
    const std::shared_ptr<Sector> cellar = grid->GetSectorByIndex(0);
    EXPECT_EQ(cellar->GetSectorType(), &type);
    EXPECT_EQ(cellar->GetArea(), plot.GetWidth() * plot.GetDepth());
    const SectorPieceTypes pieces(&type);
    // A mark inside, a wall piece on the west edge, and no window in the pit's outer walls.
    auto current = [&](int16_t x, int16_t z) {
        Lego* lego = Blueprint(x, floor, z);
        return lego && lego->GetCurrentComponent() ? lego->GetCurrentComponent()->GetKind() : -1;
    };
    EXPECT_EQ(current(int16_t(plot.x0 + 2), int16_t(plot.z0 + 1)), pieces.border);
    Lego* west = Blueprint(plot.x0, floor, int16_t(plot.z0 + 1));
    ASSERT_TRUE(west && west->GetCurrentComponent());
    EXPECT_EQ(west->GetCurrentComponent()->GetComponentDirection(), LegoDirections::West);
    int windows = 0;
    for (int16_t x = plot.x0; x < plot.x1; ++x) windows += current(x, plot.z0) == pieces.windowStart;
    EXPECT_EQ(windows, 0) << "a window under the ground";
    // The cellar's label, shown over it in this mode.
    auto* services = dynamic_cast<GameSectorServices*>(&ISectorServices::Get());
    ASSERT_TRUE(services);
    SectorView* label = services->FindView(*cellar);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->IsVisible());
    EXPECT_GT(GameTests::DifferingPixels(before, after, 10), 2000);

    // Escape: back to the normal mode and the building layer.
    X("key Escape");
    Frames(5);
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    EXPECT_EQ(game->GetDisplayedLayer(), RoomLayer::Building);
    EXPECT_FALSE(label->IsVisible());
}

TEST_F(SectorModeWindowTest, TheFloorsCheckListShowsItsItemsHooksTheCoveredGridAndItsCloseButtonLeavesTheMode) {
    BuildingManager& manager = BuildingManager::GetInstance();
    const int16_t floor = manager.GetLowestFloor();
    const Rectangle plot = manager.GetExcavationArea()->GetFootprint().GetBoundingBox();
    ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
    auto* mode = dynamic_cast<InputManagerModeSector*>(game->GetInputMode(GameEngine::ModeSector));
    ASSERT_TRUE(mode && mode->GetCheckList());
    CheckList& list = *mode->GetCheckList();
    auto* window = dynamic_cast<CheckListWindow*>(list.GetView());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->GetWindow()->isEffectiveVisible());
    // The rule trees of the floor's types, then the grid's item and the floors to reach and not to pass.
    const auto& items = list.GetRootItem()->GetChildren();
    ASSERT_GE(items.size(), 4u);
    const size_t itemCount = items.size();
    const CheckListItem& grid = *items[itemCount - 3];
    ASSERT_TRUE(dynamic_cast<const BuildingConstruction::FloorGridCheckItem*>(&grid));
    EXPECT_EQ(int(window->GetTree()->GetRootNode()->GetNbChildren()), int(items.size()));
    auto icon = [](const CheckListItem& item) {
        const auto* node = reinterpret_cast<const CEGUI::TreeView::Node*>(item.GetNode());
        return node && node->GetIcon() ? std::string(node->GetIcon()->getName().c_str()) : std::string();
    };
    EXPECT_EQ(icon(grid), "Advisors/SymbolCross");
    EXPECT_TRUE(window->GetValidationButton()->isDisabled());
    const fs::path open = Shot("checklist-open");

    // Covering the floor hooks the grid's item; the validation follows the whole list.
    TraceCells(plot, floor);
    X("mousemove 1000 740");
    Frames(10);
    ASSERT_EQ(manager.GetSectorGrid(floor)->GetInteriorArea(), plot.GetWidth() * plot.GetDepth());
    EXPECT_EQ(icon(grid), "Advisors/SymbolHookSmall");
    EXPECT_EQ(window->GetValidationButton()->isDisabled(), !list.IsValidationEnabled());
    EXPECT_EQ(list.IsValidationEnabled(), list.GetRootItem()->Evaluate());
    const fs::path covered = Shot("checklist-covered");
    EXPECT_GT(GameTests::DifferingPixels(open, covered, 10), 200);

    // A quick save read back in the mode: the floor's list is made again, with its window.
    ASSERT_TRUE(game->QuickSave(1));
    ASSERT_TRUE(game->QuickLoad(1));
    Frames(5);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSector);
    ASSERT_TRUE(mode->GetCheckList());
    CheckList& loaded = *mode->GetCheckList();
    auto* again = dynamic_cast<CheckListWindow*>(loaded.GetView());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetWindow()->isEffectiveVisible());
    const auto& loadedItems = loaded.GetRootItem()->GetChildren();
    ASSERT_EQ(loadedItems.size(), itemCount);
    EXPECT_EQ(icon(*loadedItems[loadedItems.size() - 3]), "Advisors/SymbolHookSmall");

    // The close button leaves the mode.
    ClickOn(again->GetCancelButton());
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    EXPECT_FALSE(again->GetWindow()->isEffectiveVisible());
}

// The lowest floor's building zone, the plot once dug, shows on the Blueprint
// layer when the sector mode first shows it: its empty cells and the boundary
// around it (the ring's outside marks are the ground floor's); in a second run
// of the level as in the first, and nothing of the building outlives a run.
TEST_F(SectorModeWindowTest, TheDugFloorsZoneMarksShowOnTheBlueprintLayerInEveryRun) {
    std::vector<long> empty;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run == 2) {
            game->UnloadLevel();
            Frames(2);
            game->StartLevel("level001", false);
            Frames(10);
            ASSERT_NO_FATAL_FAILURE(DigThePlot());
        }
        ASSERT_NO_FATAL_FAILURE(EnterTheSectorMode());
        X("mousemove 1000 740");
        Frames(10);
        const fs::path shot = Shot("marks-run" + std::to_string(run));
        // The zone's empty cells (plan colour Empty); no outside mark (Outside) under the ground.
        empty.push_back(GameTests::PixelsNear(shot, "#ebebe0", 4));
        EXPECT_GT(empty.back(), 2000);
        EXPECT_EQ(GameTests::PixelsNear(shot, "#8c99b2", 4), 0);
        X("key Escape");
        Frames(5);
    }
    // The marks' colours, not the whole picture: the site's people walk on meanwhile.
    EXPECT_LT(std::abs(empty[0] - empty[1]), empty[0] / 20) << "the second run's marks differ";
    const std::string log = fs::exists(folder / "tovl.log") ? GameTests::ReadFile(folder / "tovl.log") : std::string();
    EXPECT_EQ(log.find("outlived"), std::string::npos) << log;
}
