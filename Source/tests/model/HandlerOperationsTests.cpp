/*
 * Checks what a material handler does with a load: relieve limits, trip costs, dispatch,
 * transactions, exchanges between two handlers, queued orders, effects, sounds, route costs and
 * load meshes. A test writes actor models as XML, puts Hand objects on the fixture's logistics,
 * drives them and reads back load, availability, messages or sequence elements. The surroundings
 * are replaced by function hooks in ActorServices and LogisticsServices, which are shared state
 * and have to be put back afterwards. Models must be written, and hooks set, before the handler
 * step that uses them. Table-driven tests reuse their handlers, so a pass first resets what the
 * last one left.
 */
#include <gtest/gtest.h>
#include <memory>
#include "Core/Messages/MessageIds.h"
#include "Entities/ActorServices.h"
#include "Entities/Vehicle.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "ISequencePerformer.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"

using namespace Build;
using namespace LogisticsTest;

namespace {

// A handler on a machine of the model, which stands at the point; it reaches
// where the test says and keeps the base's node operations.
class Hand : public IMaterialHandler {
public:
    // The base is constructed before the member machine, so it is given only an address here.
    // Position and model follow in the body, when the machine exists. The model file has to be
    // written before a Hand is made.
    Hand(Logistics& logistics, const std::string& model, Point at = Point(), bool crane = false)
        : IMaterialHandler(&machine, "Hand", logistics), machine(model, crane) {
        machine.SetPosition({at.x, at.y, at.z});
        LoadModel(false);
    }
    // Deactivation belongs here and not in the base's destructor: machine is destroyed right after
    // this body, and taking off the load mesh still needs the actor. It may follow a Deactivate
    // that the test already called.
    ~Hand() override { Deactivate(); }
    bool AcceptsPosition(const Point&) const override { return true; }
    // Reach depends on x alone and the limit itself is out: with 20, a point at x = 0 is reachable
    // and one at x = 50 is not. With -1 even the origin is out of reach.
    bool CanReach(const Point& point) const override { return point.x < unreachableFrom; }
    bool CanServeCrew(const HandlingTask&) const override { return crewServes; }

    // Public, so that tests can set driver, heading and availability directly on the actor behind
    // the handler.
    Vehicle machine;
    float unreachableFrom = 1e9f;
    bool crewServes = true;
};

// ActorServices and the model registry outlive a test, so the fixture saves the one and clears the
// other. Without that, a hook or a cached model of one test would leak into the next.
struct HandlerOperations : ::testing::Test {
    LogisticsFixture f;
    ActorServices saved;
    void SetUp() override {
        ActorModelExRegistry::GetInstance().Clear();
        // Copied before a test installs its hooks; TearDown assigns the copy back.
        saved = ActorServices::Get();
        // A carrier that gives and takes M2 between vehicles and storages.
        WriteModel("Carrier", R"(<COST horizontal="1" upward="3" downward="2"/>
            <HANDLED category="M2" quantity="2"/><MESH filled_ratio="0.5" name="half.mesh"/>
            <MESH filled_ratio="1.0" name="full.mesh"/><ATTACHMENT attach="dumpster"/>
            <HANDLED category="Waste" quantity="4" relieve_limit="0.5" limit_included="false"/>
            <FUNCTION name="load" category="M2"/><FUNCTION name="unload" category="M2"/>
            <FUNCTION name="load_vehicle" category="M2"/><FUNCTION name="unload_vehicle" category="M2"/>
            <FUNCTION name="place" category="M2"/><FUNCTION name="move_empty" category="M2"/>
            <FUNCTION name="move_loaded" category="M2"/>)");
        // A model without HANDLED elements has capacity 0 in each category, which the tests use
        // for a machine that can carry nothing.
        WriteModel("Empty", "");
    }
    // Hooks capture locals of the test body by reference. Those are gone by now, so the hooks must
    // be replaced before anything calls them again.
    void TearDown() override {
        ActorServices::Get() = saved;
        ActorModelExRegistry::GetInstance().Clear();
    }
};

} // namespace

