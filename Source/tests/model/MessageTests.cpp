/*
 * Checks the messages that the game's parts exchange: their numeric ids, what a freshly built
 * payload holds, the sum a payment works out and delivery through the messenger. The payment and
 * delivery tests lean on process-wide state (the game time source, the budget, the messenger), so
 * each withdraws what it installed before it ends.
 */
#include <gtest/gtest.h>
#include <memory>
#include "Core/GameTime.h"
#include "Core/GameTimeSource.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Messages/PaymentMessage.h"
#include "Mechanics/Projects/Budget.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Messages/ExcavationJobMessage.h"
#include "Core/Messages/SectorJobMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Messenger.h"

using namespace Build;

TEST(MessageTest, IdsOfTheCatalogue) {
    // Plain numbers, so an id that shifts fails here even if its neighbours shift with it.
    EXPECT_EQ(MSG_LEVEL_STARTED, 1u);
    EXPECT_EQ(MSG_SAVEGAME_LOADED, 2u);
    EXPECT_EQ(MSG_GAME_SPEED_CHANGED, 3u);
    EXPECT_EQ(MSG_TIME_CHANGED, 81u);
    EXPECT_EQ(MSG_TRACE_TOOL_0, 82u);
    EXPECT_EQ(MSG_TRACE_TOOL_7, 89u);
    EXPECT_EQ(MSG_MODEL_LOCKED, 105u);
    EXPECT_EQ(MSG_MODEL_UNLOCKED, 106u);
    EXPECT_EQ(MSG_TUTORIAL_TEXT_DONE, 130u);
}

TEST(MessageTest, PaymentIsProratedOnlyForRecurringPayments) {
    struct Case {
        unsigned id;
        uint32_t dayIndex, amount, expected;
    };
    // On days 0, 1 and 2 a recurring payment comes to 80, 60 and 40 percent of the amount, on day
    // 4 to all of it. 4000000000 times even 4 needs more than 32 bits, which is what the last row
    // exercises.
    const Case cases[] = {
        {MSG_PAY_RECURRING, 2, 100, 40},
        {MSG_PAY_ONCE, 2, 100, 100},
        {MSG_PAY_RECURRING, 0, 100, 80},
        {MSG_PAY_RECURRING, 4, 100, 100},
        {MSG_PAY_RECURRING, 24, 100, 100},               // the day within the month counts
        {MSG_PAY_RECURRING, 1, 1000000000u, 600000000u}, // no 32-bit overflow
        {MSG_PAY_RECURRING, 0, 4000000000u, 3200000000u},
    };
    // The day is the budget's: a budget started at that game time.
    GameTimeSource::Source found = GameTimeSource::Set(nullptr);
    for (const Case& c : cases) {
        // The source must be in place before Start, as the budget takes its day from it. The
        // lambda refers to a row of cases, which outlives the loop, so it stays usable until the
        // source is replaced.
        GameTimeSource::Set([&] { return GameTime(c.dayIndex * GameTime::Day + 5); });
        Budget::GetInstance().Start(0, 0);
        PaymentMessage m(c.id, 1, 2, c.amount);
        EXPECT_EQ(m.GetAmount(), c.expected) << c.id << " day " << c.dayIndex;
        EXPECT_EQ(m.GetCategory(), 1);
        EXPECT_EQ(m.GetItem(), 2);
    }
    // The checks above are EXPECT, not ASSERT, so a failed row still reaches this cleanup.
    GameTimeSource::Set(std::move(found));
    Budget::DestroyInstance();
}

