#include <gtest/gtest.h>
#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainTrafficVehicle.h"
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "LogReader.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "SaveBytes.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"

using Build::Traffic::TrafficManager;
using Build::Traffic::VehicleEntry;
using Point = TrafficManager::Point;
namespace Fakes = Tarnwick::Fakes;

namespace {

// A street of three segments from west to east with a branch at its middle,
// and a loop-free way into the site.
const char* const Street = R"(<?xml version="1.0"?>
<LEVEL_ANIMATIONS>
  <ROAD_GROUP offset="0,0,100"/>
  <SEGMENT name="west" from="-100,0,0" to="0,0,0"/>
  <SEGMENT name="east" from="0,0,0" to="100,0,0" backward="yes"/>
  <SEGMENT name="south" from="0,0,0" to="0,0,50" backward="1"/>
  <SEGMENT name="gate" from="0,0,50" to="0,0,-40" backward="true"/>
  <SEGMENT name="west" from="100,0,0" to="200,0,0"/>
  <GROUP crossing="west,east,south" type="traffic_light"/>
  <PRIORITY yes="west" perhaps="east" no="south" length="2.5"/>
  <PRIORITY yes="east"/>
  <WAY name="insert_vehicle" list="west,south,gate"/>
  <WAY name="empty" list=""/>
  <VEHICLE actor="Car" insertion="west" time_between="4,4"/>
  <VEHICLE actor="Van" insertion="east" time_between="3"/>
</LEVEL_ANIMATIONS>
)";

// The manager of a fresh file; its entries make fake actors the engine holds.
struct TrafficFixture : ::testing::Test {
    void SetUp() override {
        Toolbox::SeedRandom(7);
        manager = std::make_unique<TrafficManager>();
        manager->SetVehicleServices({[this](const std::string& model) -> Tarnwick::BaseActor* {
                                         // The manager deletes the vehicles out of the world.
                                         made.push_back(new Fakes::FakeActor(model));
                                         return made.back();
                                     },
                                     [this](Tarnwick::BaseActor& actor) { placed.push_back(&actor); }, nullptr});
    }
    void TearDown() override {
        manager->ReleaseVehicles();
        manager.reset();
        Tarnwick::SequenceManager::GetInstance().Clear();
    }
    void Load(const std::string& text) {
        files.Write("level_animations.xml", text);
        manager->Load(files.File("level_animations.xml"));
    }
    int32_t Index(const char* name) const { return manager->GetSegmentIndex(name); }

    TestFiles::TempDir files;
    std::unique_ptr<TrafficManager> manager;
    std::list<Fakes::FakeActor*> made;
    std::vector<Tarnwick::BaseActor*> placed;
};

} // namespace