TEST_F(HandlerOperations, RelieveLimitsAndFreeCapacity) {
    using Record = ActorModelEx::CategoryRecord;
    // The limit is a share of the capacity: 4 * 0.5 = 2, so a quantity of 2 counts as above only
    // when the limit is included. The default 2.0 would allow 8, yet 4 of 4 is already above,
    // because a full handler is above its limit whatever the share.
    const struct {
        int32_t capacity;
        float limit;
        bool included;
        int32_t quantity;
        bool above;
    } cases[] = {
        {4, 2.0f, true, 3, false},  {4, 2.0f, true, 4, true},  // the defaults: full at the capacity
        {4, 0.5f, false, 2, false}, {4, 0.5f, false, 3, true}, // half, the limit itself left out
        {4, 0.5f, true, 2, true},                              // half, the limit itself in
        {0, 2.0f, true, 0, true},                              // no capacity: always full
    };
    for (const auto& c : cases) {
        Record record;
        record.capacity = c.capacity;
        record.relieveLimit = c.limit;
        record.limitIncluded = c.included;
        EXPECT_EQ(IMaterialHandler::IsAboveRelieveLimit(record, c.quantity), c.above)
            << c.capacity << " " << c.limit << " " << c.quantity;
    }

    // Carrier takes 4 of Waste with a limit of 0.5 that is not included, so a load of 2 is still
    // below and 3 is the first quantity above.
    Hand hand(*f.logistics, "Carrier");
    EXPECT_FALSE(hand.IsLoadAboveRelieveLimit()) << "empty";
    hand.AddLoad(SortedWaste, 2);
    EXPECT_FALSE(hand.IsLoadAboveRelieveLimit());
    // Below the limit the free capacity runs up to the full capacity, 4 - 2 = 2, not just to the
    // relieve limit.
    EXPECT_EQ(hand.GetFreeCapacity(Waste), 2);
    EXPECT_EQ(hand.GetFreeCapacity(M2), 0) << "another category";
    hand.AddLoad(SortedWaste, 1);
    EXPECT_TRUE(hand.IsLoadAboveRelieveLimit());
    // One more unit would fit by capacity, 4 - 3 = 1, but above the limit the handler offers no
    // room, so that it goes to unload instead of collecting more.
    EXPECT_EQ(hand.GetFreeCapacity(Waste), 0);
    // Numbers outside the category range, such as -1 and 6, are answered with 0 here, while
    // CanPerformAt throws for 6.
    for (int category : {M1, -1, 6}) EXPECT_EQ(hand.GetFreeCapacity(category), 0) << category;
}

TEST_F(HandlerOperations, TripsHeightsAndBlockedCosts) {
    Hand hand(*f.logistics, "Carrier");
    // The cost is trips times the weighted way. Trips are rounded up: 5 at capacity 2 makes 3, so
    // 3 * 10 * 1 = 30. The height is the origin's less the destination's, so 30 up costs 30 * 2 =
    // 60 and 30 down costs 30 * 3 = 90. A quantity of 0 makes no trips and costs 0 over any
    // distance, whereas a category without capacity has no finite cost.
    const struct {
        Point from, to;
        int category;
        int32_t quantity;
        bool finite;
        float cost;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, M2, 5, true, 30}, // 3 trips for 5 at capacity 2
        {{0, 0, 0}, {0, 30, 0}, M2, 2, true, 60}, // up: height -30, the downward cost
        {{0, 30, 0}, {0, 0, 0}, M2, 2, true, 90}, // down: height 30, the upward cost
        {{0, 0, 0}, {3, 0, 4}, M2, 0, true, 0},   // nothing to carry
        {{0, 0, 0}, {10, 0, 0}, M1, 1, false, 0}, // a category of no capacity
    };
    for (const auto& c : cases) {
        const HandlingCost cost = hand.EvaluateTransportCost(c.from, c.to, c.category, c.quantity);
        EXPECT_EQ(cost.IsFinite(), c.finite) << c.to.x << " " << c.to.y << " " << c.quantity;
        // The value is compared only for a finite cost; for an infinite one the table's 0 is just
        // a filler.
        if (c.finite) {
            EXPECT_FLOAT_EQ(cost.value, c.cost) << c.to.x << " " << c.to.y << " " << c.quantity;
        }
    }
    // From the machine to the point.
    Hand far(*f.logistics, "Carrier", Point(0, 0, 0));
    // The horizontal way is the straight line over x and z: 6 and 8 give 10, for one trip at cost
    // 1.
    EXPECT_FLOAT_EQ(far.EvaluateApproachCost(Point(6, 0, 8), M2, 1).value, 10.0f);
}

TEST_F(HandlerOperations, DispatchNeedsNoTransactionAndADriverForAMachine) {
    // Captured by reference, so that changing it later changes the hook's answer without
    // installing a new one.
    bool driverFound = false;
    ActorServices::Get().hasDriverFor = [&](const Tarnwick::BaseActor&) { return driverFound; };
    Hand machine(*f.logistics, "Carrier"), crane(*f.logistics, "Carrier", Point(), true);
    EXPECT_FALSE(machine.CanBeDispatched(true)) << "no driver to be had";
    EXPECT_TRUE(crane.CanBeDispatched(true)) << "a crane needs none";
    driverFound = true;
    EXPECT_TRUE(machine.CanBeDispatched(true));
    Tarnwick::Fakes::FakeActor driver("Worker");
    // The machine only borrows this pointer. From here on it has a driver of its own, so the
    // hook's answer no longer matters.
    machine.machine.SetDriver(&driver);
    driverFound = false;
    EXPECT_TRUE(machine.CanBeDispatched(false)) << "its own driver";
    // No transaction with this id exists; a current id other than -1 is enough to make the handler
    // busy.
    machine.SetCurrentTransaction(4);
    EXPECT_FALSE(machine.CanBeDispatched(false)) << "busy with a transaction";
    // The driver is declared after the machine and so destroyed before it. The pointer has to go
    // first, or the machine would be left with a dangling one while it is deactivated.
    machine.machine.SetDriver(nullptr);
}