TEST(MessageTest, PayloadDefaults) {
    VehicleMessage vehicle(MSG_RENT_VEHICLE);
    EXPECT_EQ(vehicle.blockX, -1);
    EXPECT_EQ(vehicle.blockFloor, -1);
    EXPECT_EQ(vehicle.blockZ, -1);
    EXPECT_TRUE(vehicle.firstFlag);
    EXPECT_TRUE(vehicle.secondFlag);
    EXPECT_EQ(vehicle.vehicle, nullptr);
    EXPECT_EQ(vehicle.modelName, "");
    EXPECT_EQ(vehicle.number, 0);
    EXPECT_FALSE(vehicle.IsHandled());

    MaterialMessage material(MSG_MATERIAL_REQUEST, 7, 12);
    EXPECT_EQ(material.material, 7);
    EXPECT_EQ(material.quantity, 12);
    EXPECT_EQ(material.priority, 5);
    EXPECT_FALSE(material.flag);
    EXPECT_EQ(material.command, nullptr);

    TaskMessage task(MSG_TASK_STATE_CHANGED, nullptr);
    EXPECT_EQ(task.first, 0);
    EXPECT_EQ(task.second, 0);

    EXPECT_FALSE(FlagsMessage(MSG_CREW_MEETING_STARTED, 3, 4, 5).GetFlag());

    WorkerMessage worker(MSG_HIRE_WORKER);
    EXPECT_EQ(worker.GetWorker(), nullptr);
    EXPECT_EQ(worker.GetName(), "");

    ParameterMap criteria(1);
    criteria.Set("career", "mason");
    ParameterMessage highlight(MSG_ADVISOR_HIGHLIGHT_ON, 4, criteria);
    // Changing the original tells a copy from a reference: a kept reference would now answer
    // "roofer".
    criteria.Set("career", "roofer");
    EXPECT_EQ(highlight.GetParameters().GetEntries().at("career"), "mason"); // a copy
    EXPECT_EQ(highlight.GetParameters().GetMatchMode(), 1);
    EXPECT_EQ(highlight.GetAdvisorType(), 4);

    // Job requests: no choice set, an extra value of 8 unless given; the excavation's its own id.
    SectorJobMessage item("StairCore", 5, {Rectangle(1, 1, 3, 4)}, 2);
    // The fourth argument picks the constructor: a number sets the capacity, a string sets the
    // second text and leaves the capacity at its default.
    SectorJobMessage zone("Office", 5, {Rectangle(1, 1, 3, 4)}, std::string("talus"));
    ExcavationJobMessage dig("foundation", 5, {Rectangle(0, 0, 9, 9)}, {Rectangle(2, 2, 7, 7)}, "vertical");
    EXPECT_EQ(item.GetId(), MSG_GENERATE_SECTOR_JOBS);
    EXPECT_EQ(item.GetCapacity(), 2);
    EXPECT_EQ(item.GetChoiceSetId(), 0);
    EXPECT_EQ(zone.GetCapacity(), SectorJobMessage::DefaultCapacity);
    EXPECT_EQ(zone.GetSecondText(), "talus");
    EXPECT_EQ(dig.GetId(), MSG_GENERATE_EXCAVATION_JOBS);
    EXPECT_EQ(dig.GetCapacity(), 8);
    EXPECT_EQ(dig.GetZone(), SectorJobMessage::Rectangles{Rectangle(0, 0, 9, 9)});
    EXPECT_EQ(dig.GetGroundZone(), SectorJobMessage::Rectangles{Rectangle(2, 2, 7, 7)});
    EXPECT_EQ(dig.GetSecondText(), "vertical");
    EXPECT_TRUE(dig.GetSectors().empty());
    EXPECT_EQ(SectorJobMessage(5, {}, {}, {}).GetName(), "");
}

namespace {
struct TimeProbe : Tarnwick::IReceiver {
    uint32_t seconds = 0;
    int count = 0;
    bool IsInterestedIn(unsigned id) const override { return id == MSG_TIME_CHANGED; }
    void HandleMessage(const Tarnwick::Message& message) override {
        // The cast is unchecked and holds only because IsInterestedIn accepts no id but
        // MSG_TIME_CHANGED, posted here as a TimeMessage.
        seconds = static_cast<const TimeMessage&>(message).GetTime().GetSeconds();
        ++count;
    }
};
} // namespace

TEST(MessageTest, TimeMessageCarriesTheGameTimeThroughTheMessenger) {
    TimeProbe probe;
    auto& messenger = Tarnwick::Messenger::GetInstance();
    messenger.Subscribe(&probe);
    TimeMessage message(MSG_TIME_CHANGED, GameTime(7200));
    messenger.Post(message);
    EmptyMessage other(MSG_LEVEL_STARTED);
    messenger.Post(other);
    // The messenger holds a raw pointer to a local and, as a singleton, outlives it, so the probe
    // has to leave before the test returns.
    messenger.Unsubscribe(&probe);
    EXPECT_EQ(probe.count, 1);
    EXPECT_EQ(probe.seconds, 7200u);
}