TEST_F(TrafficFixture, TheFileGivesSegmentsCrossingsWaysAndEntries) {
    Load(Street);
    const auto& segments = manager->GetSegments();
    ASSERT_EQ(segments.size(), 5u);
    // Two segments of one name share the first one's index.
    EXPECT_EQ(manager->GetSegmentNames().size(), 4u);
    EXPECT_EQ(segments[4]->index, segments[0]->index);
    EXPECT_EQ(segments[0]->from, Point(-100, 0, 100));
    EXPECT_EQ(segments[0]->to, Point(0, 0, 100));
    struct Case {
        const char* name;
        bool backward;
    };
    for (const Case& c : {Case{"west", false}, Case{"east", true}, Case{"south", false}, Case{"gate", true}})
        EXPECT_EQ(manager->IsSegmentBackward(Index(c.name)), c.backward) << c.name;
    // Linking: exact end-to-start matches, in file order.
    EXPECT_EQ(segments[0]->successors, (std::vector<int32_t>{Index("east"), Index("south")}));
    EXPECT_TRUE(segments[1]->successors.size() == 1 && segments[1]->successors[0] == Index("west"));

    ASSERT_EQ(manager->GetCrossings().size(), 1u);
    const auto& crossing = *manager->GetCrossings()[0];
    EXPECT_TRUE(crossing.trafficLight);
    ASSERT_EQ(crossing.rules.size(), 2u);
    EXPECT_FLOAT_EQ(crossing.rules[1].length, 1.0f);
    EXPECT_FLOAT_EQ(crossing.totalLength, 3.5f);
    EXPECT_EQ(segments[2]->crossing.get(), &crossing);
    EXPECT_EQ(segments[3]->crossing, nullptr);

    ASSERT_EQ(manager->GetEntries().size(), 2u);
    EXPECT_FLOAT_EQ(manager->GetEntries()[0]->GetMinimum(), 4.0f);
    // A time list of one number: the missing maximum is 0.
    EXPECT_FLOAT_EQ(manager->GetEntries()[1]->GetMinimum(), 3.0f);
    EXPECT_FLOAT_EQ(manager->GetEntries()[1]->GetMaximum(), 0.0f);
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(TrafficFixture, ANameNoSegmentBearsFailsTheRead) {
    for (const char* element : {R"(<WAY name="w" list="nowhere"/>)", R"(<GROUP crossing="a,nowhere"/>)",
                                R"(<VEHICLE actor="Car" insertion="nowhere"/>)"}) {
        TrafficManager fresh;
        files.Write("bad.xml", std::string("<L><SEGMENT name=\"a\" from=\"0,0,0\" to=\"1,0,0\"/>") + element + "</L>");
        EXPECT_ANY_THROW(fresh.Load(files.File("bad.xml"))) << element;
    }
}

TEST_F(TrafficFixture, RoutesPairEachPointWithItsSegment) {
    Load(Street);
    std::list<Point> points;
    std::list<int32_t> route;
    // From a segment without successors: its start and its end.
    manager->BuildPath(Index("gate"), points, route);
    EXPECT_EQ(points, (std::list<Point>{Point(0, 0, 150), Point(0, 0, 60)}));
    EXPECT_EQ(route, (std::list<int32_t>{Index("gate"), Index("gate")}));

    // A random route runs until a segment without successors.
    for (int i = 0; i < 20; ++i) {
        points.clear();
        route.clear();
        manager->BuildPath(Index("south"), points, route);
        EXPECT_EQ(points.size(), route.size());
        EXPECT_EQ(route.back(), Index("gate"));
    }

    points.clear();
    route.clear();
    manager->GetWayPath("insert_vehicle", points, route);
    EXPECT_EQ(route, (std::list<int32_t>{Index("west"), Index("west"), Index("south"), Index("gate")}));
    EXPECT_EQ(points, (std::list<Point>{Point(-100, 0, 100), Point(0, 0, 100), Point(0, 0, 150), Point(0, 0, 60)}));
    for (const char* way : {"empty", "extract_vehicle"}) {
        points.clear();
        route.clear();
        manager->GetWayPath(way, points, route);
        EXPECT_TRUE(points.empty() && route.empty()) << way;
    }
}

TEST_F(TrafficFixture, ALoopInTheNetworkEndsTheRouteWithAWarning) {
    Load(R"(<L><SEGMENT name="a" from="0,0,0" to="10,0,0"/><SEGMENT name="b" from="10,0,0" to="0,0,0"/></L>)");
    const size_t logged = ReadLog().size();
    std::list<Point> points;
    std::list<int32_t> route;
    manager->BuildPath(Index("a"), points, route);
    EXPECT_EQ(route, (std::list<int32_t>{Index("a"), Index("b"), Index("b")}));
    EXPECT_NE(ReadLog().find("road network loops", logged), std::string::npos);
}

TEST_F(TrafficFixture, OccupantsEnterAndLeaveTheirSegment) {
    Load(Street);
    Fakes::FakeActor car, van;
    const int32_t west = Index("west");
    manager->EnterSegment(west, &car);
    manager->EnterSegment(west, &van);
    manager->LeaveSegment(west, &van);
    manager->LeaveSegment(Index("east"), &car); // not on it: nothing changes
    EXPECT_EQ(manager->GetSegments()[0]->occupants, (std::list<Tarnwick::BaseActor*>{&car}));
}

// "4,4": a start every 4 s of scaled time once the passage ended, at least 5 updates apart.
TEST_F(TrafficFixture, AnEntryStartsItsVehicleWhenTheTimeAndTheGuardAllow) {
    Load(R"(<L><SEGMENT name="a" from="0,0,0" to="10,0,0"/><VEHICLE actor="Car" insertion="a" time_between="4,4"/></L>)");
    VehicleEntry& entry = *manager->GetEntries()[0];
    auto& sequences = Tarnwick::SequenceManager::GetInstance();
    const size_t before = sequences.GetSequenceCount();
    struct Step {
        float dt;
        size_t started; // sequences started so far
    };
    // The guard holds the first four updates, the countdown the next ones until 4 s.
    const Step steps[] = {{10, 0}, {10, 0}, {10, 0}, {10, 0}, {0.1f, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 2}};
    int i = 0;
    for (const Step& s : steps) {
        entry.Update(s.dt);
        EXPECT_EQ(sequences.GetSequenceCount() - before, s.started) << "update " << i++;
    }
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(entry.GetCountdown(), 4.0f);
}

TEST_F(TrafficFixture, AVehicleInTheWorldStartsWhereItIs) {
    Load(R"(<L><SEGMENT name="a" from="0,0,0" to="10,0,0"/><VEHICLE actor="Car" insertion="a" time_between="1,1"/></L>)");
    VehicleEntry& entry = *manager->GetEntries()[0];
    entry.GetVehicle()->Register();
    auto& sequences = Tarnwick::SequenceManager::GetInstance();
    const size_t before = sequences.GetSequenceCount();
    for (int i = 0; i < 5; ++i) entry.Update(1);
    EXPECT_EQ(sequences.GetSequenceCount(), before + 1);
    EXPECT_TRUE(placed.empty());
    entry.GetVehicle()->Unregister();
}

TEST_F(TrafficFixture, OccupantsRoundTripAndUnknownOnesAreDropped) {
    Fakes::ScopedEngine engine;
    // Entries without a vehicle: the saved reference is null.
    manager->SetVehicleServices({});
    Load(Street);
    auto* car = engine.engine.Add(std::make_unique<Fakes::FakeActor>("Car"));
    manager->EnterSegment(Index("south"), car);
    Fakes::Bytes saved;
    {
        Build::GameSerializer s;
        uint32_t version = 99;
        bool marks = true;
        s.Open("traffic.sav", Tarnwick::Stream::WriteMode, version);
        s.SerializeMarksFlag(marks);
        manager->Serialize(s);
        s.Close();
        saved = Fakes::ReadBytes("traffic.sav");
    }
    auto read = [&](const Fakes::Bytes& bytes) {
        Fakes::WriteBytes("traffic-read.sav", bytes);
        Build::GameSerializer s;
        uint32_t version = 0;
        bool marks = false;
        s.Open("traffic-read.sav", Tarnwick::Stream::ReadMode, version);
        s.SerializeMarksFlag(marks);
        manager->Serialize(s);
        s.Close();
    };
    manager->LeaveSegment(Index("south"), car);
    read(saved);
    EXPECT_EQ(manager->GetSegments()[2]->occupants, (std::list<Tarnwick::BaseActor*>{car}));

    // The car's id made one that no actor bears: dropped.
    Fakes::Bytes unknown = saved;
    const Fakes::Bytes id = Fakes::Le32(0);
    const Fakes::Bytes count = Fakes::Cat({Fakes::Le32(1), id});
    auto at = std::search(unknown.begin(), unknown.end(), count.begin(), count.end());
    ASSERT_NE(at, unknown.end());
    at[4] = 9;
    read(unknown);
    EXPECT_TRUE(manager->GetSegments()[2]->occupants.empty());

    // A count beyond what is left is refused.
    Fakes::Bytes damaged = saved;
    at = std::search(damaged.begin(), damaged.end(), count.begin(), count.end());
    at[3] = 0x40;
    EXPECT_THROW(read(damaged), Tarnwick::Stream::FileError);
}

TEST_F(TrafficFixture, ReleaseVehiclesEmptiesTheManagerForTheNextLevel) {
    Load(Street);
    manager->ReleaseVehicles();
    EXPECT_TRUE(manager->GetSegments().empty() && manager->GetEntries().empty() && manager->GetWays().empty());
    EXPECT_TRUE(manager->GetSegmentNames().empty() && manager->GetCrossings().empty());
    Load(R"(<L><SEGMENT name="a" from="0,0,0" to="10,0,0"/></L>)");
    EXPECT_EQ(manager->GetSegments()[0]->from, Point(0, 0, 0)); // no offset left over
}

// A traffic brain read from a save takes its actor out when the way is done;
// the entry keeps its vehicle, so it makes the brain hide it and drive again.
TEST_F(TrafficFixture, AnEntryKeepsItsVehicleInTheWorldUnderALoadedTrafficBrain) {
    Load(R"(<L><SEGMENT name="a" from="0,0,0" to="10,0,0"/><VEHICLE actor="Car" insertion="a" time_between="1,1"/></L>)");
    VehicleEntry& entry = *manager->GetEntries()[0];
    Tarnwick::BaseActor* car = entry.GetVehicle();
    car->Register();
    auto* brain = static_cast<Build::BrainTrafficVehicle*>(Build::BrainFactory::Create("Vehicle", car));
    ASSERT_TRUE(brain->RemovesWhenDone()) << "as a loaded one";
    entry.TakeBrainFromVehicle();
    EXPECT_FALSE(brain->RemovesWhenDone());
    EXPECT_EQ(brain->GetState(), Build::BrainTrafficVehicle::Driving);
    brain->Update();
    EXPECT_TRUE(car->IsRegistered());
    car->Unregister();
    car->SetBrain(nullptr);
}

// A crossing where a side road leaves a main road and a lane comes in: the
// main road has way over the lane, the lane over the side road.
const char* const Crossing = R"(<LEVEL_ANIMATIONS>
  <SEGMENT name="main" from="-300,0,0" to="0,0,0"/>
  <SEGMENT name="main_on" from="0,0,0" to="300,0,0"/>
  <SEGMENT name="side" from="0,0,0" to="0,0,-100"/>
  <SEGMENT name="lane" from="0,0,100" to="0,0,0"/>
  <SEGMENT name="reverse" from="0,0,-100" to="0,0,-200" backward="yes"/>
  <GROUP crossing="main,main_on,side,lane,reverse" type="priority"/>
  <PRIORITY yes="main,main_on" perhaps="lane" no="side,reverse" length="10"/>
</LEVEL_ANIMATIONS>)";

