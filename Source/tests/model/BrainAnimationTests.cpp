// The ambient animation brain on an actor with a body of its own: the nodes'
// attributes and their defaults, the start delay and the actor's visibility,
// and the script that plays its nodes in a loop.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <algorithm>
#include "Animatronics.h"
#include "Core/Save/GameSerializer.h"
#include "Entities/Brains/BrainAnimation.h"
#include "Fakes/FakeEngine.h"
#include "Fakes/WalkingActor.h"
#include "SaveBytes.h"
#include "SequenceManager.h"
#include "core/ActorTestSupport.h"

using namespace Build;
using Tarnwick::Fakes::WalkingActor;
using Tarnwick::Graphics::Point3;

namespace {

// Keeps the last visibility the brain asked for, so a test can read it directly. It starts out
// visible, which makes hiding by the brain noticeable.
class ShowingActor : public WalkingActor {
public:
    using WalkingActor::WalkingActor;
    void SetVisible(bool v) override { visible = v; }
    bool IsVisible() override { return visible; }
    bool visible = true;
};

// Puts an actor with a BrainAnimation into a fake engine. A test appends nodes with Node, closes
// the script with End, which sets the delay and lets it begin, and then moves time on with Run.
class AnimationScript : public ActorTest::ModelFiles {
protected:
    void SetUp() override {
        ModelFiles::SetUp();
        std::string model = ActorTest::WorkerModel;
        // Inserted next to the work action, so the model knows "wave" in the same posture and
        // state. The "dance" used further down is deliberately absent.
        model.insert(model.find("<ACTION name=\"work\""), R"(<ACTION name="wave">Wave</ACTION>)");
        WriteModel("Walker", model);
        actor = scope.engine.Add(std::make_unique<ShowingActor>("Walker", &ReadModel("Walker")));
        brain = new BrainAnimation(actor);
        actor->SetBrain(brain);
        brain->Activate();
    }
    void TearDown() override {
        // Running sequences are cleared first, while the actor they play on still exists; only
        // then is the actor unregistered and purged. The delay test calls this by hand between its
        // cases.
        Tarnwick::SequenceManager::GetInstance().Clear();
        scope.engine.UnregisterAllActors();
        scope.engine.Purge();
        ModelFiles::TearDown();
    }
    // A node read from the attributes, as the level's reader does at its element's end.
    AnimationNode& Node(AnimationNode::Kind kind, Tarnwick::Zobrel::AttributeMap attributes) {
        AnimationNode& node = brain->CreateNode(kind);
        // Reading comes before appending. If an attribute is refused, the exception leaves here
        // and the node never joins the script.
        node.ReadAttributes(attributes);
        brain->AppendNode(node);
        return node;
    }
    void End(Tarnwick::Zobrel::AttributeMap attributes) {
        Tarnwick::Zobrel::Element element;
        brain->End(element, attributes, "", L"");
    }
    // Frames of the engine's kind: budgets, then passes of the sequences and the actor.
    void Run(float seconds, float frame = 0.05f) {
        scope.engine.frameTime = frame;
        // A frame is run whenever the time so far is below the limit, so Run(0.05f) is exactly one
        // frame.
        for (float t = 0; t < seconds; t += frame) {
            actor->BeginFrame();
            // The actor ends the frame by returning false; ten passes are the upper limit, so a
            // script that never settles can't hang the test.
            for (int pass = 0; pass < 10; ++pass) {
                Tarnwick::SequenceManager::GetInstance().Update();
                if (!actor->UpdateFrame()) break;
            }
        }
    }

    // Frames until the condition holds; false when the time ran out first.
    template <typename F>
    bool RunUntil(F&& condition, float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (condition()) return true;
            Run(0.05f);
        }
        // The last frame may have brought the condition about, so it is asked once more after the
        // loop.
        return condition();
    }

    Tarnwick::Fakes::ScopedEngine scope;
    ShowingActor* actor = nullptr;
    BrainAnimation* brain = nullptr;
};

} // namespace

