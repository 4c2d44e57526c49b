// The site's tools, discharge spouts and hoists as actors on the scene: the
// tool's work steps from its model file, its availability through its user,
// the spout's column of segments, the hoist's hook, and their saved forms.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Entities/ActorExFactory.h"
#include "Entities/Brains/LobotomisedBrain.h"
#include "Entities/Scene/ActorHoister.h"
#include "Entities/Scene/DischargeSpout.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Entities/Scene/Tool.h"
#include "Entities/Vehicle.h"
#include "Graphics/Mesh.h"
#include "Order.h"
#include "ProgramWide.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "unit/ActorTestSupport.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
using Tarnwick::Graphics::Point3;

namespace {

// Templates before any sequence element, a link of its own and one inside a
// worker's element, a tool's element, and the put-away steps.
const char* const BarrowModel = R"(<ACTOR>
  <ENTITY size="0.4" target_name="Handles"/>
  <TOOLELEMENT/>
  <POSTSEQUENCE><UNLINK/><TOOLELEMENT/></POSTSEQUENCE>
  <PRESEQUENCE>
    <LINK/>
    <WORKERELEMENT><LINK/></WORKERELEMENT>
  </PRESEQUENCE>
</ACTOR>)";

struct SiteMachineFixture : ::testing::Test {
    // The camera is set before the site is loaded, and the model file is written and its folder
    // made searchable before a test creates its first tool. The factory's former maker is kept so
    // that the destructor can put it back.
    SiteMachineFixture() {
        GraphicsHeadless::DemoMeshes();
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene& scene = GameScene::GetInstance();
        scene.SetCamera(camera);
        ActorTestSupport::LoadTestSite(dir);
        ground = scene.GetGroundFloor();
        std::filesystem::create_directories(dir.path / "Models/Actors");
        dir.Write("Models/Actors/TestBarrow.xml", BarrowModel);
        Tarnwick::Stream::AddSearchDirectory(dir.path.string());
        previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
    }
    // The actors are unregistered while the scenes they stand in still exist. The maker is a
    // member of this fixture, so the factory must have its former one back before the members are
    // destroyed, which happens after this body.
    ~SiteMachineFixture() override {
        GraphicsHeadless::Engine().UnregisterAllActors();
        ActorExFactory::Install(previous);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    // The cast is not checked at run time: the type name passed in has to be the one that makes a
    // T.
    template <typename T>
    T* Make(const char* type, const char* model, const char* mesh) {
        return static_cast<T*>(ActorExFactory::Create(type, model, mesh, true));
    }
    Tool* MakeTool() { return Make<Tool>(Tool::TypeName, "TestBarrow", "Hammer"); }
    DischargeSpout* MakeSpout() { return Make<DischargeSpout>(DischargeSpout::TypeName, "Box", "Box"); }
    // Gives the node that actors of a floor hang under, or null when the site has no such floor.
    static Tarnwick::Graphics::SceneGraphNode* Layer(int16_t floor) {
        Floor* found = BuildingSiteScene::GetInstance().FindFloor(floor);
        return found ? found->FindRoom(RoomLayer::Actor) : nullptr;
    }
    // Save and Load share one file name, so a load reads back the last actor saved and a second
    // save replaces the first.
    void Save(Tarnwick::BaseActor& actor, uint32_t version) {
        ActorTestSupport::SaveActor(dir.path / "actor.sav", actor, version);
    }
    template <typename T>
    T* Load() {
        return ActorTestSupport::LoadActor<T>(dir.path / "actor.sav");
    }

    ScopedSearchPaths paths;
    TestFiles::TempDir dir;
    std::shared_ptr<GameCamera> camera;
    SceneActorMaker maker;
    ActorExFactory::IMaker* previous = nullptr;
    // The tests give floors relative to this one, so they do not depend on where the loaded site
    // has its ground floor.
    int16_t ground = 0;
};

// What a test expects of one step template: its type id, the role that performs it and whether
// another template is linked to it.
struct Step {
    uint32_t type;
    const char* role;
    bool hasLinked;
};

void ExpectSteps(const Tool::Templates& templates, const std::vector<Step>& steps, const char* what) {
    // A wrong count ends this helper before the loop can index past the end. The assertion returns
    // from the helper only, so the calling test goes on.
    ASSERT_EQ(templates.size(), steps.size()) << what;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(templates[i].GetTypeId(), steps[i].type) << what << " " << i;
        EXPECT_EQ(templates[i].GetRoleName(), steps[i].role) << what << " " << i;
        EXPECT_EQ(bool(templates[i].GetLinked()), steps[i].hasLinked) << what << " " << i;
    }
}

} // namespace

