// The engine actor on a body without graphics: the sequence protocol, the
// frame budget, orders and their completion, brains, sounds, saving, and a
// walk across two sectors and a stair.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include "ActorMessage.h"
#include "ActorTestSupport.h"
#include "Fakes/FakeEngine.h"
#include "Fakes/WalkingActor.h"
#include "IBrain.h"
#include "LogReader.h"
#include "Messenger.h"
#include "Order.h"
#include "PathFinding/PathNodeStore.h"
#include "SaveBytes.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"

using namespace ActorTest;
using namespace Tarnwick::Fakes;
using Graphics::Point3;
using PathFinding::PathFinder;

namespace {

// A brain whose answers the test sets, and which writes down what it hears.
class TestBrain : public IBrain {
public:
    explicit TestBrain(BaseActor* actor) : IBrain(actor, "Test") {}
    void HandleMessage(const Message& message) override { heard.push_back(message.GetId()); }
    bool IsHolding() override { return holding; }
    // With accepts false the element is refused outright; otherwise the base class still has its
    // say.
    bool AcceptsElement(SequenceElement* e) override { return accepts && IBrain::AcceptsElement(e); }
    // The word goes into the log before the base class runs, so states the base enters for the
    // element are logged after it, as in "started", "-0", "+1".
    void OnElementStarted(SequenceElement* e) override {
        log.push_back("started");
        IBrain::OnElementStarted(e);
    }
    void OnElementFinished(SequenceElement* e) override {
        log.push_back("finished");
        IBrain::OnElementFinished(e);
    }
    void OnElementAborted(SequenceElement* e) override {
        log.push_back("aborted");
        IBrain::OnElementAborted(e);
    }
    // Enter, update and leave of a state are written down as "+n", "n", "-n".
    void Track(int state) {
        // The handlers only log. The update handler answers 0, so nothing in the log depends on
        // what a state would ask for.
        RegisterState(
            state, [this, state] { log.push_back("+" + std::to_string(state)); },
            [this, state] {
                log.push_back(std::to_string(state));
                return 0;
            },
            [this, state] { log.push_back("-" + std::to_string(state)); });
    }

    bool holding = false, accepts = true;
    std::vector<std::string> log;
    std::vector<unsigned> heard;
};

// Messages of one id posted while it lives.
struct Listener : IReceiver {
    // Subscription lasts exactly as long as the object, so the messenger is not left with a
    // pointer to a dead listener.
    explicit Listener(unsigned id) : id(id) { Messenger::GetInstance().Subscribe(this); }
    ~Listener() override { Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned i) const override { return i == id; }
    void HandleMessage(const Message& m) override {
        // The cast is unchecked: listen only for ids that are posted as an ActorMessage, as 0, 70
        // and 71 are here.
        auto& a = static_cast<const ActorMessage&>(m);
        messages.push_back({a.GetActor(), a.GetElement()});
    }
    unsigned id;
    // The pointers are for comparing only; an element may be gone by the time a test looks at the
    // list.
    std::vector<std::pair<BaseActor*, SequenceElement*>> messages;
};

class Actors : public ModelFiles {
protected:
    // The base class comes first because it sets the search path and creates the folder that
    // WriteModel and ReadModel need. The table is borrowed from the model manager and is good
    // until TearDown clears it.
    void SetUp() override {
        ModelFiles::SetUp();
        manager.Clear();
        ResetPathFinder();
        WriteModel("TestWorker", WorkerModel);
        table = &ReadModel("TestWorker");
    }
    // Users go before what they use: sequences have elements that name actors, and actors point at
    // the table, which ModelFiles::TearDown drops last.
    void TearDown() override {
        manager.Clear();
        scope.engine.UnregisterAllActors();
        scope.engine.Purge();
        ResetPathFinder();
        ModelFiles::TearDown();
    }

    // The engine owns the actor; the pointer returned is borrowed. The position is set directly,
    // without any walk.
    WalkingActor* NewActor(const Point3& at = Point3()) {
        WalkingActor* actor = scope.engine.Add(std::make_unique<WalkingActor>("TestWorker", table));
        actor->position = at;
        return actor;
    }
    // The element is allocated bare, and the caller has to hand it to a sequence or link it to
    // another element.
    static SequenceElement* Element(BaseActor* actor, int kind, const Properties& p = Properties()) {
        return new SequenceElement(actor, uint32_t(kind), p);
    }
    // A sequence of one element, started at once as the manager does.
    Sequence* Start(SequenceElement* element, int priority = 0) {
        // The default priority is 0 for each call, so a second Start on a busy actor aborts the
        // first sequence unless the new element is marked Interrupting.
        auto* s = new Sequence(priority);
        s->AddElement(element);
        manager.AddSequence(s);
        return s;
    }
    static Properties MoveTo(const Point3& where) {
        Properties p;
        p.SetVector3(BaseActor::MoveTarget, Vector3D<float>(where.x, where.y, where.z));
        return p;
    }
    uint32_t Id(const char* posture, const char* state, const char* action) const {
        return table->GetAnimationId(posture, state, action);
    }
    // One frame as the graphics engine runs it; answers the passes it took.
    int Frame(float seconds = 1.0f / 30) {
        scope.engine.frameTime = seconds;
        // Each actor begins the frame once, before the first pass. Beginning it again inside the
        // loop would hand out the frame's time more than once.
        for (size_t i = 0; i < scope.engine.GetActorCount(); ++i) scope.engine.GetActorByIndex(int(i))->BeginFrame();
        int passes = 0;
        bool again = true;
        // An actor that answers true still has time left, so the manager runs again first and can
        // start the next element within the same frame. The cap of 100 keeps an actor that always
        // asks for more from hanging the test.
        while (again && passes < 100) {
            ++passes;
            manager.Update();
            again = false;
            // One actor asking for another pass gives every actor another pass; those with no time
            // left simply have nothing to spend.
            for (size_t i = 0; i < scope.engine.GetActorCount(); ++i)
                if (scope.engine.GetActorByIndex(int(i))->UpdateFrame()) again = true;
        }
        return passes;
    }
    // Two rooms on the ground joined by a door, and the floor above reached
    // by a stair from the second room.
    void BuildSite() {
        // The converters have to be in place before the areas are added, because the areas are
        // given as world points. For example (55, 0, 35) becomes cell (5.5, 3.5) on level 100.
        InstallSiteConversions();
        PathFinder& finder = PathFinder::GetInstance();
        finder.AddWalkableArea(Vector3D<float>(0, 0, 0), Vector3D<float>(50, 0, 80));
        finder.AddWalkableArea(Vector3D<float>(50, 0, 0), Vector3D<float>(100, 0, 80));
        // The door lies just beyond the border at x = 50, in the first column of cells of the
        // second room.
        finder.RemoveBlock(Vector3D<float>(55, 0, 35), {0, 0, 0, 0});
        finder.AddWalkableArea(Vector3D<float>(0, 30, 0), Vector3D<float>(100, 30, 80));
        // The stair runs along x = 85 from z = 15 to z = 45. Its first two points are at height 0
        // and so on level 100, its last two at height 30 and so on level 0.
        finder.AddStairs({{85, 0, 15}, {85, 0, 25}, {85, 30, 35}, {85, 30, 45}}, {0, 1, 1, 0});
    }

