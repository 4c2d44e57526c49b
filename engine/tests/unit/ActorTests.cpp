// Graphical actors on an Ogre root without a display: the demo worker's
// animations in the three play modes, repeats, the meshes animations attach,
// an entity given back still, the feet offset and the animation state in a save.
#include <gtest/gtest.h>
#include <OGRE/OgreAnimationState.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSceneManager.h>
#include <cmath>
#include <memory>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "Graphics/Actor.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "GraphicsHeadless.h"
#include "SaveBytes.h"
#include "Tools/Toolbox.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// The demo worker's model: idle (looping), wave, hammer (with a hammer in the
// right hand and a box on the back), a walk, and a pose that plays "Idle" too.
struct Model {
    // Ids composed from a posture code and an action; puff plays Wave and names a particle system.
    uint32_t idle, wave, hammer, walk, sameIdle, puff;
};

// Fills the table in the order its lookups need: names first, then the posture codes and ids made
// from them, then the variants under those ids. The result is stored as "Worker", the name the
// actors ask for, so this has to run before the first of them is built.
Model MakeWorkerModel() {
    auto table = std::make_shared<Animatronics>();
    for (const char* posture : {"move", "idle"}) table->AddPosture(posture);
    for (const char* state : {"move", "stand"}) table->AddState(state);
    for (const char* action : {"move", "stand", "wave", "hammer", "lean", "puff"}) table->AddAction(action);
    Model m;
    const uint16_t moving = table->GetPostureCode("move", "move"), standing = table->GetPostureCode("idle", "stand");
    m.walk = table->ComposeAnimationId(moving, "move");
    m.idle = table->ComposeAnimationId(standing, "stand");
    m.wave = table->ComposeAnimationId(standing, "wave");
    m.hammer = table->ComposeAnimationId(standing, "hammer");
    m.sameIdle = table->ComposeAnimationId(standing, "lean");
    m.puff = table->ComposeAnimationId(standing, "puff");
    auto variant = [](const char* name, bool loop) {
        Animatronics::ActionVariant v;
        v.animationName = name;
        v.loop = loop ? 1 : 0;
        return v;
    };
    // The walk borrows the Idle animation; its speed of 12 is the value the movement record is
    // later checked against.
    Animatronics::ActionVariant walk = variant("Idle", true);
    walk.speed = 12;
    table->AddVariant(m.walk, walk);
    table->AddVariant(m.idle, variant("Idle", true));
    table->AddVariant(m.wave, variant("Wave", false));
    table->AddVariant(m.hammer, variant("Hammer", false));
    // Another id with the same animation name, which lets a test tell a change of id from a
    // restart of the animation.
    table->AddVariant(m.sameIdle, variant("Idle", true));
    // Filed under posture "move" with state "stand", so it has an id other than m.wave, and the
    // plain wave stays silent.
    Animatronics::ActionVariant waveWithSound = variant("Wave", false);
    waveWithSound.sound = 7;
    waveWithSound.soundDelay = 0.25f;
    table->AddVariant(table->ComposeAnimationId(table->GetPostureCode("move", "stand"), "wave"), waveWithSound);
    Animatronics::ActionVariant puff = variant("Wave", false);
    puff.particleSystems = {"No/Such/Template"};
    table->AddVariant(m.puff, puff);

    ActorModelManager::Model model;
    model.animatronics = table;
    // The first target hangs on a bone, the second gives only a translation and names no bone.
    model.targets = {{{"name", "RightHand"}, {"bone", "HandR"}, {"translation", "3.75,9,0"}},
                     {{"name", "Back"}, {"translation", "0,12,-2"}}};
    // Attachments are keyed by the hash of the animation's name, not by an animation id.
    uint32_t hammer = Toolbox::HashString("Hammer");
    // The three lists run in parallel: entry i puts mesh what[i] at target where[i] while
    // animation when[i] plays. Both entries carry the same hash, so hammer and box appear
    // together.
    model.attached.when = {hammer, hammer};
    model.attached.what = {"Hammer.mesh", "Box.mesh"};
    model.attached.where = {"RightHand", "Back"};
    ActorModelManager::GetInstance().SetModel("Worker", model);
    return m;
}

