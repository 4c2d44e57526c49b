// A dumpster on the demo level, with the game engine in this test process, in
// a window of a private X server driven by xdotool: message 39 (the site
// advisor's choice) opens the facility placement with an unsorted dumpster,
// which the player puts on free ground with a click. It stands as a storage
// of the level's logistics, keeps its waste through a game save, and the
// removal truck sent for unsorted waste drives in and empties it.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Schedule/OutputCommand.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include "Messenger.h"

using namespace Build;

namespace {

class DumpsterWindowTest : public GameTests::InProcessLevelTest {
protected:
    DumpsterWindowTest() : InProcessLevelTest("dumpster", true) {}

    // The site's first dumpster, if one stands.
    StorageFacility* Dumpster() const {
        const std::vector<IMaterialStorage*> dumpsters =
            StorageFacility::FindDumpsters(game->GetBuildingSite()->GetFacilities());
        return dumpsters.empty() ? nullptr : dynamic_cast<StorageFacility*>(dumpsters.front());
    }
    static int32_t Held(StorageFacility& dumpster) {
        return dumpster.GetAvailableQuantity(StorageFacility::UnsortedWaste, IMaterialStorage::ModeCandidates);
    }
};

} // namespace

TEST_F(DumpsterWindowTest, APlacedDumpsterKeepsItsWasteThroughASaveUntilTheTruckTakesIt) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    BuildingSite& site = *game->GetBuildingSite();
    IntPairMessage choose(MSG_MODE_PLACE_FACILITY, Facility::WasteFacility, Facility::DumpsterUnsorted);
    Tarnwick::Messenger::GetInstance().Post(choose);
    Frames(3);
    ASSERT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    // The north-west corner of the site, away from the plot and the delivery area.
    ASSERT_NO_FATAL_FAILURE(PlaceTheFacilityAt(GridPosition(4, ground, 4)));
    ASSERT_EQ(site.GetFacilities().size(), 1u);
    EXPECT_EQ(site.GetFacility(0)->GetType(), Facility::DumpsterUnsorted);
    EXPECT_TRUE(site.GetFacility(0)->IsInstalled());
    // It asks for no credit: the placement goes on with the next one until the player leaves it.
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModePlaceFacility);
    X("key Escape");
    Frames(5);

    StorageFacility* dumpster = Dumpster();
    ASSERT_TRUE(dumpster) << "the placed dumpster is no storage of logistics";
    Logistics& logistics = *game->GetLogistics();
    EXPECT_EQ(&logistics.GetStorage(dumpster->GetStorageId()), dumpster);
    dumpster->ReserveAdd(StorageFacility::UnsortedWaste, 12);
    dumpster->CommitAdd(StorageFacility::UnsortedWaste, 12);

    ASSERT_TRUE(game->QuickSave(1)) << "the save was refused";
    ASSERT_TRUE(game->QuickLoad(1)) << "the load was refused";
    Frames(2);
    dumpster = Dumpster();
    ASSERT_TRUE(dumpster) << "the loaded dumpster is no storage of logistics";
    EXPECT_TRUE(dumpster->IsInstalled());
    EXPECT_EQ(Held(*dumpster), 12);
    EXPECT_EQ(game->GetBuildingSite()->GetFacilities().size(), 1u);

    OutputCommand removal;
    removal.SetType(StorageFacility::UnsortedWaste);
    game->GetLogistics()->DispatchTruck(removal);
    game->SetGameSpeed(4);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until && Held(*dumpster) > 0) Frames(10);
    EXPECT_EQ(Held(*dumpster), 0) << "no truck emptied the dumpster";
}