    ScopedEngine scope;
    // The manager is a singleton shared by all tests, which is why SetUp and TearDown both clear
    // it.
    SequenceManager& manager = SequenceManager::GetInstance();
    Animatronics* table = nullptr;
};

} // namespace

TEST_F(Actors, PerformAnswersForBrainsPrioritiesAndElementsWithoutOrders) {
    WalkingActor* actor = NewActor();
    auto* brain = new TestBrain(actor);
    actor->SetBrain(brain);
    Properties wait;
    // No frame is run in this test, so the wait cannot end by itself and every change of state
    // comes from the calls below.
    wait.SetFloat(BaseActor::WaitDuration, 5);

    Sequence* first = Start(Element(actor, BaseActor::WaitElement, wait), 2);
    SequenceElement* current = actor->GetCurrentElement();
    ASSERT_EQ(current, first->GetFront());
    EXPECT_EQ(actor->CanAccept(current), 1);

    brain->accepts = false;
    // This element lives on the stack and belongs to no sequence, which works because the actor
    // refuses it and does not keep it.
    SequenceElement refused(actor, BaseActor::WaitElement, wait);
    // The two calls have separate codes for the same refusal: CanAccept answers 3 and Perform
    // answers 5.
    EXPECT_EQ(actor->CanAccept(&refused), 3);
    EXPECT_EQ(actor->Perform(&refused), 5);
    EXPECT_EQ(actor->GetCurrentElement(), current) << "a refused element leaves the current one";
    brain->accepts = true;

    // Priority 1 against the running 2: the newcomer is put off and the current element goes on.
    Sequence* lower = Start(Element(actor, BaseActor::WaitElement, wait), 1);
    EXPECT_EQ(lower->GetState(), 4) << "retry later";
    EXPECT_EQ(actor->GetCurrentElement(), current);

    Sequence* same = Start(Element(actor, BaseActor::WaitElement, wait), 2);
    EXPECT_EQ(first->GetState(), 5) << "an equal priority aborts the current sequence";
    EXPECT_EQ(actor->GetCurrentElement(), same->GetFront());
    // Three entries for four attempts: neither the refused element nor the one of lower priority
    // reached the brain's handlers.
    EXPECT_EQ(brain->log, (std::vector<std::string>{"started", "aborted", "started"}));

    // An element the actor builds no orders for is done at once and never current.
    manager.Clear();
    // Since the manager was just cleared, a null current element below can only mean that this one
    // was not taken up.
    SequenceElement nothing(actor, 12, Properties());
    EXPECT_EQ(actor->Perform(&nothing), 3);
    EXPECT_EQ(actor->GetCurrentElement(), nullptr);
}

TEST_F(Actors, TwoLinkedElementsOfOneActorRunOneAfterTheOtherAndTheSequenceEnds) {
    WalkingActor* actor = NewActor();
    auto* brain = new TestBrain(actor);
    actor->SetBrain(brain);
    Properties first, second;
    first.SetFloat(BaseActor::WaitDuration, 0.1f);
    second.SetFloat(BaseActor::WaitDuration, 0.2f);
    // A tool's step that the worker performs with the one it is linked to.
    SequenceElement* head = Element(actor, BaseActor::WaitElement, first);
    SequenceElement* linked = Element(actor, BaseActor::WaitElement, second);
    auto* sequence = new Sequence(2);
    sequence->AddElement(head);
    // The linked element hangs on the head instead of being added to the sequence, so it has to
    // run after the head and before the third element.
    head->AppendLinked(linked);
    sequence->AddElement(Element(actor, BaseActor::WaitElement, first));
    manager.AddSequence(sequence);
    EXPECT_EQ(actor->GetCurrentElement(), head);
    EXPECT_EQ(linked->GetState(), 1) << "waits for the head";
    EXPECT_EQ(sequence->GetState(), 2);
    int frames = 0;
    // Stops as soon as the linked element is current. Forty frames of 0.05 s are 2 s, far more
    // than the head's 0.1 s.
    for (; frames < 40 && actor->GetCurrentElement() != linked; ++frames) Frame(0.05f);
    EXPECT_EQ(actor->GetCurrentElement(), linked) << "the linked element never started";
    EXPECT_EQ(head->GetState(), 3);
    // The head's wait of 0.1 s takes two frames of 0.05 s at the least, so a smaller count would
    // mean both ran side by side.
    EXPECT_GE(frames, 2) << "started before the head was done";
    // What is left is 0.2 s for the linked element and 0.1 s for the third, about six frames.
    for (frames = 0; frames < 40 && manager.Contains(sequence); ++frames) Frame(0.05f);
    EXPECT_FALSE(manager.Contains(sequence)) << "the sequence is not over";
    EXPECT_EQ(std::count(brain->log.begin(), brain->log.end(), "aborted"), 0);
    // Head, linked element and third element were each started exactly once.
    EXPECT_EQ(std::count(brain->log.begin(), brain->log.end(), "started"), 3);
}

