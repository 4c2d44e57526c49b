// Animation tables and the actor model files: names and ids, variants and
// their defaults, transitions, the other sections, and reading failures.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include "ActorTestSupport.h"
#include "Fakes/FakeEngine.h"
#include "LogReader.h"
#include "Order.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"

using namespace ActorTest;
using Tarnwick::Fakes::ScopedEngine;

// Builds a table by hand, without a model file, and checks how names turn into ids and back, then
// the two ways a look-up can fail: a name that is not in its list, and known names whose
// combination has no variant.
TEST(Animatronics, NamesComposeIdsAndUnknownOnesThrow) {
    Animatronics table;
    table.AddPosture("upright");
    table.AddPosture("move");
    table.AddState("wait");
    table.AddState("move");
    table.AddAction("wait");
    table.AddAction("move");
    // The list still grows by this entry, but look-ups by name stop at the first match, so "wait"
    // stays 0 and "move" stays 1.
    table.AddAction("wait"); // a second time: the first index stays
    // An id counts as an animation once it has a variant; an empty one is enough for the look-ups
    // below.
    table.AddVariant(table.ComposeAnimationId(0x0202, "move"), {});

    EXPECT_EQ(table.GetPostureCode("move", "move"), 0x0202);
    const uint32_t id = table.ComposeAnimationId(0x0202, "move");
    // Posture and state take one byte each of the upper half, the action index the lower half.
    // Postures and states start with a "none" entry, so "move" is 2 in both; actions have no such
    // entry, so "move" is 1 there.
    EXPECT_EQ(id, 0x02020001u);
    EXPECT_EQ(Animatronics::GetStatePosture(id), 0x0202);
    EXPECT_EQ(table.DescribeAnimation(id), "move,move,move");
    EXPECT_EQ(table.GetAnimationId("move", "move", "move"), id);
    EXPECT_EQ(Animatronics::GetNameIndex("wait", table.GetActions()), 0u);
    EXPECT_EQ(table.GetLastPostureCode(), 0x0202);

    EXPECT_THROW(table.GetAnimationId("sit", "move", "move"), Animatronics::UnknownAnimationException);
    // The postures are "none", "upright" and "move", indices 0 to 2, so 3 is the first one past
    // the end.
    EXPECT_THROW(Animatronics::GetName(3, table.GetPostures()), Animatronics::UnknownAnimationException);
    try {
        // All three names are in their lists; only their combination has no variant. That raises
        // InvalidAnimation, and the try block is there because the message is checked too.
        table.GetAnimationId("upright", "move", "wait");
        ADD_FAILURE() << "no such animation";
    } catch (const Animatronics::InvalidAnimation& e) {
        EXPECT_EQ(e.GetMessage(), "The \"upright,move,wait\" animation could not be found !");
    }
    EXPECT_NE(ReadLog().find("upright,move,wait"), std::string::npos) << "logged when built";
    EXPECT_FALSE(table.HasAnimation("sit", "move", "move")) << "no exception for an absent name";
    EXPECT_FALSE(table.HasAnimation("upright", "move", "wait"));
    EXPECT_TRUE(table.HasAnimation("move", "move", "move"));
}

