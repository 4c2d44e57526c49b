// Tracing a stock area and placing cranes on the demo level, with the game
// engine in this test process, in a window of a private X server driven by
// xdotool: the stand-in buttons under "Architect" open the special-area mode
// for stock areas and the crane placement; a traced stock area shows its
// marks, a crane shows its range while it follows the pointer, and a second
// crane within that range is refused; in the landscaping phase a garden and a
// tree are laid out and the confirmed list ends the level.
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
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Messenger.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/LegoComponent.h"
#include "Construction/Sectors/SpecialArea.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Core/Input/InputManagerModeSpecialArea.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/StartUp.h"
#include "InProcessLevelTest.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/InputListener.h"
#include "MessageBox.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/SiteToolButtons.h"

namespace fs = std::filesystem;
using namespace Build;

namespace {

class SiteToolsWindowTest : public GameTests::InProcessLevelTest {
protected:
    SiteToolsWindowTest() : InProcessLevelTest("sitetools", true) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (game) CloseMessages();
    }
    // The level's welcome stands over the ground the pointer goes to: closed,
    // as the player's close button does.
    void CloseMessages() {
        GameUI* ui = GameUI::GetCurrent();
        if (!ui) return;
        for (int type = 0; type < AdvisorCount; ++type) {
            Advisor* advisor = ui->GetAdvisor(type);
            if (!advisor) continue;
            std::vector<std::shared_ptr<InfoMessage>> messages;
            for (size_t i = 0; i < advisor->GetInfoMessageCount(); ++i)
                messages.push_back(advisor->GetInfoMessageAt(i));
            for (const auto& message : messages) ui->CloseInfoMessage(message);
        }
        Frames(2);
    }
    // These modes meet the pointer's ray on the ground's surface.
    bool PointAtCell(int16_t x, int16_t floor, int16_t z) { return InProcessLevelTest::PointAtCell(x, floor, z, true); }
    bool ClickButton(const char* name) {
        CEGUI::Window* button =
            Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(std::string(SiteToolButtons::Prefix) + name);
        if (!button) return false;
        const CEGUI::Rectf area = button->getUnclippedOuterRect().get();
        if (!PointAt(int(area.getPosition().d_x + 20), int(area.getPosition().d_y + 10))) return false;
        X("click 1");
        Frames(5);
        return true;
    }
};

} // namespace

TEST_F(SiteToolsWindowTest, AStockAreaTracedOnTheGroundFloorShowsItsMarks) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    ASSERT_TRUE(ClickButton(SiteToolButtons::StockAreaButton));
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSpecialArea);
    auto* mode = dynamic_cast<InputManagerModeSpecialArea*>(game->GetInputMode(GameEngine::ModeSpecialArea));
    ASSERT_TRUE(mode && mode->GetCurrentArea());
    EXPECT_EQ(mode->GetCurrentArea()->GetKind(), InputManagerModeSpecialArea::Stock);
    // The north-west corner of the site, away from the plot and the delivery area.
    ASSERT_TRUE(mode->IsBlockValid(GridPosition(2, ground, 2)));
    ASSERT_TRUE(mode->IsBlockValid(GridPosition(7, ground, 5)));
    X("mousemove 1000 740");
    Frames(5);
    const fs::path before = Shot("before");

    ASSERT_TRUE(PointAtCell(2, ground, 2));
    Frames(2);
    X("mousedown 1");
    Frames(3);
    for (int step = 1; step <= 3; ++step) {
        PointAtCell(int16_t(2 + 5 * step / 3), ground, int16_t(2 + 3 * step / 3));
        Frames(3);
    }
    X("mouseup 1");
    Frames(5);
    X("mousemove 1000 740");
    Frames(10);
    const fs::path after = Shot("stock-area");

    const auto& placed = mode->GetPlacedAreas();
    ASSERT_EQ(placed.count(InputManagerModeSpecialArea::Stock), 1u);
    const SpecialArea& area = *placed.at(InputManagerModeSpecialArea::Stock).front();
    EXPECT_EQ(area.GetZone().GetBoundingBox(), Rectangle(2, 2, 8, 6));
    // The storage mark (2 by 2 cells) hangs on every second cell.
    Lego* corner = GameScene::GetInstance().FindPartitionNode(GridPosition(4, ground, 4), mode->GetPreviewLayer());
    ASSERT_TRUE(corner);
    EXPECT_TRUE(corner->FindComponent(LegoKind::Blockmark_SpecialAreaStorage01));
    EXPECT_FALSE(GameScene::GetInstance().FreeZone.ContainsPoint(GridPoint(3, 3)));
    EXPECT_GT(GameTests::DifferingPixels(before, after, 10), 500);
    X("key Escape");
    Frames(5);
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
}

