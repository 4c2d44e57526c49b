/*
 * Checks the order in which the messenger calls its receivers, and what becomes of lists and
 * deferred messages when a receiver posts, subscribes, unsubscribes, destroys itself or throws
 * while being called. Probes subscribe on construction and append to one shared call list, which
 * the tests compare whole, so a missing, extra or misplaced call shows. A probe's action, set
 * after construction, is what reaches back into the messenger in the middle of a dispatch. The
 * messenger outlives each test, so fresh ids and unsubscribing destructors keep the tests apart.
 */
#include <gtest/gtest.h>
#include "LogReader.h"
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "ActorMessage.h"
#include "Messenger.h"
#include "Tools/ExceptionLog.h"

using namespace Tarnwick;

namespace {

// The messenger is process-wide and never forgets a list, so every test uses ids of its own:
// small ones, which the messenger also keeps in a table by id, and large ones, in turn.
unsigned FreshId() {
    static unsigned next = 0;
    ++next;
    // The first call gives 501, the second 0x4d530002, the third 503. A fixture takes three ids,
    // so x is small in one test and large in the next, and both kinds of id get exercised.
    return next % 2 ? 500 + next : 0x4d530000 + next;
}

struct Tagged : Message {
    Tagged(unsigned id, std::string tag) : Message(id), tag(std::move(tag)) {}
    std::string tag;
};

std::vector<std::string> g_calls;

// Records "name:tag" for every message it gets, then runs its action.
class Probe : public IReceiver {
public:
    using Action = std::function<void(Probe&, const Tagged&)>;

    // Subscribing here makes the order in which a test declares its probes their subscription
    // order, which decides between equal priorities.
    explicit Probe(std::string name, float priority = 0.0f, std::set<unsigned> ignored = {})
        : name(std::move(name)), priority(priority), ignored(std::move(ignored)) {
        Messenger::GetInstance().Subscribe(this);
    }
    ~Probe() override {
        // A test may have unsubscribed this probe already, and a second Unsubscribe throws, which
        // would end the program if it left a destructor.
        if (Messenger::GetInstance().IsSubscribed(this)) Messenger::GetInstance().Unsubscribe(this);
    }

    void HandleMessage(const Message& message) override {
        const auto* tagged = dynamic_cast<const Tagged*>(&message);
        // A message of another type is recorded as "?" and runs no action, since actions take a
        // Tagged.
        g_calls.push_back(name + ":" + (tagged ? tagged->tag : "?"));
        // Counted before the action runs, so an action sees a count of 1 during the first call.
        ++count;
        // A copy: the action may destroy this receiver.
        Action run = action;
        if (run && tagged) run(*this, *tagged);
    }
    float GetPriority(unsigned) const override { return priority; }
    bool IsInterestedIn(unsigned id) const override { return ignored.count(id) == 0; }

    std::string name;
    float priority;
    std::set<unsigned> ignored;
    Action action;
    int count = 0;
};

using Calls = std::vector<std::string>;

class MessengerTest : public ::testing::Test {
protected:
    // Drops calls an earlier test left untaken, such as those recorded for its ActorMessage.
    void SetUp() override { g_calls.clear(); }

    void Send(unsigned id, const std::string& tag) {
        // The message lives on the stack, so its dispatch has to be over when Post returns.
        Tagged message(id, tag);
        messenger.Post(message);
    }
    // The caller keeps no reference, so a message that has to wait stays alive through the
    // messenger alone.
    void Defer(unsigned id, const std::string& tag) { messenger.PostDeferred(std::make_shared<Tagged>(id, tag)); }
    // Empties the shared list as it reads it, so each expectation covers just the calls made since
    // the previous one.
    Calls TakeCalls() {
        Calls calls;
        calls.swap(g_calls);
        return calls;
    }

    Messenger& messenger = Messenger::GetInstance();
    const unsigned x = FreshId(), y = FreshId(), z = FreshId();
};

} // namespace

// B and C tie at 5 and keep their subscription order, ahead of A at 0. D, added after x has
// already been posted, goes behind its equals B and C but still before A. E and F refuse x in
// spite of their priority of 9, and come first for y.
TEST_F(MessengerTest, OrderByPriorityThenSubscriptionAndLateSubscribersInPlace) {
    Probe a("A", 0), b("B", 5), c("C", 5);
    Probe deaf("E", 9, {x});
    Send(x, "1");
    EXPECT_EQ(TakeCalls(), (Calls{"B:1", "C:1", "A:1"}));

    Probe d("D", 5);
    Probe deafLate("F", 9, {x});
    Send(x, "2");
    EXPECT_EQ(TakeCalls(), (Calls{"B:2", "C:2", "D:2", "A:2"}));

    // Receivers not interested in x still get the ids they want.
    Send(y, "3");
    EXPECT_EQ(TakeCalls(), (Calls{"E:3", "F:3", "B:3", "C:3", "D:3", "A:3"}));
}