// Reads one action without attributes, a second of the same name with nearly all of them, and a
// third with edge values, so that defaults, conversions and the grouping of variants can be
// compared side by side.
TEST_F(ModelFiles, ActionsBecomeVariantsWithTheirDefaults) {
    // Must exist before the model is read: the sound attributes are loaded during reading, and the
    // checks below look at what this scope's sound service was asked for.
    ScopedEngine scope;
    WriteModel("Walker", R"(
        <POSTURE name="upright"/><STATE name="wait"/>
        <ACTION name="wait">Idle</ACTION>
        <ACTION name="wait" loop="yes" sound="breath" speed="4" turn_speed="90" turn_tolerance="45"
                psys="Dust,, Smoke" position_modifier="1,2,3" blend="0.5" event="3">Idle2</ACTION>
        <ACTION name="nod" loop="Yes" sound="" curve_speed="2" min_curve_speed="1" acceleration="50"
                brake_power="2" sound_delay="0.75">Nod</ACTION>)");
    Animatronics& table = ReadModel("Walker");
    EXPECT_EQ(table.GetPostures(), (Animatronics::NameList{"none", "upright"}));
    EXPECT_EQ(table.GetStates(), (Animatronics::NameList{"none", "wait"}));
    // Every ACTION adds its name, repeated or not. Both "wait" entries collect their variants
    // under index 0, while "nod" lands at index 2, which is why its id below ends in 0002 and not
    // 0001.
    EXPECT_EQ(table.GetActions(), (Animatronics::NameList{"wait", "wait", "nod"}));
    ASSERT_EQ(table.GetAnimations().count(0x01010000u), 1u);
    const auto& waits = table.GetAnimations().at(0x01010000u);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_FLOAT_EQ(table.GetSize(), 0.1f) << "no ENTITY";

    // Variants keep the order of the file, so index 0 is the bare action and shows the defaults.
    const Animatronics::ActionVariant& plain = waits[0];
    EXPECT_EQ(plain.animationName, "Idle");
    EXPECT_FALSE(plain.loop);
    EXPECT_EQ(plain.event, -1);
    EXPECT_EQ(plain.sound, 0u);
    EXPECT_FLOAT_EQ(plain.speed, 1);
    EXPECT_FLOAT_EQ(plain.curveSpeed, 1);
    EXPECT_FLOAT_EQ(plain.minCurveSpeed, 0);
    EXPECT_FLOAT_EQ(plain.acceleration, 1000);
    EXPECT_FLOAT_EQ(plain.brakePower, 5);
    // A full turn, 2 * pi, in radians.
    EXPECT_FLOAT_EQ(plain.turnSpeed, 6.2831855f);
    EXPECT_FLOAT_EQ(plain.turnTolerance, 6.2831855f);
    EXPECT_FLOAT_EQ(plain.blend, 0);
    EXPECT_TRUE(plain.particleSystems.empty());

    const Animatronics::ActionVariant& full = waits[1];
    EXPECT_TRUE(full.loop);
    EXPECT_EQ(full.event, 3);
    // The fake service answers its first load with 100, and "breath" is the one sound loaded here.
    EXPECT_EQ(full.sound, 100u);
    EXPECT_FLOAT_EQ(full.curveSpeed, 4) << "the speed when absent";
    // The file gives degrees and the variant holds radians: 90 * pi / 180 = 1.5707963.
    EXPECT_FLOAT_EQ(full.turnSpeed, 1.5707963f);
    EXPECT_FLOAT_EQ(full.turnTolerance, 45 * 0.017453292f);
    EXPECT_EQ(full.particleSystems, (std::vector<std::string>{"Dust", " Smoke"})) << "empty items go, blanks stay";
    EXPECT_EQ(full.positionModifier, (std::array<float, 3>{1, 2, 3}));
    EXPECT_FLOAT_EQ(full.blend, 0.5f);

    const Animatronics::ActionVariant& nod = table.GetAnimations().at(0x01010002u).front();
    // The file says "Yes" here, so the comparison is case-sensitive.
    EXPECT_FALSE(nod.loop) << "only \"yes\" loops";
    EXPECT_EQ(nod.sound, 0u) << "an empty sound is none";
    EXPECT_FLOAT_EQ(nod.curveSpeed, 2);
    EXPECT_FLOAT_EQ(nod.minCurveSpeed, 1);
    EXPECT_FLOAT_EQ(nod.acceleration, 50);
    EXPECT_FLOAT_EQ(nod.brakePower, 2);
    EXPECT_FLOAT_EQ(nod.soundDelay, 0.75f);
    // The sound of a looping action loads as a looped effect.
    ASSERT_EQ(scope.sounds.loads.size(), 1u);
    EXPECT_EQ(scope.sounds.loads[0], std::make_pair(std::string("breath"), 1));

    // A variant index of -1, or one chosen for another animation, is drawn again within the list.
    for (int index : {-1, 2, 7}) {
        // A copy, because GetActionVariant takes the index by reference and writes the drawn one
        // back. With two variants, 2 is the first index outside the list.
        int variant = index;
        table.GetActionVariant(0x01010000u, variant);
        EXPECT_TRUE(variant == 0 || variant == 1) << index;
    }
    // An index that fits the list is kept, so the result is certain and not drawn.
    int variant = 1;
    EXPECT_EQ(table.GetActionVariant(0x01010000u, variant).animationName, "Idle2");
    EXPECT_THROW(table.GetActionVariant(0x01010005u, variant), Animatronics::InvalidAnimation);
    EXPECT_FALSE(table.IsSameAnimation(0x01010000u, 0x01010002u));
    EXPECT_TRUE(table.IsSameAnimation(0x01010000u, 0x01010000u));

    // Read once: a second request does not go back to the file.
    std::filesystem::remove(std::string(ActorModelManager::Folder) + "/Walker.xml");
    // Compares addresses: the file is gone by now, so the same object can only come from the
    // manager's own store.
    EXPECT_EQ(&ReadModel("Walker"), &table);
}

