/*
 * Follows a machine's wear from finished work steps to maintenance or breakdown, and then through
 * a save. Work steps add wear, the driver's maintenance coefficient sets the wear at which the
 * machine goes to maintenance, and each hour message may break a worn machine down by a random
 * draw. OnReleased ends either state and makes the machine run again. The sequence manager, the
 * random generator and the model registry are shared by the process, so the tests count
 * differences, reseed before each draw and clean up after themselves.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/Brains/BrainVehicle.h"
#include "Entities/Vehicle.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/Toolbox.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// A hired worker's body at the wheel.
struct Driver : Tarnwick::Fakes::FakeActor, Worker {
    // The record belongs to the fixture and outlives the driver; a test goes on changing it after
    // the driver is built, for instance to put him on site.
    explicit Driver(WorkerInfo& record) : FakeActor("Worker"), Worker(record) {}
};

struct VehicleBrains : ::testing::Test {
    LogisticsFixture f;
    WorkerInfo record;
    void SetUp() override {
        ActorModelExRegistry::GetInstance().Clear();
        WriteModel("Loader", R"(<HANDLED category="M2" quantity="4"/>)");
    }
    void TearDown() override { ActorModelExRegistry::GetInstance().Clear(); }
    // The brain tells a work step by WorkStepProperty and adds the float in WearProperty when the
    // step is finished.
    static std::unique_ptr<Tarnwick::SequenceElement> WorkStep(float wear) {
        Tarnwick::Properties none;
        auto step = std::make_unique<Tarnwick::SequenceElement>(nullptr, 12, none);
        step->SetInt(BrainVehicle::WorkStepProperty, 1);
        step->SetFloat(BrainVehicle::WearProperty, wear);
        return step;
    }
};

} // namespace

TEST_F(VehicleBrains, TheDriversMaintenanceSetsTheThreshold) {
    // From 0 to 1 the threshold falls by 40 per unit: 110, 90, 70. At 2 it is 50 and not 30, so
    // the line does not simply run on. The 110 lies above the 100 at which work stops adding wear,
    // so work never brings such a driver's machine to its threshold.
    const std::pair<float, float> cases[] = {{1.0f, 70.0f}, {2.0f, 50.0f}, {0.5f, 90.0f}, {0.0f, 110.0f}};
    for (const auto& [coefficient, threshold] : cases)
        EXPECT_FLOAT_EQ(BrainVehicle::MaintenanceThreshold(coefficient), threshold) << coefficient;
    // Even an unworn machine has a small chance; at full wear it is about a hundred times as high.
    EXPECT_NEAR(BrainVehicle::BreakdownChance(0), 0.000619f, 1e-6f);
    EXPECT_NEAR(BrainVehicle::BreakdownChance(100), 0.0625f, 1e-6f);
}

TEST_F(VehicleBrains, WorkWearsTheMachineUntilItsDriverTakesItToMaintenance) {
    Vehicle machine("Loader");
    BrainVehicle brain(&machine, *f.logistics);
    brain.Activate();
    // Without a driver it wears, up to 100, and never goes to maintenance.
    for (int i = 0; i < 3; ++i) brain.OnElementFinished(WorkStep(40).get());
    // Three steps of 40 would make 120, so this also checks the cap.
    EXPECT_FLOAT_EQ(brain.GetWear(), 100.0f);
    EXPECT_EQ(brain.GetState(), BrainVehicle::Normal);

    // A coefficient of 1 puts the threshold at 70 for the steps below.
    record.SetCharacteristic(WorkerInfo::Maintenance, 1.0f);
    Driver driver(record);
    machine.SetDriver(&driver);
    brain.SetWear(0);
    brain.OnElementFinished(WorkStep(69).get());
    EXPECT_EQ(brain.GetState(), BrainVehicle::Normal);
    // The manager is shared, so only the growth of the count says something about this brain.
    const size_t before = Tarnwick::SequenceManager::GetInstance().GetSequenceCount();
    // 69 + 1 = 70: reaching the threshold is enough, it need not be passed.
    brain.OnElementFinished(WorkStep(1).get());
    EXPECT_EQ(brain.GetState(), BrainVehicle::InMaintenance) << "at 70";
    EXPECT_TRUE(brain.IsHolding()) << "its orders wait";
    ASSERT_EQ(Tarnwick::SequenceManager::GetInstance().GetSequenceCount(), before + 1) << "the driver's maintenance";
    // Nothing plays the sequence here, and it is the driver's, who is local to this test, so it is
    // removed by hand.
    Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&driver);
    // Plays the part of the finished maintenance: wear, state and holding are all reset by this
    // one call.
    brain.OnReleased();
    EXPECT_FLOAT_EQ(brain.GetWear(), 0.0f);
    EXPECT_EQ(brain.GetState(), BrainVehicle::Normal);
    EXPECT_FALSE(brain.IsHolding());
    // The driver was declared after the machine and is destroyed first, so the machine has to let
    // go of him before that.
    machine.SetDriver(nullptr);
    brain.Deactivate();
}

TEST_F(VehicleBrains, OnlyAWornDrivenMachineThatRunsBreaksDownInTheHour) {
    Vehicle machine("Loader");
    BrainVehicle brain(&machine, *f.logistics);
    brain.Activate();
    Driver driver(record);
    record.PutOnSite();
    machine.SetDriver(&driver);
    brain.SetWear(100);
    // A draw that breaks it down at wear 100 (p = 0.0625): found with the seed.
    uint32_t seed = 1;
    for (;; ++seed) {
        // One draw from 0 to 1, at or below the chance, is what the brain is expected to make.
        // About one seed in sixteen fits, and seeding with it again gives the brain the same first
        // draw.
        Toolbox::SeedRandom(seed);
        if (Toolbox::RandomFloat(0.0f, 1.0f) <= BrainVehicle::BreakdownChance(100)) break;
    }
    TimeMessage hour(MSG_TIME_CHANGED, GameTime(0));
    // Already broken down: no draw at all.
    brain.SetState(BrainVehicle::BrokenDown, false);
    Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&driver);
    Toolbox::SeedRandom(seed);
    brain.HandleMessage(hour);
    // Had the brain drawn, this would be the second number after the seed and would differ from
    // the first number taken below.
    const int next = Toolbox::Rand();
    Toolbox::SeedRandom(seed);
    EXPECT_EQ(next, Toolbox::Rand()) << "the generator was not drawn";
    brain.OnReleased();
    // The release ended the breakdown; the wear is set again so that the chance is back at the
    // 0.0625 the seed was searched for.
    brain.SetWear(100);
    Toolbox::SeedRandom(seed);
    brain.HandleMessage(hour);
    EXPECT_EQ(brain.GetState(), BrainVehicle::BrokenDown);
    Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&driver);
    brain.OnReleased();
    // A new machine, or one without a hired driver, does not break down.
    record.RemoveFromSite();
    // Wear and seed are those that broke the machine down above and the driver is still at the
    // wheel, so only his record can make the difference.
    brain.SetWear(100);
    Toolbox::SeedRandom(seed);
    brain.HandleMessage(hour);
    EXPECT_EQ(brain.GetState(), BrainVehicle::Normal);
    EXPECT_TRUE(brain.IsInterestedIn(MSG_TIME_CHANGED));
    EXPECT_FALSE(brain.IsInterestedIn(MSG_RESOURCE_AVAILABLE));
    // Leaves the shared generator in a fixed state, whichever seed the search found.
    Toolbox::SeedRandom(0);
    machine.SetDriver(nullptr);
    brain.Deactivate();
}

TEST_F(VehicleBrains, VehiclesKeepToTheGround) {
    // The same content as the Loader's model, so only the name can explain the different answers
    // below.
    WriteModel("ForkliftTruck", R"(<HANDLED category="M2" quantity="4"/>)");
    Vehicle loader("Loader"), forklift("ForkliftTruck");
    BrainVehicle truck(&loader, *f.logistics), lift(&forklift, *f.logistics);
    // Neither vehicle may stand at height 10. Below the ground, at -1, the loader is accepted and
    // the forklift is not.
    const struct {
        float height;
        bool truck, forklift;
    } cases[] = {{0, true, true}, {-1, true, false}, {10, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(truck.AcceptsPosition(Point(0, c.height, 0)), c.truck) << c.height;
        EXPECT_EQ(lift.AcceptsPosition(Point(0, c.height, 0)), c.forklift) << c.height;
    }
}

TEST_F(VehicleBrains, TheWearIsSavedAfterTheWorkerBrainsSectionAndAWearOutOfRangeRefused) {
    Vehicle machine("Loader");
    BrainVehicle brain(&machine, *f.logistics);
    brain.Activate();
    ReferenceSerializer tables;
    // A mark is written as its name's hash.
    const auto contains = [](const Tarnwick::Fakes::Bytes& bytes, const std::string& mark) {
        const uint32_t hash = Toolbox::HashString(mark);
        unsigned char text[4];
        std::memcpy(text, &hash, 4);
        return std::search(bytes.begin(), bytes.end(), text, text + 4) != bytes.end();
    };
    // Before the vehicle brain was a worker brain its section followed the handler's alone.
    for (const uint32_t version : {SaveVersion::VehicleBrainAsWorker - 1, SaveVersion::Current}) {
        SCOPED_TRACE(version);
        // Set on each pass, because the pass before leaves the wear at 140.
        brain.SetWear(42.5f);
        const auto bytes = WriteSave(
            tables, [&](Tarnwick::Serializer& s) { brain.Serialize(s); }, version);
        EXPECT_EQ(contains(bytes, "BrainWorkingClassHero"), version >= SaveVersion::VehicleBrainAsWorker);
        Vehicle other("Loader");
        BrainVehicle loaded(&other, *f.logistics);
        ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); });
        EXPECT_FLOAT_EQ(loaded.GetWear(), 42.5f);
        // SetWear does not cap the value and the writing does not check it; only the reading
        // refuses a wear above 100.
        brain.SetWear(140.0f);
        const auto bad = WriteSave(
            tables, [&](Tarnwick::Serializer& s) { brain.Serialize(s); }, version);
        EXPECT_THROW(ReadSave(tables, bad, [&](Tarnwick::Serializer& s) { loaded.Serialize(s); }),
                     Tarnwick::Serializer::InvalidStream);
    }
    brain.Deactivate();
}