TEST_F(HandlerOperations, TransactionsChangeTheLoadAvailabilityAndPostTheirMessages) {
    Hand hand(*f.logistics, "Carrier");
    TestStorage storage(*f.logistics);
    // Made before the first transaction step, since it can count only what is posted while it
    // exists.
    MessageRecorder recorder;
    HandlingTransaction in(Cement, 2, &storage, &hand, nullptr, 2);
    // Starting claims the handler: it takes the transaction's id and its actor becomes unavailable
    // before the material has arrived.
    hand.StartAdd(in, &storage);
    EXPECT_EQ(hand.GetCurrentTransaction(), in.GetId());
    EXPECT_FALSE(hand.IsActorAvailable());
    // The transaction was built directly and not through CreateTransaction, so logistics need not
    // know its id. The handler has to be an endpoint only if logistics does know it.
    EXPECT_TRUE(hand.IsTransactionEndpoint(&hand) || !f.logistics->GetTransaction(in.GetId()));
    hand.EndAdd(in, &storage);
    EXPECT_EQ(hand.GetCarriedQuantityOf(Cement), 2);
    // -1 stands for no transaction. The end of the add releases the id, but the load it brought
    // keeps the actor unavailable.
    EXPECT_EQ(hand.GetCurrentTransaction(), -1);
    EXPECT_FALSE(hand.IsActorAvailable()) << "loaded";
    // The message comes with the end of the add, despite its name: the cancelled add further down
    // also goes through StartAdd and leaves this count at 1.
    ASSERT_EQ(recorder.Count(MSG_HANDLING_STARTED), 1u);
    EXPECT_EQ(recorder.nodes.back(), static_cast<IMaterialHandler*>(&hand));

    // Part of the load goes: still not available; the rest: available again.
    HandlingTransaction out(Cement, 1, &hand, &storage, nullptr, 1);
    hand.StartRemove(out, &storage);
    hand.EndRemove(out, &storage);
    EXPECT_FALSE(hand.IsActorAvailable());
    // The load goes 2, 1, 0 over the two removals. Availability returns only at 0, not at the end
    // of each transaction.
    HandlingTransaction rest(Cement, 1, &hand, &storage, nullptr, 1);
    hand.StartRemove(rest, &storage);
    hand.EndRemove(rest, &storage);
    EXPECT_TRUE(hand.IsEmpty());
    EXPECT_TRUE(hand.IsActorAvailable());
    // One message for each of the two removals, the partial one included; the add before them
    // contributed none.
    EXPECT_EQ(recorder.Count(MSG_HANDLING_FINISHED), 2u);

    // A cancellation frees a holding handler and stops its actor.
    HandlingTransaction cancelled(Cement, 2, &storage, &hand, nullptr, 2);
    hand.StartAdd(cancelled, &storage);
    // Puts the handler into the holding state, as if it were waiting in an exchange, so that the
    // cancellation has something to undo.
    hand.SetExchangeReady(true);
    EXPECT_TRUE(hand.IsHolding());
    hand.CancelAdd(cancelled, &storage);
    EXPECT_FALSE(hand.IsHolding());
    EXPECT_EQ(hand.GetCurrentTransaction(), -1);
    EXPECT_TRUE(hand.IsActorAvailable());
    EXPECT_EQ(recorder.Count(MSG_HANDLING_STARTED), 1u) << "a cancellation posts nothing";
}

TEST_F(HandlerOperations, HandlersInAnExchangeTakeTurns) {
    Hand giver(*f.logistics, "Carrier"), taker(*f.logistics, "Carrier");
    // The link is kept on both sides and has to be set on both; UpdateHolding on one handler also
    // changes the other through it.
    giver.SetExchangePartner(&taker);
    taker.SetExchangePartner(&giver);
    // After an update exactly one of the two holds, so they can neither both wait nor both work. A
    // giver with room left holds and sets its partner working. A full one, 2 of 2, takes the
    // opposite of its partner's state and leaves the partner as it was.
    const struct {
        int32_t load;
        bool partnerHolding;
        bool holding, partnerAfter;
    } cases[] = {
        {0, true, true, false}, // empty: waits, the partner works
        {1, true, true, false}, // room left: the same
        {2, true, false, true}, // full: the opposite of the partner
        {2, false, true, false},
    };
    for (const auto& c : cases) {
        // Asking for more than is carried empties the handler, so each case starts from a load of
        // 0.
        giver.RemoveLoad(Cement, 10);
        if (c.load) giver.AddLoad(Cement, c.load);
        taker.SetExchangeReady(c.partnerHolding);
        giver.UpdateHolding();
        EXPECT_EQ(giver.IsHolding(), c.holding) << c.load << " " << c.partnerHolding;
        EXPECT_EQ(taker.IsHolding(), c.partnerAfter) << c.load << " " << c.partnerHolding;
    }
}