TEST_F(MessengerTest, HandledFlagDoesNotStopDispatchAndSubclassArrivesWhole) {
    Probe first("P", 2), second("Q", 1);
    int fake;
    // The test compares this address and never reads through it, so no real actor is needed.
    auto* actor = reinterpret_cast<BaseActor*>(&fake);
    const BaseActor* seen = nullptr;
    first.action = [](Probe&, const Tagged& m) { m.SetHandled(); };
    struct Probed : IReceiver {
        const BaseActor** seen;
        void HandleMessage(const Message& m) override {
            if (auto* am = dynamic_cast<const ActorMessage*>(&m)) *seen = am->GetActor();
        }
    } actorReceiver;
    actorReceiver.seen = &seen;
    // This receiver has no destructor that unsubscribes it, hence the explicit Unsubscribe at the
    // end; without it the messenger would keep a pointer to a dead local.
    messenger.Subscribe(&actorReceiver);

    Tagged message(x, "1");
    EXPECT_FALSE(message.IsHandled());
    PostMessage(message);
    EXPECT_TRUE(message.IsHandled());
    EXPECT_EQ(TakeCalls(), (Calls{"P:1", "Q:1"}));

    ActorMessage am(y, actor, nullptr);
    PostMessage(am);
    EXPECT_EQ(seen, actor);
    EXPECT_EQ(am.GetElement(), nullptr);
    messenger.Unsubscribe(&actorReceiver);
}

TEST_F(MessengerTest, SubscribingDuringDispatch) {
    Probe a("A", 5);
    // Held outside the action so that both new probes outlive the first dispatch and are there for
    // the second post.
    std::unique_ptr<Probe> low, high;
    a.action = [&](Probe&, const Tagged& m) {
        if (m.tag != "1") return;
        low = std::make_unique<Probe>("L", 0);  // placed after A: gets this message
        high = std::make_unique<Probe>("H", 9); // placed before A: does not
    };
    Send(x, "1");
    EXPECT_EQ(TakeCalls(), (Calls{"A:1", "L:1"}));
    Send(x, "2");
    EXPECT_EQ(TakeCalls(), (Calls{"H:2", "A:2", "L:2"}));
}

// Each queue belongs to the innermost open dispatch and is delivered after that message's last
// receiver. V is deferred under Z, so it arrives before Q even gets X; Y is deferred under X and
// waits for Q:X. W, deferred while Y is being delivered, follows once Y has reached Q.
TEST_F(MessengerTest, DeferredAndNestedPosts) {
    Probe p("P", 2), q("Q", 1);
    std::weak_ptr<Message> deferredY;
    p.action = [&](Probe&, const Tagged& m) {
        if (m.tag == "X") {
            auto message = std::make_shared<Tagged>(y, "Y");
            deferredY = message;
            messenger.PostDeferred(message);
            Send(z, "Z");
        } else if (m.tag == "Y") {
            Defer(x, "W"); // joins the queue being delivered
        }
    };
    q.action = [&](Probe&, const Tagged& m) {
        if (m.tag == "Z") Defer(x, "V"); // under Z: after Z's last receiver
    };
    Send(x, "X");
    EXPECT_EQ(TakeCalls(), (Calls{"P:X", "P:Z", "Q:Z", "P:V", "Q:V", "Q:X", "P:Y", "Q:Y", "P:W", "Q:W"}));
    // Both the action's own pointer and the messenger's queue have let go of Y once it is
    // delivered.
    EXPECT_TRUE(deferredY.expired());

    // Outside any dispatch a deferred message is posted at once.
    Defer(x, "D");
    EXPECT_EQ(TakeCalls(), (Calls{"P:D", "Q:D"}));
}

TEST_F(MessengerTest, SameMessagePostedAgainFromItsOwnDispatch) {
    Probe p("P", 2), q("Q", 1);
    Tagged message(x, "X");
    int wave = 0;
    p.action = [&](Probe& self, const Tagged& m) {
        // The count stops the recursion: the inner post calls P a second time, with a count of 2,
        // and P then does nothing.
        if (m.tag == "X" && self.count == 1) {
            Defer(x, "Y");
            messenger.Post(message);
        }
    };
    q.action = [&](Probe&, const Tagged& m) {
        // Q gets the message twice: W1 is deferred in the inner post, W2 when the outer walk goes
        // on.
        if (m.tag == "X") Defer(x, "W" + std::to_string(++wave));
    };
    messenger.Post(message);
    // The inner post delivers what was deferred under the message so far and
    // ends both dispatch entries; W2 then finds no dispatch and goes at once.
    EXPECT_EQ(TakeCalls(), (Calls{"P:X", "P:X", "Q:X", "P:Y", "Q:Y", "P:W1", "Q:W1", "Q:X", "P:W2", "Q:W2"}));
}