struct ActorFixture : ::testing::Test {
    // As a member it is set up before the constructor body makes meshes and torn down after the
    // destructor body.
    GraphicsHeadless::EntityPoolScope pool;
    ActorFixture() {
        GraphicsHeadless::DemoMeshes();
        // Ogre throws when a resource name is created twice in a group, and this constructor runs
        // again for each test.
        for (const char* name : {"Demo/WorkerClothes", "Demo/WorkerSkin", "Demo/Tool", "Demo/Crate"})
            if (!Ogre::MaterialManager::getSingleton().resourceExists(name, "General"))
                Ogre::MaterialManager::getSingleton().create(name, "General");
        model = MakeWorkerModel();
    }
    // The manager is a singleton, so the model would otherwise stay for the next test.
    ~ActorFixture() override { ActorModelManager::GetInstance().Clear(); }
    // Looks at Ogre's own state rather than the actor's records, so the tests see what would be
    // drawn. Ogre throws if the entity has no animation of that name.
    Ogre::AnimationState* State(Actor& actor, const char* name) { return actor.GetEntity()->getAnimationState(name); }
    Model model;
};

} // namespace

TEST_F(ActorFixture, TheMeshNameTakesItsExtensionAndMovementRecordsComeFromTheModel) {
    // An empty mesh name falls back to the model's name. A name that is nothing but the extension
    // counts as having none, so ".mesh" becomes ".mesh.mesh".
    struct Case {
        const char* mesh;
        const char* expected;
    } const cases[] = {{"", "Worker.mesh"},
                       {"Worker", "Worker.mesh"},
                       {"Worker.mesh", "Worker.mesh"},
                       {"Box", "Box.mesh"},
                       {".mesh", ".mesh.mesh"}};
    for (const Case& c : cases) {
        Actor actor("Worker", c.mesh);
        EXPECT_EQ(actor.BaseActor::GetMeshName(), c.expected) << c.mesh;
    }
    Actor actor("Worker", "");
    // The mesh name is asked of both bases, BaseActor above and Mesh here, which have to agree.
    EXPECT_EQ(actor.Mesh::GetMeshName(), "Worker.mesh");
    EXPECT_EQ(actor.GetTargets().size(), 2u);
    const BaseActor::MovementMode& walking = actor.GetMovementMode(BaseActor::WalkMode);
    EXPECT_EQ(walking.orderKind, 1);
    EXPECT_EQ(walking.moveAnimation, model.walk);
    EXPECT_EQ(walking.speed, 12);
    EXPECT_EQ(walking.turnLeft, model.walk) << "no turn animations: both turns take the walk";
    EXPECT_EQ(walking.turnRight, model.walk);
    // The table has no ladder posture, so this mode has no movement record to offer.
    EXPECT_EQ(actor.GetMovementMode(BaseActor::LadderMode).orderKind, 0);
}

TEST_F(ActorFixture, TheThreeModesRecordKeepOrStartAnAnimation) {
    Actor actor("Worker", "");
    // Mode 0 only records the id and repeat count, mode 1 keeps an animation that is already
    // running under the same name, and mode 2 starts it.
    actor.PlayAnimation(0, model.wave, 3);
    EXPECT_EQ(actor.GetCurrentAnimation(), model.wave);
    EXPECT_EQ(actor.GetRepeatCount(), 3);
    EXPECT_FALSE(State(actor, "Wave")->getEnabled()) << "mode 0 plays nothing";

    actor.PlayAnimation(2, model.idle, 0);
    EXPECT_TRUE(State(actor, "Idle")->getEnabled());
    EXPECT_TRUE(State(actor, "Idle")->getLoop());
    // Moves off the start, so that a restart by the next call would show as time 0 instead of 0.5.
    actor.AdvanceAnimation(0.5f);
    actor.PlayAnimation(1, model.sameIdle, 0);
    EXPECT_EQ(actor.GetCurrentAnimation(), model.sameIdle);
    EXPECT_FLOAT_EQ(State(actor, "Idle")->getTimePosition(), 0.5f) << "the same animation carries on";

    // Mode 1 with another animation name does start it: Idle goes off and Wave begins at 0,
    // without looping as its variant says.
    actor.PlayAnimation(1, model.wave, 0);
    EXPECT_FALSE(State(actor, "Idle")->getEnabled());
    EXPECT_TRUE(State(actor, "Wave")->getEnabled());
    EXPECT_FALSE(State(actor, "Wave")->getLoop());
    EXPECT_FLOAT_EQ(State(actor, "Wave")->getTimePosition(), 0.0f);

    actor.StopCurrentAnimation();
    EXPECT_EQ(actor.GetCurrentAnimation(), BaseActor::NoAnimation);
    EXPECT_FALSE(State(actor, "Wave")->getEnabled());
    // The answer is the time used, and with no animation none is used.
    EXPECT_EQ(actor.AdvanceAnimation(0.1f), 0.0f);

    // By names (posture, state, action): started, and its sound queued once more, tied to no animation.
    actor.PlayAnimationByNames("move", "stand", "wave");
    EXPECT_EQ(actor.GetCurrentAnimation(), actor.GetAnimatronics()->GetAnimationId("move", "stand", "wave"));
    EXPECT_TRUE(State(actor, "Wave")->getEnabled());
    // One entry comes from starting the animation and one from the call by names, which is the
    // last. The assertion is fatal because back() needs an entry.
    ASSERT_EQ(actor.GetAnimationSounds().size(), 2u);
    const BaseActor::SoundEntry& named = actor.GetAnimationSounds().back();
    EXPECT_EQ(named.sound, 7u);
    EXPECT_EQ(named.animation, 0u);
    EXPECT_FLOAT_EQ(named.delay, 0.25f);
    EXPECT_FALSE(named.started);
}