TEST_F(Actors, InterruptedElementsResumeOldestFirstWhenTheInterruptionEnds) {
    WalkingActor* actor = NewActor();
    // All three sequences below have priority 0. Without the Interrupting flag the second would
    // abort the first instead of setting it aside.
    auto waitFor = [](float seconds, bool interrupting) {
        Properties p;
        p.SetFloat(BaseActor::WaitDuration, seconds);
        if (interrupting) p.SetBool(BaseActor::Interrupting, true);
        return p;
    };
    Sequence* a = Start(Element(actor, BaseActor::WaitElement, waitFor(10, false)));
    Sequence* b = Start(Element(actor, BaseActor::WaitElement, waitFor(10, true)));
    Sequence* c = Start(Element(actor, BaseActor::WaitElement, waitFor(0.05f, true)));
    // The fronts are taken while all sequences are standing, so that they can be compared after
    // the interruption is over.
    SequenceElement *ea = a->GetFront(), *eb = b->GetFront();
    EXPECT_EQ(actor->GetInterruptedElements(), (std::vector<SequenceElement*>{ea, eb}));
    EXPECT_EQ(a->GetState(), 2) << "set aside, not aborted";
    EXPECT_EQ(actor->GetCurrentElement(), c->GetFront());

    Frame(0.1f); // c is done; the oldest set aside comes back first
    Frame(0.1f);
    EXPECT_EQ(actor->GetCurrentElement(), ea);
    EXPECT_EQ(actor->GetInterruptedElements(), (std::vector<SequenceElement*>{eb}));
    // In the first frame c uses 0.05 s of the 0.1 s and ea gets the other 0.05 s; the second frame
    // takes 0.1 s more. That leaves 10 - 0.05 - 0.1 = 9.85 s.
    EXPECT_NEAR(actor->GetWaitTime(), 10 - 0.15f, 1e-4) << "built again, and given the rest of the first frame";
    // Only c's sequence is gone; b still waits in the list of interrupted elements with its
    // sequence alive.
    EXPECT_EQ(manager.GetSequenceCount(), 2u);
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_EQ(ea->GetState(), 2) << "performed once: its sequence does not start it a second time";
}

TEST_F(Actors, TheFrameBudgetGoesToOrdersAndItsRestToAnotherPass) {
    WalkingActor* actor = NewActor();
    auto* brain = new TestBrain(actor);
    actor->SetBrain(brain);
    // State 0 is already the current one, so activating the brain logs no "+0" and the first pass
    // leaves just "0".
    brain->Track(0);
    brain->Activate();

    // No orders, no idle animation: only the brain hears of the pass.
    actor->SetFrameBudget(0.2f);
    EXPECT_FALSE(actor->UpdateFrame());
    EXPECT_EQ(brain->log, (std::vector<std::string>{"0"}));
    EXPECT_TRUE(actor->played.empty());
    actor->SetIdleAnimation(Id("upright", "wait", "wait"));
    // Playing the idle animation is no reason for another pass either, though no order has used up
    // the time.
    EXPECT_FALSE(actor->UpdateFrame());
    EXPECT_EQ(actor->Last(), "upright,wait,wait");

    // A timed wait of 0.3 s with 0.2 s frames: 0.2, then 0.1 and done.
    Properties wait;
    wait.SetFloat(BaseActor::WaitDuration, 0.3f);
    Sequence* s = Start(Element(actor, BaseActor::WaitElement, wait));
    actor->SetFrameBudget(0.2f);
    EXPECT_FALSE(actor->UpdateFrame()) << "the whole budget went to the wait";
    EXPECT_EQ(actor->GetFrameBudget(), 0.0f);
    EXPECT_NEAR(actor->GetWaitTime(), 0.1f, 1e-6);
    actor->SetFrameBudget(0.2f);
    // The wait needs only 0.1 s of the 0.2 s, so 0.1 s is left over and the answer is true.
    EXPECT_TRUE(actor->UpdateFrame()) << "0.1 s left for another pass";
    EXPECT_NEAR(actor->GetFrameBudget(), 0.1f, 1e-6);
    EXPECT_EQ(s->GetFront()->GetState(), 3);
    EXPECT_TRUE(actor->GetOrders().empty());

    // A rest that would fall below a thousandth of a second is none.
    Start(Element(actor, BaseActor::WaitElement, wait));
    // 0.3005 - 0.3 leaves 0.0005 s, which is under the limit and is set to zero instead of being
    // carried into another pass.
    actor->SetFrameBudget(0.3005f);
    EXPECT_FALSE(actor->UpdateFrame());
    EXPECT_EQ(actor->GetFrameBudget(), 0.0f);

    // A holding brain takes no order and no further pass.
    Start(Element(actor, BaseActor::WaitElement, wait));
    brain->holding = true;
    actor->SetFrameBudget(0.2f);
    EXPECT_FALSE(actor->UpdateFrame());
    // The wait still has its full 0.3 s although 0.2 s was on offer, so the order was not touched
    // at all.
    EXPECT_FLOAT_EQ(actor->GetWaitTime(), 0.3f);
}

TEST_F(Actors, NamesCountPerModel) {
    // The counters last as long as the process: models no earlier run in it named.
    static int runs = 0;
    // The run number keeps the names new when the test is repeated in one process; the first run
    // uses "Namesake0_" and "Other0_".
    const std::string run = std::to_string(runs++) + "_", model = "Namesake" + run, other = "Other" + run;
    { WalkingActor first(model, nullptr), second(model, nullptr); }
    // The two actors in the block above took the numbers 0 and 1 and are gone, yet this one
    // becomes "Namesake0_2": numbers are not given out again.
    WalkingActor again(model, nullptr);
    EXPECT_EQ(again.GetName(), model + "2") << "whatever happened to the first two";
    EXPECT_EQ(WalkingActor(other, nullptr).GetName(), other + "0");
}

