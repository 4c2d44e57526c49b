// The carrying orders logistics starts for a handler: where it takes from and
// puts into a storage, where it puts down at a place, and where two handlers
// meet to hand material over; the orders go to the sequence manager only
// when the handler gives some; a transaction's start orders them.
#include <gtest/gtest.h>
#include <vector>
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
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
    // Can be switched by a test, so that one actor serves both as a crane and as a vehicle that is
    // not one.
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
        // The body is borrowed and replaces the handler's own actor, so it has to outlive the
        // handler.
        if (body) m_actor = body;
    }
    void QueueHandlingOrder(const Point& position, const Point& second, int32_t action, int32_t material,
                            int32_t quantity, Tarnwick::Sequence& sequence, bool keepPosition) override {
        // The order is recorded whether or not the sequence gets anything, so tests can inspect
        // requests that led to no sequence.
        orders.push_back({position, second, action, material, quantity, keepPosition});
        if (fills) sequence.AddElement(new Tarnwick::SequenceElement(&actor, 4, Tarnwick::Properties()));
    }
    // Exact equality is enough, as the tests use whole numbers. The default refused point is one
    // that no test asks for, so a carrier accepts everything until told otherwise.
    bool AcceptsPosition(const Point& position) const override { return !(position == refused); }

    std::vector<Order> orders;
    bool fills = false;
    Point refused{-1.0f, -1.0f, -1.0f};
};

// A storage whose take and drop positions are the reference point it is given, moved by an offset.
class Yard : public LogisticsTest::TestStorage {
public:
    using TestStorage::TestStorage;
    // The take position lies 1 along x from the reference and the drop position 2, so an expected
    // point tells which reference was used: (1, 0, 0) means the origin, (51, 0, 50) a handler
    // standing at (50, 0, 50).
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
    // The registry is cleared before the model is written, so that a definition read by an earlier
    // test is not used again. Both categories can be carried, but just M1 has the functions for
    // passing material between handlers.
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
    // The sequences refer to the carrier's actor. This body runs before the members are destroyed,
    // so they are removed while the actor still exists.
    ~Carrying() override { Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&carrier.actor); }
    Logistics& L() { return *f.logistics; }
    // The order of these members matters: the carrier loads its model in its constructor and takes
    // the logistics from the fixture, so both must be there before it.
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
    // A refusal leads to a second question just when the handler is a crane. The last case uses
    // the same handler and body as the third with the crane flag off, and falls back to the
    // position asked from the origin.
    const Case cases[] = {
        {"a handler that accepts the place", carrier, false, false, Point(1, 0, 0), Point(2, 0, 0)},
        {"one that refuses it but is no crane", carrier, true, false, Point(1, 0, 0), Point(2, 0, 0)},
        {"a crane that refuses it", lifter, true, true, Point(51, 0, 50), Point(52, 0, 50)},
        {"a vehicle that is no crane", lifter, true, false, Point(1, 0, 0), Point(2, 0, 0)},
    };
    for (const Case& c : cases) {
        c.handler.orders.clear();
        crane.crane = c.crane;
        // This is the take position seen from the origin. For the put below, the refused point
        // moves to (2, 0, 0), the drop position, so each half of the case meets its own refusal.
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
    // The sequence manager is shared by all tests, so counts are compared with what was there at
    // the start.
    const size_t before = manager.GetSequenceCount();
    L().PutAtPosition(carrier, Point(5, 0, 5), Point(6, 0, 6), LogisticsTest::Cement, 2);
    EXPECT_EQ(manager.GetSequenceCount(), before) << "no order: discarded";
    ASSERT_EQ(carrier.orders.size(), 1u);
    EXPECT_TRUE(carrier.orders[0].keepPosition) << "a place is kept as it is";
    EXPECT_EQ(carrier.orders[0].second, Point(6, 0, 6));
    EXPECT_TRUE(carrier.actor.calls.empty());
    carrier.fills = true;
    // An order that finished at once could let its sequence go before it is counted; this answer
    // keeps it running.
    carrier.actor.defaultAnswer = 2; // the order runs on
    L().PutAtPosition(carrier, Point(5, 0, 5), Point(6, 0, 6), LogisticsTest::Cement, 2);
    ASSERT_EQ(manager.GetSequenceCount(), before + 1);
    // The old count is the index of the sequence just added at the end.
    EXPECT_TRUE(manager.GetSequence(uint32_t(before))->ContainsPerformer(&carrier.actor));
    EXPECT_EQ(manager.GetSequence(uint32_t(before))->GetPriority(), 2);
    EXPECT_EQ(carrier.actor.calls.size(), 1u) << "its first step ran";
}

