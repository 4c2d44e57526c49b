// The vehicles advisor in a running level, with the game engine in this test
// process, in a window of a private X server driven by xdotool: the player
// opens the advisor on the crane models, rents the tower crane and places it
// in the site's north-west corner; once its truck has brought it and it has
// unfolded, the rented cranes' node lists it with a button per lift it has
// to make and the floor of the first one; a quick save keeps the list. The
// selected model turns in the advisor's showcase, which goes with the advisor.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include <vector>
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "Graphics/Mesh.h"
#include "CraneCells.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "RadioButtonEx.h"
#include "Construction/Placeables/IPlacable.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorElementCrane.h"
#include "UI/Advisors/AdvisorVehicles.h"
#include "UI/Interface/GameUI.h"

using namespace Build;
using GameTests::TheCrane;

namespace {

class VehiclesAdvisorWindowTest : public GameTests::InProcessLevelTest {
protected:
    VehiclesAdvisorWindowTest() : GameTests::InProcessLevelTest("vehadvisor", true) {}
    bool Click(const CEGUI::Window* window) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        if (!PointAt(int(area.getPosition().d_x + area.getWidth() / 2),
                     int(area.getPosition().d_y + area.getHeight() / 2)))
            return false;
        X("click 1");
        Frames(5);
        return true;
    }
    static class AdvisorVehicles* Vehicles() {
        return static_cast<class AdvisorVehicles*>(GameUI::GetCurrent()->GetAdvisor(Build::AdvisorVehicles));
    }
    // The cranes' node shows its two children when they do not show yet.
    bool ClickCraneNode(const char* suffix) {
        class AdvisorVehicles* advisor = Vehicles();
        if (!advisor->GetWidget(suffix)->isEffectiveVisible() && !Click(advisor->GetWidget("_cranes"))) return false;
        return Click(advisor->GetWidget(suffix));
    }
    static AdvisorElementCrane* Rented() {
        for (size_t i = 0; i < Vehicles()->GetElementCount(); ++i)
            if (auto* crane = dynamic_cast<AdvisorElementCrane*>(Vehicles()->GetElementAt(i)); crane && crane->IsRented())
                return crane;
        return nullptr;
    }
};

} // namespace

TEST_F(VehiclesAdvisorWindowTest, ThePlayerRentsAndPlacesACraneAndSeesTheLiftsItHasToMake) {
    CloseInfoMessages();
    class AdvisorVehicles* advisor = Vehicles();
    ASSERT_NE(advisor, nullptr);
    ASSERT_EQ(advisor->GetElementCount(), 1u) << "the demo's one crane model";
    ASSERT_TRUE(Click(advisor->GetHudButton()));
    ASSERT_TRUE(advisor->IsOpen());
    EXPECT_TRUE(advisor->GetWidget(AdvisorVehicles::RentsNode)->isDisabled()) << "nothing rented yet";
    ASSERT_TRUE(ClickCraneNode(AdvisorVehicles::ModelsNode));
    ASSERT_TRUE(advisor->IsWindowVisible());
    auto* model = dynamic_cast<AdvisorElementCrane*>(advisor->GetSelectedElement());
    ASSERT_TRUE(model && !model->IsRented());
    // The model turns, by real time, in the showcase the details show.
    ASSERT_TRUE(advisor->HasShowcase());
    const std::string showcase = advisor->GetShowcaseImage();
    EXPECT_EQ(advisor->GetWidget("_3DshowCase")->getProperty("Image"), showcase);
    EXPECT_EQ(advisor->GetShowcaseMeshCount(), 2u) << "the ground and the crane";
    ASSERT_NE(advisor->GetShowcaseModel(), nullptr);
    const Ogre::Quaternion before = advisor->GetShowcaseModel()->getOrientation();
    Frames(10);
    EXPECT_FALSE(advisor->GetShowcaseModel()->getOrientation().equals(before, Ogre::Radian(0.0001f)));
    Shot("models");

    ASSERT_TRUE(Click(advisor->GetWidget("_rentButton")));
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceCrane);
    EXPECT_FALSE(advisor->IsWindowVisible()) << "the window gives the site to the placement";
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    auto* mode = dynamic_cast<InputManagerModePlaceCrane*>(game->GetInputMode(GameEngine::ModePlaceCrane));
    ASSERT_TRUE(mode);
    ASSERT_TRUE(PointAtCell(4, ground, 4, true));
    ASSERT_TRUE(FramesUntil([&] { return mode->GetItem() && mode->GetItem()->GetCentre() == GridPosition(4, ground, 4); },
                            30));
    X("click 1");
    Frames(5);
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeNormal);
    ASSERT_NE(Rented(), nullptr) << "the placed crane is not listed";
    EXPECT_EQ(advisor->GetCraneRentals(), 1);
    EXPECT_EQ(model->GetRentalsCounted(), 1);
    EXPECT_FALSE(advisor->IsOpen()) << "leaving the placement closes the advisor";

    // Its truck brings it at the next game hour; once it stands, a lift two floors up is queued to it.
    game->SetGameSpeed(SpeedTable::Count - 1);
    ASSERT_TRUE(FramesUntil(
        [] {
            Crane* crane = TheCrane();
            return crane && crane->GetCraneBrain() && crane->GetCraneBrain()->IsStanding();
        },
        240))
        << "the crane does not stand";
    game->SetGameSpeed(0);
    const IMaterialStorage* delivery = LogisticsServices::Get().deliveryArea;
    ASSERT_TRUE(delivery);
    GameTests::QueueALift(*TheCrane(), delivery->GetPosition(), game->FindBuildingPlot(), 2, 13, 10);
    Frames(2);
    ASSERT_FALSE(TheCrane()->GetCraneBrain()->GetTasks().empty()) << "the crane has no lift";
    const size_t lifts = TheCrane()->GetCraneBrain()->GetTasks().size();

    ASSERT_TRUE(Click(advisor->GetHudButton()));
    ASSERT_FALSE(advisor->GetWidget(AdvisorVehicles::RentsNode)->isDisabled());
    ASSERT_TRUE(ClickCraneNode(AdvisorVehicles::RentsNode));
    ASSERT_EQ(advisor->GetSelectedElement(), Rented());
    EXPECT_EQ(advisor->GetWidget("_layoutMaterials")->getChildCount(), lifts);
    // The lift goes two floors up.
    const GridPosition target = GameScene::GetInstance().WorldToBlock(TheCrane()->GetCraneBrain()->GetTasks().front().to);
    ASSERT_GT(target.floor, ground);
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    EXPECT_EQ(advisor->GetWidget("_deliverFloor")->getText(),
              texts.GetText(std::string("_2148")) + "  " + GameUI::GetFloorName(target.floor));
    Shot("queue");

    // A quick save keeps the model, the rented crane and the rentals.
    ASSERT_TRUE(game->QuickSave(1));
    ASSERT_TRUE(game->QuickLoad(1));
    Frames(3);
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined(showcase)) << "the showcase went with its advisor";
    advisor = Vehicles();
    ASSERT_EQ(advisor->GetElementCount(), 2u);
    ASSERT_NE(Rented(), nullptr);
    EXPECT_EQ(advisor->GetCraneRentals(), 1);
}
