// A concrete plant on the demo site: its crew carries the cement from the
// delivery area into its input area, works it and puts the concrete out.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Construction/Facilities/WorkFacilityStorage.h"
#include "Construction/ISiteScene.h"
#include "Core/Scene/GameScene.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/UnloadingArea.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "Construction/Geometry/OrientedRect.h"
#include "BaseActor.h"
#include "EngineProvider.h"
#include "FrameEngine.h"

using namespace Build;

namespace {

// Places facilities in the running game and checks them through use, quick save and quick load.
// Both tests take a facility from the catalogue, set its position before Install, and drop their
// own shared pointer before the save. After the load they look the facility up again in the
// building site's list, so what they check is the loaded object. ASSERT guards the values that
// later lines dereference, since a failed ASSERT leaves the test body at once.
class WorkFacilityWindowTest : public GameTests::InProcessLevelTest {
protected:
    WorkFacilityWindowTest() : InProcessLevelTest("work-facility") {}
};

// Answers 0 also when the engine is no FrameEngine, so a count of 0 means something only after the
// same name has been counted as 1, as the gantry test does.
size_t ActorsNamed(const std::string& name) {
    auto* engine = dynamic_cast<Tarnwick::FrameEngine*>(Tarnwick::EngineProvider::GetEngine());
    if (!engine) return 0;
    return size_t(std::count_if(engine->GetActors().begin(), engine->GetActors().end(),
                                [&](Tarnwick::BaseActor* actor) { return actor->GetName() == name; }));
}

} // namespace

// Its gantry stands in its middle, faces the way the area is turned, goes
// with the area and comes back from a save as the same one actor.
TEST_F(WorkFacilityWindowTest, APrefabricationAreaShowsItsGantryInItsMiddleTurnedWithIt) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // Each row pairs an orientation with the heading expected from it as x and z: 1 looks along
    // +z, 3 along +x, 5 along -z and 7 along -x.
    const struct {
        int32_t orientation;
        float x, z;
    } turns[] = {{1, 0, 1}, {3, 1, 0}, {5, 0, -1}, {7, -1, 0}};
    for (const auto& turn : turns) {
        SCOPED_TRACE("orientation " + std::to_string(turn.orientation));
        auto area = std::dynamic_pointer_cast<WorkFacility>(
            FacilityCatalog::GetInstance().CreateFacility(Facility::PrefabricationArea));
        ASSERT_TRUE(area);
        area->SetOrientation(turn.orientation);
        area->SetPositionRaw(GridPosition(8, ground, 8));
        area->Install();
        Frames(1);
        Tarnwick::BaseActor* gantry = area->GetUsingActor();
        ASSERT_TRUE(gantry) << "the placed area made no gantry";
        EXPECT_TRUE(gantry->IsRegistered());
        EXPECT_EQ(gantry->GetModelName(), "PrefabGantry");
        EXPECT_EQ(ActorsNamed("PrefabGantry"), 1u);
        // The expected middle is worked out from the area, not read from the gantry: cell (3, 2)
        // in the area's own frame goes through LocalToCell, which takes the orientation into
        // account, and then to the centre of that block. A gantry that ignored the turn would miss
        // it.
        OrientedRect frame;
        frame.Init(area->GetOrientation(), area->GetFootprint(), area->GetFloor());
        const auto middle = ISiteScene::Get().GetBlockCentre(frame.LocalToCell(GridPoint(3, 2)));
        const auto at = gantry->GetPosition();
        EXPECT_NEAR(at.x, middle.x, 1e-3);
        EXPECT_NEAR(at.z, middle.z, 1e-3);
        const auto heading = gantry->GetHeading();
        EXPECT_NEAR(heading.x, turn.x, 1e-3);
        EXPECT_NEAR(heading.z, turn.z, 1e-3);
        // The first three turns clear their area away, so that the next turn's count of exactly
        // one gantry holds. The last one, 7, stays installed for the save and load below.
        if (turn.orientation != 7) {
            game->GetBuildingSite()->RemoveFacilitiesInRect(area->GetFootprint());
            // The site has let go of the area, but the test's shared pointer still keeps the
            // object alive to be asked.
            ASSERT_FALSE(area->IsInstalled());
            Frames(1);
            EXPECT_EQ(ActorsNamed("PrefabGantry"), 0u) << "the area taken away left its gantry";
            continue;
        }
        // A copy of the position, still good for comparison once the load has replaced the actor
        // it was read from.
        const auto placed = at;
        Frames(5);
        Shot("gantry");
        area.reset();
        ASSERT_TRUE(game->QuickSave(1)) << "the save was refused";
        ASSERT_TRUE(game->QuickLoad(1)) << "the load was refused";
        Frames(2);
        std::shared_ptr<WorkFacility> loaded;
        for (const auto& facility : game->GetBuildingSite()->GetFacilities())
            if (facility->GetType() == Facility::PrefabricationArea)
                loaded = std::dynamic_pointer_cast<WorkFacility>(facility);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(loaded->GetUsingActor()) << "the loaded area lost its gantry";
        EXPECT_EQ(ActorsNamed("PrefabGantry"), 1u);
        EXPECT_NEAR(loaded->GetUsingActor()->GetPosition().x, placed.x, 1e-3);
        EXPECT_NEAR(loaded->GetUsingActor()->GetPosition().z, placed.z, 1e-3);
    }
}