// A FROM sets the starting posture for the TO that follows it, and the TO is stored under a key
// made of both posture codes and its sub value. QueueActionOrder looks that key up and appends an
// order to the list when it finds one.
TEST_F(ModelFiles, TransitionsQueueTheirOrderBetweenPostureCodes) {
    ScopedEngine scope;
    WriteModel("Sitter", R"(
        <POSTURE name="upright"/><STATE name="wait"/><ACTION name="wait">Idle</ACTION>
        <POSTURE name="sit"/><STATE name="rest"/><ACTION name="wait">Sit</ACTION>
        <FROM posture="upright" state="wait"/>
        <TO posture="sit" state="rest" sub="1" sound="creak" position_modifier="0,-2,0">SitDown</TO>
        <FROM posture="sit" state="rest"/>
        <TO posture="upright" state="wait" sub="5" position_modifier="0,2,0">NONE</TO>)");
    Animatronics& table = ReadModel("Sitter");
    // With "none" at index 0, upright/wait becomes 0x0101 and sit/rest 0x0202.
    const uint16_t standing = table.GetPostureCode("upright", "wait"), sitting = table.GetPostureCode("sit", "rest");
    EXPECT_EQ(scope.sounds.loads.back(), std::make_pair(std::string("creak"), 0)) << "a plain effect";

    std::list<std::shared_ptr<Order>> orders;
    table.QueueActionOrder(nullptr, nullptr, orders, standing, sitting, 0);
    // A missing transition is no error: the call leaves the list as it was and throws nothing.
    EXPECT_TRUE(orders.empty()) << "sub 0 has no transition";
    table.QueueActionOrder(nullptr, nullptr, orders, standing, sitting, 1);
    ASSERT_EQ(orders.size(), 1u);
    const Order& down = *orders.front();
    // The order carries the transition key as its animation, so the key can go into
    // GetActionVariant just like an action id.
    EXPECT_EQ(down.GetAnimation(), Animatronics::TransitionKey(standing, sitting, 1));
    EXPECT_FALSE(down.IsFreeRunning());
    EXPECT_EQ(down.GetPlayMode(), 2);
    // The order holds the posture reached at its end, not the one it starts from.
    EXPECT_EQ(down.GetPostureCode(), sitting);
    EXPECT_EQ(down.properties.GetVector3(Order::PositionShift), Vector3D<float>(0, -2, 0));
    // The key has a single variant, so the draw that -1 asks for can only give "SitDown".
    int variant = -1;
    EXPECT_EQ(table.GetActionVariant(down.GetAnimation(), variant).animationName, "SitDown");

    // Sub 5 keys as 1; "NONE" queues an order without animation that still changes the posture.
    orders.clear();
    // Transitions run one way: getting up is found through the second FROM and TO, not by
    // reversing the first pair.
    table.QueueActionOrder(nullptr, nullptr, orders, sitting, standing, 1);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_FALSE(orders.front()->HasAnimation());
    EXPECT_EQ(orders.front()->GetPostureCode(), standing);
    // The shift is kept even without an animation; its 2 undoes the -2 of sitting down.
    EXPECT_EQ(orders.front()->properties.GetVector3(Order::PositionShift), Vector3D<float>(0, 2, 0));
}

