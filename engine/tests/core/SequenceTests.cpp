/*
 * Drives sequences of elements through SequenceManager and checks which callbacks their performers
 * get, in what order, and when sequences disappear. AddSequence runs a first step at once and
 * Update carries on from there, while FakeActor answers each Perform with a state and records the
 * calls. In these tests state 1 is waiting to be performed, 2 running, 3 done, 4 postponed and 5
 * aborted. The manager is a singleton shared by the tests, so the fixture clears it around each
 * one. Later tests cover element ids, destruction during callbacks, saving and loading, and
 * building sequences from templates.
 */
#include <gtest/gtest.h>
#include <memory>
#include "Animatronics.h"
#include "Fakes/FakeActor.h"
#include "Fakes/FakeEngine.h"
#include "SaveBytes.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceElementTemplate.h"
#include "SequenceError.h"
#include "SequenceManager.h"
#include "SequenceTemplate.h"

using namespace Tarnwick;
using namespace Tarnwick::Fakes;

namespace {
using Calls = std::vector<std::string>;

// The name goes into property 1, which is the number that appears in the recorded calls, as in
// "Perform 1". The element is allocated with new, so it has to be handed to a sequence or chain,
// or deleted by the test.
SequenceElement* Element(ISequencePerformer* performer, int name, uint32_t type = 0) {
    Properties p;
    p.SetInt(1, name);
    return new SequenceElement(performer, type, p);
}

// TearDown clears the manager while the engine member still exists, so the remaining sequences go
// before the actors they point to. Clearing does not reset the id counter, which is why tests
// compare ids with a value read at their start.
class Sequences : public ::testing::Test {
protected:
    void SetUp() override { manager.Clear(); }
    void TearDown() override { manager.Clear(); }

    FakeActor* NewActor() { return scope.engine.Add(std::make_unique<FakeActor>()); }
    // Adds the elements in the given order as heads; a chain is passed by its head alone. The
    // tests hand the result to the manager and do not delete it, so the pointer is good only until
    // an update drops the sequence.
    Sequence* Of(std::initializer_list<SequenceElement*> elements, int priority = 0) {
        auto* s = new Sequence(priority);
        for (auto* e : elements) s->AddElement(e);
        return s;
    }

    ScopedEngine scope;
    SequenceManager& manager = SequenceManager::GetInstance();
};
} // namespace

TEST_F(Sequences, TwoElementsDoneAtOnce) {
    FakeActor* a = NewActor();
    Sequence* s = Of({Element(a, 1), Element(a, 2)});
    manager.AddSequence(s);
    // The actor has no scripted answers and reports done at once. The first step finishes element
    // 1 and performs element 2, but leaves the finishing of 2 to the next update, so the sequence
    // still counts as running.
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Finished 1", "Perform 2"}));
    EXPECT_EQ(s->GetState(), 2);
    EXPECT_EQ(s->GetFront()->GetInt(1), 2);

    manager.Update();
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Finished 1", "Perform 2", "Finished 2"}));
    EXPECT_EQ(s->GetState(), 3);
    EXPECT_TRUE(s->IsFinished());
    // A finished sequence stays in the manager until the following update, which lets callers
    // still read its state here. After that update s must not be used.
    EXPECT_EQ(manager.GetSequenceCount(), 1u);

    manager.Update();
    EXPECT_EQ(manager.GetSequenceCount(), 0u);
}

TEST_F(Sequences, RunningElementFinishesOnALaterUpdate) {
    FakeActor* a = NewActor();
    // Scripted answers are used up one per Perform; afterwards defaultAnswer applies.
    a->answers = {2};
    Sequence* s = Of({Element(a, 1)});
    manager.AddSequence(s);
    EXPECT_EQ(s->GetState(), 2);
    EXPECT_EQ(s->GetFront()->GetState(), 2);
    EXPECT_TRUE(s->GetFront()->IsSequenceRunning());
    manager.Update(); // still running: nothing is asked again
    EXPECT_EQ(a->calls, (Calls{"Perform 1"}));
    s->GetFront()->SetState(3); // the performer reports it done
    manager.Update();
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Finished 1"}));
    EXPECT_EQ(s->GetState(), 3);
}