TEST_F(AnimationScript, NodesReadTheirAttributesOrTheirDefaults) {
    auto& go = static_cast<AnimationGoNode&>(Node(AnimationNode::Go, {{"position", "10,0,20"}}));
    EXPECT_EQ(go.position, (Tarnwick::Vector3D<float>(10, 0, 20)));
    EXPECT_EQ(go.posture + "/" + go.state + "/" + go.action, "move/move/move");
    EXPECT_FLOAT_EQ(go.speed, 14) << "the model's speed of the walk";
    auto& fast = static_cast<AnimationGoNode&>(Node(AnimationNode::Go, {{"position", "1,2,3"}, {"speed", "30"}}));
    EXPECT_FLOAT_EQ(fast.speed, 30);

    auto& place = static_cast<AnimationPlaceNode&>(Node(AnimationNode::Place, {{"position", "5,0,5"}}));
    EXPECT_EQ(place.lookAt, place.position) << "no look_at: the position";
    auto& wait = static_cast<AnimationWaitNode&>(Node(AnimationNode::Wait, {}));
    EXPECT_EQ(wait.minimum, 0.0f);
    EXPECT_EQ(wait.maximum, 0.0f);
    EXPECT_EQ(wait.posture + "/" + wait.state + "/" + wait.action, "upright/wait/wait");

    // A node joins the script only when its element ends, in that order.
    brain->CreateNode(AnimationNode::Place);
    // Five nodes were created but only four appended. The digits are the kinds in script order:
    // two Go (0), one Place (1), one Wait (2).
    ASSERT_EQ(brain->GetNodes().size(), 4u);
    std::string kinds;
    for (const auto& node : brain->GetNodes()) kinds += std::to_string(int(node->GetKind()));
    EXPECT_EQ(kinds, "0012");
}

TEST_F(AnimationScript, TheDelayKeepsTheActorHiddenUntilItRunsOut) {
    // A delay of "0" is not the same as no delay: the actor is hidden and stays so, although its
    // script runs.
    const struct {
        const char* delay; // null: no attribute
        bool visibleAtOnce;
        bool visibleAfterSixSeconds;
    } cases[] = {{nullptr, true, true}, {"0", false, false}, {"5", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay ? c.delay : "none");
        // Each case needs an actor that is visible and has not moved yet, so the fixture is
        // rebuilt.
        TearDown();
        SetUp();
        Node(AnimationNode::Place, {{"position", "40,0,10"}});
        Tarnwick::Zobrel::AttributeMap attributes;
        if (c.delay) attributes["delay"] = c.delay;
        End(attributes);
        EXPECT_EQ(actor->visible, c.visibleAtOnce);
        // Stops just short of the five seconds. With that delay the place node must not have acted
        // yet, while in the other two cases the actor is already at 40.
        Run(4.9f);
        EXPECT_EQ(actor->GetPosition().x == 40, !c.delay || std::string(c.delay) == "0")
            << "the script waits out the delay";
        Run(1.1f);
        EXPECT_EQ(actor->visible, c.visibleAfterSixSeconds);
        EXPECT_EQ(actor->GetPosition().x, 40.0f) << "then the script runs";
        if (c.delay && std::string(c.delay) == "5") {
            // During the delay the actor isn't idle but plays the waiting animation, which is
            // therefore the first one recorded.
            EXPECT_EQ(actor->played.front(), "upright,wait,wait");
        }
    }
}

TEST_F(AnimationScript, TheScriptPlaysItsNodesInALoop) {
    // A known heading is set first, so that the place node without look_at can be seen to leave it
    // alone.
    actor->position = Point3(0, 0, 0);
    actor->SetHeading(Point3(1, 0, 0));
    Node(AnimationNode::Place, {{"position", "10,0,0"}});
    Node(AnimationNode::Go, {{"position", "30,0,0"}, {"speed", "20"}});
    Node(AnimationNode::Wait, {{"minimum", "1"}, {"maximum", "1"}, {"action", "wave"}});
    Node(AnimationNode::Place, {{"position", "0,0,50"}, {"look_at", "0,0,0"}});
    End({});

    // The wave is shorter than the one second of the wait, so the wait has to outlast a single
    // playing of it.
    actor->lengths["Wave"] = 0.5f;
    // One frame is enough for the place node, which takes no time of its own. The next half second
    // at speed 20 covers about 10 units, so the actor is then near 20, between 10 and 30.
    Run(0.05f);
    EXPECT_EQ(actor->GetPosition().x, 10.0f);
    EXPECT_EQ(actor->GetHeading().x, 1.0f) << "a place without look_at keeps the heading";
    Run(0.5f);
    EXPECT_GT(actor->GetPosition().x, 10.0f) << "on its way";
    EXPECT_LT(actor->GetPosition().x, 30.0f);
    ASSERT_TRUE(RunUntil([&] { return actor->Last() == "upright,wait,wave"; }, 2.0f))
        << "a straight walk at the node's speed, then the wait";
    EXPECT_EQ(actor->GetPosition().x, 30.0f);
    ASSERT_TRUE(RunUntil([&] { return actor->GetPosition().z == 50.0f; }, 2.0f));
    // From z 50 towards the origin the heading is close to -1 in z.
    EXPECT_LT(actor->GetHeading().z, -0.99f) << "facing its look_at";
    // And round again from the first node.
    Run(0.5f);
    EXPECT_GT(actor->GetPosition().x, 10.0f);
    EXPECT_EQ(actor->GetPosition().z, 0.0f);
    // A node leaves the front when it starts to play, so during the walk the wait node is already
    // first.
    EXPECT_EQ(brain->GetNodes().front()->GetKind(), AnimationNode::Wait) << "the front node is the next to play";
}