// A vehicle about to enter a segment holds back while a vehicle that has way
// comes within the approach and the rule's length (90 here) of the segment
// (also of one run in reverse); one that has way never holds.
TEST_F(TrafficFixture, AtACrossingAVehicleGivesWayToTheOnesThatHaveIt) {
    Load(Crossing);
    struct Case {
        const char* occupied;
        Tarnwick::Graphics::Point3 at;
        const char* entered;
        bool holds;
    };
    const Case cases[] = {
        {"main", {-50, 0, 0}, "side", true},      {"main", {-150, 0, 0}, "side", false},
        {"main_on", {30, 0, 0}, "side", true},    {"lane", {0, 0, 60}, "side", true},
        {"side", {0, 0, -20}, "lane", false},     {"main", {-80, 0, 0}, "lane", true},
        {"lane", {0, 0, 50}, "main_on", false},   {"main", {0, 0, -310}, "reverse", false},
        {"main", {60, 0, -250}, "reverse", true}, {"side", {0, 0, -5}, "main_on", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.occupied) + " -> " + c.entered);
        Fakes::FakeActor other, driver;
        other.SetPosition(c.at);
        manager->EnterSegment(Index(c.occupied), &other);
        EXPECT_EQ(manager->MustGiveWay(Index(c.entered), &driver), c.holds);
        EXPECT_FALSE(manager->MustGiveWay(Index(c.entered), &other)) << "nobody gives way to himself";
        manager->LeaveSegment(Index(c.occupied), &other);
        EXPECT_FALSE(manager->MustGiveWay(Index(c.entered), &driver)) << "the crossing is free";
    }
}