TEST_F(Actors, WaitsAndAnimationsTakeTheirPostureAndEndWithTheirAnimation) {
    WalkingActor* actor = NewActor();
    const uint32_t work = Id("upright", "wait", "work");
    // The model's "work" action plays the animation called Hammer, and lengths are looked up by
    // that name, not by the action's.
    actor->lengths["Hammer"] = 0.5f;

    // A wait with an animation plays it and takes its posture code; the
    // posture change from the actor's (none yet) has no transition to queue.
    Properties wait;
    // Animation ids are unsigned but the property is a signed int, so the id is cast here.
    wait.SetInt(BaseActor::AnimationOverride, int32_t(work));
    Start(Element(actor, BaseActor::WaitElement, wait));
    Frame();
    EXPECT_EQ(actor->Last(), "upright,wait,work");
    EXPECT_EQ(actor->GetPostureCode(), Animatronics::GetStatePosture(work)) << "free running: done at once";

    // A play element lasts until the animation reports its end.
    Properties play;
    play.SetInt(BaseActor::AnimationOverride, int32_t(work));
    Start(Element(actor, BaseActor::AnimationElement, play));
    ASSERT_EQ(actor->GetOrders().size(), 1u);
    EXPECT_FALSE(actor->GetOrders().front()->IsFreeRunning());
    // The first frame's time goes to what played before; then 0.5 s of it.
    int frames = 0;
    // One frame passes before the animation counts, then 0.2, 0.2 and 0.1 s finish its 0.5 s: four
    // frames. The limit of 10 stops a play element that does not end.
    while (actor->IsBusy() && frames < 10) {
        ++frames;
        Frame(0.2f);
    }
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(actor->IsAnimationEnded());

    // Into the walking posture: the order, then the transition to it.
    Properties face;
    // For this kind the point is read as a direction, here along -z, and not as a place to look
    // at.
    face.SetVector3(BaseActor::ActionPoint, Vector3D<float>(0, 0, -1));
    Start(Element(actor, BaseActor::FaceDirectionElement, face));
    // The model lists a change from upright to move with NONE, so the second order carries only
    // the new posture code and no animation.
    ASSERT_EQ(actor->GetOrders().size(), 2u);
    EXPECT_EQ(actor->GetOrders().back()->GetPostureCode(), table->GetPostureCode("move", "move"));
    EXPECT_FALSE(actor->GetOrders().back()->HasAnimation()) << "NONE";
}

TEST_F(Actors, FaceOrdersTurnWithinTheTurnSpeedAndAtOnceWithout) {
    const float pi = 3.14159265f;
    struct Case {
        float turnSpeed; // degrees per second, 0 for none
        float budget;
        float expectedTurn; // degrees turned in the frame
        float expectedUsed;
    } const cases[] = {{90, 0.5f, 45, 0.5f}, {360, 0.5f, 90, 0.25f}, {0, 0.5f, 90, 0}};
    for (const Case& c : cases) {
        WalkingActor* actor = NewActor();
        // The movement mode keeps radians per second, so the table's degrees are converted; this
        // replaces the value read from the model.
        actor->GetMovementMode(BaseActor::WalkMode).turnSpeed = c.turnSpeed * pi / 180;
        actor->SetHeading(Point3(0, 0, 1));
        Properties face;
        face.SetVector3(BaseActor::ActionPoint, Vector3D<float>(10, 0, 0)); // a quarter turn
        Start(Element(actor, BaseActor::FacePointElement, face));
        // ExecuteOrder is called directly and not through the frame, so the order stays in the
        // list and can be executed a second time below.
        Order& order = *actor->GetOrders().front();
        actor->SetFrameBudget(c.budget);
        // Starting at -1 shows whether the call really wrote the time used. The check for NaN
        // below guards the case without a turn speed, where a division by it would give no number.
        float used = -1;
        int done = actor->ExecuteOrder(order.GetKind(), order.GetElement(), order, used);
        // Even a turn that arrives in this frame answers 0; only the next call finds the actor
        // facing the point and answers 1.
        EXPECT_EQ(done, 0) << c.turnSpeed;
        EXPECT_FALSE(std::isnan(used)) << c.turnSpeed;
        EXPECT_NEAR(used, c.expectedUsed, 1e-4) << c.turnSpeed;
        // Rounding can push the dot product just past 1, where acos would give NaN, so it is
        // clamped first.
        float turned = std::acos(std::clamp(actor->GetHeading().Dot(Point3(0, 0, 1)), -1.0f, 1.0f)) * 180 / pi;
        EXPECT_NEAR(turned, c.expectedTurn, 0.05f) << c.turnSpeed;
        EXPECT_EQ(actor->Last(), "move,move,turn_right") << c.turnSpeed;
        if (c.expectedTurn == 90) {
            used = -1;
            EXPECT_EQ(actor->ExecuteOrder(order.GetKind(), order.GetElement(), order, used), 1) << "facing it";
            EXPECT_EQ(actor->Last(), "upright,wait,wait");
        }
        // Ends this case's sequence, so the next case starts with an empty manager.
        manager.Clear();
    }
}

