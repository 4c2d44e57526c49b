// The game actor on the scene: the floor node it hangs under, showing and
// hiding, the orders of the game's own element types, and its saved section.
#include <gtest/gtest.h>
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <memory>
#include <string>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/BrainFactory.h"
#include "Entities/Scene/ActorBuilding.h"
#include "Entities/Scene/ActorEx.h"
#include "Entities/Scene/AnimationActor.h"
#include "Entities/Scene/FireworksNode.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Fakes/FakeEngine.h"
#include "Order.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "unit/ActorTestSupport.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
using Tarnwick::Graphics::Point3;

namespace {

// Gives each test a loaded site with a camera and the game's actor maker installed. Scene, site,
// engine and maker are reached through globals, so whatever the constructor sets up there has to
// be undone by the destructor.
struct GameActorFixture : ::testing::Test {
    GameActorFixture() {
        GraphicsHeadless::DemoMeshes();
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene& scene = GameScene::GetInstance();
        scene.SetCamera(camera);
        ActorTestSupport::LoadTestSite(dir);
        ground = scene.GetGroundFloor();
        // The maker in use is remembered first, because the one installed next is a member of this
        // fixture and dies with it.
        previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
    }
    ~GameActorFixture() override {
        // The tests leave most of their actors alive, so these are unregistered from the engine
        // before the site and the scene whose nodes they hang under are deleted.
        GraphicsHeadless::Engine().UnregisterAllActors();
        ActorExFactory::Install(previous);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    // The cast is unchecked: T must be the class that the maker builds for the type name, or a
    // base of it. Actors made here are not deleted by the tests, unlike the indicator that is
    // created with false as its last argument.
    template <typename T = ActorEx>
    T* Make(const char* type = ActorEx::TypeName) {
        return static_cast<T*>(ActorExFactory::Create(type, "Worker", "", true));
    }
    // The feet on the floor's own height, in the site.
    Point3 On(int16_t floor) {
        const GameScene::Point p = GameScene::GetInstance().BlockToWorld(5.5f, float(floor), 5.5f);
        return Point3(p.x, p.y + 1, p.z);
    }
    // Gives null when the site has no such floor, so callers have to test the result before
    // comparing with it.
    static Tarnwick::Graphics::SceneGraphNode* Layer(int16_t floor, int32_t layer) {
        Floor* found = BuildingSiteScene::GetInstance().FindFloor(floor);
        return found ? found->FindRoom(layer) : nullptr;
    }
    // The room must be checked for null first: an actor without a parent would otherwise match a
    // floor that does not exist.
    static bool Under(ActorEx& actor, int16_t floor) {
        auto* room = Layer(floor, actor.GetFloorLayer());
        return room && actor.GetParent() == room && actor.GetFloor() == floor;
    }
    std::unique_ptr<Tarnwick::SequenceElement> Element(ActorEx& actor, uint32_t type,
                                                       const Tarnwick::Properties& p = {}) {
        // The caller owns the element, while BuildOrders and ExecuteOrder get a bare pointer, so
        // the result has to be kept in a variable for as long as its orders are run.
        return std::make_unique<Tarnwick::SequenceElement>(&actor, type, p);
    }

    // Holds both the test site's files and the saved actor. As the first member it is destroyed
    // last, after the destructor's body has taken the scene down.
    TestFiles::TempDir dir;
    std::shared_ptr<GameCamera> camera;
    SceneActorMaker maker;
    ActorExFactory::IMaker* previous = nullptr;
    int16_t ground = 0;
};

} // namespace

// One actor goes through all the rows in turn, so each row starts from the state the row before
// left and their order matters. In the third row the feet are one floor up but the actor was moved
// to the ground floor, so it stays on the ground floor, frozen; only ResumeFloorTracking lets the
// feet decide again.
TEST_F(GameActorFixture, TheFloorUnderTheFeetHoldsATrackedActorAndAFixedOrOffActorStays) {
    ActorEx* actor = Make();
    struct Case {
        const char* what;
        std::function<void(ActorEx&)> act;
        Point3 feet;
        int16_t floor; // NoFloor: under no floor
        bool frozen;
    };
    const int16_t upper = int16_t(ground + 1);
    const Case cases[] = {
        {"tracked on the ground", [](ActorEx&) {}, Point3(15, 0, 15), ground, false},
        {"tracked one floor up", [](ActorEx&) {}, On(upper), upper, false},
        {"moved to a floor", [&](ActorEx& a) { a.MoveToFloor(ground); }, On(upper), ground, true},
        {"moved there twice", [&](ActorEx& a) { a.MoveToFloor(ground); }, On(upper), ground, true},
        {"off the floors", [](ActorEx& a) { a.DetachFromFloors(); }, On(upper), IActorEx::NoFloor, true},
        {"tracked again", [](ActorEx& a) { a.ResumeFloorTracking(); }, On(upper), upper, false},
        {"removed from its floor", [](ActorEx& a) { a.RemoveFromFloor(); }, Point3(15, 0, 15), IActorEx::NoFloor, true},
    };
    for (const Case& c : cases) {
        c.act(*actor);
        // The feet are placed after the row's action and before a whole frame, so a tracked actor
        // has had its chance to change floor when the checks run.
        actor->SetPosition(c.feet);
        actor->BeginFrame();
        actor->UpdateFrame();
        EXPECT_EQ(actor->GetFloor(), c.floor) << c.what;
        EXPECT_EQ(actor->IsFloorFrozen(), c.frozen) << c.what;
        if (c.floor == IActorEx::NoFloor)
            EXPECT_EQ(actor->GetParent(), nullptr) << c.what;
        else
            EXPECT_TRUE(Under(*actor, c.floor)) << c.what;
        // Hanging the actor under another node must not shift it in the world, whichever floor it
        // ended on.
        EXPECT_NEAR(actor->GetPosition().y, c.feet.y, 0.01) << c.what;
    }
    // RemoveFromFloor in the last row left the actor frozen and without a floor, yet that does not
    // count as being off the floors; only DetachFromFloors sets that state.
    EXPECT_TRUE(actor->IsOffFloors() == false);

    // Each kind hangs under its own layer.
    EXPECT_EQ(actor->GetFloorLayer(), RoomLayer::ActorDecoration);
    EXPECT_EQ(Make(AnimationActor::TypeName)->GetFloorLayer(), RoomLayer::ActorDecoration);
    EXPECT_EQ(Make(ActorBuilding::TypeName)->GetFloorLayer(), RoomLayer::Actor);
}

TEST_F(GameActorFixture, HidingRecordsTheWishAndChangesTheSceneOnlyWhenItDiffers) {
    ActorEx* actor = Make();
    // The repeated false asks for what already holds, and must leave both the record and the node
    // as they were.
    for (bool visible : {true, false, false, true}) {
        actor->SetVisible(visible);
        EXPECT_EQ(actor->IsHidden(), !visible);
        EXPECT_EQ(actor->IsVisible(), visible);
    }
    // The node alone hidden: the wish to show still records, and shows it.
    actor->Hide();
    // The last wish recorded was already true, so comparing with the record alone would skip the
    // work and leave the node hidden.
    actor->SetVisible(true);
    EXPECT_TRUE(actor->IsVisible());
}

TEST_F(GameActorFixture, TheGameElementTypesBuildTheirOrders) {
    ActorEx* actor = Make();
    Tarnwick::Properties wait;
    // This value must come back as the animation of the type 9 order, which is checked below.
    wait.SetInt(18, 0x00010002);
    wait.SetInt(19, 3);
    Tarnwick::Properties zone;
    zone.SetRectangle(54, {1, 1, 3, 3});
    zone.SetShort(55, ground);
    struct Case {
        uint32_t type;
        Tarnwick::Properties properties;
        std::vector<int32_t> kinds; // of the element's own orders
    };
    const Case cases[] = {
        {9, wait, {0}},
        {23, zone, {ActorEx::ClearZoneOrder, ActorEx::WaitTaskMasterOrder}},
        {38, {}, {ActorEx::GuideCraneOrder}},
        {39, {}, {}},
    };
    for (const Case& c : cases) {
        // Orders left from the previous row would show up in the kinds collected for this one.
        actor->ClearOrders();
        // The actor is put in the posture the element asks for, as BuildOrders would otherwise
        // queue a posture change and the list of kinds would no longer match.
        actor->SetPostureCode(actor->GetPostureCodeFor(int(c.type)));
        if (c.type == 39) actor->SetPostureCode(ActorEx::FixedPostureCode);
        auto element = Element(*actor, c.type, c.properties);
        actor->BuildOrders(element.get());
        std::vector<int32_t> kinds, ids;
        for (const auto& order : actor->GetOrders()) {
            kinds.push_back(order->GetKind());
            ids.push_back(order->GetId());
        }
        EXPECT_EQ(kinds, c.kinds) << c.type;
        if (c.type == 23) {
            EXPECT_TRUE(actor->IsClearingZone());
            // The two orders come from one element, so their ids are what tells them apart.
            EXPECT_NE(ids[0], ids[1]);
        }
        if (c.type == 9) {
            EXPECT_EQ(actor->GetOrders().front()->GetAnimation(), 0x00010002u);
        }
        actor->ClearOrders();
    }
    // Guiding a crane holds until the guided work ends, counting the time.
    auto guide = Element(*actor, 38);
    actor->BuildOrders(guide.get());
    EXPECT_TRUE(actor->IsGuiding());
    actor->SetFrameBudget(0.5f);
    float used = 0;
    // A result of 0 keeps the order running, and the wait uses up the whole frame budget of 0.5.
    EXPECT_EQ(actor->ExecuteOrder(ActorEx::GuideCraneOrder, guide.get(), *actor->GetOrders().back(), used), 0);
    EXPECT_EQ(used, 0.5f);
    actor->SetGuiding(false);
    EXPECT_EQ(actor->ExecuteOrder(ActorEx::GuideCraneOrder, guide.get(), *actor->GetOrders().back(), used), 1);
    // The call that ends the order counts its budget too: 0.5 while guiding and 0.5 on the closing
    // call make 1.0.
    EXPECT_FLOAT_EQ(actor->GetGuidingTime(), 1.0f);
    actor->ClearOrders();
    // Materials that all came while he was on his way: nothing to wait for.
    ActorServices& services = ActorServices::Get();
    // The services are shared by the whole program and the function set next refers to this test's
    // local actor, so the full set is copied here and put back before the test ends.
    const ActorServices saved = services;
    // Answers false for this actor alone. The cast makes both sides addresses of the same base
    // class, so the comparison holds whatever the layout of ActorEx.
    services.awaitsMaterial = [&](const Tarnwick::BaseActor& asked) { return &asked != static_cast<Tarnwick::BaseActor*>(actor); };
    auto late = Element(*actor, 38);
    actor->BuildOrders(late.get());
    EXPECT_FALSE(actor->IsGuiding());
    // Guiding never began, so the order is done at its first execution.
    EXPECT_EQ(actor->ExecuteOrder(ActorEx::GuideCraneOrder, late.get(), *actor->GetOrders().back(), used), 1);
    services = saved;
    actor->ClearOrders();

    // A type-39 element on an actor in another posture queues only the change.
    actor->SetPostureCode(0);
    auto fixed = Element(*actor, 39);
    actor->BuildOrders(fixed.get());
    for (const auto& order : actor->GetOrders()) EXPECT_FALSE(order->HasKind());
    actor->ClearOrders();
}

// Types 9 and 23 queue orders on an ordinary actor, so the empty list here is owed to the brain;
// each element must end with result 5 in the same call.
TEST_F(GameActorFixture, AJobIndicatorsLobotomisedBrainAbortsEveryElementAtOnce) {
    ActorEx* indicator = static_cast<ActorEx*>(ActorExFactory::Create(ActorEx::TypeName, "Worker", "", false));
    BrainFactory::Create("LobotomisedBrain", indicator);
    for (uint32_t type : {0u, 4u, 9u, 23u}) {
        auto element = Element(*indicator, type);
        EXPECT_EQ(indicator->Perform(element.get()), 5) << type;
        EXPECT_TRUE(indicator->GetOrders().empty()) << type;
    }
    delete indicator;
}

// Each row saves an actor with a given stream version and loads it into a new one. No frame runs
// after the load, so a tracked actor still has no floor, while one saved off the floors gets its
// floor back at once. Version 44 holds no guiding time, so 0 is expected although 0.25 had been
// counted.
TEST_F(GameActorFixture, ASavedActorComesBackOnItsFloorOrTrackedAndAnOldStreamHasNoGuidingTime) {
    const int16_t upper = int16_t(ground + 1);
    struct Case {
        const char* what;
        bool off;
        uint32_t version;
        int16_t floor; // after the load
        float guidingTime;
    };
    const Case cases[] = {
        {"off the floors on one", true, 99, upper, 0.25f},
        {"tracked", false, 99, IActorEx::NoFloor, 0.25f},
        {"before guiding times were kept", true, 44, upper, 0},
    };
    for (const Case& c : cases) {
        ActorBuilding* symbol = Make<ActorBuilding>(ActorBuilding::TypeName);
        symbol->SetPosition(On(upper));
        // Taken off the floors, then placed on one: saved off the floors with a floor.
        if (c.off) symbol->DetachFromFloors();
        // MoveToFloor must not clear the state set by DetachFromFloors, so the order of the two
        // calls decides what is saved.
        symbol->MoveToFloor(upper);
        EXPECT_EQ(symbol->IsOffFloors(), c.off);
        auto guide = Element(*symbol, 38);
        symbol->BuildOrders(guide.get());
        symbol->SetFrameBudget(0.25f);
        float used = 0;
        // One execution with a budget of 0.25 gives the actor the guiding time that the load has
        // to bring back.
        symbol->ExecuteOrder(ActorEx::GuideCraneOrder, guide.get(), *symbol->GetOrders().back(), used);
        symbol->ClearOrders();
        symbol->SetVisible(false);
        const Point3 feet = symbol->GetPosition();
        ActorTestSupport::SaveActor(dir.path / "actor.sav", *symbol, c.version);
        ActorEx* loaded = ActorTestSupport::LoadActor<ActorEx>(dir.path / "actor.sav");
        // The actor is loaded as a plain ActorEx, so the name shows that the saved type, not the
        // requested one, chose the class.
        EXPECT_EQ(loaded->GetTypeName(), ActorBuilding::TypeName) << c.what;
        EXPECT_EQ(loaded->GetFloor(), c.floor) << c.what;
        EXPECT_TRUE(loaded->IsHidden()) << c.what;
        EXPECT_FALSE(loaded->IsVisible()) << c.what;
        EXPECT_FLOAT_EQ(loaded->GetGuidingTime(), c.guidingTime) << c.what;
        EXPECT_NEAR(loaded->GetPosition().y, feet.y, 0.01) << c.what;
        EXPECT_NEAR(loaded->GetPosition().x, feet.x, 0.01) << c.what;
    }
}

namespace {
// The fireworks' templates, rising at 50 a second for 2 seconds: bursts 100 up.
void MakeFireworksTemplates() {
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    std::vector<const char*> names(std::begin(FireworksNode::RocketTemplates),
                                   std::end(FireworksNode::RocketTemplates));
    names.insert(names.end(), std::begin(FireworksNode::SprayTemplates), std::end(FireworksNode::SprayTemplates));
    for (const char* name : names) {
        // Ogre's template manager outlives a single test and createTemplate throws on a name
        // already taken, so templates that exist are kept.
        if (manager.getTemplate(name)) continue;
        Ogre::ParticleSystem* system = manager.createTemplate(name, "General");
        Ogre::ParticleEmitter* emitter = system->addEmitter("BoxEdges");
        emitter->setParameter("velocity", "50");
        emitter->setParameter("time_to_live", "2");
    }
}
// Reads the first emitter only, so the node's template must have at least one; the templates made
// above have exactly one.
bool Burning(Tarnwick::Graphics::ParticleEffectNode& node) {
    return node.GetParticleSystem()->getEmitter(0)->getEnabled();
}
} // namespace

TEST_F(GameActorFixture, FireworksBurstAboveTheirLaunchOnTheGroundFloorAfterTheirDelayInWholeMilliseconds) {
    MakeFireworksTemplates();
    Tarnwick::Fakes::ScopedEngine clock;
    // The fraction of 16.6 milliseconds is dropped in each frame. A delay of 1500 therefore takes
    // 94 frames, since 93 * 16 = 1488 falls short and 94 * 16 = 1504 reaches it; counting the
    // fraction would need only 91.
    clock.engine.frameTime = 0.0166f; // 16 whole milliseconds a frame
    struct Case {
        uint32_t delay;
        int framesDark; // frames before the rocket burns
    };
    for (const Case& c : {Case{0, 0}, Case{1500, 94}}) {
        auto* rocket = new FireworksNode(Point3(25, 0, 35), c.delay);
        EXPECT_EQ(rocket->GetFloor(), ground);
        EXPECT_EQ(rocket->GetParent(), Layer(ground, RoomLayer::ActorDecoration));
        Tarnwick::Graphics::ParticleEffectNode* spray = rocket->GetSpray();
        const Point3 burst = spray->GetWorldPosition();
        EXPECT_NEAR(burst.x, 25, 0.01);
        // The launch is at height 0, and 50 a second for 2 seconds puts the burst at 100.
        EXPECT_NEAR(burst.y, 100, 0.01);
        EXPECT_NEAR(burst.z, 35, 0.01);
        // Its sequence starts as it is handed over: the rocket's step is performed.
        Tarnwick::SequenceElement* step = rocket->GetCurrentElement();
        ASSERT_NE(step, nullptr);
        // The rocket is checked before each update, so it must still be dark after 93 updates and
        // burn after the 94th. With no delay the loop is skipped and it must burn as soon as it is
        // made.
        for (int frame = 0; frame < c.framesDark; ++frame) {
            EXPECT_FALSE(Burning(*rocket)) << c.delay << " at frame " << frame;
            rocket->UpdateFrame();
        }
        EXPECT_TRUE(Burning(*rocket)) << c.delay;
        // The last frame overshoots the delay by 4 milliseconds, and the unsigned count has to
        // stop at 0 instead of wrapping.
        EXPECT_EQ(rocket->GetDelay(), 0u);
        EXPECT_FALSE(Burning(*spray)) << "the burst waits for the rocket's step";
        rocket->OnElementAborted(step);
        // The node's own sequence goes while its performers live.
        Tarnwick::SequenceManager::GetInstance().Clear();
        Tarnwick::Graphics::Engine::GetInstance().FlushPendingRemovals();
        // The sequences are cleared before this, so none of them still names the spray as a
        // performer when it is deleted.
        delete spray;
    }
}