// Covers the sections beside the animations, each fetched from the manager by model name. Neither
// file names a sound, so the test sets up no ScopedEngine of its own.
TEST_F(ModelFiles, TargetsAttachmentsEntityAndSteering) {
    WriteModel("Lorry", R"(
        <ENTITY size="1.5" attach="1,2"/>
        <TARGET name="Seat" bone="Bone01" translation="0,5,0"/>
        <TARGET name="Bed"/>
        <ATTACHED when="Load" what="Crate.mesh" where="Bed"/>
        <STEER weight="300" warning_distance="25" warning_angle="90" against_lighter="scare_em_all"
               against_same="standard_steer_avoidance" against_heavyer="nonsense" critical_distance=""/>)");
    // The counterpart to Lorry's empty critical_distance: a number here must leave
    // noCriticalDistance unset.
    WriteModel("Cart", R"(<STEER critical_distance="2.5"/>)");
    ActorModelManager& models = ActorModelManager::GetInstance();
    Animatronics& lorry = ReadModel("Lorry");
    EXPECT_FLOAT_EQ(lorry.GetSize(), 1.5f);
    // The file gives two numbers, "1,2"; the third stays 0.
    EXPECT_EQ(lorry.GetAttachPoint(), (std::array<float, 3>{1, 2, 0}));
    EXPECT_EQ(lorry.GetFileName(), "Data/Models/Actors/Lorry.xml");

    const auto& targets = models.GetTargets("Lorry");
    // ASSERT rather than EXPECT, since the next checks index into the list and must not run when
    // it is shorter.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].at("bone"), "Bone01");
    // A target holds just the attributes written in the file. This one has no "bone" entry, and
    // at("bone") would throw.
    EXPECT_EQ(targets[1].at("name"), "Bed");
    const auto& attached = models.GetAttachments("Lorry");
    // The three lists run in parallel, one position per ATTACHED element; "when" is stored as the
    // hash of its name, not as text.
    EXPECT_EQ(attached.when, (std::vector<uint32_t>{Toolbox::HashString("Load")}));
    EXPECT_EQ(attached.what, (std::vector<std::string>{"Crate.mesh"}));
    EXPECT_EQ(attached.where, (std::vector<std::string>{"Bed"}));

    const auto& steering = models.GetSteering("Lorry");
    EXPECT_EQ(steering.weight, 300);
    EXPECT_FLOAT_EQ(steering.warningDistance, 25);
    EXPECT_FLOAT_EQ(steering.warningAngle, 1.5707963f);
    // Read from the attribute against_heavyer, spelled that way in the files. The policy is kept
    // as plain text, so an unknown name passes the reading and turns into None only in
    // PolicyFromName.
    EXPECT_EQ(steering.againstHeavier, "nonsense");
    EXPECT_TRUE(steering.noCriticalDistance) << "an empty critical distance";
    EXPECT_EQ(SteeringRegistry::PolicyFromName(steering.againstLighter), AvoidancePolicy::ScareEmAll);
    EXPECT_EQ(SteeringRegistry::PolicyFromName(steering.againstHeavier), AvoidancePolicy::None);
    EXPECT_FALSE(models.GetSteering("Cart").noCriticalDistance);
    EXPECT_FLOAT_EQ(models.GetSteering("Cart").criticalDistance, 2.5f);
}

