// The carrying orders logistics starts for a handler: where it takes from and
// puts into a storage, where it puts down at a place, and where two handlers
// meet to hand material over; the orders go to the sequence manager only
// when the handler gives some.
#include <gtest/gtest.h>
#include <vector>
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using LogisticsTest::Point;

namespace {

// A crane of the vehicle park, as the game's actor answers.
struct CraneActor : Build::Fakes::FakeGameActor {
    CraneActor() : FakeGameActor("Crane", "Crane") {}
    bool IsVehicle() const override { return true; }
    bool IsCrane() const override { return crane; }
    bool crane = true;
};

// Records each carrying order it is asked for; gives the sequence one order
// when told to.
class Carrier : public LogisticsTest::TestHandler {
public:
    struct Order {
        Point position, second;
        int action;
        int32_t material, quantity;
        bool keepPosition;
    };
    Carrier(Logistics& logistics, Point at, Tarnwick::BaseActor* body = nullptr)
        : TestHandler(logistics, "Carrier", at) {
        LoadModel(false);
        if (body) m_actor = body;
    }
    void QueueHandlingOrder(const Point& position, const Point& second, int32_t action, int32_t material,
                            int32_t quantity, Tarnwick::Sequence& sequence, bool keepPosition) override {
        orders.push_back({position, second, action, material, quantity, keepPosition});
        if (fills) sequence.AddElement(new Tarnwick::SequenceElement(&actor, 4, Tarnwick::Properties()));
    }
    bool AcceptsPosition(const Point& position) const override { return !(position == refused); }

    std::vector<Order> orders;
    bool fills = false;
    Point refused{-1.0f, -1.0f, -1.0f};
};

// A storage whose take and drop positions are the reference point it is given, moved by an offset.
class Yard : public LogisticsTest::TestStorage {
public:
    using TestStorage::TestStorage;
    void GetRemovePosition(int32_t, int32_t, int mode, Point& p, Point& d, const Point& reference) override {
        modes.push_back(mode);
        p = Point(reference.x + 1.0f, reference.y, reference.z);
        d = Point(0.0f, 0.0f, 1.0f);
    }
    void GetAddPosition(int32_t, int32_t, Point& p, Point& d, const Point& reference) override {
        p = Point(reference.x + 2.0f, reference.y, reference.z);
        d = Point(1.0f, 0.0f, 0.0f);
    }
    std::vector<int> modes;
};

// The carriers' model, read afresh by each test.
struct CarrierModel {
    CarrierModel() {
        ActorModelExRegistry::GetInstance().Clear();
        LogisticsTest::WriteModel("Carrier", R"(<HANDLED category="M1" quantity="4"/>
            <HANDLED category="M2" quantity="4"/>
            <FUNCTION name="load_vehicle" category="M1"/><FUNCTION name="unload_vehicle" category="M1"/>
            <FUNCTION name="move_empty" category="M1"/><FUNCTION name="move_loaded" category="M1"/>)");
    }
    ~CarrierModel() { ActorModelExRegistry::GetInstance().Clear(); }
};

struct Carrying : ::testing::Test {
    ~Carrying() override { Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&carrier.actor); }
    Logistics& L() { return *f.logistics; }
    CarrierModel model;
    LogisticsTest::LogisticsFixture f;
    Carrier carrier{L(), Point(50.0f, 0.0f, 50.0f)};
    Yard yard{L()};
};

} // namespace