TEST_F(Sequences, AbortAnswerAbortsEveryElementNotDone) {
    FakeActor* a = NewActor();
    FakeActor* b = NewActor();
    SequenceElement* head = Element(a, 1);
    // Element 2 is never performed, since its head aborts first, yet it still gets its Aborted
    // callback.
    head->AppendLinked(Element(b, 2));
    SequenceElement* done = Element(b, 3);
    Sequence* s = Of({head, done, Element(b, 4)});
    // Marked done before the sequence starts, so that the abort has an element to pass over.
    done->SetState(3);
    a->answers = {5};
    manager.AddSequence(s);
    EXPECT_EQ(s->GetState(), 5);
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Aborted 1"}));
    EXPECT_EQ(b->calls, (Calls{"Aborted 4", "Aborted 2"})); // last head first; element 3 was done
    manager.Update();
    EXPECT_EQ(manager.GetSequenceCount(), 0u);
}

// The first answer 4 is asked twice in the first step; the postponed
// sequence is asked again on later updates until it can start.
TEST_F(Sequences, PostponedSequenceIsRetried) {
    FakeActor* a = NewActor();
    // The first step uses up two of the 4s. The update then gets the last 4 and the 3, so the
    // calls are two, then two more Performs and one Finished: five in all.
    a->answers = {4, 4, 4, 3};
    Sequence* s = Of({Element(a, 1)});
    manager.AddSequence(s);
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Perform 1"}));
    EXPECT_EQ(s->GetState(), 4);
    // Postponing puts the element back to 1, which is what allows it to be performed again.
    EXPECT_EQ(s->GetFront()->GetState(), 1);
    manager.Update();
    EXPECT_EQ(a->calls.size(), 5u);
    EXPECT_EQ(s->GetState(), 3);
    EXPECT_EQ(a->calls.back(), "Finished 1");
}

TEST_F(Sequences, EmptySequenceIsDoneWithoutPerforming) {
    Sequence* s = Of({});
    manager.AddSequence(s);
    // With no element to wait for, the first step already sets the state to done; removal still
    // waits for the update.
    EXPECT_EQ(s->GetState(), 3);
    EXPECT_TRUE(s->IsFinished());
    manager.Update();
    EXPECT_EQ(manager.GetSequenceCount(), 0u);
}

TEST_F(Sequences, ChainMembersRunWithTheirHead) {
    FakeActor* a = NewActor();
    FakeActor* b = NewActor();
    b->answers = {2};
    SequenceElement* head = Element(a, 1);
    SequenceElement* member = Element(b, 2);
    head->AppendLinked(member);
    Sequence* s = Of({head, Element(a, 3)});
    // Adding the head also sets the owner of the elements linked behind it.
    EXPECT_EQ(member->GetOwner(), s);
    manager.AddSequence(s);
    EXPECT_EQ(b->calls, (Calls{"Perform 2"}));
    EXPECT_EQ(s->GetState(), 2); // not done while a chain member runs
    manager.Update();
    ASSERT_EQ(manager.GetSequenceCount(), 1u);
    EXPECT_EQ(head->GetState(), 3);
    // GetState(true) takes the whole chain into account: the head is 3 but its member is 2, so the
    // result is 2. The head stays at the front until the member is done too, which holds back
    // element 3.
    EXPECT_EQ(head->GetState(true), 2); // the chain is not done
    EXPECT_EQ(s->GetFront(), head);

    member->SetState(3);
    manager.Update();
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Finished 1", "Perform 3"}));
    EXPECT_EQ(b->calls, (Calls{"Perform 2", "Finished 2"}));
    EXPECT_EQ(s->GetFront()->GetInt(1), 3);
}

TEST_F(Sequences, ChainsCannotLoop) {
    // Null performers will do here because nothing is performed.
    SequenceElement* a = Element(nullptr, 1);
    SequenceElement* b = Element(nullptr, 2);
    a->AppendLinked(b);
    // The three refused calls cover an element linked to itself, to one ahead of it in its chain,
    // and to one already behind it. The length of 2 afterwards shows that a refused call leaves
    // the chain as it was.
    EXPECT_THROW(a->AppendLinked(a), SequenceError);
    EXPECT_THROW(b->AppendLinked(a), SequenceError);
    EXPECT_THROW(a->AppendLinked(b), SequenceError);
    EXPECT_EQ(a->GetChainLength(), 2);
    EXPECT_TRUE(a->ChainContains(b));
    // A head owns its linked elements, so deleting b as well would free it twice.
    delete a; // and b with it
}