TEST_F(MessengerTest, SameMessagePostedAgainInsideAnotherDispatch) {
    Probe p("P", 2), q("Q", 1), r("R", 0);
    Tagged inner(y, "M");
    int posts = 0;
    p.action = [&](Probe&, const Tagged& m) {
        // The posts counter moves only for "M", so O starts one inner post and the first M starts
        // one more, while the second M stops there. That gives P:M twice in a row, then Q and R
        // once for each of the two walks.
        if (m.tag == "O" || (m.tag == "M" && ++posts == 1)) messenger.Post(inner);
    };
    q.action = [&](Probe&, const Tagged& m) {
        if (m.tag == "O") Defer(z, "D"); // the inner posts are over: under O, after R
    };
    Send(x, "O");
    EXPECT_EQ(TakeCalls(), (Calls{"P:O", "P:M", "P:M", "Q:M", "R:M", "Q:M", "R:M", "Q:O", "R:O", "P:D", "Q:D", "R:D"}));
}

TEST_F(MessengerTest, SubscriptionErrorsAreLogged) {
    Probe a("A");
    try {
        messenger.Subscribe(&a);
        FAIL() << "second subscription accepted";
    } catch (const MessengerError& e) {
        EXPECT_EQ(e.GetMessage(), "Unable to register an already registered receiver");
    }
    Probe stranger("S");
    // The probe subscribed itself on construction, so this first removal succeeds and the next one
    // is the error.
    messenger.Unsubscribe(&stranger);
    EXPECT_FALSE(messenger.IsSubscribed(&stranger));
    try {
        messenger.Unsubscribe(&stranger);
        FAIL() << "unknown receiver unsubscribed";
    } catch (const MessengerError& e) {
        EXPECT_EQ(e.GetMessage(), "Unable to unsubscribe : receiver is not subscribed");
    }
    std::string log = ReadLog();
    EXPECT_NE(log.find("Reason is Unable to register an already registered receiver \r\n"), std::string::npos);
    EXPECT_NE(log.find("Reason is Unable to unsubscribe : receiver is not subscribed \r\n"), std::string::npos);

    Send(x, "1");
    // A single call shows that the refused second subscription left no duplicate entry for A.
    EXPECT_EQ(TakeCalls(), (Calls{"A:1"}));
}

