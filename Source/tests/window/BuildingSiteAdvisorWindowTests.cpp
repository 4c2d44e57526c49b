// The building-site advisor in a running level, with the game engine in this
// test process, in a window of a private X server driven by xdotool: the
// player opens the advisor, picks the connections, selects the electricity
// and presses its button; the facility follows the pointer and a click on
// free ground installs it, which frees the electricity credits that the
// credits panel shows.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <chrono>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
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
    // Frames until the test holds, for at most a generous while.
    template <class Test>
    bool FramesUntil(Test test) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!test()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
        }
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

    ASSERT_TRUE(Click(advisor->GetHudButton()));
    ASSERT_TRUE(advisor->IsOpen());
    ASSERT_TRUE(Click(advisor->GetWidget("_connections")));
    ASSERT_TRUE(advisor->IsWindowVisible());
    ASSERT_TRUE(Click(electricity->GetWindow()));
    ASSERT_EQ(advisor->GetSelectedElement(), electricity);
    Shot("electricity");
    ASSERT_FALSE(advisor->GetWidget("_traceButton")->isDisabled());
    ASSERT_TRUE(Click(advisor->GetWidget("_traceButton")));
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    EXPECT_FALSE(advisor->IsWindowVisible()) << "the window gives the site to the placement";

    // The north-west corner of the site, away from the plot and the delivery area.
    auto* mode = dynamic_cast<InputManagerModePlaceFacility*>(game->GetInputMode(GameEngine::ModePlaceFacility));
    ASSERT_TRUE(mode && mode->GetItem());
    const GridPosition cell(4, GameScene::GetInstance().GetGroundFloor(), 4);
    ASSERT_TRUE(PointAtCell(cell.x, cell.floor, cell.z, true));
    ASSERT_TRUE(FramesUntil([&] { return mode->GetItem() && mode->GetItem()->GetCentre() == cell; }));
    X("click 1");
    ASSERT_TRUE(FramesUntil([&] { return !site.GetFacilities().empty(); }));
    EXPECT_EQ(site.GetFacility(0)->GetType(), Facility::Electricity);
    EXPECT_TRUE(site.GetFacility(0)->IsInstalled());
    X("key Escape");
    Frames(5);
    advisor->SetVisible(true);
    Frames(5);
    EXPECT_EQ(advisor->GetWidget("_electricityText")->getText(), "6");
    Shot("placed");
}