// Two vehicles that wait at the main road's end for the side road do not
// hold each other back for good: one that holds back makes nobody wait until
// it drives on into a segment.
TEST_F(TrafficFixture, AVehicleHoldingBackMakesNobodyWait) {
    Load(Crossing);
    Fakes::FakeActor first, second, third;
    for (Fakes::FakeActor* car : {&first, &second}) {
        car->SetPosition({-5, 0, 0});
        manager->EnterSegment(Index("main"), car);
    }
    EXPECT_TRUE(manager->MustGiveWay(Index("side"), &first));
    EXPECT_FALSE(manager->MustGiveWay(Index("side"), &second)) << "the first one waits";
    // The first one goes on along the main road: it has way again.
    manager->LeaveSegment(Index("main"), &first);
    manager->EnterSegment(Index("main_on"), &first);
    EXPECT_TRUE(manager->MustGiveWay(Index("side"), &third));
}

// A light where the north road goes for 3 s, then the east road for 2 s,
// the way out never waits, and the lane, which only gives way, is never held.
const char* const Light = R"(<LEVEL_ANIMATIONS>
  <SEGMENT name="north" from="0,0,-100" to="0,0,0"/>
  <SEGMENT name="east" from="100,0,0" to="0,0,0"/>
  <SEGMENT name="out" from="0,0,0" to="-100,0,0"/>
  <SEGMENT name="lane" from="0,0,100" to="0,0,0"/>
  <GROUP crossing="north,east,out,lane" type="traffic_light"/>
  <PRIORITY yes="north" no="east,lane" length="3"/>
  <PRIORITY yes="east" perhaps="north" no="lane" length="2"/>
  <SEGMENT name="spur" from="-100,0,0" to="-200,0,0"/>
  <GROUP crossing="spur" type="traffic_light"/>
  <PRIORITY yes="spur" length="0"/>
