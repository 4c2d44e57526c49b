// A rented machine or a truck on the site: the body its model gives it,
// which follows it and shows only while it is in the world and shown; its
// drives along a street's way and to a point at its speed, the segments it
// takes, the machine a truck unloads, and where a saved one stands again.
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>
#include "Core/Save/SaveVersions.h"
#include "Entities/Vehicle.h"
#include "Fakes/FakeEngine.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "SequenceElement.h"
#include "TestFiles.h"
#include "fakes/FakeGameActor.h"
#include "model/LogisticsTestSupport.h"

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
        return new FakeBody(Build::ActorExFactory::TypeNames[row], model);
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