TEST_F(SiteMachineFixture, AToolReadsItsStepsInFileOrderAndALinkInsideAnElementRunsWithIt) {
    // The barrow's model gives three steps before the work: the loose tool element, the link, and
    // the worker's element with a link inside. The last two make one step, not two. After the work
    // come the unlink and the tool's element.
    Tool* tool = MakeTool();
    EXPECT_TRUE(tool->IsTool());
    EXPECT_EQ(tool->GetTargetName(), "Handles");
    EXPECT_EQ(tool->GetWorker(), nullptr);
    EXPECT_TRUE(tool->IsReturned());
    EXPECT_TRUE(tool->IsOffFloors());
    // The element before any sequence goes first; a link of its own is a step.
    ExpectSteps(tool->GetPreSequence(), {{7, "tool", false}, {12, "worker", false}, {7, "worker", true}}, "pre");
    ExpectSteps(tool->GetPostSequence(), {{14, "worker", false}, {7, "tool", false}}, "post");
    const Tarnwick::SequenceElementTemplate& linked = *tool->GetPreSequence()[2].GetLinked();
    EXPECT_EQ(linked.GetTypeId(), 12u);
    EXPECT_FALSE(linked.GetLinked());
    // Both links and the unlink carry the release property with the value false. Its presence is
    // asserted first, so that a missing property cannot pass for a false one.
    for (const auto* link : {&tool->GetPreSequence()[1], &linked, &tool->GetPostSequence()[0]}) {
        ASSERT_TRUE(link->GetProperties().Has(Tool::ReleaseProperty));
        EXPECT_FALSE(link->GetProperties().GetBool(Tool::ReleaseProperty));
    }
    // A model without a file has no steps and the default target.
    Tool* bare = Make<Tool>(Tool::TypeName, "Box", "Box");
    EXPECT_TRUE(bare->GetPreSequence().empty());
    EXPECT_TRUE(bare->GetPostSequence().empty());
    EXPECT_EQ(bare->GetTargetName(), "Tool");
}

TEST_F(SiteMachineFixture, AToolsStepsAreBoundToTheToolAndItsWorkerOrToNoPerformerWithoutOne) {
    Tool* tool = MakeTool();
    Vehicle worker("Worker");
    // The second round, without a user, also detaches the tool from the worker, a local that is
    // destroyed before the tool is unregistered.
    for (Tarnwick::BaseActor* user : {static_cast<Tarnwick::BaseActor*>(&worker), (Tarnwick::BaseActor*)nullptr}) {
        tool->SetWorker(user);
        Tarnwick::Sequence sequence(2);
        tool->AppendPreSequence(sequence);
        tool->AppendPostSequence(sequence);
        std::vector<Tarnwick::ISequencePerformer*> performers;
        for (Tarnwick::SequenceElement* element : sequence.GetElements()) performers.push_back(element->GetPerformer());
        // Three steps before the work and two after it: the tool performs the first and the last,
        // the user the three between. Without a user those three are still appended, with a null
        // performer.
        const std::vector<Tarnwick::ISequencePerformer*> expected = {tool, user, user, user, tool};
        EXPECT_EQ(performers, expected);
        // Index 2 is the worker's element with the link inside. The linked element is not in the
        // sequence's own list, so its performer has to be checked separately.
        Tarnwick::SequenceElement* withLink = sequence.GetElement(2);
        ASSERT_NE(withLink->GetLinked(), nullptr);
        EXPECT_EQ(withLink->GetLinked()->GetTypeId(), 12u);
        EXPECT_EQ(withLink->GetLinked()->GetPerformer(), user);
    }
}