</LEVEL_ANIMATIONS>)";

TEST_F(TrafficFixture, ALightSwitchesItsPhasesOnTheirLengthsAndStopsVehiclesAtRed) {
    Load(Light);
    const auto& crossing = *manager->GetCrossings()[0];
    struct Step {
        float dt;
        int phase;
        bool northRed, eastRed;
    };
    const Step steps[] = {{0, 0, false, true},     {2.9f, 0, false, true}, {0.2f, 1, false, false},
                          {1.8f, 1, false, false}, {0.2f, 0, false, true}, {12, 0, false, true},
                          {1.5f, 1, false, false}};
    float clock = 0;
    for (const Step& s : steps) {
        manager->Update(s.dt);
        clock += s.dt;
        SCOPED_TRACE("at " + std::to_string(clock) + " s");
        EXPECT_EQ(manager->GetLightPhase(crossing), s.phase);
        EXPECT_EQ(manager->IsRed(Index("north")), s.northRed);
        EXPECT_EQ(manager->IsRed(Index("east")), s.eastRed);
        EXPECT_FALSE(manager->IsRed(Index("out"))) << "in no phase";
        EXPECT_FALSE(manager->IsRed(Index("lane"))) << "no phase lets it go";
        Fakes::FakeActor car;
        EXPECT_EQ(manager->MustGiveWay(Index("east"), &car), s.eastRed);
    }
    EXPECT_EQ(manager->GetLightPhase(*manager->GetCrossings()[1]), -1) << "no phase of any length";

    // Within a green phase "perhaps" gives way to "yes", within the approach only.
    manager->Update(0.5f); // 1 s into the east road's phase
    ASSERT_EQ(manager->GetLightPhase(crossing), 1);
    Fakes::FakeActor onEast, turning;
    manager->EnterSegment(Index("east"), &onEast);
    for (float x : {70.0f, 85.0f}) {
        onEast.SetPosition({x, 0, 0});
        EXPECT_EQ(manager->MustGiveWay(Index("north"), &turning), x < 80) << x;
    }
}