TEST_F(HandlerOperations, MeetingPointsAtTheTakerThenAtTheGiver) {
    Hand giver(*f.logistics, "Carrier", Point(0, 0, 0)), taker(*f.logistics, "Carrier", Point(50, 0, 0));
    // A heading is set so that the returned direction can be recognised: a meeting at the taker
    // takes over the taker's heading.
    taker.machine.SetHeading({0, 0, 1});
    Point point, direction;
    // The taker's place is tried first. With the default reach both handlers can get to x = 50, so
    // the giver travels there.
    ASSERT_TRUE(giver.FindMeetPoint(taker, M2, point, direction));
    EXPECT_EQ(point, Point(50, 0, 0));
    EXPECT_EQ(direction, Point(0, 0, 1));
    // With both limits at 20 the place at x = 50 drops out, and the giver's own place at x = 0 is
    // the next candidate, since both can reach it.
    giver.unreachableFrom = 20; // the taker is out of the giver's reach
    taker.unreachableFrom = 20;
    ASSERT_TRUE(giver.FindMeetPoint(taker, M2, point, direction));
    EXPECT_EQ(point, Point(0, 0, 0));
    // Now the giver reaches neither x = 50 nor x = 0, so no candidate is left and the search
    // reports failure.
    giver.unreachableFrom = -1;
    EXPECT_FALSE(giver.FindMeetPoint(taker, M2, point, direction));
    EXPECT_FALSE(giver.FindMeetPoint(taker, Waste, point, direction)) << "no function lists it";
    // A category number past the last one is a caller's error and throws, instead of being
    // answered with false.
    EXPECT_THROW(giver.CanPerformAt(Point(), ActorModelEx::Load, 6), std::out_of_range);
    // Moving to another point needs the move of the load state too.
    WriteModel("Fixed", R"(<HANDLED category="M2" quantity="2"/><FUNCTION name="load" category="M2"/>)");
    // This model can load M2 but lists no move function. It may therefore work where it stands, at
    // (5, 0, 5), but not one unit beside that.
    Hand fixed(*f.logistics, "Fixed", Point(5, 0, 5));
    EXPECT_TRUE(fixed.CanPerformAt(Point(5, 0, 5), ActorModelEx::Load, M2));
    EXPECT_FALSE(fixed.CanPerformAt(Point(6, 0, 5), ActorModelEx::Load, M2));
}

TEST_F(HandlerOperations, AHandlingOrderIsAMoveATurnAndTheAction) {
    Hand hand(*f.logistics, "Carrier");
    // Types 34 and 35 are not enough to tell a vehicle step: UnloadVehicle and Place both give 35.
    // The separate flag distinguishes them, stored under 57 on the turn and under 58 on the
    // action.
    const struct {
        int32_t function;
        uint32_t type;
        bool vehicleStep;
    } cases[] = {{ActorModelEx::Load, 30, false},
                 {ActorModelEx::Unload, 31, false},
                 {ActorModelEx::LoadVehicle, 34, true},
                 {ActorModelEx::UnloadVehicle, 35, true},
                 {ActorModelEx::Place, 35, false}};
    for (const auto& c : cases) {
        Tarnwick::Sequence sequence(1);
        hand.QueueHandlingOrder(Point(10, 0, 0), Point(0, 0, 1), c.function, Cement, 2, sequence, true);
        // Asserted, because the next lines dereference the three elements.
        ASSERT_EQ(sequence.CountElements(), 3u) << c.function;
        Tarnwick::SequenceElement* move = sequence.GetElement(0);
        Tarnwick::SequenceElement* turn = sequence.GetElement(1);
        Tarnwick::SequenceElement* action = sequence.GetElement(2);
        EXPECT_EQ(move->GetTypeId(), 4u);
        EXPECT_EQ(move->GetVector3(3), Point(10, 0, 0));
        EXPECT_EQ(turn->GetTypeId(), 3u);
        // The turn stores a point to face and not a direction: the destination (10, 0, 0) plus the
        // direction (0, 0, 1) gives (10, 0, 1).
        EXPECT_EQ(turn->GetVector3(2), Point(10, 0, 1));
        EXPECT_EQ(turn->GetBool(57), c.vehicleStep);
        EXPECT_EQ(action->GetTypeId(), c.type) << c.function;
        EXPECT_EQ(action->GetInt(26), Cement);
        // The order names only the material; its category is looked up and stored next to it.
        EXPECT_EQ(action->GetInt(28), M2);
        EXPECT_EQ(action->GetInt(29), 2);
        EXPECT_EQ(action->GetInt(0), 2);
        EXPECT_EQ(action->GetInt(1), 0);
        EXPECT_EQ(action->GetBool(58), c.vehicleStep);
    }
}