TEST_F(SiteMachineFixture, AToolIsAsAvailableAsItsWorkerAndFreeWithoutOne) {
    Tool* tool = MakeTool();
    tool->SetAvailable(false);
    EXPECT_TRUE(tool->IsAvailable()) << "no worker: nothing to change";
    EXPECT_TRUE(tool->CanWork());
    Vehicle worker("Worker");
    tool->SetWorker(&worker);
    tool->SetAvailable(false);
    // The tool passes the change on to its worker and answers with the worker's state, so both
    // have to agree after the call.
    EXPECT_FALSE(worker.IsAvailable());
    EXPECT_FALSE(tool->IsAvailable());
    tool->SetAvailable(true);
    EXPECT_TRUE(tool->IsAvailable());
    // The worker is a local and the tool outlives it, so the tool must let go of him here.
    tool->SetWorker(nullptr);
}

namespace {
// A user whose current element the test chooses.
struct Walker : Vehicle {
    Walker() : Vehicle("Worker") {}
    Tarnwick::SequenceElement* GetCurrentElement() override { return current; }
    // Null stands for a user with nothing to do, which the carriage takes as standing.
    Tarnwick::SequenceElement* current = nullptr;
};
} // namespace

TEST_F(SiteMachineFixture, ACarriageWalksWhileItsUserWalksAndWaitsOnceHeStops) {
    Tarnwick::Animatronics table;
    for (const char* posture : {"upright", "move"}) table.AddPosture(posture);
    for (const char* state : {"wait", "move Devil_Carriage"}) table.AddState(state);
    for (const char* action : {"wait", "move"}) table.AddAction(action);
    const uint16_t waiting = table.GetPostureCode("upright", "wait");
    const uint16_t walking = table.GetPostureCode("move", "move Devil_Carriage");
    const uint32_t wait = table.ComposeAnimationId(waiting, "wait"), move = table.ComposeAnimationId(walking, "move");
    table.AddVariant(wait, {});
    table.AddVariant(move, {});
    // A third animation, valid in the table but never chosen by the carriage itself. Played by
    // hand below, it shows whether an update has started a pose again.
    const uint32_t other = table.ComposeAnimationId(waiting, "move");
    table.AddVariant(other, {});
    // The model's name makes this tool follow its user's walk; the hammer further down is the same
    // class with another model and does not.
    Tool* carriage = Make<Tool>(Tool::TypeName, Tool::CarriageModel, "Box");
    carriage->SetAnimatronics(&table);
    Walker user;
    carriage->SetWorker(&user);
    Tarnwick::SequenceElement walk(&user, Tarnwick::BaseActor::MoveElement, {});
    Tarnwick::SequenceElement work(&user, Tarnwick::BaseActor::AnimationElement, {});
    struct Case {
        const char* what;
        Tarnwick::SequenceElement* element;
        uint16_t posture;
        uint32_t animation;
    };
    // One carriage goes through the cases in order, and neighbouring cases differ in posture
    // except for none, so a pose has to change in all of them. An element that is not a move, as
    // in the last case, counts as waiting.
    const Case cases[] = {
        {"walking", &walk, walking, move},
        {"standing", nullptr, waiting, wait},
        {"walking again", &walk, walking, move},
        {"working", &work, waiting, wait},
    };
    for (const Case& c : cases) {
        user.current = c.element;
        carriage->UpdateFrame();
        EXPECT_EQ(carriage->GetPostureCode(), c.posture) << c.what;
        EXPECT_EQ(carriage->GetCurrentAnimation(), c.animation) << c.what;
        // The same posture again does not start the pose again.
        carriage->PlayAnimation(0, other, 0);
        // The user's element has not changed since the last update, so the animation played by
        // hand must survive. Had the carriage set its pose again, the case's own animation would
        // be back.
        carriage->UpdateFrame();
        EXPECT_EQ(carriage->GetCurrentAnimation(), other) << c.what;
    }
    // Any other tool keeps what it plays.
    Tool* hammer = MakeTool();
    hammer->SetAnimatronics(&table);
    hammer->SetWorker(&user);
    // The user walks again here, which would change a carriage's posture, so an unchanged one
    // shows that the hammer does not follow him.
    user.current = &walk;
    const uint16_t before = hammer->GetPostureCode();
    hammer->UpdateFrame();
    EXPECT_EQ(hammer->GetPostureCode(), before);
    // The table and the user are locals, while the tools stay registered until the fixture's
    // destructor. Both pointers are cleared so that no tool keeps one to a destroyed object.
    for (Tool* tool : {carriage, hammer}) {
        tool->SetWorker(nullptr);
        tool->SetAnimatronics(nullptr);
    }
}

