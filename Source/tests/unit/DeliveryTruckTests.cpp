// The trucks logistics sends, as the game drives them: a planned delivery
// comes in along the street's way, drops its loads into the site one by one
// once it is there, drives out and leaves the game, and logistics hears that
// its errand is done; a truck saved mid-trip carries on after a load with
// the drops it has left.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "ActorModelManager.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/LoadMeshes.h"
#include "Core/Scene/GameScene.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Brains/BrainDeliver.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Entities/Vehicle.h"
#include "FrameRunner.h"
#include "Graphics/Actor.h"
#include "Mechanics/Logistics/DeliveryTrucks.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "ProgramWide.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "unit/GraphicsHeadless.h"
#include "unit/HudTestSupport.h"

using namespace Build;

namespace {

// The site reaches from -200 to 200 in x and z, so the street at z 150 and both ends of its ways
// lie inside it. The level's name must match the one given to the scene's Load.
const char* const Site =
    R"(<LEVELS><LEVEL name="test"><BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200"
                      entryx="0" entryy="0" entryz="200"/>
       <CAM_LIMITS minx="-300" minz="-300" maxx="300" maxz="300"/>
       <FLOOR_CONFIGURATION hardRockDepth="5" groundWaterDepth="3"/>
       <BASEMENT name="Basement.mesh"/></LEVEL></LEVELS>)";

// A street along the site's south side, an entry of 50 units into it and an
// exit back (400 units in all: 10 s at the trucks' 40 a second).
const char* const Street = R"(<LEVEL_ANIMATIONS>
  <SEGMENT name="street" from="-150,0,150" to="0,0,150"/>
  <SEGMENT name="entry_in" from="0,0,150" to="0,0,100"/>
  <SEGMENT name="entry_out" from="10,0,100" to="10,0,150"/>
  <SEGMENT name="street_off" from="10,0,150" to="160,0,150"/>
  <WAY name="insert_delivered_vehicle" list="street,entry_in"/>
  <WAY name="extract_vehicle" list="entry_out,street_off"/>
</LEVEL_ANIMATIONS>)";

// The material's number in Logistics.xml, used both to order it and to recognise its drops.
constexpr int32_t Concrete = 3;