namespace {
// What the game's effect service answers: a performer that counts its starts.
struct FakeEffect : Tarnwick::ISequencePerformer {
    int started = 0;
    int CanAccept(Tarnwick::SequenceElement*) override { return 0; }
    // The comma operator counts the start first and then yields the 2 as the result.
    int Perform(Tarnwick::SequenceElement*) override { return ++started, 2; }
    void OnElementFinished(Tarnwick::SequenceElement*) override {}
    int OnElementAborted(Tarnwick::SequenceElement*) override { return 0; }
    Tarnwick::SequenceElement* GetCurrentElement() override { return nullptr; }
    void ClearCurrentElement() override {}
    int GetId() override { return int(0xdeadbeef); }
    bool UpdateFrame() override { return false; }
};
} // namespace

// Only a function with an animation and a particle gets an effect, linked to
// its action and shown where the load hangs.
TEST_F(HandlerOperations, AnAnimatedFunctionWithAParticleLinksItsEffectToTheAction) {
    // Each function lacks a different part: unload has animation and particle, load has no
    // particle and place has no animation, so that the two conditions are tested apart.
    WriteModel("Puffing", R"(<HANDLED category="M2" quantity="2"/><MESH filled_ratio="1" name="crate.mesh"/>
        <FUNCTION name="unload" category="M2" animation="upright,wait,put" particle="Dust,Smoke"/>
        <FUNCTION name="load" category="M2" animation="upright,wait,take"/>
        <FUNCTION name="place" category="M2" particle="Dust"/>)");
    // Only its address matters: it serves as the handle of the attached mesh, which the effect
    // hook must receive again.
    int mesh = 0;
    ActorServices::Get().attachMesh = [&](Tarnwick::BaseActor&, const std::string&, const std::string&) {
        return static_cast<void*>(&mesh);
    };
    ActorServices::Get().detachMesh = [](Tarnwick::BaseActor&, void*) {};
    FakeEffect effect;
    bool answers = true;
    std::vector<std::pair<std::string, void*>> asked;
    ActorServices::Get().attachEffect = [&](Tarnwick::BaseActor&, const std::string& particle, void* load) {
        asked.push_back({particle, load});
        return answers ? static_cast<Tarnwick::ISequencePerformer*>(&effect) : nullptr;
    };
    Hand hand(*f.logistics, "Puffing");
    // The full load, 2 of 2, brings up crate.mesh and with it a mesh handle. The mesh hook must be
    // in place before this, or the effect would have no load to hang on.
    hand.AddLoad(Cement, 2);
    const struct {
        int32_t function;
        bool answers, linked;
    } cases[] = {{ActorModelEx::Unload, true, true},
                 {ActorModelEx::Load, true, false},     // no particle
                 {ActorModelEx::Place, true, false},    // no animation
                 {ActorModelEx::Unload, false, false}}; // nothing can be shown
    for (const auto& c : cases) {
        // Emptied for each case, since the comparison below expects exactly one request to the
        // effect hook.
        asked.clear();
        answers = c.answers;
        Tarnwick::Sequence sequence(1);
        hand.QueueHandlingOrder(Point(10, 0, 0), Point(0, 0, 1), c.function, Cement, 2, sequence, true);
        ASSERT_EQ(sequence.GetElements().size(), 3u);
        Tarnwick::SequenceElement* action = sequence.GetElements().back();
        Tarnwick::SequenceElement* linked = action->GetLinked();
        // Asserted, because a missing link would be dereferenced below.
        ASSERT_EQ(linked != nullptr, c.linked) << c.function << " " << c.answers;
        if (!c.linked) continue;
        EXPECT_EQ(linked->GetPerformer(), &effect);
        EXPECT_EQ(linked->GetTypeId(), 0u);
        EXPECT_EQ(linked->GetChainLength(), 1u);
        // The model lists Dust and Smoke; only the first name reaches the effect.
        EXPECT_EQ(linked->GetString(IMaterialHandler::ParticleProperty), "Dust");
        EXPECT_EQ(asked, (std::vector<std::pair<std::string, void*>>{{"Dust", &mesh}})) << "at the load";
        EXPECT_EQ(effect.started, 0) << "it starts with its action";
    }
}

