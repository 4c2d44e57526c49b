// The logistics advisor in a running level: the player opens it with its HUD
// button, picks the deliveries, plans a full load of Concrete in the calendar
// and commits it with OK; the game, paused while the window was open, runs
// again and the truck brings the Concrete into the delivery area. A removal
// of the excavated earth sends a truck that takes it off the delivery area.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include "ButtonEx.h"
#include "FrameRunner.h"
#include "Core/SpeedTable.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "UI/Advisors/AdvisorElementLogistics.h"
#include "UI/Advisors/AdvisorLogistics.h"
#include "UI/Interface/GameUI.h"

using namespace Build;

namespace {

// Both ids are looked up by name during static initialisation, before a test has started its
// level, so the lookup can't rely on anything the fixture sets up.
const int32_t Concrete = Logistics::GetMaterialTypeFromString("Concrete");
const int32_t Engraved = Logistics::GetMaterialTypeFromString("Engraved");

class LogisticsAdvisorWindowTest : public GameTests::InProcessLevelTest {
protected:
    LogisticsAdvisorWindowTest() : GameTests::InProcessLevelTest("logisticsadvisor", true) {}
    // Points at the middle of the window's outer rectangle and clicks there: a window at x 100
    // that is 50 wide is clicked at x 125. The window must not be null. True means only that the
    // pointer was placed and the click sent, so callers check its effect themselves.
    bool Click(const CEGUI::Window* window, const char* button = "1") {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        if (!PointAt(int(area.getPosition().d_x + area.getWidth() / 2),
                     int(area.getPosition().d_y + area.getHeight() / 2)))
            return false;
        X(std::string("click ") + button);
        // The click reaches the game as an input event, so some frames must run before its effect
        // can be checked.
        Frames(5);
        return true;
    }
    // The entry of the material's delivery or removal brought into the list's view and clicked.
    void Choose(class AdvisorLogistics& advisor, int32_t material, int kind) {
        // Material and kind must both match, since a delivery and a removal are told apart only by
        // the kind. The fatal checks in here leave just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        for (size_t i = 0; i < advisor.GetElementCount(); ++i) {
            auto* element = dynamic_cast<AdvisorElementLogistics*>(advisor.GetElementAt(i));
            if (element && element->GetMaterialType() == material && element->GetCommandKind() == kind) {
                // Click aims by the unclipped rectangle, so an entry scrolled out of the list
                // would be clicked where it can't be seen.
                ASSERT_NO_FATAL_FAILURE(ShowInItsList(element->GetWindow()));
                ASSERT_TRUE(Click(element->GetWindow()));
                ASSERT_EQ(advisor.GetSelectedElement(), element);
                return;
            }
        }
        FAIL() << "no entry of the material";
    }
};

} // namespace