TEST_F(Carrying, TwoHandlersMeetWhereTheOneCanUnloadIntoTheOtherAndBecomePartners) {
    Carrier taker(L(), Point(10.0f, 0.0f, 0.0f));
    // The facing is set apart from the position so that the direction expected below can have come
    // from nowhere but the taker.
    taker.actor.SetFacing(0, 0, 1);
    // They meet where their actors stand.
    taker.actor.SetPosition(Tarnwick::Graphics::Point3(10, 0, 0));
    carrier.actor.SetPosition(Tarnwick::Graphics::Point3(50, 0, 50));
    L().ExchangeBetweenHandlers(carrier, taker, LogisticsTest::Steel, 2);
    ASSERT_EQ(carrier.orders.size(), 1u);
    ASSERT_EQ(taker.orders.size(), 1u);
    EXPECT_EQ(carrier.orders[0].action, ActorModelEx::UnloadVehicle);
    EXPECT_EQ(taker.orders[0].action, ActorModelEx::LoadVehicle);
    // The carrier's actor stands at (50, 0, 50), so a meeting at (10, 0, 0) shows that the giver
    // goes to the taker and the taker stays where it is.
    EXPECT_EQ(carrier.orders[0].position, Point(10, 0, 0)) << "at the taker";
    EXPECT_EQ(taker.orders[0].position, Point(10, 0, 0));
    EXPECT_EQ(carrier.orders[0].second, Point(0, 0, 1)) << "facing as the taker faces";
    EXPECT_EQ(carrier.GetExchangePartner(), &taker);
    EXPECT_EQ(taker.GetExchangePartner(), &carrier);

    // M2 may be carried but not handed over: no meeting, no orders.
    Carrier other(L(), Point(20.0f, 0.0f, 0.0f));
    L().ExchangeBetweenHandlers(carrier, other, LogisticsTest::Cement, 2);
    // Still the one order from the first exchange: the refusal comes before either side is asked
    // for anything, so no half of a meeting is left behind.
    EXPECT_EQ(carrier.orders.size(), 1u);
    EXPECT_TRUE(other.orders.empty());
    EXPECT_EQ(other.GetExchangePartner(), nullptr);
}

namespace {
// A carrier whose side of a transaction is the handlers' own.
class Starter : public Carrier {
public:
    using Carrier::Carrier;
    // Naming the base class in the call skips the test handler's own version and runs the real
    // start, which ends in the recorded orders.
    void StartAdd(HandlingTransaction& t, HandlingNode* from) override { IMaterialHandler::StartAdd(t, from); }
    void StartRemove(HandlingTransaction& t, HandlingNode* to) override { IMaterialHandler::StartRemove(t, to); }
};
} // namespace

TEST_F(Carrying, TheStartOfATransactionOrdersEachHandlerItsCarrying) {
    Starter hand(L(), Point(50.0f, 0.0f, 50.0f)), taker(L(), Point(10.0f, 0.0f, 0.0f));
    taker.actor.SetPosition(Tarnwick::Graphics::Point3(10, 0, 0));
    taker.actor.SetFacing(0, 0, 1);
    LogisticsTest::TestSubTaskNode place(nullptr, Point(5.0f, 0.0f, 9.0f));
    struct Case {
        const char* what;
        HandlingNode *source, *destination;
        int handAction, takerAction; // -1: no order
        Point position, second;
        bool keepPosition;
    };
    // At the sub-task's place the second point is a direction, the place minus the hand's
    // position: 5 - 50 = -45 and 9 - 50 = -41. It is also the one case that keeps its position as
    // given.
    const Case cases[] = {
        {"taken from a storage", &yard, &hand, ActorModelEx::Load, -1, Point(1, 0, 0), Point(0, 0, 1), false},
        {"put into a storage", &hand, &yard, ActorModelEx::Unload, -1, Point(2, 0, 0), Point(1, 0, 0), false},
        {"put down at a sub-task's place, facing it", &hand, &place, ActorModelEx::Unload, -1, Point(5, 0, 9),
         Point(-45, 0, -41), true},
        {"handed over where the taker stands", &hand, &taker, ActorModelEx::UnloadVehicle, ActorModelEx::LoadVehicle,
         Point(10, 0, 0), Point(0, 0, 1), false},
    };
    for (const Case& c : cases) {
        // The same two handlers serve all cases, so earlier orders are dropped before the next
        // transaction starts.
        hand.orders.clear();
        taker.orders.clear();
        const int32_t id = L().CreateTransaction(LogisticsTest::Steel, 3, c.source, c.destination, nullptr);
        L().StartTransaction(id);
        EXPECT_EQ(hand.GetCurrentTransaction(), id) << c.what;
        ASSERT_EQ(hand.orders.size(), 1u) << c.what;
        EXPECT_EQ(hand.orders[0].action, c.handAction) << c.what;
        EXPECT_EQ(hand.orders[0].material, LogisticsTest::Steel) << c.what;
        EXPECT_EQ(hand.orders[0].quantity, 3) << c.what;
        EXPECT_EQ(hand.orders[0].position, c.position) << c.what;
        EXPECT_EQ(hand.orders[0].second, c.second) << c.what;
        EXPECT_EQ(hand.orders[0].keepPosition, c.keepPosition) << c.what;
        if (c.takerAction < 0) {
            EXPECT_TRUE(taker.orders.empty()) << c.what;
        } else {
            // Both ends of the transaction are handlers and both are started, but the exchange
            // orders the two of them together. A second exchange would show as two orders on each
            // side.
            ASSERT_EQ(taker.orders.size(), 1u) << c.what << ": the taker orders the exchange once";
            EXPECT_EQ(taker.orders[0].action, c.takerAction) << c.what;
            EXPECT_EQ(taker.orders[0].position, c.position) << c.what;
        }
        // Cancelling ends the hand's transaction before the next case gives it another. The
        // partners are cleared separately, so that the exchange case leaves no link between the
        // two handlers.
        L().CancelTransaction(id);
        hand.SetExchangePartner(nullptr);
        taker.SetExchangePartner(nullptr);
    }
}