// The follower on a straight road east to (100, 0, 0), and where others stand.
TEST_F(TrafficFixture, AVehicleKeepsItsDistanceToTheOneAheadOnItsSegmentAndTheNext) {
    Load(R"(<L><SEGMENT name="road" from="0,0,0" to="100,0,0"/><SEGMENT name="on" from="100,0,0" to="200,0,0"/>
            <SEGMENT name="other" from="0,0,12" to="200,0,12"/></L>)");
    struct Case {
        const char* segment;
        Tarnwick::Graphics::Point3 at;
        bool stops;
    };
    const Case cases[] = {
        {"road", {70, 0, 0}, true},    {"road", {121, 0, 3}, false}, {"road", {50, 0, 0}, false},
        {"road", {60, 0, 0}, false},   {"on", {110, 0, 0}, true},    {"on", {130, 0, 0}, false},
        {"other", {80, 0, 12}, false}, {"road", {70, 0, 7}, false},
    };
    Fakes::FakeActor follower;
    follower.SetPosition({60, 0, 0});
    manager->EnterSegment(Index("road"), &follower);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.segment) + " at " + std::to_string(c.at.x));
        Fakes::FakeActor other;
        other.SetPosition(c.at);
        manager->EnterSegment(Index(c.segment), &other);
        EXPECT_EQ(manager->MustKeepDistance(Index("road"), &follower, Point(100, 0, 0)), c.stops);
        manager->LeaveSegment(Index(c.segment), &other);
    }
    // Once at its point it looks along its segment.
    Fakes::FakeActor ahead;
    ahead.SetPosition({80, 0, 0});
    manager->EnterSegment(Index("road"), &ahead);
    EXPECT_TRUE(manager->MustKeepDistance(Index("road"), &follower, Point(60, 0, 0)));
    manager->LeaveSegment(Index("road"), &ahead);
    EXPECT_FALSE(manager->MustKeepDistance(Index("road"), &follower, Point(100, 0, 0)));
}

// The street's westbound lane: "pass" leads into "on", and "off", from the
// site's exit, runs beside "on" in the same lane though neither leads into
// the other; "east" runs the other way in the lane, "twin" doubles "on".
TEST_F(TrafficFixture, VehiclesInOneLaneKeepTheirDistanceThoughTheirSegmentsDoNotMeet) {
    Load(R"(<L><SEGMENT name="pass" from="100,0,0" to="0,0,0"/><SEGMENT name="on" from="0,0,0" to="-400,0,0"/>
            <SEGMENT name="off" from="12,0,0" to="-400,0,0"/><SEGMENT name="east" from="-400,0,3" to="0,0,3"/>
            <SEGMENT name="twin" from="0,0,0" to="-400,0,0"/></L>)");
    struct Case {
        const char* followerOn;
        Tarnwick::Graphics::Point3 followerAt;
        const char* otherOn;
        Tarnwick::Graphics::Point3 otherAt;
        bool stops;
    };
    const Case cases[] = {
        {"on", {0, 0, 0}, "off", {-30, 0, 0}, true},     {"on", {0, 0, 0}, "off", {-70, 0, 0}, false},
        {"on", {0, 0, 0}, "off", {10, 0, 0}, false},     {"off", {12, 0, 0}, "on", {-20, 0, 2}, true},
        {"pass", {40, 0, 0}, "off", {12, 0, 0}, true},   {"pass", {40, 0, 0}, "off", {-30, 0, 0}, false},
        {"on", {0, 0, 0}, "east", {-30, 0, 3}, false},   {"twin", {-5, 0, 0}, "on", {-50, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.followerOn) + " behind " + c.otherOn + " at " + std::to_string(c.otherAt.x));
        Fakes::FakeActor follower, other;
        follower.SetPosition(c.followerAt);
        other.SetPosition(c.otherAt);
        manager->EnterSegment(Index(c.followerOn), &follower);
        manager->EnterSegment(Index(c.otherOn), &other);
        EXPECT_EQ(manager->MustKeepDistance(Index(c.followerOn), &follower, Point(-400, 0, 0)), c.stops);
        manager->LeaveSegment(Index(c.followerOn), &follower);
        manager->LeaveSegment(Index(c.otherOn), &other);
    }
}