// Animation tables and the other sections treat failure differently: a failed table is dropped and
// read anew on the next request, while a failed section stays as far as it got.
TEST_F(ModelFiles, ReadingFailuresAndRefusedNames) {
    ActorModelManager& models = ActorModelManager::GetInstance();
    // The reason is printed with a failed check, since all cases share the same lines of the loop.
    struct Case {
        const char* body;
        const char* why;
    } const broken[] = {
        {R"(<POSTURE name="a"/><STATE name="b"/><FROM posture="a" state="c"/>)", "a FROM state not in the list"},
        {R"(<POSTURE name="a"/><STATE name="b"/><FROM posture="a" state="b"/><TO posture="a">x</TO>)",
         "a TO without state"},
        {R"(<ACTION loop="yes">Idle</ACTION>)", "an ACTION without name"},
        {R"(<ACTION name="wait" blend="0.5x">Idle</ACTION>)", "a blend that is not a number"},
    };
    for (const Case& c : broken) {
        WriteModel("Broken", c.body);
        EXPECT_ANY_THROW(models.GetAnimatronics("Broken")) << c.why;
        // Nothing is kept: the mended file is read on the next request.
        WriteModel("Broken", R"(<ACTION name="wait">Idle</ACTION>)");
        // Exactly one action: an entry left over from the failed attempt, such as the "wait" of
        // the last case, would make it two.
        EXPECT_EQ(models.GetAnimatronics("Broken")->GetActions().size(), 1u) << c.why;
        // Each round reuses the name "Broken". Without this, the mended model of one round would
        // be returned in the next, and the broken text would not be read at all.
        models.Clear();
    }
    // This sentence comes from ZobrelError::HandlerFailureText, so it shows that a failure inside
    // a handler was reported as such, with file and position.
    EXPECT_NE(ReadLog().find("Processing an item in XML file generated an exception"), std::string::npos);

    // The other sections keep what was read before a failure, and are not read again.
    WriteModel("Half", R"(<TARGET name="One"/><TARGET name="Two")");
    // The second TARGET is not closed, so the parser stops there, after the first one has been
    // stored.
    EXPECT_THROW(models.GetTargets("Half"), ZobrelError);
    // The file is still broken, so a second reading would throw again; getting one target back
    // shows that the stored list was used.
    EXPECT_EQ(models.GetTargets("Half").size(), 1u);

    EXPECT_ANY_THROW(models.GetAnimatronics("Missing"));
    // Model names come from saves and become paths: plain file names only.
    for (const char* name : {"../Worker", "Actors/Worker", "..", "", "a\\b"}) {
        EXPECT_FALSE(ActorModelManager::IsPlainFileName(name)) << name;
        // Two getters are tried because a model name can enter through either, and both have to
        // refuse it.
        EXPECT_THROW(models.GetAnimatronics(name), Error) << name;
        EXPECT_THROW(models.GetSteering(name), Error) << name;
    }
}

// Runs on the model files in the source tree instead of ones written by the test, so a renamed
// posture, state or action in that data fails here.
TEST_F(ModelFiles, TheDemoModelsHaveWhatMovementAsksFor) {
    // Search paths are shared static state; dropping the earlier ones leaves only the two source
    // directories to be searched.
    Stream::ClearSearchPaths();
    Stream::AddSearchDirectory(SOURCE_ROOT);
    Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    ActorModelManager& models = ActorModelManager::GetInstance();
    // Stops the test on failure, since the checks below would have no complete set of models to
    // look at.
    ASSERT_NO_THROW(models.LoadAll());
    Animatronics& worker = *models.GetAnimatronics("Worker");
    for (const char* action :
         {"move", "turn_left", "turn_right", "stair up", "stair down", "monter pente", "descendre pente"})
        EXPECT_TRUE(worker.HasAnimation("move", "move", action)) << action;
    // Here "monter echelle" is the state, the middle name, whereas the stair and slope names above
    // are actions under move/move.
    EXPECT_TRUE(worker.HasAnimation("move", "monter echelle", "move"));
    EXPECT_TRUE(worker.HasAnimation("upright", "wait", "wait"));
    EXPECT_TRUE(worker.HasAnimation("upright", "work", "work"));
    for (const char* model : {"Truck", "Crane"}) {
        Animatronics& other = *models.GetAnimatronics(model);
        EXPECT_TRUE(other.HasAnimation("upright", "wait", "wait")) << model;
        // HasAnimation answers false even when the name is absent from the table, so these models
        // need no "stair up" entry.
        EXPECT_FALSE(other.HasAnimation("move", "move", "stair up")) << model << " takes no stairs";
    }
    EXPECT_TRUE(models.GetAnimatronics("Truck")->HasAnimation("move", "move", "move"));
}