TEST_F(WorkFacilityWindowTest, ItsCrewCarriesTheCementInAndTheBatchPutsTheConcreteOut) {
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    auto plant = std::dynamic_pointer_cast<WorkFacility>(
        FacilityCatalog::GetInstance().CreateFacility(Facility::ConcretePlant));
    ASSERT_TRUE(plant);
    // In the site's north-west corner, away from the plot.
    plant->SetPositionRaw(GridPosition(5, ground, 5));
    plant->Install();
    ASSERT_TRUE(plant->GetStorage()) << "the level's plant is no storage of logistics";
    ASSERT_GT(HireDemoWorkers(1, {"mason"}), 0);
    // The crew's flag put down on the plant: it rallies there.
    game->GetCrewManagement()->SetRallyPoint(1, ISiteScene::Get().GetBlockCentre(GridPosition(5, ground, 5)));
    // The rally point is the centre of block (5, 5), the cell the plant was placed at, so the crew
    // must name this very plant as its rally facility.
    ASSERT_EQ(game->GetCrewManagement()->GetCrew(1).GetRallyFacility(), plant);
    const int32_t cement = Logistics::GetMaterialTypeFromString("Cement");
    const int32_t concrete = Logistics::GetMaterialTypeFromString("Concrete");
    ASSERT_EQ(game->GetDeliveryArea()->DeliverInstantly(cement, 20), 0);
    game->GetBuildingSite()->SetProductionLevel(Facility::ConcretePlant, concrete, 0.25f);
    game->SetGameSpeed(4);
    // The limit is real time on a steady clock, not a number of frames, so a plant that never
    // produces ends the loop after 150 seconds and fails in the checks below.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    // Both references point into the plant and must not be used after plant.reset() further down.
    UnloadingArea& input = *plant->GetInputArea();
    UnloadingArea& output = *plant->GetOutputArea();
    int32_t carried = 0;
    while (std::chrono::steady_clock::now() < until && output.GetAvailableQuantity(concrete, 1) == 0) {
        Frames(10);
        // Keeps the highest stock seen, because working the batch can use the cement up again:
        // readings of 0, 12 and 0 would still leave 12 as proof that it was carried.
        carried = std::max(carried, input.GetAvailableQuantity(cement, 1));
    }
    EXPECT_GT(carried, 0) << "nobody carried the cement into the plant";
    // Gathered only for the failure message below; the front of the queue is read only when the
    // queue is not empty.
    std::string state = "queue " + std::to_string(plant->GetQueue().size());
    if (!plant->GetQueue().empty()) state += ", progress " + std::to_string(plant->GetQueue().front().progress);
    for (const auto& station : plant->GetWorkStations())
        state += station.worker ? ", a worker" : ", nobody";
    state += ", cement " + std::to_string(input.GetAvailableQuantity(cement, 1)) + ", room " +
             std::to_string(output.GetFreeRoom(concrete));
    // The loop stops at the first reading above 0, so finding 8 here means that the batch came out
    // whole within one step of ten frames.
    EXPECT_EQ(output.GetAvailableQuantity(concrete, 1), 8) << "no batch of concrete: " << state;

    // Saved while the next batch is worked, it keeps its workers at their places.
    ASSERT_EQ(game->GetDeliveryArea()->DeliverInstantly(cement, 20), 0);
    // Captures the plant pointer by reference, so it may be called only until the pointer is
    // reset.
    const auto working = [&plant] {
        for (const auto& station : plant->GetWorkStations())
            if (station.worker) return true;
        return false;
    };
    const auto sent = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < sent && !working()) Frames(2);
    // Asked again because the loop above also ends when its 60 seconds run out.
    ASSERT_TRUE(working()) << "nobody sent to the next batch";
    // Each manned station adds 1 and each empty one 0. No frame runs between this count and the
    // save, so it describes exactly the state that is saved.
    size_t before = 0;
    for (const auto& station : plant->GetWorkStations()) before += station.worker != nullptr;
    plant.reset();
    ASSERT_TRUE(game->QuickSave(1)) << "the save was refused";
    ASSERT_TRUE(game->QuickLoad(1)) << "the load was refused";
    Frames(2);
    std::shared_ptr<WorkFacility> loaded;
    // The last work facility in the list wins, so the search relies on the plant being the only
    // one on the site.
    for (const auto& facility : game->GetBuildingSite()->GetFacilities())
        if (auto work = std::dynamic_pointer_cast<WorkFacility>(facility)) loaded = work;
    ASSERT_TRUE(loaded);
    size_t after = 0;
    for (const auto& station : loaded->GetWorkStations()) {
        after += station.worker != nullptr;
        if (station.worker) EXPECT_FALSE(station.worker->IsAvailable()) << "a worker at his place is not free";
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(loaded->GetStorage() && loaded->GetStorage()->IsRegistered());
}