TEST_F(Sequences, EmptySequenceErrors) {
    // This sequence lives on the stack and is not given to the manager, which would otherwise
    // delete it.
    Sequence s(0);
    try {
        s.GetFront();
        FAIL();
    } catch (const SequenceError& e) {
        EXPECT_EQ(e.GetText(), "Trying to get an element from an empty sequence");
    }
    try {
        s.PopFront();
        FAIL();
    } catch (const SequenceError& e) {
        EXPECT_EQ(e.GetText(), "There is no such thing as next element");
    }
}

// An element of equal priority interrupts the running one by aborting its
// sequence, as actors do; the interrupted sequence is then dropped.
TEST_F(Sequences, InterruptionAbortsTheRunningSequence) {
    FakeActor* a = NewActor();
    a->answers = {2};
    Sequence* first = Of({Element(a, 1), Element(a, 2)});
    manager.AddSequence(first);
    ASSERT_EQ(a->current, first->GetFront());
    // The abort happens inside Perform 3, while the manager is still starting the second sequence.
    // That is why both Aborted calls, last element first, come between "Perform 3" and "Finished
    // 3".
    a->onPerform = [&](SequenceElement* e) {
        if (e->GetInt(1) == 3 && a->current) a->current->SetSequenceState(5);
    };
    Sequence* second = Of({Element(a, 3)});
    manager.AddSequence(second);
    EXPECT_EQ(first->GetState(), 5);
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Perform 3", "Aborted 2", "Aborted 1", "Finished 3"}));
    manager.Update();
    manager.Update();
    EXPECT_EQ(manager.GetSequenceCount(), 0u);
}

TEST_F(Sequences, PoppedElementIsNoLongerCurrent) {
    FakeActor* a = NewActor();
    a->answers = {2};
    Sequence* s = Of({Element(a, 1), Element(a, 2)});
    manager.AddSequence(s);
    a->defaultAnswer = 2;
    s->GetFront()->SetState(3);
    // Points the actor at an element that is about to be deleted. Unless the pop and the next
    // Perform replace that pointer, the GetInt below reads freed memory.
    a->onFinished = [&](SequenceElement* e) { a->current = e; }; // forgets to let go
    manager.Update();
    EXPECT_NE(a->current, nullptr);
    EXPECT_EQ(a->current->GetInt(1), 2); // the new element, not the deleted one
}

// Element ids are sequence index × 65536 plus the element's position, chain
// members counted after their head.
TEST_F(Sequences, ElementIds) {
    FakeActor* a = NewActor();
    // Elements that keep running are not popped, so positions stay fixed while the ids are
    // checked.
    a->defaultAnswer = 2;
    int32_t firstId = int32_t(manager.GetIdCounter()); // the counter is never reset
    for (int i = 0; i < 3; ++i) manager.AddSequence(Of({Element(a, 10 * i)}));
    SequenceElement* head = Element(a, 30);
    head->AppendLinked(Element(a, 31));
    manager.AddSequence(Of({head, Element(a, 32)}));
    Sequence* empty = Of({});
    manager.AddSequence(empty);

    Sequence* third = manager.GetSequence(3);
    // The sequence at index 3 starts at 3 × 65536 = 196608. Its head 30 is position 0, the linked
    // 31 is position 1 and the next head 32 is position 2.
    EXPECT_EQ(manager.GetElementId(third->GetElement(0)), 196608u);
    EXPECT_EQ(manager.GetElementId(third->GetElement(1)), 196609u);
    EXPECT_EQ(manager.GetElementId(third->GetElement(2)), 196610u);
    EXPECT_EQ(third->GetElement(1), head->GetLinked());
    for (uint32_t id : {196608u, 196609u, 196610u}) EXPECT_EQ(manager.GetElementId(manager.GetElementFromId(id)), id);
    EXPECT_EQ(manager.GetElementId(third->GetElement(2)), 196610u);
    EXPECT_EQ(manager.IndexOf(empty), 4);
    // The id comes from the running counter and the index from the place in the manager, so the
    // two agree only when the counter started at zero.
    EXPECT_EQ(manager.GetSequence(4)->GetId(), firstId + 4);
    // Sequence 4 exists but is empty, so no position in it is valid; the next line asks for
    // position 3 where only 0 to 2 exist.
    EXPECT_THROW(manager.GetElementFromId(4 * 65536 + 65535), Serializer::DataNotYetAvailable);
    EXPECT_THROW(manager.GetElementFromId(3 * 65536 + 3), Serializer::DataNotYetAvailable);
    EXPECT_THROW(manager.GetSequence(5), Serializer::DataNotYetAvailable);
    EXPECT_EQ(manager.IndexOf(nullptr), -1);
    EXPECT_TRUE(manager.ContainsElement(head->GetLinked()));
}

