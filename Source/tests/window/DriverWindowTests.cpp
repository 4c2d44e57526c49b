// A rented excavator on the demo level gets its driver: once the dig is
// confirmed, a driver of the excavator's crew walks to it, gets in and the
// machine drives off to the pit's work.
#include <gtest/gtest.h>
#include <string>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Vehicle.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "Messenger.h"

using namespace Build;

namespace {

class DriverWindowTest : public GameTests::InProcessLevelTest {
protected:
    DriverWindowTest() : InProcessLevelTest("drivers") {}
};

} // namespace

TEST_F(DriverWindowTest, ARentedExcavatorGetsADriverOfItsCrewWhoBoardsItForThePitsWork) {
    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = "excavator";
    Tarnwick::Messenger::GetInstance().Post(rent);
    Vehicle* excavator = rent.vehicle;
    ASSERT_NE(excavator, nullptr);
    ASSERT_GT(HireDemoWorkers(1), 0);
    game->GetCrewManagement()->AssignToCrew(excavator, 1);
    // It comes in at the next game hour.
    int frames = 0;
    while (frames++ < 900 && (!excavator->IsShown() || excavator->IsBusy())) Frames(1);
    ASSERT_FALSE(excavator->IsBusy()) << "it did not come in";

    // The player's dig of the plot, confirmed: its jobs ask for the machine.
    using BuildingConstruction::BuildingManager;
    const ChoiceSet& foundation = game->GetArchitect()->GetChoiceSetByName("foundation");
    const std::string kind = foundation.GetOption(NameRegistry::TypeOption).GetCurrentValue().GetName();
    const auto depth =
        int16_t(std::atoi(foundation.GetOption(NameRegistry::DepthOption).GetCurrentValue().GetName().c_str()));
    TextValueMessage scouring(MSG_MODE_SCOURING, kind, depth, 0);
    Tarnwick::Messenger::GetInstance().Post(scouring);
    auto* mode = dynamic_cast<InputManagerModeScouring*>(game->GetInputMode(GameEngine::ModeScouring));
    ASSERT_TRUE(mode);
    BuildingManager::GetInstance().GetExcavationArea()->AddFootprintRects(RectZone(game->FindBuildingPlot()));
    mode->Confirm();

    frames = 0;
    auto* driver = [&]() -> Worker* {
        while (frames++ < 1800) {
            Frames(1);
            if (auto* seated = dynamic_cast<Worker*>(excavator->GetDriver()); seated && seated->IsSeated())
                return seated;
        }
        return nullptr;
    }();
    ASSERT_NE(driver, nullptr) << "nobody got in";
    EXPECT_EQ(driver->GetVehicle(), excavator);
    EXPECT_NE(game->GetVehiclePark()->GetSubTaskOfVehicle(excavator), nullptr) << "it works a sub-task of the pit";
    EXPECT_FALSE(driver->GetActor()->IsVisible()) << "the truck has no seat: he rides inside";
    Frames(30);
    Shot("excavator-driven");
}
