// The building-site advisor in a running level, with the game engine in this
// test process, in a window of a private X server driven by xdotool: the
// player opens the advisor, picks the connections, selects the electricity
// and presses its button; the facility follows the pointer and a click on
// the site's border installs it, which frees the electricity credits that the
// credits panel shows and takes it out of the level's guidance.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <chrono>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "UI/Advisors/AdvisorBuildingSite.h"
#include "UI/Advisors/AdvisorElementBuildingSiteFacility.h"
#include "UI/Interface/GameUI.h"

using namespace Build;

namespace {

class BuildingSiteAdvisorWindowTest : public GameTests::InProcessLevelTest {
protected:
    BuildingSiteAdvisorWindowTest() : GameTests::InProcessLevelTest("siteadvisor", true) {}
    bool Click(const CEGUI::Window* window) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        if (!PointAt(int(area.getPosition().d_x + area.getWidth() / 2),
                     int(area.getPosition().d_y + area.getHeight() / 2)))
            return false;
        X("click 1");
        Frames(5);
        return true;
    }
};

} // namespace

TEST_F(BuildingSiteAdvisorWindowTest, TheElectricityChosenInTheAdvisorIsPlacedOnFreeGround) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_NE(ui, nullptr);
    auto* advisor = static_cast<class AdvisorBuildingSite*>(ui->GetAdvisor(Build::AdvisorBuildingSite));
    AdvisorElementBuildingSiteFacility* electricity = nullptr;
    for (size_t i = 0; i < advisor->GetElementCount(); ++i)
        if (auto* facility = dynamic_cast<AdvisorElementBuildingSiteFacility*>(advisor->GetElementAt(i)))
            if (facility->GetFacilityType() == Facility::Electricity) electricity = facility;
    ASSERT_NE(electricity, nullptr);
    BuildingSite& site = *game->GetBuildingSite();
    ASSERT_TRUE(site.GetFacilities().empty());
    // The level starts (as the main loop announces it) with the guidance on the connections.
    EmptyMessage started(MSG_LEVEL_STARTED);
    Tarnwick::Messenger::GetInstance().Post(started);
    Frames(2);
    EXPECT_TRUE(advisor->GetHudHighlight()->isVisible());
    EXPECT_TRUE(electricity->IsHighlighted());

    ASSERT_TRUE(Click(advisor->GetHudButton()));
    ASSERT_TRUE(advisor->IsOpen());
    ASSERT_TRUE(Click(advisor->GetWidget("_connections")));
    ASSERT_TRUE(advisor->IsWindowVisible());
    Shot("connections");
    ASSERT_TRUE(Click(electricity->GetWindow()));
    ASSERT_EQ(advisor->GetSelectedElement(), electricity) << "its highlight lets the click through";
    Shot("electricity");
    ASSERT_FALSE(advisor->GetWidget("_traceButton")->isDisabled());
    ASSERT_TRUE(Click(advisor->GetWidget("_traceButton")));
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    EXPECT_FALSE(advisor->IsWindowVisible()) << "the window gives the site to the placement";

    // A connection goes on the site's border: the first cell of its north edge, from its corner on, that takes it.
    auto* mode = dynamic_cast<InputManagerModePlaceFacility*>(game->GetInputMode(GameEngine::ModePlaceFacility));
    ASSERT_TRUE(mode && mode->GetItem());
    const RectZone* zone = ISiteScene::Get().GetConnectionZone();
    ASSERT_TRUE(zone && !zone->IsEmpty()) << "the level has no connection zone";
    const Rectangle bounds = zone->GetBoundingBox();
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    bool placed = false;
    for (int16_t x = int16_t(bounds.x0 + 2); x < bounds.x1 && !placed; x = int16_t(x + 3)) {
        const GridPosition cell(x, ground, bounds.z0);
        if (!PointAtCell(cell.x, cell.floor, cell.z, true)) continue;
        if (!FramesUntil([&] { return mode->GetItem() && mode->GetItem()->GetCentre() == cell; }, 15)) continue;
        if (mode->GetCursorImage() != InputManagerPlaceFixedSizeItem::ValidCursor) continue;
        X("click 1");
        placed = FramesUntil([&] { return !site.GetFacilities().empty(); }, 30);
    }
    ASSERT_TRUE(placed);
    EXPECT_EQ(site.GetFacility(0)->GetType(), Facility::Electricity);
    EXPECT_TRUE(site.GetFacility(0)->IsInstalled());
    EXPECT_FALSE(electricity->IsHighlighted()) << "installed, it leaves the guidance";
    EXPECT_TRUE(advisor->IsConnectionsGuidancePending()) << "three connections are still to come";
    X("key Escape");
    Frames(5);
    advisor->SetVisible(true);
    Frames(5);
    EXPECT_EQ(advisor->GetWidget("_electricityText")->getText(), "6");
    Shot("placed");
}
