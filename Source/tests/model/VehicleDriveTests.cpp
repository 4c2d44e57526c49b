// A rented machine or a truck on the site: the body its model gives it,
// which follows it and shows only while it is in the world and shown; its
// drives along a street's way and to a point at its speed, the segments it
// takes, the machine a truck unloads, and where a saved one stands again.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include "Core/Messages/CraneMoveMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Animatronics.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/ActorServices.h"
#include "Entities/Vehicle.h"
#include "Entities/VehicleAttachments.h"
#include "Tools/Stream.h"
#include <filesystem>
#include "Fakes/FakeEngine.h"
#include "FrameRunner.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "SequenceElement.h"
#include "TestFiles.h"
#include "fakes/FakeGameActor.h"
#include "model/LogisticsTestSupport.h"
#include "model/SectorFixtures.h"

using Build::Vehicle;
using Build::Fakes::FakeGameActor;
using Tarnwick::Graphics::Point3;

namespace {

// A body placed by its feet, as the scene's actors are.
struct FakeBody : FakeGameActor {
    using FakeGameActor::FakeGameActor;
    void PlaceAt(const Point3& feet) override { SetPosition(feet); }
};

// Bodies the vehicle owns: made outside any engine list.
struct BodyMaker : Build::ActorExFactory::IMaker {
    BodyMaker() : previous(Build::ActorExFactory::GetMaker()) { Build::ActorExFactory::Install(this); }
    ~BodyMaker() override { Build::ActorExFactory::Install(previous); }
    Tarnwick::BaseActor* Make(Build::ActorExFactory::Row row, const std::string& model, const std::string&) override {
        auto* body = new FakeBody(Build::ActorExFactory::TypeNames[row], model);
        if (model == "Steered") body->SetAnimatronics(&Steering());
        return body;
    }
    // A "move" action of 40 units a second, 20 of acceleration, braking twice
    // as hard, 10 in curves, turning 90 degrees a second beyond 30 degrees.
    static Tarnwick::Animatronics& Steering() {
        static Tarnwick::Animatronics table = [] {
            Tarnwick::Animatronics t;
            t.AddPosture("move");
            t.AddState("move");
            t.AddAction("move");
            Tarnwick::Animatronics::ActionVariant move;
            move.speed = 40, move.acceleration = 20, move.brakePower = 2, move.curveSpeed = 10;
            move.turnSpeed = float(M_PI) / 2, move.turnTolerance = float(M_PI) / 6;
            t.AddVariant(t.ComposeAnimationId(t.GetLastPostureCode(), "move"), move);
            return t;
        }();
        return table;
    }
    bool HasMesh(const std::string& model, const std::string&) const override { return model != "Missing"; }
    Build::ActorExFactory::IMaker* previous;
};

// A way into the site of two segments, 100 and 50 units long.
const char* const Street = R"(<L>
  <SEGMENT name="street" from="-100,0,200" to="0,0,200"/>
  <SEGMENT name="entry" from="0,0,200" to="0,0,150"/>
  <WAY name="insert_vehicle" list="street,entry"/>
</L>)";

struct VehicleDrive : ::testing::Test {
    VehicleDrive() {
        files.Write("street.xml", Street);
        traffic().Load(files.File("street.xml"));
    }
    ~VehicleDrive() override { Build::Traffic::TrafficManager::DeleteInstance(); }
    static Build::Traffic::TrafficManager& traffic() { return Build::Traffic::TrafficManager::GetInstance(); }
    static FakeGameActor* Body(const Vehicle& v) { return dynamic_cast<FakeGameActor*>(v.GetBody()); }
    // Runs the vehicle's orders a second of scaled time at a time; the seconds until none is left.
    static int Drive(Vehicle& v, int limit = 20) {
        int seconds = 0;
        while (!v.GetOrders().empty() && seconds < limit) {
            v.SetFrameBudget(1.0f);
            v.RunOrders();
            ++seconds;
        }
        return seconds;
    }
    // A truck of the world set off along the way, as a drive-way element starts one.
    static Vehicle* SetOff(const char* way) {
        auto* truck = new Vehicle("Truck");
        truck->Register();
        Tarnwick::Properties properties;
        properties.SetString(Vehicle::WayProperty, way);
        Tarnwick::SequenceElement element(truck, Vehicle::DriveWayElement, properties);
        truck->BuildOrders(&element);
        return truck;
    }
    std::list<Tarnwick::BaseActor*> Occupants(const char* segment) {
        return traffic().GetSegments()[size_t(traffic().GetSegmentIndex(segment))]->occupants;
    }