// A save holds no effect: a load makes the actor's again, starting those that
// ran, and one that cannot be made is done, so its action ends without it.
TEST_F(HandlerOperations, ALoadMakesTheEffectsOfTheActorsStepsAgain) {
    FakeEffect effect;
    bool answers = true;
    // Returning null plays the part of a particle that cannot be shown.
    ActorServices::Get().attachEffect = [&](Tarnwick::BaseActor&, const std::string& particle, void*) {
        EXPECT_EQ(particle, "Dust");
        return answers ? static_cast<Tarnwick::ISequencePerformer*>(&effect) : nullptr;
    };
    Hand hand(*f.logistics, "Carrier"), other(*f.logistics, "Carrier");
    Tarnwick::SequenceManager& manager = Tarnwick::SequenceManager::GetInstance();
    // The manager is shared and RemakeEffects finds its steps there, so a sequence left over from
    // elsewhere would take part in the test.
    ASSERT_EQ(manager.GetSequenceCount(), 0u);
    // State 1 is waiting, 2 running and 3 done. A waiting step gets its performer but is not
    // started, because its action will start it. A step that cannot be shown goes from 2 to 3, or
    // its action would wait for it without end. The last row belongs to another actor, and hand
    // must leave it untouched.
    const struct {
        Hand* actor; // whose action the effect shows
        int state;
        bool answers;
        bool made;
        int started;
        int stateAfter;
    } cases[] = {{&hand, 2, true, true, 1, 2},   // running: it starts again
                 {&hand, 1, true, true, 0, 1},   // waiting for its action
                 {&hand, 2, false, false, 0, 3}, // cannot be shown: done
                 {&hand, 3, true, false, 0, 3},  // burnt out already
                 {&other, 2, true, false, 0, 2}};
    for (const auto& c : cases) {
        effect.started = 0;
        answers = c.answers;
        // Built as a load would leave them: the action names the actor, while the linked effect
        // step has only its particle and no performer.
        auto* sequence = new Tarnwick::Sequence(2);
        auto* action = new Tarnwick::SequenceElement(&c.actor->machine, IMaterialHandler::UnloadElement, {});
        auto* step = new Tarnwick::SequenceElement(nullptr, IMaterialHandler::EffectElement, {});
        step->SetString(IMaterialHandler::ParticleProperty, "Dust");
        action->AppendLinked(step);
        sequence->AddElement(action);
        // As read back: running, so that adding it performs nothing.
        sequence->SetState(2);
        step->SetState(c.state);
        manager.AddSequence(sequence);
        // Asked of hand in each row, including the one whose action belongs to other.
        hand.RemakeEffects();
        EXPECT_EQ(step->GetPerformer() == &effect, c.made) << c.state << " " << c.answers;
        EXPECT_EQ(effect.started, c.started) << c.state << " " << c.answers;
        EXPECT_EQ(step->GetState(), c.stateAfter) << c.state << " " << c.answers;
        // The effect is a local of this test, so the step lets go of it before the manager is
        // cleared. The step is read before that, as it must not be touched once Clear has run.
        step->SetPerformer(nullptr);
        manager.Clear();
    }
}

TEST_F(HandlerOperations, EndsOfElementsEndTheTransactionAndUnlinkThePartners) {
    // source is only the other end of the transaction, and giver only the exchange partner, so
    // ending the one and unlinking the other can be seen separately.
    Hand giver(*f.logistics, "Carrier"), taker(*f.logistics, "Carrier"), source(*f.logistics, "Carrier");
    struct Step {
        uint32_t type;
        bool withMaterial;
        bool ends;
    };
    // Type 31 ends the transaction only if the element carries a material, whereas 30 and 34 end
    // it without one. Type 3, the turn, does not end it even with a material. Only the vehicle
    // types 34 and 35 also break the exchange link, on both sides.
    const Step steps[] = {{30, false, true}, {31, true, true}, {31, false, false}, {36, true, true},
                          {34, false, true}, {35, true, true}, {3, true, false}};
    for (const Step& step : steps) {
        // Created through logistics this time, because the check looks the id up there and takes
        // null for ended.
        const int32_t id = f.logistics->CreateTransaction(Cement, 1, &source, &taker, nullptr);
        taker.SetCurrentTransaction(id);
        taker.SetExchangePartner(&giver);
        giver.SetExchangePartner(&taker);
        Tarnwick::Properties none;
        Tarnwick::SequenceElement element(nullptr, step.type, none);
        if (step.withMaterial) element.SetInt(26, Cement);
        taker.OnElementFinished(&element);
        EXPECT_EQ(f.logistics->GetTransaction(id) == nullptr, step.ends) << step.type;
        const bool unlinked = step.type == 34 || step.type == 35;
        EXPECT_EQ(taker.GetExchangePartner() == nullptr, unlinked) << step.type;
        EXPECT_EQ(giver.GetExchangePartner() == nullptr, unlinked) << step.type;
        // Two rows leave their transaction open. It is cancelled here, before load and id are
        // reset, so that the next row begins with an idle taker.
        if (f.logistics->GetTransaction(id)) f.logistics->CancelTransaction(id);
        taker.RemoveLoad(Cement, 100);
        taker.SetCurrentTransaction(-1);
    }
    // The turn before a vehicle step takes turns; the vehicle step frees the partner.
    taker.SetExchangePartner(&giver);
    // The partner is holding, as it would while the taker does its work; finishing a step flagged
    // under 58 has to let it go on.
    giver.SetExchangeReady(true);
    Tarnwick::Properties none;
    Tarnwick::SequenceElement step(nullptr, 35, none);
    step.SetBool(58, true);
    taker.OnElementFinished(&step);
    EXPECT_FALSE(giver.IsHolding());
}