struct DeliveryTruckFixture : ::testing::Test {
    // Logistics is built from a full path before the body runs, so it does not depend on the
    // search paths set below. The body then sets up the scene, the actor maker, the traffic and
    // the services, and makes the trucks last, once all of these stand.
    DeliveryTruckFixture() : logistics(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml") {
        GraphicsHeadless::DemoMeshes();
        Tarnwick::Stream::ClearSearchPaths();
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        Tarnwick::ActorModelManager::GetInstance().Clear();
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene& scene = GameScene::GetInstance();
        scene.SetCamera(camera);
        dir.Write("metrics.xml", Site);
        // The scene's Load takes four files, but only the metrics matter here; the others are
        // given a bare root element.
        for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) dir.Write(name, "<NONE/>");
        scene.Load(dir.File("metrics.xml"), dir.File("areas.xml"), dir.File("climate.xml"), dir.File("graphics.xml"),
                   "test");
        // The maker to put back must be read before the fixture's own is installed, because that
        // one is a member and dies with the test.
        previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
        GraphicsHeadless::Engine().SetSpeedFactor(1.0f);
        dir.Write("street.xml", Street);
        Traffic::TrafficManager::GetInstance().Load(dir.File("street.xml"));
        LogisticsServices& services = LogisticsServices::Get();
        services.logistics = &logistics;
        // Takes the sound loader out for the length of the test and keeps it, so the destructor
        // can move it back.
        foundSound = std::exchange(services.loadSound, nullptr);
        services.siteEntry = [] { return Tarnwick::Vector3D<float>(5, 0, 90); };
        // Stands in for the delivery area: each call is noted with the truck's place at that
        // moment, and the full quantity is returned as accepted. Without a truck in the game a
        // default point is noted.
        services.purchaseIntoDeliveryArea = [this](int32_t material, int32_t quantity) {
            drops.push_back({material, quantity, Truck() ? Truck()->GetPosition() : Tarnwick::Graphics::Point3()});
            return quantity;
        };
        trucks = std::make_unique<DeliveryTrucks>(logistics);
    }
    // Runs roughly backwards through the set-up. The trucks go first, while logistics and the
    // engine are still there, and the services that capture this fixture or point at its members
    // are cleared before those members are destroyed.
    ~DeliveryTruckFixture() override {
        trucks.reset();
        GraphicsHeadless::Engine().UnregisterAllActors();
        Tarnwick::SequenceManager::GetInstance().Clear();
        Traffic::TrafficManager::DeleteInstance();
        LogisticsServices& services = LogisticsServices::Get();
        services.siteEntry = nullptr;
        services.purchaseIntoDeliveryArea = nullptr;
        services.logistics = nullptr;
        services.loadSound = std::move(foundSound);
        Tarnwick::ActorModelManager::GetInstance().Clear();
        ActorExFactory::Install(previous);
        GraphicsHeadless::Engine().SetSpeedFactor(speed);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    // The week's Concrete, sent as the schedule sends it; no other command waits.
    void SendConcrete() {
        LogisticsSchedule& schedule = logistics.GetSchedule();
        schedule.Adjust(*logistics.GetMaterial(Concrete), {1, 2}, ICommand::KindInput, false);
        // The command is fetched from the same slot that Adjust has just filled, and sent before
        // Clear empties the schedule.
        logistics.DispatchTruck(schedule.GetCommand({1, 2}));
        schedule.Clear();
    }
    // The delivery truck in the game, if any.
    static Vehicle* Truck() {
        // Looks through the engine's actors each time instead of keeping a pointer, so it also
        // finds the truck a load has made. It must have a delivery brain and be registered; null
        // therefore serves the tests as the sign that the truck has left.
        Tarnwick::IEngine& engine = GraphicsHeadless::Engine();
        for (int i = 0; i < SaveBlocks::ActorCount(engine); ++i)
            if (auto* truck = dynamic_cast<Vehicle*>(engine.GetActorByIndex(i)))
                if (dynamic_cast<BrainDeliver*>(truck->GetBrain()) && truck->IsRegistered()) return truck;
        return nullptr;
    }
    // The runner steps a tenth of a second, so ten frames make a second: a limit of 20 is 200
    // frames. The factor and the runner's step must change together.
    bool RunUntil(const std::function<bool()>& done, int seconds) { return runner.RunUntil(done, seconds * 10); }
    // Saving and loading share this one sequence, so the blocks are read in the order they were
    // written. The actors come before the brains, which belong to them.
    static void Transfer(GameSerializer& s) {
        s.SerializeEngineState();
        SaveBlocks::ActorList(s, GraphicsHeadless::Engine());
        SaveBlocks::ActorBrains(s, GraphicsHeadless::Engine());
    }
    void Save() {
        GameSerializer s;
        uint32_t version = SaveVersion::Current;
        s.Open(dir.File("truck.sav"), Tarnwick::Stream::WriteMode, version);
        Transfer(s);
        s.Close();
    }
    void Load() {
        GameSerializer s;
        uint32_t version = 0;
        s.Open(dir.File("truck.sav"), Tarnwick::Stream::ReadMode, version);
        Transfer(s);
        s.Close();
    }

    struct Drop {
        int32_t material, quantity;
        Tarnwick::Graphics::Point3 where;
    };
    // Declared first, so it is made before the constructor's body changes the search paths and
    // destroyed after the other members.
    ScopedSearchPaths paths;
    HudTest::SoundFolder sounds;
    Logistics logistics;
    TestFiles::TempDir dir;
    std::shared_ptr<GameCamera> camera;
    SceneActorMaker maker;
    ActorExFactory::IMaker* previous = nullptr;
    decltype(LogisticsServices::loadSound) foundSound;
    // Initialised before the constructor's body sets the factor to 1, so it holds the value found
    // at the start.
    const float speed = GraphicsHeadless::Engine().GetSpeedFactor();
    // Grows through the whole test and is not emptied by a load, so the counts after one include
    // the drops from before.
    std::vector<Drop> drops;
    std::unique_ptr<DeliveryTrucks> trucks;
    Tarnwick::FrameRunner runner{GraphicsHeadless::Engine(), 0.1f};
};

} // namespace