// Receivers B, C, A, D (in call order); on the first post, the actor removes
// receivers from the lists (or destroys itself) while it is being called.
struct RemovalCase {
    const char* name;
    const char* actor;
    // Removed in this order, so a case can take out the receiver being called before or after its
    // neighbours.
    std::vector<std::string> unsubscribe;
    // Removal then comes from the probe's destructor, while its own HandleMessage is still on the
    // stack.
    bool destroySelf;
    Calls first, second;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class MessengerRemovalTest : public MessengerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(MessengerRemovalTest, WalkGoesOnWithTheEntryThatFollowed) {
    const RemovalCase& c = GetParam();
    std::map<std::string, std::unique_ptr<Probe>> probes;
    // The distinct priorities fix the call order B, C, A, D, whatever order the map keeps its
    // names in.
    for (auto [name, priority] : {std::pair<const char*, float>{"B", 3}, {"C", 2}, {"A", 1}, {"D", 0}})
        probes[name] = std::make_unique<Probe>(name, priority);
    probes[c.actor]->action = [&](Probe& self, const Tagged& m) {
        if (m.tag != "1") return;
        for (const auto& name : c.unsubscribe) messenger.Unsubscribe(probes[name].get());
        // Has to stay the last step: self is gone afterwards. The lambda itself survives because
        // HandleMessage runs a copy of it.
        if (c.destroySelf) probes[self.name].reset();
    };
    Send(x, "1");
    EXPECT_EQ(TakeCalls(), c.first);
    Send(x, "2");
    EXPECT_EQ(TakeCalls(), c.second);
}

// The walk may neither skip nor repeat a receiver. When B removes itself, C is next; if B then
// removes C as well, the walk has to move on to A. When C removes B, which was already called, A
// must still follow. When A removes D, itself and C, the first post ends at A and the second
// reaches B alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessengerRemovalTest,
    ::testing::Values(
        RemovalCase{"ItselfWhileCalled", "B", {"B"}, false, {"B:1", "C:1", "A:1", "D:1"}, {"C:2", "A:2", "D:2"}},
        RemovalCase{"DestroyedWhileCalled", "B", {}, true, {"B:1", "C:1", "A:1", "D:1"}, {"C:2", "A:2", "D:2"}},
        RemovalCase{"TheNextOne", "B", {"C"}, false, {"B:1", "A:1", "D:1"}, {"B:2", "A:2", "D:2"}},
        RemovalCase{"ItselfThenTheOneThatFollowed", "B", {"B", "C"}, false, {"B:1", "A:1", "D:1"}, {"A:2", "D:2"}},
        RemovalCase{"AnEarlierOne", "C", {"B"}, false, {"B:1", "C:1", "A:1", "D:1"}, {"C:2", "A:2", "D:2"}},
        RemovalCase{"TheLastOnesAndItself", "A", {"D", "A", "C"}, false, {"B:1", "C:1", "A:1"}, {"B:2"}}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// The inner walk takes B off the list while the outer walk is still inside B's call. The outer one
// must then go on with C, neither losing its place nor starting over. B itself stays alive, so
// returning into its action is fine.
TEST_F(MessengerTest, InnerDispatchRemovesTheReceiverTheOuterOneIsCalling) {
    Probe b("B", 3), c("C", 2), a("A", 1);
    b.action = [&](Probe&, const Tagged& m) {
        if (m.tag == "outer") Send(x, "inner");
    };
    c.action = [&](Probe&, const Tagged& m) {
        if (m.tag == "inner") messenger.Unsubscribe(&b);
    };
    Send(x, "outer");
    EXPECT_EQ(TakeCalls(), (Calls{"B:outer", "B:inner", "C:inner", "A:inner", "C:outer", "A:outer"}));
}

TEST_F(MessengerTest, ExceptionLeavesListsAndDispatchStackClean) {
    Probe b("B", 2), a("A", 1);
    std::weak_ptr<Message> deferred;
    // Cleared later so that the very same message object can be posted again and reach both
    // receivers.
    bool fail = true;
    b.action = [&](Probe&, const Tagged& m) {
        if (m.tag != "X" || !fail) return;
        auto message = std::make_shared<Tagged>(y, "Y");
        deferred = message;
        messenger.PostDeferred(message);
        throw std::runtime_error("receiver failed");
    };
    Tagged message(x, "X");
    EXPECT_THROW(messenger.Post(message), std::runtime_error);
    EXPECT_EQ(TakeCalls(), (Calls{"B:X"}));
    EXPECT_TRUE(deferred.expired()); // the queue went with the dispatch

    // No dispatch is left open: deferring now posts at once, into nothing stale.
    Defer(x, "D");
    EXPECT_EQ(TakeCalls(), (Calls{"B:D", "A:D"}));
    fail = false;
    messenger.Post(message);
    EXPECT_EQ(TakeCalls(), (Calls{"B:X", "A:X"}));
}

// Z's dispatch ends by the exception and takes the queued U with it, so U appears nowhere in the
// calls. T, deferred after the catch, belongs to X and therefore waits until Q has had X.
TEST_F(MessengerTest, CaughtInnerFailureDefersUnderTheLiveMessage) {
    Probe p("P", 2), q("Q", 1);
    p.action = [&](Probe&, const Tagged& m) {
        if (m.tag != "X") return;
        try {
            Send(z, "Z");
        } catch (const std::runtime_error&) {}
        Defer(y, "T"); // must go under X, not under the failed Z
    };
    q.action = [&](Probe&, const Tagged& m) {
        if (m.tag != "Z") return;
        Defer(y, "U");
        throw std::runtime_error("inner failed");
    };
    Send(x, "X");
    EXPECT_EQ(TakeCalls(), (Calls{"P:X", "P:Z", "Q:Z", "Q:X", "P:T", "Q:T"}));
}

// Y1 and Y2 both wait under X. Q throws on Y1 once X has reached both receivers, so the exception
// leaves through the post of X, and Y2 is released without being delivered.
TEST_F(MessengerTest, FailureWhileDeliveringDeferredDropsTheRestOfTheQueue) {
    Probe p("P", 2), q("Q", 1);
    std::weak_ptr<Message> second;
    p.action = [&](Probe&, const Tagged& m) {
        if (m.tag != "X") return;
        Defer(y, "Y1");
        auto message = std::make_shared<Tagged>(y, "Y2");
        second = message;
        messenger.PostDeferred(message);
    };
    q.action = [&](Probe&, const Tagged& m) {
        if (m.tag == "Y1") throw std::runtime_error("deferred failed");
    };
    EXPECT_THROW(Send(x, "X"), std::runtime_error);
    EXPECT_EQ(TakeCalls(), (Calls{"P:X", "Q:X", "P:Y1", "Q:Y1"}));
    EXPECT_TRUE(second.expired());
    // Immediate delivery shows that the failed dispatch is no longer open; otherwise D would be
    // left waiting in its queue.
    Defer(y, "D");
    EXPECT_EQ(TakeCalls(), (Calls{"P:D", "Q:D"}));
}