TEST_F(SiteToolsWindowTest, ACraneShowsItsRangeAndASecondOneWithinItIsRefused) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    ASSERT_TRUE(ClickButton(SiteToolButtons::CraneButton));
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceCrane);
    auto* mode = dynamic_cast<InputManagerModePlaceCrane*>(game->GetInputMode(GameEngine::ModePlaceCrane));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->GetRadius(), 12);
    ASSERT_TRUE(mode->GetCylinder());
    EXPECT_TRUE(mode->GetCylinder()->IsVisible());

    // The north-west corner, where the base is valid.
    ASSERT_TRUE(PointAtCell(4, ground, 4));
    Frames(5);
    EXPECT_EQ(mode->GetItem()->GetCentre(), GridPosition(4, ground, 4));
    EXPECT_EQ(mode->GetCursorImage(), "MouseFoundations");
    Shot("crane-range");
    X("click 1");
    Frames(5);
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    BuildingSite* site = game->GetBuildingSite();
    ASSERT_TRUE(site);
    ASSERT_EQ(site->GetCraneRanges().size(), 1u);
    EXPECT_EQ(site->GetCraneRanges()[0].value, 25);

    // A second crane ten cells east is in the first one's range.
    ASSERT_TRUE(ClickButton(SiteToolButtons::CraneButton));
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceCrane);
    ASSERT_TRUE(PointAtCell(14, ground, 4));
    Frames(5);
    EXPECT_EQ(mode->GetItem()->GetCentre(), GridPosition(14, ground, 4));
    EXPECT_FALSE(mode->IsItemValid());
    EXPECT_EQ(mode->GetCursorImage(), "MouseFoundationsNo");
    Shot("crane-refused");
    X("click 1");
    Frames(5);
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceCrane);
    EXPECT_EQ(site->GetCraneRanges().size(), 1u);
    X("key Escape");
    Frames(5);
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
}

// The landscaping phase after the work: a garden traced with the mouse shows
// on the ground, its count rises and its hours go on the clock; a tree placed
// beside it completes the list, whose confirmation ends the level decorated.
TEST_F(SiteToolsWindowTest, LandscapingTracedAndPlacedEndsTheLevelDecorated) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    BuildingSite* site = game->GetBuildingSite();
    ASSERT_TRUE(site);
    const LandscapingInfo& garden = *LandscapingFactory::GetInstance().GetType("Garden");
    const LandscapingInfo& tree = *LandscapingFactory::GetInstance().GetType("Tree_A");
    BuildingConstruction::BuildingManager::GetInstance().ReachMilestone(4);
    Frames(5);
    ASSERT_TRUE(game->IsLandscapingPhase());
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModeSpecialArea) << "the first type, a zone, is traced";
    auto* mode = dynamic_cast<InputManagerModeSpecialArea*>(game->GetInputMode(GameEngine::ModeSpecialArea));
    ASSERT_TRUE(mode && mode->GetCurrentArea());
    EXPECT_EQ(SpecialAreaCatalog::GetTypeName(mode->GetCurrentArea()->GetKind()), "Garden");
    CheckList& list = site->GetLandscapingCheckList();
    EXPECT_TRUE(list.IsVisible());
    EXPECT_FALSE(list.Update());
    X("mousemove 1000 740");
    Frames(5);
    const fs::path before = Shot("landscaping-before");
    const uint32_t clock = game->GetGameTime().GetSeconds();

    // A drag across the middle of the site's ground.
    ASSERT_TRUE(PointAt(300, 330));
    Frames(2);
    X("mousedown 1");
    Frames(3);
    for (int step = 1; step <= 3; ++step) {
        PointAt(300 + 30 * step, 330 + 15 * step);
        Frames(3);
    }
    X("mouseup 1");
    Frames(5);
    X("mousemove 1000 740");
    Frames(10);
    const fs::path after = Shot("landscaping-garden");
    const int32_t cells = site->CountLandscaping(garden);
    ASSERT_GT(cells, 1);
    EXPECT_EQ(game->GetGameTime().GetSeconds(), clock + uint32_t(cells * garden.GetUnitTimeCost()) * 3600u);
    const RectZone& traced = site->GetLandscaping().at("Garden").zone->GetArea();
    const Rectangle first = traced.GetRectangles().front();
    Lego* lawn = GameScene::GetInstance().FindPartitionNode(GridPosition(first.x0, ground, first.z0), 0);
    ASSERT_TRUE(lawn);
    EXPECT_TRUE(lawn->FindComponent(LegoKind::Landscaping_Ground_01));
    EXPECT_GT(GameTests::DifferingPixels(before, after, 10), 300);

    // The tree's line of the list takes the player to placing one.
    ObjectMessage placeTree(MSG_MODE_LANDSCAPING, const_cast<LandscapingInfo*>(&tree), 0);
    Tarnwick::Messenger::GetInstance().Post(placeTree);
    Frames(3);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceLandscaping);
    ASSERT_TRUE(PointAt(600, 500));
    Frames(5);
    Shot("landscaping-tree-plan");
    X("click 1");
    Frames(5);
    EXPECT_EQ(site->CountLandscaping(tree), 1);
    ASSERT_TRUE(list.Update());
    X("mousemove 1000 740");
    Frames(5);
    Shot("landscaping-done");

    list.Confirm();
    Frames(10);
    EXPECT_TRUE(BuildingConstruction::BuildingManager::GetInstance().IsMilestoneReached(5));
    EXPECT_TRUE(game->IsLevelFinished());
    ASSERT_TRUE(game->GetDecorableManager());
    EXPECT_TRUE(game->GetDecorableManager()->IsDecorated());
    int flowers = 0;
    for (const Rectangle& r : traced.GetRectangles())
        for (int16_t x = r.x0; x < r.x1; ++x)
            for (int16_t z = r.z0; z < r.z1; ++z)
                if (Lego* cell = GameScene::GetInstance().FindPartitionNode(GridPosition(x, ground, z), 0))
                    flowers += cell->FindComponent(LegoKind::Decoration_Flowers01) ? 1 : 0;
    EXPECT_EQ(flowers, 1) << "the garden's one decoration";
    Shot("landscaping-decorated");
}