// A drop plays the material's sound for the handler's actor model, at the
// actor; other ends of elements, and other models, play nothing.
TEST_F(HandlerOperations, ADropPlaysTheMaterialsSoundForTheActorsModelAtTheActor) {
    LogisticsServices& services = LogisticsServices::Get();
    // Puts the services back when the test is left, also when an ASSERT returns early. The copy is
    // taken before the first hook is set.
    struct Restore {
        LogisticsServices& services;
        const LogisticsServices saved;
        ~Restore() { services = saved; }
    } restore{services, services};
    // Set before the second fixture is built, so that it is in place whenever a material asks for
    // its sound. The number 7 marks the sample meant for Carrier, and 8 any other.
    services.loadSound = [](const std::string& sample) { return sample == "thud" ? 7u : 8u; };
    // This test needs materials with SOUND entries, so it uses a logistics of its own and not the
    // fixture's f.
    LogisticsFixture sounding(R"(<LOGISTICS><CATEGORY name="M2">
        <MATERIAL name="Cement" type="MaterialBase" full_quantity="20" input_price="4">
          <SOUND sample="thud" actor="Carrier"/><SOUND sample="ring" actor="Other"/></MATERIAL>
        <MATERIAL name="BreezeBlocks" type="MaterialBase" full_quantity="40" input_price="3"/>
        </CATEGORY></LOGISTICS>)");
    std::vector<std::pair<unsigned, Point>> played;
    services.playSoundAt = [&](unsigned sound, const Point& at) { played.push_back({sound, at}); };
    Hand carrier(*sounding.logistics, "Carrier", Point(3, 4, 5)), empty(*sounding.logistics, "Empty");
    // Types 31, 35, 36 and 37 put material down and play; 30 and 34 take it up and stay silent.
    // Silence is also expected for an element without a material, for BreezeBlocks, which lists no
    // sound, and for the model Empty, which no SOUND entry names.
    const struct {
        Hand* hand;
        uint32_t type;
        int32_t material; // -1: the element names none
        bool plays;
    } cases[] = {{&carrier, 31, Cement, true},       {&carrier, 36, Cement, true},  {&carrier, 37, Cement, true},
                 {&carrier, 35, Cement, true},       {&carrier, 34, Cement, false}, {&carrier, 30, Cement, false},
                 {&carrier, 31, -1, false},          {&carrier, 31, BreezeBlocks, false},
                 {&empty, 31, Cement, false}};
    for (const auto& c : cases) {
        played.clear();
        Tarnwick::Properties none;
        Tarnwick::SequenceElement element(nullptr, c.type, none);
        if (c.material >= 0) element.SetInt(26, c.material);
        c.hand->OnElementFinished(&element);
        // Asserted, because front() on an empty list would be undefined.
        ASSERT_EQ(played.size(), c.plays ? 1u : 0u) << c.type << " " << c.material;
        if (!c.plays) continue;
        EXPECT_EQ(played.front().first, 7u);
        EXPECT_EQ(played.front().second.x, 3.0f);
        EXPECT_EQ(played.front().second.z, 5.0f);
    }
}

TEST_F(HandlerOperations, RouteCostsThroughAHandler) {
    auto task = std::make_shared<HandlingTask>(*f.logistics, Cement, 5, HandlingTask::KindNeed, nullptr, nullptr);
    // Placed for easy lengths: from the machine to the source is 50, by 30 and 40, and from the
    // source to the target is 40.
    TestStorage source(*f.logistics, true, true, Point(30, 0, 40)), target(*f.logistics, true, true, Point(30, 0, 0));
    source.stock[Cement] = {10, 0, 0, 100};
    target.stock[Cement] = {0, 0, 0, 100};
    target.SetAccepted(M2, true);
    ActorServices::Get().hasDriverFor = [](const Tarnwick::BaseActor&) { return true; };
    Hand hand(*f.logistics, "Carrier", Point(0, 0, 0));
    // The path holds the nodes already on the route, so the handler is asked to join source and
    // target.
    HandlingNode::Path path{&source};
    // Both are passed in and written back: quantity starts as the wish and comes back as what one
    // handler can take, and level tells how the evaluation went.
    int32_t quantity = 5, level = 0;
    // 3 trips of 50 to the source, 3 trips of 40 to the target.
    HandlingCost cost = hand.EvaluateCost(task, &target, path, &target, quantity, level);
    ASSERT_TRUE(cost.IsFinite());
    EXPECT_FLOAT_EQ(cost.value, 150.0f + 120.0f);
    // The cost covers the whole 5 in three trips, while the returned quantity is cut to the
    // capacity of 2.
    EXPECT_EQ(quantity, 2) << "what it can take";
    EXPECT_EQ(level, 2);

    struct Case {
        const char* what;
        std::function<void()> set, reset;
        int32_t level;
    };
    Tarnwick::Fakes::FakeActor driver("Worker");
    // Each row breaks one condition and then repairs it, so a refusal has a single cause. A merely
    // unavailable handler reports level 1, the lasting obstacles report 0. Out of reach reports 2,
    // as a good route does, so level says nothing without the cost.
    const Case cases[] = {
        {"unavailable", [&] { hand.machine.SetAvailable(false); }, [&] { hand.machine.SetAvailable(true); }, 1},
        {"full", [&] { hand.AddLoad(Cement, 2); }, [&] { hand.RemoveLoad(Cement, 2); }, 0},
        {"its crew refuses", [&] { hand.crewServes = false; }, [&] { hand.crewServes = true; }, 0},
        {"no driver to be had", [&] { ActorServices::Get().hasDriverFor = nullptr; },
         [&] { ActorServices::Get().hasDriverFor = [](const Tarnwick::BaseActor&) { return true; }; }, 0},
        {"out of reach", [&] { hand.unreachableFrom = 10; }, [&] { hand.unreachableFrom = 1e9f; }, 2},
        {"no room at the target", [&] { target.stock[Cement].room = 0; }, [&] { target.stock[Cement].room = 100; }, 0},
    };
    for (const Case& c : cases) {
        c.set();
        // The call before has overwritten both values, so each case sets them anew.
        quantity = 5;
        level = 0;
        EXPECT_FALSE(hand.EvaluateCost(task, &target, path, &target, quantity, level).IsFinite()) << c.what;
        EXPECT_EQ(level, c.level) << c.what;
        c.reset();
    }
    // A machine of capacity 0 is unreachable and moves nothing.
    Hand empty(*f.logistics, "Empty");
    quantity = 5;
    level = 0;
    EXPECT_FALSE(empty.EvaluateCost(task, &target, path, &target, quantity, level).IsFinite());
    // The capacity of 0 cuts the wish down to nothing, besides making the cost infinite.
    EXPECT_EQ(quantity, 0);
}

