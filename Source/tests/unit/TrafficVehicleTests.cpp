// The street's passing vehicles as the game makes them: a body of the
// entry's model that drives its route frame by frame, hides at the route's
// end and starts again; a save leaves it driving and a load gives its entry
// the vehicle read back.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "ActorModelManager.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Level/TrafficVehicles.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Brains/BrainTrafficVehicle.h"
#include "Entities/Scene/AnimationActor.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Fakes/FakeActor.h"
#include "FrameRunner.h"
#include "LogReader.h"
#include "ProgramWide.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "unit/GraphicsHeadless.h"
#include "unit/HudTestSupport.h"

using namespace Build;

namespace {

const char* const Site =
    R"(<LEVELS><LEVEL name="test"><BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200"
                      entryx="0" entryy="0" entryz="200"/>
       <CAM_LIMITS minx="-300" minz="-300" maxx="300" maxz="300"/>
       <FLOOR_CONFIGURATION hardRockDepth="5" groundWaterDepth="3"/>
       <BASEMENT name="Basement.mesh"/></LEVEL></LEVELS>)";

// A street of two segments along the site's south side (300 units: 7.5 s at
// the truck's 40 a second), a truck every 10 s, and a model with no mesh.
const char* const Street = R"(<LEVEL_ANIMATIONS>
  <SEGMENT name="west" from="-150,0,150" to="0,0,150"/>
  <SEGMENT name="east" from="0,0,150" to="150,0,150"/>
  <VEHICLE actor="Truck" insertion="west" time_between="10,10"/>
  <VEHICLE actor="NoSuchCar" insertion="west" time_between="2,2"/>
</LEVEL_ANIMATIONS>)";

struct TrafficVehicleFixture : ::testing::Test {
    TrafficVehicleFixture() {
        GraphicsHeadless::DemoMeshes();
        // The demo's truck model, with its drive speeds, and no other.
        Tarnwick::Stream::ClearSearchPaths();
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        Tarnwick::ActorModelManager::GetInstance().Clear();
        Toolbox::SeedRandom(3);
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene& scene = GameScene::GetInstance();
        scene.SetCamera(camera);
        dir.Write("metrics.xml", Site);
        for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) dir.Write(name, "<NONE/>");
        scene.Load(dir.File("metrics.xml"), dir.File("areas.xml"), dir.File("climate.xml"), dir.File("graphics.xml"),
                   "test");
        previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
        GraphicsHeadless::Engine().SetSpeedFactor(1.0f);
        dir.Write("street.xml", Street);
        traffic().SetVehicleServices(TrafficVehicles::Make());
        traffic().Load(dir.File("street.xml"));
    }
    ~TrafficVehicleFixture() override {
        traffic().ReleaseVehicles();
        GraphicsHeadless::Engine().UnregisterAllActors();
        Tarnwick::SequenceManager::GetInstance().Clear();
        Traffic::TrafficManager::DeleteInstance();
        Tarnwick::ActorModelManager::GetInstance().Clear();
        ActorExFactory::Install(previous);
        GraphicsHeadless::Engine().SetSpeedFactor(speed);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    static Traffic::TrafficManager& traffic() { return Traffic::TrafficManager::GetInstance(); }
    // One game frame: the traffic's update, then the actors'.
    void Frame() {
        traffic().Update(runner.GetFrameTime());
        runner.RunFrame();
    }
    // The level's blocks that hold the street's vehicles, in the level's order.
    static void Transfer(GameSerializer& s) {
        s.SerializeEngineState();
        SaveBlocks::ActorList(s, GraphicsHeadless::Engine());
        SaveBlocks::ActorBrains(s, GraphicsHeadless::Engine());
        traffic().Serialize(s);
    }
    void Save() {
        GameSerializer s;
        uint32_t version = SaveVersion::Current;
        s.Open(dir.File("street.sav"), Tarnwick::Stream::WriteMode, version);
        Transfer(s);
        s.Close();
    }
    // As the game reads a save into the running level: the traffic forgets
    // the actors before the engine deletes them.
    void Load() {
        Traffic::TrafficManager::ForgetActors();
        GraphicsHeadless::Engine().UnregisterAllActors();
        GameSerializer s;
        uint32_t version = 0;
        s.Open(dir.File("street.sav"), Tarnwick::Stream::ReadMode, version);
        Transfer(s);
        s.Close();
    }
    bool RunUntilBusy(Tarnwick::BaseActor* truck, bool busy, int seconds) {
        return runner.RunUntil(
            [&] {
                Frame();
                return truck->IsBusy() == busy;
            },
            seconds);
    }

    ScopedSearchPaths paths;
    // The truck's horn loads from the working folder.
    HudTest::SoundFolder sounds;
    TestFiles::TempDir dir;
    std::shared_ptr<GameCamera> camera;
    SceneActorMaker maker;
    ActorExFactory::IMaker* previous = nullptr;
    const float speed = GraphicsHeadless::Engine().GetSpeedFactor();
    Tarnwick::FrameRunner runner{GraphicsHeadless::Engine(), 0.1f};
};

} // namespace