TEST_F(SiteMachineFixture, AToolsReturnedFlagIsSavedFromItsVersionOnAndAnOlderStreamHasItBack) {
    struct Case {
        uint32_t version;
        bool returned; // after the load
    };
    // The two versions lie on either side of the one that brought the flag. The tool is saved as
    // not returned in both: the newer stream brings false back, the older one has no flag and the
    // loaded tool counts as returned.
    for (const Case& c : {Case{SaveVersion::ToolReturned, false}, Case{SaveVersion::ToolReturned - 1, true}}) {
        Tool* tool = MakeTool();
        tool->SetReturned(false);
        Save(*tool, c.version);
        Tool* loaded = Load<Tool>();
        ASSERT_NE(loaded, nullptr) << c.version;
        EXPECT_EQ(loaded->IsReturned(), c.returned) << c.version;
        EXPECT_EQ(loaded->GetTargetName(), "Handles");
        EXPECT_EQ(loaded->GetWorker(), nullptr);
        EXPECT_EQ(loaded->GetPreSequence().size(), 3u) << "read again from the model file";
    }
}

TEST_F(SiteMachineFixture, ASpoutHangsUnderTheFloorBelowItsTopAndItsSegmentsReachDownToTheGround) {
    DischargeSpout* spout = MakeSpout();
    struct Case {
        int16_t top; // above the ground floor
        int pieces;
        std::vector<int16_t> segmentFloors; // above the ground floor
    };
    // One spout goes through the cases in this order, so what is left of one case is where the
    // next starts. The number of pieces is the segments plus the spout itself: a top of 4 gives 3
    // + 1, and tops of 1 and 0 give the spout alone.
    const Case cases[] = {
        {4, 4, {2, 1, 0}},
        // Lowered: the last segments go, the first stays where it hung.
        {2, 2, {2}},
        {1, 1, {}},
        {0, 1, {}},
        {3, 3, {1, 0}},
    };
    for (const Case& c : cases) {
        spout->SetTopFloor(int16_t(ground + c.top));
        spout->PlaceAt(Point3(15, 0, 25));
        // The spout hangs on the floor below its top: with a top of 4 it is on floor 3 above the
        // ground, and its segments take floors 2, 1 and 0.
        EXPECT_EQ(spout->GetParent(), Layer(int16_t(ground + c.top - 1))) << c.top;
        EXPECT_EQ(spout->GetFloor(), ground + c.top - 1) << c.top;
        EXPECT_EQ(spout->UpdateSegments(), c.pieces) << c.top;
        ASSERT_EQ(spout->GetSegments().size(), c.segmentFloors.size()) << c.top;
        // After lowering from 4 to 2 the spout itself is on floor 1 while the segment that remains
        // is still on floor 2. The expected floors are therefore listed and not worked out from
        // the top.
        for (size_t i = 0; i < c.segmentFloors.size(); ++i) {
            Tarnwick::Graphics::Mesh& segment = *spout->GetSegments()[i];
            EXPECT_EQ(segment.GetParent(), Layer(int16_t(ground + c.segmentFloors[i]))) << c.top << " " << i;
            EXPECT_FLOAT_EQ(segment.GetPosition().x, 15) << c.top;
            EXPECT_FLOAT_EQ(segment.GetPosition().z, 25) << c.top;
        }
    }
    // The spout's position is its node's, one floor height above its floor.
    const GameScene& scene = GameScene::GetInstance();
    spout->SetTopFloor(int16_t(ground + 2));
    spout->PlaceAt(Point3(15, 0, 25));
    // With a top of 2 the spout is on floor ground + 1. Its height is that floor's height in the
    // world plus one floor, which is the unit size times the units in a block.
    EXPECT_FLOAT_EQ(spout->GetPosition().y,
                    scene.BlockToWorld(0, float(ground + 1), 0).y + scene.GetUnitSize() * scene.GetBlockUnitHeight());
}