TEST_F(Carrying, StoragesAreAskedFromTheOriginAndACraneAsksAgainFromWhereItStands) {
    CraneActor crane;
    Carrier lifter(L(), Point(50.0f, 0.0f, 50.0f), &crane);
    struct Case {
        const char* what;
        Carrier& handler;
        bool refuses, crane;
        Point take, drop;
    };
    const Case cases[] = {
        {"a handler that accepts the place", carrier, false, false, Point(1, 0, 0), Point(2, 0, 0)},
        {"one that refuses it but is no crane", carrier, true, false, Point(1, 0, 0), Point(2, 0, 0)},
        {"a crane that refuses it", lifter, true, true, Point(51, 0, 50), Point(52, 0, 50)},
        {"a vehicle that is no crane", lifter, true, false, Point(1, 0, 0), Point(2, 0, 0)},
    };
    for (const Case& c : cases) {
        c.handler.orders.clear();
        crane.crane = c.crane;
        c.handler.refused = c.refuses ? Point(1, 0, 0) : Point(-1, -1, -1);
        L().TakeFromStorage(c.handler, yard, LogisticsTest::Steel, 3);
        if (c.refuses) c.handler.refused = Point(2, 0, 0);
        L().PutIntoStorage(c.handler, yard, LogisticsTest::Steel, 3);
        ASSERT_EQ(c.handler.orders.size(), 2u) << c.what;
        EXPECT_EQ(c.handler.orders[0].position, c.take) << c.what;
        EXPECT_EQ(c.handler.orders[0].second, Point(0, 0, 1)) << c.what;
        EXPECT_EQ(c.handler.orders[0].action, ActorModelEx::Load) << c.what;
        EXPECT_EQ(c.handler.orders[1].position, c.drop) << c.what;
        EXPECT_EQ(c.handler.orders[1].action, ActorModelEx::Unload) << c.what;
        EXPECT_EQ(c.handler.orders[1].quantity, 3) << c.what;
        EXPECT_FALSE(c.handler.orders[1].keepPosition) << c.what;
    }
    // The take position is that of material free for candidates.
    EXPECT_EQ(yard.modes.front(), IMaterialStorage::ModeCandidates);
}

TEST_F(Carrying, OnlyASequenceWithOrdersGoesToTheManager) {
    Tarnwick::SequenceManager& manager = Tarnwick::SequenceManager::GetInstance();
    const size_t before = manager.GetSequenceCount();
    L().PutAtPosition(carrier, Point(5, 0, 5), Point(6, 0, 6), LogisticsTest::Cement, 2);
    EXPECT_EQ(manager.GetSequenceCount(), before) << "no order: discarded";
    ASSERT_EQ(carrier.orders.size(), 1u);
    EXPECT_TRUE(carrier.orders[0].keepPosition) << "a place is kept as it is";
    EXPECT_EQ(carrier.orders[0].second, Point(6, 0, 6));
    EXPECT_TRUE(carrier.actor.calls.empty());
    carrier.fills = true;
    carrier.actor.defaultAnswer = 2; // the order runs on
    L().PutAtPosition(carrier, Point(5, 0, 5), Point(6, 0, 6), LogisticsTest::Cement, 2);
    ASSERT_EQ(manager.GetSequenceCount(), before + 1);
    EXPECT_TRUE(manager.GetSequence(uint32_t(before))->ContainsPerformer(&carrier.actor));
    EXPECT_EQ(manager.GetSequence(uint32_t(before))->GetPriority(), 2);
    EXPECT_EQ(carrier.actor.calls.size(), 1u) << "its first step ran";
}

TEST_F(Carrying, TwoHandlersMeetWhereTheOneCanUnloadIntoTheOtherAndBecomePartners) {
    Carrier taker(L(), Point(10.0f, 0.0f, 0.0f));
    taker.actor.SetFacing(0, 0, 1);
    // They meet where their actors stand.
    taker.actor.SetPosition(Tarnwick::Graphics::Point3(10, 0, 0));
    carrier.actor.SetPosition(Tarnwick::Graphics::Point3(50, 0, 50));
    L().ExchangeBetweenHandlers(carrier, taker, LogisticsTest::Steel, 2);
    ASSERT_EQ(carrier.orders.size(), 1u);
    ASSERT_EQ(taker.orders.size(), 1u);
    EXPECT_EQ(carrier.orders[0].action, ActorModelEx::UnloadVehicle);
    EXPECT_EQ(taker.orders[0].action, ActorModelEx::LoadVehicle);
    EXPECT_EQ(carrier.orders[0].position, Point(10, 0, 0)) << "at the taker";
    EXPECT_EQ(taker.orders[0].position, Point(10, 0, 0));
    EXPECT_EQ(carrier.orders[0].second, Point(0, 0, 1)) << "facing as the taker faces";
    EXPECT_EQ(carrier.GetExchangePartner(), &taker);
    EXPECT_EQ(taker.GetExchangePartner(), &carrier);

    // M2 may be carried but not handed over: no meeting, no orders.
    Carrier other(L(), Point(20.0f, 0.0f, 0.0f));
    L().ExchangeBetweenHandlers(carrier, other, LogisticsTest::Cement, 2);
    EXPECT_EQ(carrier.orders.size(), 1u);
    EXPECT_TRUE(other.orders.empty());
    EXPECT_EQ(other.GetExchangePartner(), nullptr);
}