TEST_F(LogisticsAdvisorWindowTest, TheConcreteThePlayerOrdersComesOnItsDay) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_NE(ui, nullptr);
    // The word class is needed because Build::AdvisorLogistics also names the value handed to
    // GetAdvisor. The static cast is unchecked and relies on that value fetching this type.
    auto* advisor = static_cast<class AdvisorLogistics*>(ui->GetAdvisor(Build::AdvisorLogistics));
    Logistics& logistics = *game->GetLogistics();
    EXPECT_TRUE(logistics.GetSchedule().IsEmpty()) << "nothing comes until the player orders it";
    ASSERT_TRUE(Click(advisor->GetHudButton()));
    ASSERT_TRUE(advisor->IsOpen());
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("LogisticsWindow_materials")));
    ASSERT_TRUE(advisor->IsWindowVisible());
    EXPECT_TRUE(ui->GetSpeedButton(0)->isSelected()) << "the game pauses while the window is open";
    ASSERT_NO_FATAL_FAILURE(Choose(*advisor, Concrete, ICommand::KindInput));
    // A full load at 9 o'clock on the first two weekdays.
    ASSERT_TRUE(Click(advisor->GetCell(0, 0)));
    ASSERT_TRUE(Click(advisor->GetCell(1, 0)));
    // The cell clicks are counted in the advisor's edited schedule; the level's own schedule is
    // read once OK has been clicked.
    EXPECT_EQ(advisor->GetEditedSchedule().Size(), 2u);
    Shot("calendar");
    ASSERT_TRUE(Click(advisor->GetWidget("_buttonOK")));
    EXPECT_FALSE(advisor->IsWindowVisible());
    ASSERT_EQ(logistics.GetSchedule().Size(), 2u);
    // Two cells make two commands of one full load each, so a full load of 40 would have to sum to
    // 80.
    EXPECT_EQ(logistics.GetSchedule().SumInputQuantity(Concrete),
              2 * logistics.GetMaterial(Concrete)->GetFullQuantity());
    EXPECT_FALSE(ui->GetSpeedButton(0)->isSelected()) << "the speed comes back with the window's close";

    game->SetGameSpeed(SpeedTable::Count - 1);
    Tarnwick::FrameRunner runner(Engine(), 0.5f);
    // A counted arrival or a stock on the site ends the wait, whichever shows first. A timeout
    // doesn't end the test, so the speed is still set back and the picture taken.
    EXPECT_TRUE(runner.RunUntil([&] { return logistics.GetArrivedOverDays(Concrete, 1) > 0 ||
                                             logistics.GetMaterialQuantityOnSite(Concrete) > 0; },
                                600));
    game->SetGameSpeed(2);
    Frames(3);
    Shot("delivered");
}

TEST_F(LogisticsAdvisorWindowTest, TheEarthRemovalThePlayerOrdersTakesTheEarthOffTheDeliveryArea) {
    GameUI* ui = GameUI::GetCurrent();
    ASSERT_NE(ui, nullptr);
    auto* advisor = static_cast<class AdvisorLogistics*>(ui->GetAdvisor(Build::AdvisorLogistics));
    Logistics& logistics = *game->GetLogistics();
    // The dig's earth, tipped into the delivery area.
    auto* area = dynamic_cast<DeliveryArea*>(const_cast<IMaterialStorage*>(LogisticsServices::Get().deliveryArea));
    // The cast gives null both when no delivery area is set and when the storage is of another
    // type.
    ASSERT_NE(area, nullptr);
    const int32_t load = logistics.GetMaterial(Engraved)->GetFullQuantity();
    ASSERT_EQ(area->DeliverInstantly(Engraved, load), 0);
    // The amount is read back from the area, as the baseline for the checks after the truck has
    // come.
    const int32_t dug = area->GetAvailableQuantity(Engraved, IMaterialStorage::ModeCandidates);
    // With a baseline of 0 the wait below could not succeed, as the quantity would have to fall
    // below zero.
    ASSERT_GT(dug, 0);

    ASSERT_TRUE(Click(advisor->GetHudButton()));
    ASSERT_TRUE(Click(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget("LogisticsWindow_wastes")));
    ASSERT_TRUE(advisor->IsWindowVisible());
    ASSERT_NO_FATAL_FAILURE(Choose(*advisor, Engraved, ICommand::KindOutput));
    ASSERT_TRUE(Click(advisor->GetCell(0, 0)));
    ASSERT_TRUE(Click(advisor->GetWidget("_buttonOK")));
    ASSERT_TRUE(logistics.HasOutputCommand(Engraved));

    game->SetGameSpeed(SpeedTable::Count - 1);
    Tarnwick::FrameRunner runner(Engine(), 0.5f);
    // The first drop below the baseline is enough: from 30, a reading of 29 ends the wait, so the
    // area need not be empty.
    EXPECT_TRUE(runner.RunUntil(
        [&] { return area->GetAvailableQuantity(Engraved, IMaterialStorage::ModeCandidates) < dug; }, 600))
        << "the earth stays in the delivery area";
    // This total covers the whole site, so earth lying outside the delivery area would count
    // against it as well.
    EXPECT_LT(logistics.GetMaterialQuantityOnSite(Engraved), dug) << "the earth is still counted on the site";
    game->SetGameSpeed(2);
    Frames(3);
    Shot("earth-removed");
}