TEST_F(Actors, APathBecomesOneGroupOfMoveStepsWalkedWithoutAStop) {
    BuildSite();
    // A third room beyond the second, through a door of its own.
    PathFinder::GetInstance().AddWalkableArea(Vector3D<float>(100, 0, 0), Vector3D<float>(150, 0, 80));
    // This door is at z = 65 while the first is at z = 35, so the path has to bend and cannot
    // shrink to one straight step.
    PathFinder::GetInstance().RemoveBlock(Vector3D<float>(105, 0, 65), {0, 0, 0, 0});
    WalkingActor* actor = NewActor(Point3(25, 0, 35));
    const Point3 destination(125, 0, 65);
    Properties p = MoveTo(destination);
    p.SetFloat(BaseActor::SpeedOverride, 12);
    // The point to look at is 10 units beyond the destination in x, and the last step should carry
    // just that difference, (10, 0, 0).
    p.SetVector3(BaseActor::ActionPoint, Vector3D<float>(135, 0, 65));
    Sequence* s = Start(Element(actor, BaseActor::MoveElement, p));
    // Copies of the shared pointers, so the steps can be inspected without going back to the
    // actor's own list.
    std::vector<std::shared_ptr<Order>> orders(actor->GetOrders().begin(), actor->GetOrders().end());
    // Beyond each door, then the destination: smoothing dropped the rest.
    ASSERT_EQ(orders.size(), 3u);
    const int32_t group = orders.front()->GetId();
    for (size_t i = 0; i < orders.size(); ++i) {
        const Order& o = *orders[i];
        EXPECT_EQ(o.GetId(), group) << i;
        EXPECT_EQ(o.GetKind(), Order::MoveStep) << i;
        // Only the third step is marked as last; the two at the doors are passed without coming to
        // rest.
        EXPECT_EQ(o.properties.GetBool(Order::LastNode), i + 1 == orders.size()) << i;
        // 12 comes from SpeedOverride; the model's own walking speed is 14.
        EXPECT_FLOAT_EQ(o.properties.GetFloat(Order::Speed), 12) << "the element's speed";
        EXPECT_EQ(o.GetAnimation(), Id("move", "move", "move"));
        EXPECT_EQ(o.GetPlayMode(), 1);
    }
    EXPECT_EQ(orders.back()->properties.GetVector3(Order::Target), Vector3D<float>(125, 0, 65));
    EXPECT_EQ(orders.back()->properties.GetVector3(Order::LookOffset), Vector3D<float>(10, 0, 0));

    // 400 frames are about 13 s, enough for 160 units at speed 12. The straight line is about 104
    // units, so a walk that gets stuck fails here instead of looping on.
    for (int i = 0; i < 400 && s->GetState() != 3; ++i) Frame();
    EXPECT_EQ(s->GetState(), 3);
    EXPECT_LT(Distance(actor->GetPosition(), destination), 0.01f);
    // One stop: at the end, where the actor rests.
    int stops = 0;
    // Each comparison adds 1 or 0. A rest at either door would bring the count above 1.
    for (const std::string& name : actor->played) stops += name == "upright,wait,wait";
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(actor->Last(), "upright,wait,wait");
    // The resting animation belongs to the upright posture, but the posture code stays that of
    // walking: arriving queues no change of posture.
    EXPECT_EQ(actor->GetPostureCode(), table->GetPostureCode("move", "move"));
}

TEST_F(Actors, AGroupAnsweredTwoIsRemovedAtOnce) {
    // A game kind that finishes its whole group.
    struct GroupActor : WalkingActor {
        using WalkingActor::WalkingActor;
        int ExecuteOrder(int kind, SequenceElement* e, Order& o, float& used) override {
            // The answer 2 ends every order of the front order's group. The time used is left as
            // it was, so the pass can go on to the next group.
            return kind == 10 ? 2 : WalkingActor::ExecuteOrder(kind, e, o, used);
        }
    };
    auto* actor = scope.engine.Add(std::make_unique<GroupActor>("TestWorker", table));
    for (int32_t id : {7, 7, 7, 8}) {
        auto order = std::make_shared<Order>(nullptr, actor);
        order->SetKind(10);
        order->SetId(id);
        actor->GetOrders().push_back(order);
    }
    actor->SetFrameBudget(0.1f);
    actor->RunOrders();
    EXPECT_TRUE(actor->GetOrders().empty()) << "7, 7 and 7 at once, then 8 in the same pass";
}

TEST_F(Actors, AnUnreachableTargetTeleportsOrBuildsNothing) {
    BuildSite();
    WalkingActor* actor = NewActor(Point3(25, 0, 35));
    // The rooms end at x = 100 and z = 80, so no walkable area holds this point. Teleporting is
    // what an actor does unless told otherwise.
    Sequence* s = Start(Element(actor, BaseActor::MoveElement, MoveTo(Point3(500, 0, 500))));
    EXPECT_EQ(actor->GetPosition(), Point3(500, 0, 500));
    // Teleporting leaves no orders to carry out, so the element does not become the current one.
    EXPECT_EQ(actor->GetCurrentElement(), nullptr);
    EXPECT_NE(s->GetState(), 2);
    EXPECT_NE(ReadLog().find("Unable to reach position, teleporting actor !"), std::string::npos);

    WalkingActor* stays = NewActor(Point3(25, 0, 35));
    // With teleporting off the same target leaves the actor where it is, also without orders.
    stays->SetTeleportWhenUnreachable(false);
    Start(Element(stays, BaseActor::MoveElement, MoveTo(Point3(500, 0, 500))));
    EXPECT_EQ(stays->GetPosition(), Point3(25, 0, 35));
    EXPECT_TRUE(stays->GetOrders().empty());

    // A straight move needs no path at all.
    Properties straight = MoveTo(Point3(600, 0, 600));
    straight.SetBool(BaseActor::StraightMove, true);
    // This target is outside the rooms as well, yet one order is built, because a straight move
    // does not ask the path finder.
    Start(Element(stays, BaseActor::MoveElement, straight));
    ASSERT_EQ(stays->GetOrders().size(), 1u);
    EXPECT_FALSE(stays->GetOrders().front()->properties.GetBool(Order::AvoidanceOff));

    // Without "stair up" the floor above cannot be reached on foot.
    WriteModel("NoStairs", R"(<POSTURE name="upright"/><STATE name="wait"/><ACTION name="wait">Idle</ACTION>
        <POSTURE name="move"/><STATE name="move"/><ACTION name="move" speed="10">Walk</ACTION>
        <ACTION name="stair down">Walk</ACTION>)");
    // The model has "stair down" but no "stair up". The target is the one the worker reaches by
    // the stair in the next test, so the missing action decides.
    auto* barrow = scope.engine.Add(std::make_unique<WalkingActor>("NoStairs", &ReadModel("NoStairs")));
    barrow->position = Point3(25, 0, 35);
    barrow->SetTeleportWhenUnreachable(false);
    Start(Element(barrow, BaseActor::MoveElement, MoveTo(Point3(85, 30, 65))));
    EXPECT_TRUE(barrow->GetOrders().empty());
}