TEST_F(SiteMachineFixture, AMoveGivenToASpoutNeverMovesItAndItsStateGoesToTheBrain) {
    DischargeSpout* spout = MakeSpout();
    auto* brain = new LobotomisedBrain(spout);
    spout->SetBrain(brain);
    spout->SetTopFloor(int16_t(ground + 2));
    spout->PlaceAt(Point3(15, 0, 25));
    const Point3 before = spout->GetPosition();
    Tarnwick::Properties p;
    p.SetVector3(Tarnwick::BaseActor::MoveTarget, {100, 0, 100});
    // The move carries both a target and a state for the brain. Only the state may have an effect,
    // and it arrives while the orders are built, before any order is executed.
    p.SetInt(DischargeSpout::BrainStateProperty, 3);
    Tarnwick::SequenceElement move(spout, Tarnwick::BaseActor::MoveElement, p);
    spout->BuildOrders(&move);
    EXPECT_TRUE(spout->GetOrders().empty());
    EXPECT_EQ(brain->GetState(), 3);
    EXPECT_FLOAT_EQ(spout->GetPosition().x, before.x);
    // Starting at 1 makes the check for 0 mean something: the call has to write the value itself.
    float used = 1;
    // BuildOrders made no order, so one is made by hand. The spout must report it as ended at
    // once, with no time used, or a sequence would wait for a move that never happens.
    Tarnwick::Order order(&move, spout);
    EXPECT_EQ(spout->ExecuteOrder(Tarnwick::Order::MoveStep, &move, order, used), 1);
    EXPECT_FLOAT_EQ(used, 0);
}