TEST_F(TrafficVehicleFixture, ATruckDrivesTheStreetHidesAtItsEndAndStartsAgain) {
    const auto& entries = traffic().GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1]->GetVehicle(), nullptr) << "a model without a mesh makes no vehicle";
    EXPECT_NE(ReadLog().find("No passing vehicle of the model \"NoSuchCar\""), std::string::npos);

    auto* truck = dynamic_cast<AnimationActor*>(entries[0]->GetVehicle());
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->Tarnwick::BaseActor::IsRegistered()) << "a save can name it before its first passage";
    EXPECT_FALSE(truck->IsVisible());
    EXPECT_EQ(truck->GetBrain()->GetTypeName(), BrainTrafficVehicle::TypeName);
    ASSERT_GT(truck->GetMovementMode(Tarnwick::BaseActor::WalkMode).speed, 0.0f) << "the model's drive speed";

    // It shows and drives eastward along both segments.
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            Frame();
            return truck->IsBusy();
        },
        20));
    EXPECT_TRUE(truck->IsVisible());
    float x = truck->GetPosition().x;
    EXPECT_LT(x, 0.0f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(truck->GetPosition().x, x);
    EXPECT_NEAR(truck->GetPosition().z, 150.0f, 1.0f);

    // At the route's end it is hidden and kept until its entry's time has
    // passed, then the same truck starts again.
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            Frame();
            return !truck->IsBusy();
        },
        100));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(truck->IsBusy());
    EXPECT_FALSE(truck->IsVisible());
    EXPECT_TRUE(truck->Tarnwick::BaseActor::IsRegistered());
    EXPECT_NEAR(truck->GetPosition().x, 150.0f, 5.0f);
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            Frame();
            return truck->IsBusy();
        },
        100));
    EXPECT_EQ(entries[0]->GetVehicle(), truck);
    EXPECT_TRUE(truck->IsVisible());
    EXPECT_LT(truck->GetPosition().x, 0.0f);
}

TEST_F(TrafficVehicleFixture, ASaveLeavesTheTruckToItsEntryAndALoadGivesTheEntryTheTruckReadBack) {
    const auto& entries = traffic().GetEntries();
    Tarnwick::BaseActor* truck = entries[0]->GetVehicle();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(RunUntilBusy(truck, true, 20));
    for (int i = 0; i < 10; ++i) Frame();
    const float savedX = truck->GetPosition().x;
    Save();

    // Saved, it still only hides at its route's end and stays its entry's.
    ASSERT_TRUE(RunUntilBusy(truck, false, 100));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(truck->IsRegistered()) << "the save made the truck leave the game";
    EXPECT_EQ(entries[0]->GetVehicle(), truck);

    // Read back into the running street (which deletes the truck), the entry
    // drives the truck read back: on from where it was, hidden at the end, again.
    Load();
    Tarnwick::BaseActor* loaded = entries[0]->GetVehicle();
    ASSERT_NE(loaded, nullptr);
    EXPECT_GE(GraphicsHeadless::Engine().GetActorIndex(loaded), 0);
    EXPECT_TRUE(loaded->IsBusy());
    EXPECT_NEAR(loaded->GetPosition().x, savedX, 1.0f);
    ASSERT_TRUE(RunUntilBusy(loaded, false, 100));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(loaded->IsRegistered());
    EXPECT_FALSE(loaded->IsVisible());
    ASSERT_TRUE(RunUntilBusy(loaded, true, 100));
    EXPECT_EQ(entries[0]->GetVehicle(), loaded);
    EXPECT_TRUE(loaded->IsVisible());
}