TEST_F(Sequences, DestroyingAPerformerDeletesItsSequences) {
    FakeActor* a = NewActor();
    // Held by the test and not by the engine, so that it can be destroyed at a chosen moment.
    auto b = std::make_unique<FakeActor>();
    a->defaultAnswer = b->defaultAnswer = 2;
    SequenceElement* head = Element(a, 1);
    head->AppendLinked(Element(b.get(), 2));
    manager.AddSequence(Of({head}));                // b in a chain member
    manager.AddSequence(Of({Element(b.get(), 3)})); // b at the head
    manager.AddSequence(Of({Element(a, 4)}));
    // Being anywhere in a sequence is enough: the first one goes although b is only in a chain
    // member. The third has no element for b, so it survives and moves from index 2 to 0.
    b.reset();
    ASSERT_EQ(manager.GetSequenceCount(), 1u);
    EXPECT_EQ(manager.GetSequence(0)->GetFront()->GetInt(1), 4);
    manager.Update();
}

TEST_F(Sequences, PerformersOfASequenceThatGoesWithAnotherForgetTheirElement) {
    FakeActor* a = NewActor();
    FakeActor* c = NewActor();
    auto b = std::make_unique<FakeActor>();
    a->defaultAnswer = b->defaultAnswer = c->defaultAnswer = 2;
    SequenceElement* head = Element(a, 1);
    head->AppendLinked(Element(b.get(), 2));
    manager.AddSequence(Of({head}));
    manager.AddSequence(Of({Element(c, 3)}));
    ASSERT_EQ(a->GetCurrentElement(), head);
    SequenceElement* kept = c->GetCurrentElement();
    // Actor a is not destroyed, but its current element is deleted along with the sequence. It has
    // to be told, or it would keep a dangling pointer; c, in another sequence, must keep its
    // element.
    b.reset(); // deletes the sequence it is in, with a's element
    EXPECT_EQ(a->GetCurrentElement(), nullptr);
    EXPECT_EQ(c->GetCurrentElement(), kept);
}

// Performers and sequences that go away from inside a callback of the update:
// nothing may touch them afterwards (this runs under ASan).
TEST_F(Sequences, CallbacksMayDestroyPerformersAndSequences) {
    enum Where { InPerform, InFinished, InAborted, ClearInPerform };
    for (Where where : {InPerform, InFinished, InAborted, ClearInPerform}) {
        manager.Clear();
        auto doomed = std::make_unique<FakeActor>();
        FakeActor* other = NewActor();
        FakeActor* d = doomed.get();
        // onAborted runs only if the performer answers 5; the other cases need an element that is
        // done at once.
        d->defaultAnswer = where == InAborted ? 5 : 3;
        auto kill = [&](SequenceElement*) {
            // Clear removes the sequences but leaves the performer alive, while reset destroys the
            // performer and with it the sequences it takes part in.
            if (where == ClearInPerform)
                manager.Clear();
            else
                doomed.reset();
        };
        if (where == InPerform || where == ClearInPerform) d->onPerform = kill;
        if (where == InFinished) d->onFinished = kill;
        if (where == InAborted) d->onAborted = kill;

        SequenceElement* head = Element(d, 1);
        head->AppendLinked(Element(d, 2));
        // Started by an update, not by AddSequence: the callback runs in the walk.
        other->answers = {2};
        manager.AddSequence(Of({Element(other, 9), head, Element(d, 3)}));
        // Element 9 holds the sequence at its front until it is marked done here, so the next
        // update pops it and reaches the doomed performer's elements.
        manager.GetSequence(0)->GetFront()->SetState(3);
        // A second sequence follows the one that vanishes, so the walk has to go on correctly
        // after the removal.
        manager.AddSequence(Of({Element(other, 10)}));
        other->calls.clear();
        manager.Update();
        manager.Update();
        if (where == ClearInPerform) {
            EXPECT_EQ(manager.GetSequenceCount(), 0u);
        } else {
            EXPECT_EQ(doomed, nullptr) << where;
            EXPECT_EQ(manager.GetSequenceCount(), 0u);
        }
        // A performer destroyed in the first step of AddSequence.
        auto early = std::make_unique<FakeActor>();
        early->onPerform = [&](SequenceElement*) { early.reset(); };
        // Both elements belong to the same performer. Once it is gone during element 1,
        // AddSequence must touch neither element 2 nor the sequence it was given.
        manager.AddSequence(Of({Element(early.get(), 1), Element(early.get(), 2)}));
        EXPECT_EQ(early, nullptr);
        EXPECT_EQ(manager.GetSequenceCount(), 0u);
    }
}