TEST_F(ActorFixture, RepeatsPlayALoopThatManyTimesAndTheEndIsHeld) {
    Actor actor("Worker", "");
    actor.PlayAnimation(2, model.idle, 3); // Idle is 2 s long
    // The limit of 20 steps turns an animation that never ends into a failed test instead of a
    // hang.
    std::vector<float> answers;
    while (!actor.IsFinished() && answers.size() < 20) answers.push_back(actor.AdvanceAnimation(0.8f));
    ASSERT_TRUE(actor.IsFinished());
    // Three passes of 2 s make 6 s. Seven steps of 0.8 s cover 5.6 s, so the eighth has only 0.4 s
    // left to use.
    EXPECT_EQ(answers.size(), 8u) << "6 s of animation in steps of 0.8 s";
    EXPECT_NEAR(answers.back(), 0.4f, 1e-4) << "the last, partial step";
    // A looping Ogre state wraps its time at the length, which would show 0 here instead of 2.
    EXPECT_FLOAT_EQ(State(actor, "Idle")->getTimePosition(), 2.0f);
    EXPECT_EQ(actor.AdvanceAnimation(0.8f), 0.0f);
    EXPECT_FLOAT_EQ(State(actor, "Idle")->getTimePosition(), 2.0f) << "held at its last frame";
    EXPECT_TRUE(State(actor, "Idle")->getEnabled());

    // The end reached at double speed took half the animation time.
    actor.PlayAnimation(2, model.wave, 0); // 1 s
    actor.SetAnimationSpeed(2);
    // At speed 2 a step of 0.3 s moves the animation by 0.6 s, and a step that stays short of the
    // end answers with that animation time.
    EXPECT_FLOAT_EQ(actor.AdvanceAnimation(0.3f), 0.6f);
    // Of the 1 s animation 0.4 s is left, which takes 0.2 s at speed 2. The step that reaches the
    // end answers with this elapsed time.
    EXPECT_NEAR(actor.AdvanceAnimation(0.3f), 0.2f, 1e-5);
    // At speed 0 an animation already at its end ends without time.
    actor.PlayAnimation(2, model.wave, 0);
    // Put at the end by hand, since speed 0 would never get there. Nothing left over speed 0 is 0
    // / 0, and the answer still has to be 0.
    State(actor, "Wave")->setTimePosition(1.0f);
    actor.SetAnimationSpeed(0);
    EXPECT_EQ(actor.AdvanceAnimation(0.3f), 0.0f);
    EXPECT_TRUE(actor.IsFinished());
}

TEST_F(ActorFixture, AnAnimationAttachesItsMeshesUntilItEndsOrAnotherStarts) {
    Actor actor("Worker", "");
    actor.PlayAnimation(2, model.hammer, 0);
    ASSERT_EQ(actor.GetAttacher().GetAttached().size(), 2u);
    std::vector<std::string> shown;
    for (const Mesh& mesh : actor.GetAttacher().GetAttached()) {
        // The attacher hands out const meshes; the cast is for the two calls below.
        auto* attached = const_cast<Mesh*>(&mesh);
        shown.push_back(attached->GetDescription());
        EXPECT_TRUE(actor.HasChild(attached));
    }
    // The order is that of the model's list of attached meshes.
    EXPECT_EQ(shown, (std::vector<std::string>{"Hammer.mesh", "Box.mesh"}));
    EXPECT_EQ(actor.GetAttacher().GetKey(), Toolbox::HashString("Hammer"));

    actor.PlayAnimation(2, model.wave, 0);
    EXPECT_TRUE(actor.GetAttacher().GetAttached().empty());
    // Exactly one, so the entity was kept for reuse, and the pool held no other hammer before.
    EXPECT_EQ(Mesh::PooledEntities("Hammer.mesh"), 1u) << "the entity went back to the pool";

    // Hammer does not loop and is played without repeats, so the loop below comes to an end.
    actor.PlayAnimation(2, model.hammer, 0);
    EXPECT_EQ(actor.GetAttacher().GetAttached().size(), 2u);
    while (!actor.IsFinished()) actor.AdvanceAnimation(0.5f);
    EXPECT_TRUE(actor.GetAttacher().GetAttached().empty()) << "a finished animation lets go";
    EXPECT_EQ(actor.GetAttacher().GetKey(), AnimationAttacher::NoKey);

    // A particle system the renderer does not have leaves its entry empty.
    actor.PlayAnimation(2, model.puff, 0);
    // Fatal, because at() throws on a missing key. The entry exists but holds null, so code that
    // walks the particles has to allow for that.
    ASSERT_EQ(actor.GetParticles().count("No/Such/Template"), 1u);
    EXPECT_EQ(actor.GetParticles().at("No/Such/Template"), nullptr);
}