// The passing trucks obey the street as the site's vehicles do: one stops at
// the end of its segment while the light of the next is red and goes on at
// its phase; one stops behind a vehicle that stands on its way, and drives on
// once its patience ran out.
TEST_F(TrafficVehicleFixture, APassingTruckStopsAtARedLightAndBehindAVehicleThatStands) {
    traffic().ReleaseVehicles();
    dir.Write("light.xml", R"(<LEVEL_ANIMATIONS>
      <SEGMENT name="west" from="-150,0,150" to="0,0,150"/>
      <SEGMENT name="east" from="0,0,150" to="150,0,150"/>
      <SEGMENT name="cross" from="0,0,250" to="0,0,150"/>
      <GROUP crossing="east,cross" type="traffic_light"/>
      <PRIORITY yes="cross" length="20"/>
      <PRIORITY yes="east" length="20"/>
      <VEHICLE actor="Truck" insertion="west" time_between="1000,1000"/>
    </LEVEL_ANIMATIONS>)");
    traffic().Load(dir.File("light.xml"));
    auto* truck = dynamic_cast<AnimationActor*>(traffic().GetEntries()[0]->GetVehicle());
    ASSERT_NE(truck, nullptr);
    const int32_t west = traffic().GetSegmentIndex("west"), east = traffic().GetSegmentIndex("east");
    ASSERT_TRUE(RunUntilBusy(truck, true, 20));
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            Frame();
            return traffic().GetClock() >= 15.0f;
        },
        200));
    EXPECT_TRUE(truck->IsBusy());
    EXPECT_NEAR(truck->GetPosition().x, 0.0f, 3.0f) << "it did not stop at the light";
    EXPECT_EQ(truck->GetTrafficSegment(), west);
    EXPECT_TRUE(traffic().GetSegments()[size_t(east)]->occupants.empty());
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            Frame();
            return truck->GetPosition().x > 10.0f;
        },
        100));
    EXPECT_GE(traffic().GetClock(), 20.0f) << "it ran the red light";
    EXPECT_EQ(truck->GetTrafficSegment(), east);
    ASSERT_TRUE(RunUntilBusy(truck, false, 100));

    // A vehicle that stands on the street and never moves.
    traffic().ReleaseVehicles();
    dir.Write("stand.xml", R"(<LEVEL_ANIMATIONS>
      <SEGMENT name="west" from="-150,0,150" to="0,0,150"/>
      <SEGMENT name="east" from="0,0,150" to="150,0,150"/>
      <VEHICLE actor="Truck" insertion="west" time_between="1000,1000"/>
    </LEVEL_ANIMATIONS>)");
    traffic().Load(dir.File("stand.xml"));
    auto* second = dynamic_cast<AnimationActor*>(traffic().GetEntries()[0]->GetVehicle());
    ASSERT_NE(second, nullptr);
    Tarnwick::Fakes::FakeActor standing("Truck");
    standing.SetPosition({-40, 0, 150});
    traffic().EnterSegment(traffic().GetSegmentIndex("west"), &standing);
    ASSERT_TRUE(RunUntilBusy(second, true, 20));
    const float started = traffic().GetClock();
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            Frame();
            return traffic().GetClock() >= started + 20.0f;
        },
        300));
    // Within a frame's drive (4 units) of the gap.
    EXPECT_NEAR(second->GetPosition().x, -40.0f - Traffic::TrafficManager::Gap, 5.0f) << "it did not keep its distance";
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            Frame();
            return second->GetPosition().x > -20.0f;
        },
        300));
    EXPECT_GT(traffic().GetClock(), started + Traffic::TrafficManager::Patience);
    traffic().LeaveSegment(traffic().GetSegmentIndex("west"), &standing);
}