TEST_F(Actors, AWalkAcrossTwoSectorsAndAStairKeepsToItsFrameBudgets) {
    BuildSite();
    WalkingActor* actor = NewActor(Point3(25, 0, 35));
    const Point3 destination(85, 30, 65);
    Sequence* s = Start(Element(actor, BaseActor::MoveElement, MoveTo(destination)));
    bool stairStep = false;
    // Steps on level ground are skipped; every step with a stair animation has to be a climb, and
    // stairStep makes sure that there was at least one.
    for (const auto& order : actor->GetOrders()) {
        if (order->GetAnimation() != Id("move", "move", "stair up") &&
            order->GetAnimation() != Id("move", "move", "stair down"))
            continue;
        stairStep = true;
        EXPECT_EQ(order->GetAnimation(), Id("move", "move", "stair up"))
            << "the walk only climbs, from the stair's foot on";
        // The stair action has a speed of 8 in the model, where plain walking has 14.
        EXPECT_FLOAT_EQ(order->properties.GetFloat(Order::Speed), 8) << "the stair's own values";
        EXPECT_FALSE(order->properties.GetBool(Order::AvoidanceOff));
    }
    EXPECT_TRUE(stairStep);

    const float dt = 1.0f / 30, speed = actor->GetSteerParameter(Mobile::Speed);
    int frames = 0, mostPasses = 0;
    // The limit of 900 frames is 30 s; a normal walk leaves the loop when its finished sequence is
    // dropped by the manager.
    for (; frames < 900 && manager.GetSequenceCount() > 0; ++frames) {
        Point3 before = actor->GetPosition();
        mostPasses = std::max(mostPasses, Frame(dt));
        // However many passes a frame takes, together they may not move the actor further than one
        // frame at full speed, 14 / 30 or about 0.47 units. The factor 1.001 allows for rounding.
        EXPECT_LE(Distance(before, actor->GetPosition()), speed * dt * 1.001f) << "frame " << frames;
        EXPECT_GE(actor->GetFrameBudget(), 0.0f);
    }
    EXPECT_EQ(manager.GetSequenceCount(), 0u) << "done and gone";
    EXPECT_LT(Distance(actor->GetPosition(), destination), 0.01f);
    // 150 units at 14 a second are about 10.7 s or 321 frames; 450 frames leave room for turns and
    // the slower stair.
    EXPECT_LT(frames, 450) << "about 150 units at 14 a second, turns included";
    EXPECT_LE(mostPasses, 3);
    EXPECT_FALSE(actor->IsBusy());
    EXPECT_EQ(actor->Last(), "upright,wait,wait");
    EXPECT_EQ(PathFinding::PathNodeStore::GetInstance().GetHeldCount(), 0u) << "the path went back to the store";
    (void)s;

    // The way back goes down the same stair.
    Start(Element(actor, BaseActor::MoveElement, MoveTo(Point3(25, 0, 35))));
    // Going down is counted while any climb fails at once, so the direction of travel has to
    // choose the animation.
    int down = 0;
    for (const auto& order : actor->GetOrders()) {
        EXPECT_NE(order->GetAnimation(), Id("move", "move", "stair up"));
        if (order->GetAnimation() == Id("move", "move", "stair down")) ++down;
    }
    EXPECT_GT(down, 0);
}

TEST_F(Actors, AChangedFloorMakesAWalkPlanAgainOnce) {
    InstallSiteConversions();
    PathFinder& finder = PathFinder::GetInstance();
    finder.AddWalkableArea(Vector3D<float>(0, 0, 0), Vector3D<float>(100, 0, 80));
    // The upper floor covers the same x and z as the ground, so only the height tells the two
    // changes below apart.
    finder.AddWalkableArea(Vector3D<float>(0, 30, 0), Vector3D<float>(100, 30, 80));
    WalkingActor* actor = NewActor(Point3(15, 0, 35));
    // Without this connection the actor would not hear of changed floors and would keep its old
    // path.
    actor->ConnectWalkableAreaSignal();
    const Point3 destination(85, 0, 35);
    Start(Element(actor, BaseActor::MoveElement, MoveTo(destination)));
    ASSERT_EQ(actor->GetOrders().size(), 1u) << "one room: straight there";
    Frame();
    // Taken after a frame, when the walk is under way; the checks below compare against this
    // number.
    const int32_t group = actor->GetOrders().front()->GetId();

    // Another floor changing leaves the walk alone.
    finder.RemoveBlock(Vector3D<float>(55, 30, 35), {1, 1, 1, 1});
    EXPECT_EQ(actor->GetOrders().front()->GetId(), group);

    // A block in the way: the walk is planned again, once, around it.
    finder.RemoveBlock(Vector3D<float>(55, 0, 35), {1, 1, 1, 1});
    ASSERT_FALSE(actor->GetOrders().empty());
    // Each planning takes the next group number: exactly one higher means it was planned once,
    // while two plannings would give group + 2.
    EXPECT_EQ(actor->GetOrders().front()->GetId(), group + 1);
    EXPECT_GT(actor->GetOrders().size(), 1u);
    // The straight way is 70 units, about 5 s at speed 14; 300 frames are 10 s and leave time for
    // the detour.
    for (int i = 0; i < 300 && actor->IsBusy(); ++i) Frame();
    EXPECT_LT(Distance(actor->GetPosition(), destination), 0.01f);
}