TEST_F(AnimationScript, AnAnimationTheModelLacksIsAnErrorWhenReadAndStopsTheScriptWhenPlayed) {
    EXPECT_THROW(Node(AnimationNode::Go, {{"position", "1,0,0"}, {"action", "dance"}}),
                 Tarnwick::Animatronics::InvalidAnimation)
        << "a walk without its speed takes the animation's";
    // A wait node needs no speed from the model, so reading it accepts the unknown action and the
    // error appears only when it is played.
    Node(AnimationNode::Wait, {{"minimum", "1"}, {"maximum", "1"}, {"action", "dance"}});
    End({});
    EXPECT_NO_THROW(Run(0.5f)) << "the frame goes on";
    // A delay below zero is the sign that the script has stopped.
    EXPECT_LT(brain->GetDelay(), 0.0f);
    EXPECT_FALSE(actor->IsBusy());
}

TEST_F(AnimationScript, ASavedScriptComesBackInItsTurnWithItsDelayAndAWaitNodeEndsAsAPlaceNode) {
    using namespace Tarnwick::Fakes;
    Node(AnimationNode::Place, {{"position", "10,0,0"}, {"look_at", "10,0,5"}});
    Node(AnimationNode::Go, {{"position", "30,0,0"}, {"speed", "20"}});
    Node(AnimationNode::Wait, {{"minimum", "1"}, {"maximum", "2"}, {"action", "wave"}});
    End({{"delay", "0.5"}});
    // Saved in the middle of the delay: about 0.3 seconds are left and no node has played, so the
    // nodes are still in the order they were added.
    Run(0.2f);
    auto save = [&](BrainAnimation& b) {
        Build::GameSerializer s;
        uint32_t version = 99;
        s.Open("script.sav", Tarnwick::Stream::WriteMode, version);
        // Marks are switched on after opening, and the reader below must do the same or the two
        // would disagree about the bytes.
        s.SetMarksEnabled(true);
        b.Serialize(s);
        s.Close();
        return ReadBytes("script.sav");
    };
    auto load = [&](const Bytes& bytes, BrainAnimation& into) {
        WriteBytes("script.sav", bytes);
        Build::GameSerializer s;
        uint32_t version = 0;
        s.Open("script.sav", Tarnwick::Stream::ReadMode, version);
        s.SetMarksEnabled(true);
        into.Serialize(s);
        s.Close();
    };
    const Bytes saved = save(*brain);
    BrainAnimation loaded(actor);
    load(saved, loaded);
    ASSERT_EQ(loaded.GetNodes().size(), 3u);
    EXPECT_FLOAT_EQ(loaded.GetDelay(), brain->GetDelay());
    EXPECT_GT(loaded.GetDelay(), 0.0f);
    auto node = loaded.GetNodes().begin();
    // The look_at differs from the position in z, so a loader that fell back on the position would
    // give 0 here.
    EXPECT_EQ(static_cast<AnimationPlaceNode&>(**node).lookAt.z, 5.0f);
    EXPECT_EQ(static_cast<AnimationGoNode&>(**++node).speed, 20.0f);
    const auto& wait = static_cast<AnimationWaitNode&>(**++node);
    EXPECT_EQ(wait.maximum, 2.0f);
    EXPECT_EQ(wait.action, "wave");
    EXPECT_EQ(save(loaded), saved);
    const auto count = [&](const std::string& mark) {
        const Bytes hash = Hash(mark);
        size_t n = 0;
        for (auto at = saved.begin(); (at = std::search(at, saved.end(), hash.begin(), hash.end())) != saved.end();
             ++at)
            ++n;
        return n;
    };
    // One of the two belongs to the place node, the other to the wait node, which closes with the
    // same mark. Giving it a mark of its own would change the saved format.
    EXPECT_EQ(count("EndAnimationPlaceNode"), 2u);
    EXPECT_EQ(count("EndAnimationWaitNode"), 0u);

    // The first node's kind is the 4 bytes after the mark and the count.
    for (uint32_t kind : {3u, 0xffffffffu}) {
        Bytes damaged = saved;
        const Bytes value = Le32(kind);
        // The first 4 bytes come from opening the file, before the brain writes its mark and
        // count.
        std::copy(value.begin(), value.end(), damaged.begin() + 4 + 4 + 4);
        BrainAnimation refused(actor);
        EXPECT_THROW(load(damaged, refused), Tarnwick::Serializer::InvalidStream) << kind;
    }
}