    Tarnwick::Fakes::ScopedEngine engine;
    BodyMaker maker;
    TestFiles::TempDir files;
};

} // namespace

TEST_F(VehicleDrive, TheBodyFollowsTheVehicleAndShowsOnlyInTheWorldAndShown) {
    Vehicle excavator("Truck"), crane("Crane", true), missing("Missing");
    EXPECT_EQ(crane.GetBody(), nullptr) << "a crane's parts are its body";
    EXPECT_EQ(missing.GetBody(), nullptr);
    FakeGameActor* body = Body(excavator);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetModelName(), "Truck");
    struct Step {
        const char* what;
        void (*act)(Vehicle&);
        bool visible;
    };
    const Step steps[] = {
        {"made", [](Vehicle&) {}, false},
        {"registered", [](Vehicle& v) { v.Register(); }, true},
        {"hidden", [](Vehicle& v) { v.SetVisible(false); }, false},
        {"shown", [](Vehicle& v) { v.SetVisible(true); }, true},
        {"out of the world", [](Vehicle& v) { v.Unregister(); }, false},
    };
    for (const Step& s : steps) {
        s.act(excavator);
        EXPECT_EQ(body->visible, s.visible) << s.what;
    }
    EXPECT_EQ(body->floor, Build::IActorEx::NoFloor) << "off its floor out of the world";
    excavator.Register();
    EXPECT_EQ(body->floor, 0) << "on the ground floor";
    excavator.SetPosition(Point3(5, 0, 7));
    excavator.SetHeading(Point3(1, 0, 0));
    EXPECT_EQ(body->GetPosition(), Point3(5, 0, 7));
    EXPECT_EQ(body->GetHeading(), Point3(1, 0, 0));
    excavator.Unregister();
}

TEST_F(VehicleDrive, AWayIsDrivenFromItsStartAtTheSpeedThroughItsSegments) {
    Vehicle truck("Truck");
    truck.Register();
    Tarnwick::Properties way;
    way.SetString(Vehicle::WayProperty, "insert_vehicle");
    Tarnwick::SequenceElement element(&truck, Vehicle::DriveWayElement, way);
    truck.BuildOrders(&element);
    ASSERT_EQ(truck.GetOrders().size(), 3u);
    EXPECT_EQ(Body(truck)->GetPosition(), Point3(-100, 0, 200)) << "the way starts where its first point is";

    truck.SetFrameBudget(1.0f);
    truck.RunOrders();
    EXPECT_FLOAT_EQ(truck.GetPosition().x, -100 + Vehicle::DriveSpeed * 1.0f);
    EXPECT_EQ(truck.GetHeading(), Point3(1, 0, 0));
    EXPECT_EQ(Occupants("street"), (std::list<Tarnwick::BaseActor*>{&truck}));
    // 150 units at 40 a second: the rest of the way in three more seconds.
    EXPECT_EQ(Drive(truck), 3);
    EXPECT_EQ(truck.GetPosition(), Point3(0, 0, 150));
    EXPECT_EQ(Body(truck)->GetPosition(), Point3(0, 0, 150));
    EXPECT_TRUE(Occupants("street").empty() && Occupants("entry").empty()) << "off the street at the way's end";

    // An unknown way builds nothing; a move goes straight to its point.
    way.SetString(Vehicle::WayProperty, "no_such_way");
    Tarnwick::SequenceElement unknown(&truck, Vehicle::DriveWayElement, way);
    truck.BuildOrders(&unknown);
    EXPECT_TRUE(truck.GetOrders().empty());
    Tarnwick::Properties to;
    to.SetVector3(Vehicle::MoveTargetProperty, {0, 0, 70});
    Tarnwick::SequenceElement move(&truck, Vehicle::MoveElement, to);
    truck.BuildOrders(&move);
    EXPECT_EQ(Drive(truck), 2);
    EXPECT_EQ(truck.GetPosition(), Point3(0, 0, 70));
    truck.Unregister();
}