TEST_F(ActorFixture, AnActorOnTheEntityOfOneThatWentWhileWavingPlaysOnlyItsOwnAnimation) {
    Ogre::Entity* entity = nullptr;
    {
        Actor waving("Worker", "");
        waving.PlayAnimation(2, model.wave, 0);
        waving.AdvanceAnimation(0.3f);
        // Changes a state that is not playing, so a reset of the enabled animation alone would not
        // be enough.
        State(waving, "Idle")->setWeight(0.5f);
        entity = waving.GetEntity();
    }
    Actor next("Worker", "");
    // The checks below mean something only on the very same entity, hence the fatal assertion.
    ASSERT_EQ(next.GetEntity(), entity) << "the entity taken again from the pool";
    // These are the values of a fresh Ogre state: disabled, weight 1, time 0 and looping. Playing
    // Wave had switched its loop off, so that flag has to be put back too.
    for (const auto& [name, state] : entity->getAllAnimationStates()->getAnimationStates()) {
        EXPECT_FALSE(state->getEnabled()) << name;
        EXPECT_EQ(state->getWeight(), 1.0f) << name;
        EXPECT_EQ(state->getTimePosition(), 0.0f) << name;
        EXPECT_TRUE(state->getLoop()) << name;
    }
    next.PlayAnimation(2, model.idle, 0);
    EXPECT_TRUE(State(next, "Idle")->getEnabled());
    EXPECT_FALSE(State(next, "Wave")->getEnabled()) << "the two animations would blend";
}

TEST_F(ActorFixture, PositionsAreThoseOfTheFeet) {
    // The mesh manager may still hold the mesh from an earlier run of this test, and creating the
    // name twice would throw.
    if (!Ogre::MeshManager::getSingleton().resourceExists("Floating.mesh")) {
        Ogre::ManualObject* object = Engine::GetInstance().GetSceneManager()->createManualObject();
        object->begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
        // The lowest vertex lies 0.0000004 below the node, inside the tolerance of a millionth, so
        // no feet offset may remain.
        object->position(0, -0.0000004f, 0);
        object->position(1, 2, 0);
        object->position(0, 2, 1);
        object->triangle(0, 1, 2);
        object->end();
        object->convertToMesh("Floating.mesh");
        // The mesh has its own copy of the geometry, so the manual object is no longer needed.
        Engine::GetInstance().GetSceneManager()->destroyManualObject(object);
    }
    Actor floating("Worker", "Floating");
    EXPECT_EQ(floating.GetPosition().y, 0.0f) << "a bottom within a millionth of the node is the node";

    Actor box("Worker", "Box");
    SceneGraphNode parent("parent");
    parent.SetPosition(Point3(10, 3, 0));
    parent.AddChild(&box);
    // Takes a world position even under a parent: local to the parent at (10, 3, 0) this point
    // would be (2, 2, 1).
    box.SetFeetPosition(Point3(12, 5, 1));
    EXPECT_EQ(box.GetPosition(), Point3(12, 5, 1));
    box.SetLocalFeetPosition(Point3(1, 1, 1));
    // The parent is not rotated, so its (10, 3, 0) plus the local (1, 1, 1) gives (11, 4, 1).
    EXPECT_EQ(box.GetWorldPosition(), Point3(11, 4, 1));
    // The box lives on the stack, so it is taken off the parent before either is destroyed.
    parent.RemoveAllChildren();
}