// Two vehicles that start at one point at once: the one that entered its
// segment later waits, on the same segment or on a twin, and drives once the
// first is a gap ahead.
TEST_F(TrafficFixture, OfTwoAtOnePointTheLaterWaitsForTheFirst) {
    Load(R"(<L><SEGMENT name="on" from="0,0,0" to="-400,0,0"/><SEGMENT name="twin" from="0,0,0" to="-400,0,0"/></L>)");
    const Point west(-400, 0, 0);
    for (const char* secondOn : {"on", "twin"}) {
        SCOPED_TRACE(secondOn);
        Fakes::FakeActor first, second;
        manager->EnterSegment(Index("on"), &first);
        manager->EnterSegment(Index(secondOn), &second);
        EXPECT_FALSE(manager->MustKeepDistance(Index("on"), &first, west));
        EXPECT_TRUE(manager->MustKeepDistance(Index(secondOn), &second, west));
        first.SetPosition({-0.3f, 0, 0});
        EXPECT_FALSE(manager->MustKeepDistance(Index("on"), &first, west));
        EXPECT_TRUE(manager->MustKeepDistance(Index(secondOn), &second, west));
        first.SetPosition({-TrafficManager::Gap - 1, 0, 0});
        EXPECT_FALSE(manager->MustKeepDistance(Index(secondOn), &second, west));
        manager->LeaveSegment(Index("on"), &first);
        manager->LeaveSegment(Index(secondOn), &second);
    }
}