TEST_F(Sequences, SequencesAddedDuringAPassAreReachedInIt) {
    FakeActor* a = NewActor();
    a->answers = {2};
    Sequence* s = Of({Element(a, 1)});
    manager.AddSequence(s);
    a->defaultAnswer = 2;
    s->GetFront()->SetState(1); // asked again in the next pass
    Sequence* added = nullptr;
    a->onPerform = [&](SequenceElement* e) {
        // The check on added keeps the callback from adding a further sequence each time element 1
        // is performed.
        if (e->GetInt(1) == 1 && !added) {
            added = Of({Element(a, 2)});
            manager.AddSequence(added);
            added->GetFront()->SetState(1); // to be executed again by the walk
        }
    };
    manager.Update();
    // The calls come from adding s, from the update, from the nested AddSequence and from the same
    // walk reaching the new sequence. A walk that fixed its end beforehand would miss the last
    // one.
    EXPECT_EQ(a->calls, (Calls{"Perform 1", "Perform 1", "Perform 2", "Perform 2"}));
}

TEST_F(Sequences, ManagerRoundTripKeepsChainsStatesAndIds) {
    FakeActor* a = NewActor();
    FakeActor* b = NewActor();
    a->defaultAnswer = b->defaultAnswer = 2;
    uint32_t firstId = manager.GetIdCounter();
    manager.AddSequence(Of({Element(a, 1, 11)}, 3));
    SequenceElement* head = Element(a, 2, 12);
    head->AppendLinked(Element(b, 3, 13));
    // The second link makes a chain of three, so the round trip must restore more than a head with
    // one member.
    head->GetLinked()->AppendLinked(Element(a, 4, 14));
    manager.AddSequence(Of({head, Element(b, 5, 15)}, 7));
    Bytes first = Write([&](Serializer& s) { manager.Serialize(s); });

    a->calls.clear();
    // Reading replaces what the manager held, so there are two sequences afterwards and not four,
    // and head no longer points to a live element.
    Read(first, [&](Serializer& s) { manager.Serialize(s); });
    EXPECT_TRUE(a->calls.empty()); // loading performs nothing
    EXPECT_EQ(manager.GetIdCounter(), firstId + 2);
    ASSERT_EQ(manager.GetSequenceCount(), 2u);
    Sequence* second = manager.GetSequence(1);
    EXPECT_EQ(second->GetPriority(), 7);
    EXPECT_EQ(second->GetId(), int32_t(firstId + 1));
    EXPECT_EQ(second->GetState(), 2);
    ASSERT_EQ(second->GetElements().size(), 2u);
    // GetElements lists only the two heads, while CountElements includes the chain: three elements
    // behind the first head's position and one for the second, four in all.
    ASSERT_EQ(second->CountElements(), 4);
    SequenceElement* loaded = second->GetFront();
    EXPECT_EQ(loaded->GetTypeId(), 12u);
    EXPECT_EQ(loaded->GetPerformer(), static_cast<ISequencePerformer*>(a));
    ASSERT_NE(loaded->GetLinked(), nullptr);
    EXPECT_EQ(loaded->GetLinked()->GetTypeId(), 13u);
    EXPECT_EQ(loaded->GetLinked()->GetPerformer(), static_cast<ISequencePerformer*>(b));
    EXPECT_EQ(loaded->GetLinked()->GetLinked()->GetTypeId(), 14u);
    EXPECT_EQ(loaded->GetLinked()->GetLinked()->GetLinked(), nullptr);
    EXPECT_EQ(loaded->GetLinked()->GetOwner(), second);
    // Position 3 comes after the head and its two linked elements.
    EXPECT_EQ(second->GetElement(3)->GetInt(1), 5);
    EXPECT_EQ(Write([&](Serializer& s) { manager.Serialize(s); }, true, 99, "again.sav"), first);
}