TEST_F(DeliveryTruckFixture, ATruckDrivesInDropsItsLoadsThereDrivesOutAndLeaves) {
    SendConcrete();
    Vehicle* truck = Truck();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(logistics.IsDeliveryIdle());
    auto* brain = dynamic_cast<BrainDeliver*>(truck->GetBrain());
    EXPECT_EQ(brain->GetMode(), BrainDeliver::InputMode);
    // Read before the truck drives, as it falls to 0 with the drops; their sum is compared with it
    // later.
    const int32_t load = brain->GetCarriedQuantity();
    EXPECT_GT(load, 0);
    EXPECT_TRUE(drops.empty()) << "dropped before it drove";

    // On the street first, then its drops where the entry ends, one a second.
    ASSERT_TRUE(RunUntil([&] { return truck->IsBusy(); }, 1));
    // The street starts at x -150 and the truck makes 40 a second, so within the first second it
    // gets no further than about -110.
    EXPECT_LT(truck->GetPosition().x, -100.0f);
    // The way in is 150 + 50 = 200 units, about 5 s, so 20 s leaves ample room.
    ASSERT_TRUE(RunUntil([&] { return !drops.empty(); }, 20));
    // The entry ends at (0, 0, 100), not at the (5, 0, 90) the site entry service gives, so this
    // shows that the truck stands at the end of its way when it drops.
    EXPECT_NEAR(drops.front().where.x, 0.0f, 1.0f);
    EXPECT_NEAR(drops.front().where.z, 100.0f, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return drops.size() == 4; }, 20));
    int32_t dropped = 0;
    for (const Drop& drop : drops) {
        EXPECT_EQ(drop.material, Concrete);
        dropped += drop.quantity;
    }
    EXPECT_EQ(dropped, load);
    EXPECT_EQ(brain->GetCarriedQuantity(), 0);

    // Out along the exit, and gone; its errand done.
    ASSERT_TRUE(RunUntil([&] { return Truck() == nullptr; }, 30));
    // The count has not moved since the fourth drop, so nothing fell on the way out.
    EXPECT_EQ(drops.size(), 4u);
    EXPECT_TRUE(logistics.IsDeliveryIdle());
}

TEST_F(DeliveryTruckFixture, ATruckSavedMidTripDropsWhatItHasLeftAfterALoad) {
    LoadMeshes loads;
    SendConcrete();
    // Stops halfway, with two of the four drops made, so the saved truck has both a past and a
    // rest to carry.
    ASSERT_TRUE(RunUntil([&] { return drops.size() == 2; }, 20));
    Save();
    // The first truck finishes its trip before the load, so the truck found afterwards can only
    // come from the file.
    ASSERT_TRUE(RunUntil([&] { return Truck() == nullptr; }, 40));
    ASSERT_EQ(drops.size(), 4u);

    Load();
    Vehicle* truck = Truck();
    ASSERT_NE(truck, nullptr);
    EXPECT_NEAR(truck->GetPosition().z, 100.0f, 1.0f) << "where it stood";
    auto* brain = dynamic_cast<BrainDeliver*>(truck->GetBrain());
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->GetMode(), BrainDeliver::InputMode);
    ASSERT_EQ(loads.GetMeshes().size(), 1u) << "what it has left shows";
    EXPECT_EQ(loads.GetMeshes().front()->GetParent(), dynamic_cast<Tarnwick::Graphics::Actor*>(truck->GetBody()));
    ASSERT_TRUE(RunUntil([&] { return Truck() == nullptr; }, 40));
    // Four drops from the first run and two after the load make 6. A truck that had forgotten its
    // progress would start over and bring the count to 8.
    EXPECT_EQ(drops.size(), 6u) << "the two drops it had left";
    EXPECT_TRUE(loads.GetMeshes().empty());
}

TEST_F(DeliveryTruckFixture, ATrucksLoadRidesOnItsDumpsterPointUntilItIsDropped) {
    LoadMeshes loads;
    SendConcrete();
    Vehicle* truck = Truck();
    ASSERT_NE(truck, nullptr);
    auto* body = dynamic_cast<Tarnwick::Graphics::Actor*>(truck->GetBody());
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(loads.GetMeshes().size(), 1u);
    Tarnwick::Graphics::Mesh& load = *loads.GetMeshes().front();
    EXPECT_EQ(load.GetParent(), body);
    EXPECT_EQ(load.GetMeshName(), "Truck_Load_Pallets.mesh");
    // The load's place is on the truck's body, 16 up and 8 along z, and not a point on the street,
    // where x would be near -150.
    const Tarnwick::Graphics::Point3 at = load.GetPosition();
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_NEAR(at.y, 16.0f, 0.01f);
    EXPECT_NEAR(at.z, 8.0f, 0.01f);

    // Stops at the last drop, before the truck has driven out, so its body is still in the game to
    // be asked about its children.
    ASSERT_TRUE(RunUntil([&] { return drops.size() == 4; }, 40));
    EXPECT_TRUE(loads.GetMeshes().empty()) << "the last drop takes the load off";
    EXPECT_FALSE(body->HasChild(&load));
}