TEST_F(Actors, BrainStatesFollowTheElementsAndItsMessages) {
    WalkingActor* actor = NewActor();
    auto* brain = new TestBrain(actor);
    actor->SetBrain(brain);
    for (int state : {0, 1, 2}) brain->Track(state);

    // Setting the current state again calls nothing and finishes nothing.
    Properties wait;
    wait.SetFloat(BaseActor::WaitDuration, 1);
    Start(Element(actor, BaseActor::WaitElement, wait));
    // Drops the "started" of the wait, so the log shows only what SetState does.
    brain->log.clear();
    // If this were treated as a real change, the log would show "-0" and "+0" and the wait's
    // orders would be finished.
    brain->SetState(0, true);
    EXPECT_TRUE(brain->log.empty());
    EXPECT_FALSE(actor->GetOrders().empty());

    // Property 0 on start, 1 on finish (which finishes the element), 14 posts when it ends.
    Listener finished(70), aborted(71);
    Properties walk;
    walk.SetFloat(BaseActor::WaitDuration, 0.1f);
    walk.SetInt(0, 1);
    walk.SetInt(1, 2);
    walk.SetInt(14, 70);
    // Ends the earlier wait before the log is emptied, so its abort does not show up among the
    // entries compared below.
    manager.Clear();
    brain->log.clear();
    Start(Element(actor, BaseActor::WaitElement, walk));
    // The change of state happens although the brain is not active yet; activity only decides
    // about updates and messages.
    EXPECT_EQ(brain->log, (std::vector<std::string>{"started", "-0", "+1"}));
    EXPECT_EQ(brain->Update(), 0) << "inactive: no handler";
    EXPECT_EQ(brain->log.size(), 3u);
    brain->Activate();
    // One frame of 0.2 s is longer than the wait of 0.1 s, so the element ends in this frame and
    // the brain goes on to state 2.
    Frame(0.2f);
    ASSERT_EQ(finished.messages.size(), 1u);
    EXPECT_EQ(finished.messages[0].first, static_cast<BaseActor*>(actor));
    EXPECT_EQ(brain->GetState(), 2);
    std::vector<std::string> leaveAndEnter(brain->log.begin(), brain->log.end());
    // Only the presence of "-1" and "+2" is checked, as updates and the word "finished" can stand
    // between them.
    EXPECT_NE(std::find(leaveAndEnter.begin(), leaveAndEnter.end(), "-1"), leaveAndEnter.end());
    EXPECT_NE(std::find(leaveAndEnter.begin(), leaveAndEnter.end(), "+2"), leaveAndEnter.end());
    EXPECT_TRUE(brain->heard.empty() || brain->heard.back() == 70u) << "an active brain hears messages";

    // Property 15 posts once when the element is aborted; Stop aborts it.
    Properties doomed;
    doomed.SetFloat(BaseActor::WaitDuration, 5);
    doomed.SetInt(15, 71);
    Start(Element(actor, BaseActor::WaitElement, doomed));
    actor->Stop();
    EXPECT_EQ(aborted.messages.size(), 1u);
    EXPECT_FALSE(actor->IsBusy());
    // The aborted element adds nothing for the first listener; its only message went out under 71.
    EXPECT_EQ(finished.messages.size(), 1u);
}

TEST_F(Actors, BrainsLeaveTheMessengerHoweverTheyEnd) {
    Messenger& messenger = Messenger::GetInstance();
    WalkingActor* actor = NewActor();
    auto* brain = new TestBrain(actor);
    actor->SetBrain(brain);
    brain->Activate();
    brain->Activate(); // already active: nothing more
    EXPECT_TRUE(messenger.IsSubscribed(brain));

    // A brain that goes while active leaves the messenger; so does the one
    // whose actor goes.
    actor->SetBrain(new TestBrain(actor));
    // The replaced brain is gone by now, so the pointer serves for the comparison only and must
    // not be followed.
    EXPECT_FALSE(messenger.IsSubscribed(brain));
    IBrain* second = actor->GetBrain();
    second->Activate();
    {
        // This actor is held by the test and not by the engine, so it and its active brain end
        // with the block.
        auto doomed = std::make_unique<WalkingActor>("TestWorker", table);
        auto* third = new TestBrain(doomed.get());
        doomed->SetBrain(third);
        third->Activate();
    }
    // Only the second brain is left; the first and the third have both gone from the list.
    EXPECT_EQ(messenger.GetSubscribers().size(), 1u);

    // The end of a run unsubscribes whatever is left; the brain's own
    // deactivation later is then harmless.
    messenger.Unsubscribe(second);
    EXPECT_NO_THROW(second->Deactivate());
    EXPECT_FALSE(second->IsActive());

    // Unregistering deactivates the brain, stops the sounds and posts message 0.
    second->Activate();
    Listener removed(0);
    actor->PlayAnimationByNames("upright", "wait", "work");
    actor->SetFrameBudget(0.5f);
    // 0.5 s at speed 1 is past the hammer's delay of 0.25 s, so one sound is playing when the
    // actor is unregistered.
    actor->UpdateSounds(0.5f, 1.0f);
    ASSERT_EQ(scope.sounds.plays.size(), 1u);
    actor->Unregister();
    EXPECT_FALSE(second->IsActive());
    EXPECT_FALSE(messenger.IsSubscribed(second));
    EXPECT_EQ(scope.sounds.stops, (std::vector<int>{1}));
    ASSERT_EQ(removed.messages.size(), 1u);
    EXPECT_EQ(removed.messages[0].first, static_cast<BaseActor*>(actor));
    // The message is about the actor as a whole, so it names no element.
    EXPECT_EQ(removed.messages[0].second, nullptr);
}

