// A crane the player rents on the demo level, standing south of the plot
// where its jib reaches both the delivery area and the plot: a load in the
// delivery area bound for a supply area two floors up over the plot is routed
// through the crane, and the crane lifts it there in the game.
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <algorithm>
#include <memory>
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "CraneCells.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/Crane.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/IMaterialStorage.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"

using namespace Build;
using GameTests::TheCrane;

namespace {

class CraneRouteWindowTest : public GameTests::InProcessLevelTest {
protected:
    CraneRouteWindowTest() : InProcessLevelTest("crane-route") {}
};

} // namespace

TEST_F(CraneRouteWindowTest, ALoadForAFloorUpIsRoutedFromTheDeliveryAreaThroughTheCraneAndLiftedThere) {
    ISiteScene& site = ISiteScene::Get();
    GameScene& scene = GameScene::GetInstance();
    const int16_t ground = site.GetGroundFloor();
    const Rectangle plot = game->FindBuildingPlot();
    ASSERT_TRUE(plot.HasCells());
    auto* delivery = const_cast<IMaterialStorage*>(LogisticsServices::Get().deliveryArea);
    ASSERT_TRUE(delivery && site.GetFreeZone());
    // A cell between the plot and the delivery area with free ground for the
    // base, both within reach: the free ground ends at the delivery area's margin.
    GridPosition cell;
    const bool found =
        GameTests::FindCraneCellReaching(plot, *site.GetFreeZone(), ground, delivery->GetPosition(), 0, cell);
    ASSERT_TRUE(found) << "no cell reaches both the plot and the delivery area";
    ASSERT_TRUE(GameTests::RentACraneAt(cell)) << "the crane is not rented";
    const GameScene::Point centre = scene.GetBlockCentre(cell, false);
    game->GetCamera()->CenterOn(centre.x, centre.z);
    game->SetGameSpeed(SpeedTable::Count - 1);
    ASSERT_TRUE(
        FramesUntil([] { return TheCrane() && TheCrane()->GetCraneBrain()->IsStanding(); }, GameTests::CranePatience))
        << "the crane does not stand";
    Crane* crane = TheCrane();
    BrainCrane* brain = crane->GetCraneBrain();

    Logistics& logistics = LogisticsServices::Get().RequireLogistics("the test");
    ASSERT_TRUE(brain->CanReach(delivery->GetPosition())) << "the delivery area is beyond the jib";
    const int32_t bars = Logistics::GetMaterialTypeFromString("Reinforce");
    ASSERT_GT(delivery->GetFreeRoomIfAccepted(bars), 16);
    delivery->ReserveAdd(bars, 16);
    delivery->CommitAdd(bars, 16);
    const int32_t inDelivery = delivery->GetAvailableQuantity(bars, IMaterialStorage::ModeCandidates);

    // The supply area over the plot's cell nearest the crane, two floors up.
    const GridPosition up = GameTests::NearestCellOfThePlot(plot, cell, int16_t(ground + 2));
    auto upstairs = std::make_unique<SupplyArea>(logistics, false, true);
    upstairs->AddUnit(up);
    upstairs->AddUnit(GridPosition(up.x, up.floor, int16_t(up.z - 1)));
    std::array<bool, HandlingCategoryCount> accepted{};
    accepted[size_t(logistics.GetHandlingCategory(bars))] = true;
    upstairs->SetAcceptedCategories(accepted);
    ASSERT_TRUE(brain->CanReach(upstairs->GetPosition())) << "the supply area is beyond the jib";
    // Its units hold a step's worth each: the route books what they take.
    const int32_t room = upstairs->GetFreeRoomIfAccepted(bars);
    ASSERT_GT(room, 0);
    EXPECT_TRUE(delivery->IsLinkedTo(brain, logistics.GetHandlingCategory(bars)));
    EXPECT_TRUE(brain->IsLinkedTo(upstairs.get(), logistics.GetHandlingCategory(bars)));

    // No worker on the level: the crane is the route's only handler.
    const size_t queued = brain->GetTasks().size();
    EXPECT_EQ(queued, 0u) << "a lift nobody asked for";
    auto task = std::make_shared<HandlingTask>(logistics, bars, 16, HandlingTask::KindStored, nullptr, upstairs.get());
    ASSERT_TRUE(task->Step(0)) << "no route through the crane";
    ASSERT_EQ(brain->GetTasks().size(), queued + 1);
    const CraneTask& lift = brain->GetTasks().back();
    EXPECT_EQ(lift.from, delivery->GetPosition());
    EXPECT_EQ(lift.to, upstairs->GetPosition());
    EXPECT_EQ(lift.quantity, uint32_t(room));
    EXPECT_EQ(brain->GetOnwardNode(), upstairs.get());

    game->SetGameSpeed(SpeedTable::Count - 1);
    EXPECT_TRUE(
        FramesUntil([&] { return upstairs->GetAvailableQuantity(bars, IMaterialStorage::ModeCandidates) == room; },
                    GameTests::CranePatience))
        << "the crane did not set the load down upstairs";
    Shot("lifted-upstairs");
    EXPECT_EQ(delivery->GetAvailableQuantity(bars, IMaterialStorage::ModeCandidates), inDelivery - room);
    EXPECT_TRUE(brain->GetTasks().empty()) << "a lift stays queued";
}