TEST_F(SiteMachineFixture, AHoistsHookMovesFiveUnitsASecondAndEndsExactlyOnItsTarget) {
    struct Case {
        const char* what;
        float target; // above the hoist
        std::vector<float> budgets;
        float offset, used; // after the last step
        int result;
    };
    // At five units a second, 12 units take 2.4 seconds: a budget of one second gets to 5 and is
    // not done, and three seconds end the move with 2.4 used. The time used is that of the last
    // step, not a sum, so steps of 5, 5 and 2 leave 0.4. A budget of 0.02 moves the hook 0.1.
    const Case cases[] = {
        {"12 up in one second", 12, {1}, 5, 1, 0},
        {"12 up in three seconds", 12, {3}, 12, 2.4f, 1},
        {"12 down in one second", -12, {1}, -5, 1, 0},
        {"three steps of 5, 5 and 2", 12, {1, 1, 1}, 12, 0.4f, 1},
        // Steps that do not add up to the target in floats still end on it.
        {"0.3 in steps of 0.1", 0.3f, {0.02f, 0.02f, 0.02f}, 0.3f, 0.02f, 1},
        {"0.3 in steps of 0.1, short of it after two", 0.3f, {0.02f, 0.02f}, 0.2f, 0.02f, 0},
    };
    for (const Case& c : cases) {
        // A new hoist for each case starts with its hook at rest, so no offset is carried over
        // from the case before.
        auto* hoist = Make<ActorHoister>(ActorHoister::TypeName, "Box", "Box");
        hoist->PlaceAt(Point3(10, 30, 10));
        EXPECT_FLOAT_EQ(hoist->GetPosition().y, 30) << c.what;
        Tarnwick::Properties p;
        // The target is a point in the world, not a distance: the hoist stands at height 30, so 12
        // above it is given as 42.
        p.SetVector3(Tarnwick::BaseActor::MoveTarget, {10, 30 + c.target, 10});
        Tarnwick::SequenceElement move(hoist, Tarnwick::BaseActor::MoveElement, p);
        hoist->BuildOrders(&move);
        ASSERT_EQ(hoist->GetOrders().size(), 1u) << c.what;
        Tarnwick::Order& order = *hoist->GetOrders().front();
        EXPECT_EQ(order.GetKind(), Tarnwick::Order::MoveStep) << c.what;
        // A value that is neither running (0) nor ended (1), so the check in the loop lets the
        // first step through.
        int result = -1;
        float used = 0;
        for (float budget : c.budgets) {
            // A move that ends with budgets still left would hide a wrong speed, so it fails here
            // and not at the final comparison.
            ASSERT_NE(result, 1) << c.what << ": ended early";
            hoist->SetFrameBudget(budget);
            result = hoist->ExecuteOrder(order.GetKind(), &move, order, used);
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_NEAR(hoist->GetHookOffset(), c.offset, 1e-5) << c.what;
        // An ended hook stands on its target as the hoist computes it, to the bit.
        if (c.result == 1) {
            // The comparison is exact and repeats the subtraction in floats, because 30.3 minus 30
            // is not quite 0.3 there. Adding up the steps instead of setting the target at the end
            // would miss it by a rounding error.
            EXPECT_EQ(hoist->GetHookOffset(), (30 + c.target) - hoist->GetPosition().y) << c.what;
        }
        EXPECT_NEAR(used, c.used, 1e-5) << c.what;
        // The orders were built from the move, a local of this round, so they are dropped before
        // it is destroyed.
        hoist->ClearOrders();
    }
}

TEST_F(SiteMachineFixture, ASavedSpoutRebuildsItsSegmentsAndAnOlderStreamHasNoTopFloor) {
    struct Case {
        uint32_t version;
        bool keepsTop;
    };
    // The versions on either side of the one that brought the top floor. The older stream leaves
    // the loaded spout with a top of 0 and therefore without segments, although the saved one had
    // both.
    for (const Case& c :
         {Case{SaveVersion::DischargeSpoutTopFloor, true}, Case{SaveVersion::DischargeSpoutTopFloor - 1, false}}) {
        DischargeSpout* spout = MakeSpout();
        spout->SetTopFloor(int16_t(ground + 3));
        spout->PlaceAt(Point3(15, 0, 25));
        spout->UpdateSegments();
        Save(*spout, c.version);
        DischargeSpout* loaded = Load<DischargeSpout>();
        ASSERT_NE(loaded, nullptr) << c.version;
        if (c.keepsTop) {
            EXPECT_EQ(loaded->GetTopFloor(), ground + 3);
            EXPECT_EQ(loaded->GetFloor(), ground + 2);
            // A top of 3 puts the spout on floor 2 and its segments on floors 1 and 0. The test
            // does not call UpdateSegments on the loaded spout: loading has to do that.
            EXPECT_EQ(loaded->GetSegments().size(), 2u);
            EXPECT_FLOAT_EQ(loaded->GetPosition().x, 15);
            EXPECT_NEAR(loaded->GetPosition().y, spout->GetPosition().y, 0.01);
        } else {
            EXPECT_EQ(loaded->GetTopFloor(), 0);
            EXPECT_TRUE(loaded->GetSegments().empty());
        }
    }
}

TEST_F(SiteMachineFixture, ASpoutSavedWithATopFloorAboveTheSceneIsRefused) {
    DischargeSpout* spout = MakeSpout();
    // A spout hangs one floor below its top, so two above the scene's top floor puts it on a floor
    // that the scene does not have. Setting and saving such a value works; the refusal comes on
    // loading.
    spout->SetTopFloor(int16_t(GameScene::GetInstance().GetTopFloor() + 2));
    Save(*spout, SaveVersion::Current);
    EXPECT_THROW(Load<DischargeSpout>(), Tarnwick::Serializer::InvalidStream);
}

// The demo data: every tool the storehouse keeps has steps whose poses the
// worker's model plays, and the hoist's mesh has the hook that moves.
TEST_F(SiteMachineFixture, TheDemoToolsStepsPlayTheWorkersPosesAndTheHoistsHookBoneMoves) {
    const std::string root = SOURCE_ROOT;
    Tarnwick::Stream::AddSearchDirectory(root);
    Tarnwick::Stream::AddSearchDirectory(root + "/Data");
    // Models kept from earlier tests are dropped, so that the ones used here are read with the
    // demo folders in the search path.
    Tarnwick::ActorModelManager::GetInstance().Clear();
    const std::string facilities = TestFiles::ReadFile(root + "/Data/Configuration/Facility.xml");
    std::vector<std::string> names;
    // The expression finds a tool only when the name is the element's first attribute, after a
    // single space.
    const std::regex toolElement("<TOOL name=\"([^\"]+)\"");
    for (std::sregex_iterator it(facilities.begin(), facilities.end(), toolElement), end; it != end; ++it)
        names.push_back((*it)[1]);
    // With no names the loop below would check nothing and the test would pass.
    ASSERT_FALSE(names.empty());
    // The worker's actions name their sounds, which load from the working folder.
    namespace fs = std::filesystem;
    struct SoundFolder {
        bool made = false;
        SoundFolder() {
            // A sound folder that is already there is used as it is and left alone at the end;
            // only a link made here is removed.
            if (fs::exists("Data/Sound")) return;
            fs::create_directories("Data");
            fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "Data/Sound", "Data/Sound");
            made = true;
        }
        ~SoundFolder() {
            std::error_code ec;
            // The error code keeps a failed removal from throwing out of a destructor. Removing
            // the link does not touch the folder it points to, and the Data folder stays.
            if (made) fs::remove("Data/Sound", ec);
        }
    } sounds;
    auto* worker = Make<ActorEx>(ActorEx::TypeName, "Worker", "");
    // The clean-up below holds a reference to this list, so actors added later in the test are
    // covered too.
    std::vector<Tarnwick::BaseActor*> made = {worker};
    // The model tables go with the manager's clearing: nobody keeps them after.
    struct Forget {
        std::vector<Tarnwick::BaseActor*>& actors;
        // This runs on an early return from a failed assertion as well. The actors lose their
        // tables before the manager is cleared, since the tables go with it.
        ~Forget() {
            for (Tarnwick::BaseActor* actor : actors) actor->SetAnimatronics(nullptr);
            Tarnwick::ActorModelManager::GetInstance().Clear();
        }
    } forget{made};
    ASSERT_NE(worker->GetAnimatronics(), nullptr);
    for (const std::string& name : names) {
        Tool* tool = Make<Tool>(Tool::TypeName, name.c_str(), name.c_str());
        made.push_back(tool);
        EXPECT_FALSE(tool->GetPreSequence().empty()) << name;
        EXPECT_FALSE(tool->GetPostSequence().empty()) << name;
        // The worker has to be set before the steps are appended, because they are bound to him
        // and their animations are looked up in his model.
        tool->SetWorker(worker);
        Tarnwick::Sequence sequence(2);
        // An animation the worker's model lacks throws here.
        EXPECT_NO_THROW(tool->AppendPreSequence(sequence)) << name;
        EXPECT_NO_THROW(tool->AppendPostSequence(sequence)) << name;
        for (Tarnwick::SequenceElement* element : sequence.GetElements()) {
            // Only the worker's own animation steps are looked at; those that the tool performs
            // are passed over.
            if (element->GetTypeId() == Tool::AnimationTemplate && element->GetPerformer() == worker) {
                ASSERT_TRUE(element->Has(Tarnwick::SequenceElementTemplate::AnimationProperty)) << name;
                // The step lasts as long as its gesture: a looping one never ends the work.
                int variant = 0;
                const uint32_t id = uint32_t(element->GetInt(Tarnwick::SequenceElementTemplate::AnimationProperty));
                EXPECT_FALSE(worker->GetAnimatronics()->GetActionVariant(id, variant).loop) << name;
            }
        }
        // One worker serves all the tools in turn, so this one lets go of him before the next is
        // made.
        tool->SetWorker(nullptr);
    }
    auto* hoist = Make<ActorHoister>(ActorHoister::TypeName, "Palan", "Palan");
    made.push_back(hoist);
    // No spout is made in this test, so its mesh is only asked for by name.
    EXPECT_TRUE(maker.HasMesh("DischargeSpout", "DischargeSpout"));
    hoist->PlaceAt(Point3(0, 0, 0));
    Tarnwick::Properties p;
    p.SetVector3(Tarnwick::BaseActor::MoveTarget, {0, 20, 0});
    Tarnwick::SequenceElement move(hoist, Tarnwick::BaseActor::MoveElement, p);
    hoist->BuildOrders(&move);
    // Ten seconds at five units each reach 50 units, well past the 20 asked for, so a single step
    // has to end the move.
    hoist->SetFrameBudget(10);
    float used = 0;
    EXPECT_EQ(hoist->ExecuteOrder(Tarnwick::Order::MoveStep, &move, *hoist->GetOrders().front(), used), 1);
    // The hoist stands at height 0, so the bone's height in the world is the hook's offset. This
    // shows that the offset moves the mesh's bone and is not just a number kept by the hoist.
    EXPECT_NEAR(hoist->GetBonePosition(ActorHoister::HookBone).y, 20, 0.01);
    // The order still refers to the local move, so it is dropped before the test ends.
    hoist->ClearOrders();
}