TEST_F(Actors, AnimationSoundsStartAfterTheirDelayAndFollowTheActor) {
    WalkingActor* actor = NewActor(Point3(5, 0, 5));
    const uint32_t work = Id("upright", "wait", "work");
    ASSERT_EQ(scope.sounds.loads.size(), 1u) << "loaded with the model";
    actor->PlayAnimation(2, work, 0);
    ASSERT_EQ(actor->GetAnimationSounds().size(), 1u);
    actor->UpdateSounds(0.1f, 2.0f); // 0.2 s of game time: before the 0.25 s delay
    EXPECT_TRUE(scope.sounds.plays.empty());
    // The second call brings the total to 0.4 s of game time, past the delay, and the sound
    // starts.
    actor->UpdateSounds(0.1f, 2.0f);
    ASSERT_EQ(scope.sounds.plays.size(), 1u);
    EXPECT_EQ(scope.sounds.plays[0].position, Point3(5, 0, 5));
    EXPECT_EQ(scope.sounds.plays[0].group, 1);
    actor->position = Point3(6, 0, 5);
    // Once started, the sound is moved to the actor's place on each update; the 1 is the handle of
    // that first sound.
    actor->UpdateSounds(0.1f, 1.0f);
    EXPECT_EQ(scope.sounds.moves, (std::vector<int>{1}));

    // A stop ends the playing sound of the animation; one not yet started stays.
    actor->QueueAnimationSound(work);
    actor->StopAnimationSound(work);
    EXPECT_EQ(scope.sounds.stops, (std::vector<int>{1}));
    ASSERT_EQ(actor->GetAnimationSounds().size(), 1u);
    EXPECT_FALSE(actor->GetAnimationSounds().front().started);
    // NoAnimation leaves a sound that has not started in the list as well.
    actor->StopAnimationSound(BaseActor::NoAnimation);
    EXPECT_EQ(actor->GetAnimationSounds().size(), 1u);
}

TEST_F(Actors, AWalkSavedHalfWayIsPlannedAgainWhenLoaded) {
    BuildSite();
    WalkingActor* actor = NewActor(Point3(25, 0, 35));
    Start(Element(actor, BaseActor::MoveElement, MoveTo(Point3(85, 30, 65))));
    // 20 frames are two thirds of a second, at most about 9 units of the way, so the actor is
    // still on the ground and far from the stair.
    for (int i = 0; i < 20; ++i) Frame();
    // A round value set just before saving, so the loaded heading can be compared exactly.
    actor->SetHeading(Point3(1, 0, 0));
    ASSERT_TRUE(actor->IsBusy());
    const size_t ordersLeft = actor->GetOrders().size();

    // Loading has to read in this same order: engine state, then for each actor its own data and
    // its position.
    auto save = [&](Serializer& s) {
        s.SerializeEngineState();
        for (size_t i = 0; i < scope.engine.GetActorCount(); ++i) {
            auto* a = static_cast<WalkingActor*>(scope.engine.GetActorByIndex(int(i)));
            a->Serialize(s);
            float x = a->position.x, y = a->position.y, z = a->position.z;
            s.SerializeInt(x), s.SerializeInt(y), s.SerializeInt(z);
            // When writing, this puts back the value just taken; the position is stored apart
            // because the actor's own Serialize does not cover it here.
            a->position = Point3(x, y, z);
        }
    };
    Bytes bytes = Write(save);
    // Kept now, because loading empties the actor list and the old pointer must not be used after
    // that.
    const Point3 where = actor->GetPosition();
    // Loading: the engine frame empties the sequences and the actor list;
    // the game makes its actors again and reads them.
    WalkingActor* loaded = nullptr;
    Read(bytes, [&](Serializer& s) {
        s.SerializeEngineState();
        loaded = scope.engine.Add(std::make_unique<WalkingActor>("TestWorker", table));
        float x = 0, y = 0, z = 0;
        // Reads the one actor that was saved; the position follows in the same order as it was
        // written.
        loaded->Serialize(s);
        s.SerializeInt(x), s.SerializeInt(y), s.SerializeInt(z);
        loaded->position = Point3(x, y, z);
    });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPosition(), where);
    EXPECT_EQ(loaded->GetHeading(), Point3(1, 0, 0));
    ASSERT_NE(loaded->GetCurrentElement(), nullptr);
    // The saved element has to name the new actor as its performer, not the one it was saved with.
    EXPECT_EQ(loaded->GetCurrentElement()->GetPerformer(), static_cast<ISequencePerformer*>(loaded));
    EXPECT_FALSE(loaded->GetOrders().empty());
    // The new plan starts from the place reached, so it may need one step more than was left, but
    // not the whole path again.
    EXPECT_LE(loaded->GetOrders().size(), ordersLeft + 1);
    EXPECT_EQ(loaded->GetOrders().front()->GetActor(), static_cast<BaseActor*>(loaded));
    EXPECT_EQ(loaded->GetOrders().front()->GetId(), loaded->GetOrders().back()->GetId()) << "planned again";
    for (int i = 0; i < 600 && loaded->IsBusy(); ++i) Frame();
    EXPECT_LT(Distance(loaded->GetPosition(), Point3(85, 30, 65)), 0.01f);
}

TEST_F(Actors, CountdownsUseTheFrameAtTheGameSpeed) {
    scope.engine.frameTime = 0.1f;
    // A frame of 0.1 s at factor 2 counts as 0.2 s, so the 0.5 s run down to 0.3, then 0.1, then
    // 0.
    scope.engine.SetSpeedFactor(2);
    float remaining = 0.5f, used = 0;
    EXPECT_FALSE(BaseActor::Countdown(remaining, used));
    EXPECT_FLOAT_EQ(used, 0.2f);
    EXPECT_FALSE(BaseActor::Countdown(remaining, used));
    EXPECT_TRUE(BaseActor::Countdown(remaining, used));
    // The last call needs only 0.1 s of the 0.2 s on offer and reports just that, so the rest
    // stays free for other orders.
    EXPECT_FLOAT_EQ(used, 0.1f);
    EXPECT_EQ(remaining, 0.0f);
    scope.engine.SetSpeedFactor(1);
}