TEST_F(ActorFixture, ASavedActorIsReadBackPlayingWhereItWas) {
    using namespace Tarnwick::Fakes;
    Actor saved("Worker", "");
    saved.SetPosition(Point3(3, 0, -4));
    saved.Yaw(0.5f);
    saved.PlayAnimation(2, model.idle, 2);
    // 1.3 s is still inside the first pass of 2 s, so no repeat has been used up when the actor is
    // saved.
    saved.AdvanceAnimation(1.3f);
    Bytes bytes = Write([&](Serializer& s) { saved.Serialize(s); });

    Actor loaded("Worker", "");
    // Starts another animation first, so that loading has to switch it off and not merely add the
    // saved one.
    loaded.PlayAnimation(2, model.wave, 0);
    Read(bytes, [&](Serializer& s) { loaded.Serialize(s); });
    EXPECT_EQ(loaded.GetCurrentAnimation(), model.idle);
    EXPECT_EQ(loaded.GetRepeatCount(), 2) << "the repeats left are kept";
    EXPECT_FALSE(State(loaded, "Wave")->getEnabled());
    EXPECT_TRUE(State(loaded, "Idle")->getEnabled());
    EXPECT_TRUE(State(loaded, "Idle")->getLoop());
    EXPECT_FLOAT_EQ(State(loaded, "Idle")->getTimePosition(), 1.3f);
    // The key follows the playing animation even though the model attaches nothing to Idle.
    EXPECT_EQ(loaded.GetAttacher().GetKey(), Toolbox::HashString("Idle"));
    Point3 p = loaded.GetPosition();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.z, -4, 1e-5);
    float yaw, pitch, roll;
    loaded.GetYawPitchRoll(yaw, pitch, roll);
    EXPECT_NEAR(yaw, 0.5f, 1e-5);
}

TEST_F(ActorFixture, TheBehaviourPartPlacesTheFeetAndTurnsTheNodeUpright) {
    Actor actor("Worker", "Box");
    SceneGraphNode parent("behaviour parent");
    parent.SetPosition(Point3(10, 3, 0));
    parent.AddChild(&actor);
    actor.SetPosition(Point3(12, 5, 1)); // the feet, in world space
    EXPECT_EQ(actor.GetPosition(), Point3(12, 5, 1));
    actor.SetWorldPosition(Point3(12, 5, 1)); // the node itself, as for any node
    EXPECT_EQ(actor.GetWorldPosition(), Point3(12, 5, 1));
    actor.PlaceAt(Point3(0, 2, 0));
    EXPECT_EQ(actor.GetPosition(), Point3(0, 2, 0));
    // The demo box is 10 high, so with its feet at y = 2 it reaches up to 12.
    Mobile::Box box = actor.GetBoundingBox();
    EXPECT_NEAR(box.minimum.y, 2, 1e-4f) << "the box rests on the point";
    EXPECT_NEAR(box.maximum.y - box.minimum.y, 10, 1e-4f);

    // A heading up a stair keeps its slope for steering; the mesh turns about the vertical only.
    const Point3 climbing = Point3(1, 1, 0).Normalised();
    actor.SetHeading(climbing);
    // Compared exactly: the heading is stored as given, slope included.
    EXPECT_EQ(actor.GetHeading(), climbing);
    // Dropping the vertical part of (0.707, 0.707, 0) and scaling back to length 1 leaves (1, 0,
    // 0).
    Point3 facing = actor.GetDirection();
    EXPECT_NEAR(facing.x, 1, 1e-5f);
    EXPECT_NEAR(facing.y, 0, 1e-5f);
    parent.RemoveAllChildren();

    // Playing no animation stops the current one instead of failing.
    Actor worker("Worker", "");
    worker.PlayAnimation(2, model.wave, 0);
    EXPECT_NO_THROW(worker.PlayAnimation(1, BaseActor::NoAnimation, 0));
    EXPECT_EQ(worker.GetCurrentAnimation(), BaseActor::NoAnimation);
    EXPECT_FALSE(State(worker, "Wave")->getEnabled());

    // A model without a file makes an actor with its mesh and no animations.
    Actor unknown("NoSuchModel", "Box");
    // Null rather than an empty table, so code that uses the animatronics has to check for it.
    EXPECT_EQ(unknown.GetAnimatronics(), nullptr);
    EXPECT_EQ(unknown.GetMovementMode(BaseActor::WalkMode).orderKind, 0);
    // The missing model does not stop the actor from being built, so the log is where it is
    // reported.
    EXPECT_NE(ReadLog().find("Actor model NoSuchModel"), std::string::npos);
}