// With its model's drive a vehicle speeds up to its speed, brakes to stop
// at its point, and turns toward the way at its turn speed, at its curve
// speed while the way lies beyond its turn tolerance.
TEST_F(VehicleDrive, AModelsDriveSpeedsUpTurnsInCurvesAndBrakesToItsStop) {
    Vehicle truck("Steered");
    truck.Register();
    ASSERT_EQ(truck.GetDriveMode().speed, 40.0f);
    auto driveTo = [&](const Point3& point) {
        Tarnwick::Properties to;
        to.SetVector3(Vehicle::MoveTargetProperty, {point.x, point.y, point.z});
        Tarnwick::SequenceElement move(&truck, Vehicle::MoveElement, to);
        truck.BuildOrders(&move);
    };
    auto step = [&] {
        truck.SetFrameBudget(0.1f);
        truck.RunOrders();
    };
    // Straight ahead (+z), 200 units: 2 s to reach 40, 1 s to brake from it.
    driveTo({0, 0, 200});
    float top = 0;
    int steps = 0;
    for (; !truck.GetOrders().empty() && steps < 200; ++steps) {
        const float before = truck.GetSpeed();
        step();
        if (!truck.GetOrders().empty()) {
            EXPECT_LE(truck.GetSpeed() - before, 20 * 0.1f + 1e-4f) << steps;
        }
        top = std::max(top, truck.GetSpeed());
    }
    EXPECT_FLOAT_EQ(top, 40.0f);
    EXPECT_NEAR(steps * 0.1f, 6.5f, 0.4f) << "200 units with 2 s to speed up and 1 s to brake";
    EXPECT_EQ(truck.GetPosition(), Point3(0, 0, 200));
    EXPECT_EQ(truck.GetSpeed(), 0.0f) << "stopped at its point";

    // A point behind it: half a second turns it by 45 degrees, in a curve.
    driveTo({0, 0, 0});
    for (int i = 0; i < 5; ++i) step();
    const Point3 heading = truck.GetHeading();
    EXPECT_NEAR(std::fabs(heading.x), std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(heading.z, std::sqrt(0.5f), 1e-3f);
    EXPECT_LE(truck.GetSpeed(), 10.0f) << "at its curve speed";
    for (steps = 0; !truck.GetOrders().empty() && steps < 300; ++steps) step();
    EXPECT_EQ(truck.GetPosition(), Point3(0, 0, 0));
    EXPECT_NEAR(truck.GetHeading().z, -1.0f, 1e-3f) << "facing its way at the end";
    truck.Unregister();
}

// Off the street, a model's off-road ratio slows it off the site's vehicle
// ways, not on them; a model without the ratio keeps its speed everywhere.
TEST_F(VehicleDrive, OffTheVehicleWaysAModelsOffroadRatioSlowsItsDrive) {
    const Tarnwick::Stream::SearchPaths paths = Tarnwick::Stream::GetSearchPaths();
    const Build::ActorServices services = Build::ActorServices::Get();
    std::filesystem::create_directories(files.path / "Models/Actors");
    files.Write("Models/Actors/Steered.xml", R"(<ACTOR><ENTITY size="2" offroad_speed_ratio="0.5"/></ACTOR>)");
    Tarnwick::Stream::AddSearchDirectory(files.path.string());
    Build::VehicleAttachments::GetInstance().Clear();
    // The way: everything beyond z = 150.
    Build::ActorServices::Get().onVehicleWay = [](const Tarnwick::Vector3D<float>& p) { return p.z > 150; };
    const struct {
        const char* model;
        float from, expected;
    } cases[] = {{"Steered", 0, 0.5f}, {"Steered", 200, 1.0f}, {"Truck", 0, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " from z " + std::to_string(int(c.from)));
        Vehicle truck(c.model);
        truck.Register();
        truck.SetPosition(Point3(0, 0, c.from));
        Tarnwick::Properties to;
        to.SetVector3(Vehicle::MoveTargetProperty, {0, 0, c.from + 90});
        Tarnwick::SequenceElement move(&truck, Vehicle::MoveElement, to);
        truck.BuildOrders(&move);
        // Its top speed on 50 units; without a model's drive it has its one speed.
        float top = 0;
        for (int step = 0; step < 100 && !truck.GetOrders().empty(); ++step) {
            const float before = truck.GetPosition().z;
            truck.SetFrameBudget(0.1f);
            truck.RunOrders();
            top = std::max(top, (truck.GetPosition().z - before) / 0.1f);
        }
        EXPECT_NEAR(top, 40.0f * c.expected, 0.05f);
        truck.Unregister();
    }
    Build::ActorServices::Get() = services;
    Tarnwick::Stream::SetSearchPaths(paths);
    Build::VehicleAttachments::GetInstance().Clear();
}

// Its body's dust is on while it rolls and its smoke while it is asked for
// in each frame; both go with the machine.
TEST_F(VehicleDrive, ItsDustRisesWhileItRollsAndItsSmokeLastsWhileAskedFor) {
    const Build::ActorServices services = Build::ActorServices::Get();
    std::map<std::string, int> made, on, gone;
    std::map<void*, std::string> names;
    auto& actors = Build::ActorServices::Get();
    actors.attachParticles = [&](Tarnwick::BaseActor&, const std::string& particle) -> void* {
        void* handle = reinterpret_cast<void*>(uintptr_t(names.size() + 1));
        names[handle] = particle;
        ++made[particle];
        return handle;
    };
    actors.switchParticles = [&](void* handle, bool state) { on[names[handle]] = state; };
    actors.detachParticles = [&](void* handle) { ++gone[names[handle]]; };
    {
        Vehicle truck("Steered");
        truck.Register();
        EXPECT_EQ(made, (std::map<std::string, int>{{"Dust_Vehicles", 1}, {"Smoke_Vehicles", 1}}));
        Tarnwick::Properties to;
        to.SetVector3(Vehicle::MoveTargetProperty, {0, 0, 100});
        Tarnwick::SequenceElement move(&truck, Vehicle::MoveElement, to);
        truck.BuildOrders(&move);
        auto frame = [&] {
            truck.BeginFrame();
            truck.SetFrameBudget(0.1f);
            truck.RunOrders();
        };
        frame();
        frame();
        EXPECT_TRUE(on["Dust_Vehicles"]) << "no dust as it rolls";
        for (int i = 0; i < 200 && !truck.GetOrders().empty(); ++i) frame();
        // A frame later it shows that it stopped.
        frame();
        frame();
        EXPECT_FALSE(on["Dust_Vehicles"]) << "dust where it stands";
        truck.SetSmoke(true);
        frame();
        EXPECT_TRUE(on["Smoke_Vehicles"]);
        frame();
        EXPECT_FALSE(on["Smoke_Vehicles"]) << "its smoke outlasted the work on it";
        truck.Unregister();
    }
    EXPECT_EQ(gone, made);
    Build::ActorServices::Get() = services;
}

TEST_F(VehicleDrive, ATruckUnloadsTheMachineItCarriesWhereItStands) {
    Vehicle truck("Truck"), compactor("Wheelbarrow");
    truck.Register();
    compactor.Register();
    compactor.SetVisible(false);
    truck.SetCarried(&compactor);
    truck.SetPosition(Point3(3, 0, 160));
    Tarnwick::SequenceElement unload(&truck, Vehicle::UnloadElement, Tarnwick::Properties());
    truck.BuildOrders(&unload);
    EXPECT_TRUE(truck.GetOrders().empty());
    EXPECT_EQ(truck.GetCarried(), nullptr);
    EXPECT_EQ(compactor.GetPosition(), Point3(3, 0, 160));
    EXPECT_TRUE(compactor.IsVisible() && Body(compactor)->visible);
    truck.BuildOrders(&unload);
    EXPECT_EQ(compactor.GetPosition(), Point3(3, 0, 160)) << "nothing carried: nothing unloaded";
    compactor.Unregister();
    truck.Unregister();
}

// A truck at a crane's placement hands the crane it carries over to be set
// up there (message 29 with the crane, its block and direction) and carries
// it no more; without a crane aboard it hands over nothing.
TEST_F(VehicleDrive, ATruckHandsTheCraneItCarriesOverToItsPlacement) {
    Vehicle truck("Truck"), crane("Crane", true);
    std::vector<std::tuple<Tarnwick::BaseActor*, Tarnwick::Vector3D<short>, Tarnwick::Vector3D<float>>> handed;
    SectorFixtures::MessageRecorder moves({Build::MSG_MODE_MOVE_CRANE}, [&](const Tarnwick::Message& m) {
        auto* move = dynamic_cast<const Build::CraneMoveMessage*>(&m);
        ASSERT_TRUE(move);
        handed.emplace_back(move->GetActor(), move->GetBlock(), move->GetVector());
    });
    truck.SetCarried(&crane);
    Tarnwick::Properties properties;
    properties.SetVector3D(Vehicle::CraneBlockProperty, Tarnwick::Vector3D<short>(12, 3, -4));
    properties.SetVector3(Vehicle::CraneDirectionProperty, Tarnwick::Vector3D<float>(1, 0, 0));
    Tarnwick::SequenceElement handOver(&truck, Vehicle::HandOverCraneElement, properties);
    truck.BuildOrders(&handOver);
    EXPECT_TRUE(truck.GetOrders().empty());
    EXPECT_EQ(truck.GetCarried(), nullptr);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(std::get<0>(handed[0]), &crane);
    EXPECT_EQ(std::get<1>(handed[0]), Tarnwick::Vector3D<short>(12, 3, -4));
    EXPECT_EQ(std::get<2>(handed[0]), Tarnwick::Vector3D<float>(1, 0, 0));
    truck.BuildOrders(&handOver);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(std::get<0>(handed[1]), nullptr) << "nothing carried: no crane handed over";
}

TEST_F(VehicleDrive, ASavedMachineStandsWhereItStoodAndAnOlderStreamLeavesItWhereItIs) {
    struct Case {
        uint32_t version;
        Point3 expected;
    };
    const Point3 stood(12, 0, -40), elsewhere(-5, 0, 7);
    for (const Case& c :
         {Case{Build::SaveVersion::Current, stood}, Case{Build::SaveVersion::VehiclePosition - 1, elsewhere}}) {
        Vehicle saved("Truck"), loaded("Truck");
        saved.SetPosition(stood);
        loaded.SetPosition(elsewhere);
        LogisticsTest::ReferenceSerializer tables;
        const auto bytes = LogisticsTest::WriteSave(
            tables, [&](Tarnwick::Serializer& s) { saved.Serialize(s); }, c.version);
        LogisticsTest::ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        EXPECT_EQ(loaded.GetPosition(), c.expected) << c.version;
        EXPECT_EQ(Body(loaded)->GetPosition(), c.expected) << "the body stands with it";
    }
}

// Frame by frame, a truck coming to turn off the main road into the side
// road holds back at the crossing while a truck on the main road, which has
// way, comes by, and turns once it has passed; the one on the main road
// never waits.
TEST_F(VehicleDrive, AtACrossingATruckTurningOffWaitsForOneOnTheMainRoad) {
    files.Write("crossing.xml", R"(<L>
      <SEGMENT name="main" from="-100,0,0" to="0,0,0"/>
      <SEGMENT name="main_on" from="0,0,0" to="300,0,0"/>
      <SEGMENT name="stub" from="0,0,40" to="0,0,0"/>
      <SEGMENT name="side" from="0,0,0" to="0,0,-100"/>
      <GROUP crossing="main,main_on,side" type="priority"/>
      <PRIORITY yes="main,main_on" no="side" length="10"/>
      <WAY name="pass" list="main,main_on"/>
      <WAY name="turn" list="stub,side"/>
    </L>)");
    traffic().ReleaseVehicles();
    traffic().Load(files.File("crossing.xml"));
    Tarnwick::FrameRunner runner(0.05f);
    // Both at 40 units a second: the turning one is at the crossing after a
    // second, the other 60 units before it, and 90 past it after 4.75 s.
    Vehicle* passing = SetOff("pass");
    Vehicle* turning = SetOff("turn");
    const int32_t side = traffic().GetSegmentIndex("side");
    auto onSide = [&] {
        const auto& occupants = traffic().GetSegments()[size_t(side)]->occupants;
        return std::find(occupants.begin(), occupants.end(), turning) != occupants.end();
    };
    ASSERT_TRUE(runner.RunUntil(onSide, 400));
    const float turnedAt = float(runner.GetFrameCount()) * runner.GetFrameTime();
    EXPECT_GT(turnedAt, 4.5f) << "it did not wait for the truck on the main road";
    EXPECT_LT(turnedAt, 5.5f) << "it waited on after the truck had passed";
    EXPECT_GT(passing->GetPosition().x, 90.0f);
    ASSERT_TRUE(runner.RunUntil([&] { return passing->GetOrders().empty(); }, 400));
    EXPECT_NEAR(float(runner.GetFrameCount()) * runner.GetFrameTime(), 10.0f, 0.2f) << "the passing truck waited";
}

// Frame by frame, two trucks on one way through a light: the second, started
// a second after the first, keeps its distance behind it; the first stops at
// the red light until its phase comes at 8 s, the second behind it, and both
// drive on.
TEST_F(VehicleDrive, TrucksStopAtARedLightAndKeepTheirDistance) {
    files.Write("light.xml", R"(<L>
      <SEGMENT name="main" from="-200,0,0" to="0,0,0"/>
      <SEGMENT name="main_on" from="0,0,0" to="200,0,0"/>
      <SEGMENT name="cross" from="0,0,100" to="0,0,0"/>
      <GROUP crossing="main_on,cross" type="traffic_light"/>
      <PRIORITY yes="cross" length="8"/>
      <PRIORITY yes="main_on" length="8"/>
      <WAY name="pass" list="main,main_on"/>
    </L>)");
    traffic().ReleaseVehicles();
    traffic().Load(files.File("light.xml"));
    Tarnwick::FrameRunner runner(0.05f);
    const float gap = Build::Traffic::TrafficManager::Gap;
    const float step = Vehicle::DriveSpeed * runner.GetFrameTime();
    Vehicle* first = SetOff("pass");
    Vehicle* second = nullptr;
    float smallest = 1e9f, firstOn = -1, stoodAt = 0, secondStoodAt = 0;
    bool stood = false;
    const bool done = runner.RunUntil(
        [&] {
            traffic().Update(runner.GetFrameTime());
            const float t = traffic().GetClock();
            if (!second && t >= 1.0f) second = SetOff("pass");
            // It starts within the gap and waits until the first is far enough.
            if (t >= 2.0f && !second->GetOrders().empty() && !first->GetOrders().empty())
                smallest = std::min(smallest, first->GetPosition().x - second->GetPosition().x);
            const std::list<Tarnwick::BaseActor*> on = Occupants("main_on");
            if (firstOn < 0 && std::find(on.begin(), on.end(), first) != on.end()) firstOn = t;
            if (!stood && t >= 7.5f) {
                stood = true;
                stoodAt = first->GetPosition().x, secondStoodAt = second->GetPosition().x;
            }
            return second && second->GetOrders().empty();
        },
        600);
    ASSERT_TRUE(done);
    EXPECT_GE(smallest, gap - step - 0.5f) << "the second came too near";
    EXPECT_LT(smallest, gap + step) << "the second did not follow closely";
    EXPECT_NEAR(firstOn, 8.0f, 0.1f) << "the first did not wait for its phase";
    EXPECT_NEAR(stoodAt, 0.0f, 0.5f) << "the first did not stop at the light";
    EXPECT_NEAR(secondStoodAt, -gap, step + 0.5f) << "the second did not stop behind it";
}

// Frame by frame, two trucks that set off at once: from one point along one
// way or two twin ways, and on the street's westbound lane, where the exit's
// segment runs beside the passing one without leading into it. Whenever both
// move they are a gap apart, and both reach their way's end.
TEST_F(VehicleDrive, TrucksSettingOffAtOnceInOneLaneKeepTheirDistance) {
    files.Write("lane.xml", R"(<L>
      <SEGMENT name="a" from="0,0,0" to="-300,0,0"/>
      <SEGMENT name="b" from="0,0,0" to="-300,0,0"/>
      <SEGMENT name="westbound" from="50,0,0" to="0,0,0"/>
      <SEGMENT name="westbound_on" from="0,0,0" to="-300,0,0"/>
      <SEGMENT name="exit" from="12,0,-40" to="12,0,0"/>
      <SEGMENT name="westbound_off" from="12,0,0" to="-300,0,0"/>
      <WAY name="a" list="a"/>
      <WAY name="b" list="b"/>
      <WAY name="pass" list="westbound,westbound_on"/>
      <WAY name="out" list="westbound_off"/>
    </L>)");
    traffic().ReleaseVehicles();
    traffic().Load(files.File("lane.xml"));
    const float gap = Build::Traffic::TrafficManager::Gap;
    const std::pair<const char*, const char*> cases[] = {{"a", "a"}, {"a", "b"}, {"out", "pass"}};
    for (const auto& [firstWay, secondWay] : cases) {
        SCOPED_TRACE(std::string(firstWay) + " and " + secondWay);
        Tarnwick::FrameRunner runner(0.05f);
        const float step = Vehicle::DriveSpeed * runner.GetFrameTime();
        Vehicle* first = SetOff(firstWay);
        Vehicle* second = SetOff(secondWay);
        Point3 firstWas = first->GetPosition(), secondWas = second->GetPosition();
        float smallest = 1e9f;
        const bool done = runner.RunUntil(
            [&] {
                traffic().Update(runner.GetFrameTime());
                const Point3 firstIs = first->GetPosition(), secondIs = second->GetPosition();
                if ((firstIs - firstWas).Length() > 1e-3f && (secondIs - secondWas).Length() > 1e-3f)
                    smallest = std::min(smallest, (firstIs - secondIs).Length());
                firstWas = firstIs, secondWas = secondIs;
                return first->GetOrders().empty() && second->GetOrders().empty();
            },
            600);
        ASSERT_TRUE(done);
        EXPECT_GE(smallest, gap - step - 0.5f) << "they drove too near";
        EXPECT_NEAR(first->GetPosition().x, -300.0f, 0.5f);
        EXPECT_NEAR(second->GetPosition().x, -300.0f, 0.5f);
        // The runner's engine deletes them.
    }
}