// A handler's own load (the route starts at it): unavailable, as a loaded
// one is once a handling under it was cancelled, it still takes its load off;
// only a later step of a route needs it available. (A machine at its
// vehicle park's sub-task is refused: DriverTests.)
TEST_F(HandlerOperations, AnUnavailableHandlerStillStartsTheRouteOfItsOwnLoad) {
    auto task = std::make_shared<HandlingTask>(*f.logistics, Cement, 2, HandlingTask::KindNeed, nullptr, nullptr);
    TestStorage target(*f.logistics, true, true, Point(30, 0, 0));
    target.stock[Cement] = {0, 0, 0, 100};
    target.SetAccepted(M2, true);
    ActorServices::Get().hasDriverFor = [](const Tarnwick::BaseActor&) { return true; };
    // Machine and crane differ in whether they need a driver, so the rule is checked for both; the
    // hook supplies a driver to the machine.
    for (bool crane : {false, true}) {
        SCOPED_TRACE(crane ? "crane" : "machine");
        Hand hand(*f.logistics, "Carrier", Point(0, 0, 0), crane);
        ASSERT_TRUE(hand.AddLoad(Cement, 2));
        hand.machine.SetAvailable(false);
        // An empty path means that the route begins at this handler, with the load it already
        // carries.
        HandlingNode::Path start;
        int32_t quantity = 2, level = 0;
        EXPECT_TRUE(hand.EvaluateCost(task, &target, start, &target, quantity, level).IsFinite());
        EXPECT_EQ(level, 2);
        // With a node before it, the same handler is a later step and must be available to be
        // used.
        HandlingNode::Path later{&target};
        quantity = 2;
        level = 0;
        // The load goes first, because a full handler is refused with level 0 and that would hide
        // the level 1 expected for an unavailable one.
        hand.RemoveLoad(Cement, 2);
        EXPECT_FALSE(hand.EvaluateCost(task, &target, later, &target, quantity, level).IsFinite());
        EXPECT_EQ(level, 1) << "it is only busy";
    }
}

TEST_F(HandlerOperations, TheLoadMeshIsReplacedOnEveryChange) {
    std::vector<std::string> shown;
    // Counts attached less detached meshes, so a value above 1 would show that an old mesh was
    // left on the actor.
    int live = 0;
    ActorServices::Get().attachMesh = [&](Tarnwick::BaseActor&, const std::string& mesh, const std::string& at) {
        shown.push_back(mesh + "@" + at);
        ++live;
        return static_cast<void*>(&live);
    };
    ActorServices::Get().detachMesh = [&](Tarnwick::BaseActor&, void*) { --live; };
    Hand hand(*f.logistics, "Carrier");
    hand.AddLoad(Cement, 1);
    // The ratio picks the mesh: 1 of 2 is 0.5 and gives half.mesh, 2 of 2 is 1.0 and gives
    // full.mesh. The hook's log has to show them in that order.
    hand.AddLoad(Cement, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"half.mesh@dumpster", "full.mesh@dumpster"}));
    // Two meshes were attached but one remains, so the change of load took the first one off.
    EXPECT_EQ(live, 1);
    hand.RemoveLoad(Cement, 2);
    EXPECT_EQ(live, 0) << "an empty handler shows none";
    // The handle is dropped together with the mesh, so that it is not detached a second time.
    EXPECT_EQ(hand.GetLoadMesh(), nullptr);
    hand.AddLoad(Cement, 2);
    hand.Deactivate();
    EXPECT_EQ(live, 0) << "gone with the deactivation";
}