// Streams of the older form saved the link of every element as the first
// element of its sequence; such links are dropped, never made into loops.
TEST_F(Sequences, OldLinksToTheFirstElementAreDropped) {
    FakeActor* a = NewActor();
    a->defaultAnswer = 2;
    SequenceElement* head = Element(a, 1);
    head->AppendLinked(Element(a, 2));
    manager.AddSequence(Of({head, Element(a, 3)}));
    // Without marks the fields lie back to back, so the offset is a plain sum: 5 + 4 + 4 + 4 + 4 +
    // 4 + 1 + 4 + 4 + 4 = 38. A change to the saved layout has to be followed here.
    Bytes bytes = Write([&](Serializer& s) { manager.Serialize(s); }, false);
    // Marks off: header 5, counter 4, count 4, priority 4, state 4, id 4,
    // finished 1, count 4, then the first element: type 4, performer 4, link.
    const size_t link = 38;
    ASSERT_EQ(Bytes(bytes.begin() + link, bytes.begin() + link + 4), Le32(1)); // position 1 of sequence 0
    std::fill(bytes.begin() + link, bytes.begin() + link + 4, 0);              // now "sequence 0, position 0": itself
    Read(bytes, [&](Serializer& s) { manager.Serialize(s); });
    Sequence* s = manager.GetSequence(0);
    // The sequence had two heads. With its link dropped, the former chain member becomes a head of
    // its own and is not lost, which makes three.
    EXPECT_EQ(s->GetElements().size(), 3u);
    for (SequenceElement* e : s->GetElements()) EXPECT_EQ(e->GetLinked(), nullptr);
}

TEST_F(Sequences, FailedManagerReadLeavesNoSequences) {
    FakeActor* a = NewActor();
    a->defaultAnswer = 2;
    manager.AddSequence(Of({Element(a, 1), Element(a, 2)}));
    Bytes bytes = Write([&](Serializer& s) { manager.Serialize(s); });
    // Cutting the last ten bytes makes the read fail after it has begun, so both the old sequences
    // and any partly read ones must be gone.
    bytes.resize(bytes.size() - 10);
    EXPECT_THROW(Read(bytes, [&](Serializer& s) { manager.Serialize(s); }), Stream::FileError);
    EXPECT_EQ(manager.GetSequenceCount(), 0u);
}

TEST_F(Sequences, TemplatesInstantiateForBoundPerformers) {
    Animatronics table;
    table.AddPosture("move");
    table.AddState("upright");
    // With "idle" added first, "walk" is not the first action, so an id that always used the first
    // one would be noticed.
    table.AddAction("idle");
    table.AddAction("walk");
    table.AddVariant(table.ComposeAnimationId(table.GetPostureCode("move", "upright"), "walk"), {});
    FakeActor* a = NewActor();
    FakeActor* b = NewActor();
    // Only a gets the table, because the animation name is looked up through the performer bound
    // to the element; b's elements have no animation and need none.
    a->SetAnimatronics(&table);

    SequenceElementTemplate walk;
    walk.SetType(4, "walker");
    walk.SetAnimation("move", "upright", "walk");
    walk.GetProperties().SetInt(1, 40);
    SequenceElementTemplate help;
    help.SetType(5, "helper");
    help.GetProperties().SetInt(1, 50);
    SequenceElementTemplate third = help;
    walk.AppendLinked(help);
    walk.AppendLinked(third); // passed on to the end of the chain
    SequenceTemplate t;
    t.GetElements() = {walk, help};

    Sequence s(0);
    t.Instantiate(s, {{"walker", a}, {"helper", b}});
    // Two template elements yield four: walk with its two linked helpers, and help by itself.
    // Appending help to walk left help without links of its own.
    ASSERT_EQ(s.CountElements(), 4);
    SequenceElement* first = s.GetFront();
    EXPECT_EQ(first->GetTypeId(), 4u);
    EXPECT_EQ(first->GetPerformer(), static_cast<ISequencePerformer*>(a));
    EXPECT_EQ(uint32_t(first->GetInt(SequenceElementTemplate::AnimationProperty)), 0x01010001u);
    EXPECT_EQ(first->GetChainLength(), 3);
    EXPECT_EQ(first->GetLinked()->GetPerformer(), static_cast<ISequencePerformer*>(b));
    EXPECT_EQ(first->GetLinked()->GetOwner(), &s);
    EXPECT_FALSE(s.GetElement(3)->Has(SequenceElementTemplate::AnimationProperty));

    // No performer is bound to "walker", the name the head of the chain asks for.
    EXPECT_THROW(walk.Instantiate({{"helper", b}}), SequenceError);
    SequenceElementTemplate unknown = walk;
    // Setting an unknown posture is accepted; the error comes only when the template is
    // instantiated and the name is looked up.
    unknown.SetAnimation("fly", "upright", "walk");
    EXPECT_THROW(unknown.Instantiate({{"walker", a}, {"helper", b}}), Animatronics::UnknownAnimationException);
}