// Waits that would close on themselves: the one that turns off the main road
// goes first when the one behind it, which has way, keeps its distance to it;
// of two that each see the other ahead, the second drives on; one behind a
// vehicle that never moves drives on after its patience, until its next
// segment; behind a red light patience does not run out.
TEST_F(TrafficFixture, NoWaitsForEachOtherFreezeTheStreet) {
    Load(Crossing);
    const int32_t main = Index("main"), side = Index("side");
    const Point east(0, 0, 0);
    {
        Fakes::FakeActor turning, behind;
        turning.SetPosition({0, 0, 0});
        behind.SetPosition({-40, 0, 0});
        manager->EnterSegment(main, &turning);
        manager->EnterSegment(main, &behind);
        EXPECT_TRUE(manager->MustGiveWay(side, &turning)) << "the one behind has way";
        EXPECT_TRUE(manager->MustKeepDistance(main, &behind, east));
        EXPECT_FALSE(manager->MustGiveWay(side, &turning)) << "the one behind waits for it";
        EXPECT_TRUE(manager->MustKeepDistance(main, &behind, east));
        manager->LeaveSegment(main, &turning);
        manager->LeaveSegment(main, &behind);
    }
    {
        Fakes::FakeActor a, b;
        a.SetPosition({-50, 0, 0});
        b.SetPosition({-20, 0, 0});
        manager->EnterSegment(main, &a);
        manager->EnterSegment(main, &b);
        EXPECT_TRUE(manager->MustKeepDistance(main, &a, Point(0, 0, 0)));
        EXPECT_FALSE(manager->MustKeepDistance(main, &b, Point(-100, 0, 0))) << "each ahead of the other";
        manager->LeaveSegment(main, &a);
        manager->LeaveSegment(main, &b);
    }
    {
        Fakes::FakeActor stuck, waiting;
        stuck.SetPosition({-10, 0, 0});
        waiting.SetPosition({-50, 0, 0});
        manager->EnterSegment(main, &stuck);
        manager->EnterSegment(main, &waiting);
        for (float dt : {0.0f, 10.0f, 10.0f, 9.5f}) {
            manager->Update(dt);
            EXPECT_TRUE(manager->MustKeepDistance(main, &waiting, east)) << manager->GetClock();
        }
        manager->Update(1);
        EXPECT_FALSE(manager->MustKeepDistance(main, &waiting, east)) << "past its patience";
        manager->Update(1);
        EXPECT_FALSE(manager->MustKeepDistance(main, &waiting, east)) << "on to its next segment";
        manager->LeaveSegment(main, &waiting);
        waiting.SetPosition({-30, 0, 0});
        manager->EnterSegment(main, &waiting);
        EXPECT_TRUE(manager->MustKeepDistance(main, &waiting, east)) << "patient again on a new segment";
        manager->LeaveSegment(main, &stuck);
        manager->LeaveSegment(main, &waiting);
    }
    {
        // A light's phase of 100 s for the main road's lane.
        manager->ReleaseVehicles();
        Load(R"(<L><SEGMENT name="a" from="-100,0,0" to="0,0,0"/><SEGMENT name="b" from="0,0,0" to="100,0,0"/>
                <SEGMENT name="c" from="0,0,100" to="0,0,0"/><GROUP crossing="b,c" type="traffic_light"/>
                <PRIORITY yes="c" length="100"/><PRIORITY yes="b" length="10"/></L>)");
        Fakes::FakeActor first, second;
        first.SetPosition({0, 0, 0});
        second.SetPosition({-30, 0, 0});
        manager->EnterSegment(Index("a"), &first);
        manager->EnterSegment(Index("a"), &second);
        for (int i = 0; i < 9; ++i) {
            manager->Update(10);
            ASSERT_TRUE(manager->MustGiveWay(Index("b"), &first)) << manager->GetClock();
            ASSERT_TRUE(manager->MustKeepDistance(Index("a"), &second, Point(0, 0, 0))) << manager->GetClock();
        }
        manager->Update(15);
        EXPECT_FALSE(manager->MustGiveWay(Index("b"), &first)) << "green";
        manager->LeaveSegment(Index("a"), &first);
        manager->LeaveSegment(Index("a"), &second);
    }
}

TEST_F(TrafficFixture, TheLightsClockIsSavedFromItsVersionOn) {
    Load(Light);
    manager->Update(3.5f);
    struct Case {
        uint32_t version;
        float clock;
    };
    for (const Case& c : {Case{Build::SaveVersion::Current, 3.5f}, Case{Build::SaveVersion::TrafficLightClock - 1, 0.0f}}) {
        SCOPED_TRACE(c.version);
        {
            Build::GameSerializer s;
            uint32_t version = c.version;
            bool marks = true;
            s.Open("lights.sav", Tarnwick::Stream::WriteMode, version);
            s.SerializeMarksFlag(marks);
            manager->Serialize(s);
            s.Close();
        }
        manager->Update(1);
        Build::GameSerializer s;
        uint32_t version = 0;
        bool marks = false;
        s.Open("lights.sav", Tarnwick::Stream::ReadMode, version);
        s.SerializeMarksFlag(marks);
        manager->Serialize(s);
        s.Close();
        EXPECT_FLOAT_EQ(manager->GetClock(), c.clock);
        manager->Update(3.5f - manager->GetClock());
    }
}
