// The worker's body on the scene: his work speed, the irritated pose of a
// demotivated worker, the orders of the worker's own element types, his crew
// orders, the saved section of every version, the machine he drives and the
// dust of his put-downs.
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <gtest/gtest.h>
#include "Entities/Brains/BrainVehicle.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "ActorModelManager.h"
#include "ActorMessage.h"
#include "Animatronics.h"
#include "Core/Messages/MessageIds.h"
#include "Entities/Vehicle.h"
#include "IReceiver.h"
#include "Messenger.h"
#include "ProgramWide.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/HandlingEffects.h"
#include "Core/Scene/LoadMeshes.h"
#include "Construction/BuildingSite.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Entities/Scene/Tool.h"
#include "Entities/Scene/WorkerActor.h"
#include "Graphics/ParticleEffectNode.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Order.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "TestFiles.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "unit/ActorTestSupport.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;

namespace {

// The workers' actions name their sounds, which load from the working folder.
struct SoundFolder {
    // True just when this object made the link, so a sound folder that was there before is left
    // alone.
    bool made = false;
    SoundFolder() {
        namespace fs = std::filesystem;
        if (fs::exists("Data/Sound")) return;
        fs::create_directories("Data");
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "Data/Sound", "Data/Sound");
        made = true;
    }
    ~SoundFolder() {
        std::error_code ec;
        // Removing a symbolic link leaves its target in place, so the source tree's sounds stay.
        // The error code keeps a failure from throwing out of the destructor.
        if (made) std::filesystem::remove("Data/Sound", ec);
    }
};

// Sets up a scene, a test site and a maker of scene actors for each test, and takes them down
// again. Members are initialised before the constructor's body runs, so the services are copied
// before the body loads the site.
struct WorkerActorFixture : ::testing::Test {
    WorkerActorFixture() {
        // The workers' models and their animations, read afresh from the demo's.
        Tarnwick::ActorModelManager::GetInstance().Clear();
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT);
        Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
        GraphicsHeadless::DemoMeshes();
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene& scene = GameScene::GetInstance();
        scene.SetCamera(camera);
        ActorTestSupport::LoadTestSite(dir);
        // The maker installed before is kept so that the destructor can put it back; the fixture's
        // own maker dies with the fixture and must not stay installed.
        previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
    }
    ~WorkerActorFixture() override {
        // Order matters here: sequences hold elements that point at actors, so they go before the
        // actors. The scenes are deleted last, after the actors have left the engine.
        Tarnwick::SequenceManager::GetInstance().Clear();
        GraphicsHeadless::Engine().UnregisterAllActors();
        Tarnwick::ActorModelManager::GetInstance().Clear();
        // Undoes whatever a test changed in the services, such as a pointer to its own local crews
        // or its own entry point.
        ActorServices::Get() = services;
        ActorExFactory::Install(previous);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    // A worker of the Man model with a record of his own.
    WorkerActor* Make() {
        auto* worker = static_cast<WorkerActor*>(ActorExFactory::Create(WorkerActor::TypeName, "Man", "", true));
        // The fixture owns the record and the worker refers to it. Each record has its own
        // allocation, so its address holds when the vector grows, and the records outlive the
        // destructor's body, where the actors are unregistered.
        records.push_back(std::make_unique<WorkerInfo>(WorkerInfo::Attributes{{"profile", "Man"}}));
        worker->SetRecord(*records.back());
        return worker;
    }
    // The caller owns the element while the worker works with a plain pointer to it. Clear the
    // worker's orders or his current element before the returned pointer goes out of scope.
    std::unique_ptr<Tarnwick::SequenceElement> Element(WorkerActor& worker, uint32_t type,
                                                       const Tarnwick::Properties& p = {}) {
        return std::make_unique<Tarnwick::SequenceElement>(&worker, type, p);
    }
    // An order without a kind is listed as 0, so expected lists can name it beside the numbered
    // kinds.
    static std::vector<int32_t> Kinds(const WorkerActor& worker) {
        std::vector<int32_t> kinds;
        for (const auto& order : worker.GetOrders()) kinds.push_back(order->HasKind() ? order->GetKind() : 0);
        return kinds;
    }
    static uint32_t Animation(const WorkerActor& worker, const char* posture, const char* state, const char* action) {
        return worker.GetAnimatronics()->GetAnimationId(posture, state, action);
    }

    ScopedSearchPaths paths;
    SoundFolder sounds;
    TestFiles::TempDir dir;
    std::shared_ptr<GameCamera> camera;
    SceneActorMaker maker;
    ActorExFactory::IMaker* previous = nullptr;
    // A copy, not a reference: changes a test makes to the global services do not reach it.
    ActorServices services = ActorServices::Get();
    std::vector<std::unique_ptr<WorkerInfo>> records;
};

// Stands for the scene's service that hangs meshes on actors.
struct MeshHangings {
    struct Hung {
        Tarnwick::BaseActor* actor;
        std::string mesh, at;
    };
    std::vector<Hung> hung;
    std::vector<void*> taken;
    // Its address serves as the handle of each hung mesh. Nothing reads the value; tests compare
    // the pointer to see that the same handle comes back.
    char token = 0;
    MeshHangings() {
        // The lambdas capture this object's address, which is why copying is deleted below and why
        // the destructor has to take them out again.
        ActorServices::Get().attachMesh = [this](Tarnwick::BaseActor& actor, const std::string& mesh,
                                                 const std::string& at) -> void* {
            hung.push_back({&actor, mesh, at});
            return &token;
        };
        ActorServices::Get().detachMesh = [this](Tarnwick::BaseActor&, void* mesh) { taken.push_back(mesh); };
    }
    // The fixture's actors may go after this: they must not reach it then.
    ~MeshHangings() {
        // Just the two replaced functions are put back, so other services a test has set meanwhile
        // keep their values until the fixture restores them all.
        ActorServices::Get().attachMesh = previous.attachMesh;
        ActorServices::Get().detachMesh = previous.detachMesh;
    }
    MeshHangings(const MeshHangings&) = delete;
    MeshHangings& operator=(const MeshHangings&) = delete;
    // Declared last but still initialised before the constructor's body, so it holds the functions
    // as they were before the two assignments.
    const ActorServices previous = ActorServices::Get();
};

} // namespace

TEST_F(WorkerActorFixture, AWorkElementPlaysAtTheSpeedOfTheWorkersQuicknessAndAnyOtherAtOne) {
    WorkerActor* worker = Make();
    worker->GetRecord().SetCharacteristic(WorkerInfo::Quickness, 1.2f);
    ASSERT_NE(worker->GetJobIndicator(), nullptr);
    struct Case {
        uint32_t type;
        float property20, speed;
    };
    // With a quickness of 1.2, a property of 0.5 or 1.0 gives 1.2 and one of 1.5 gives 1.5 x 1.2 =
    // 1.8: values below one do not slow him. Type 0 stays at 1.0 although its property is 1.5.
    const Case cases[] = {{9, 0.5f, 1.2f}, {9, 1.0f, 1.2f}, {9, 1.5f, 1.8f}, {0, 1.5f, 1.0f}};
    for (const Case& c : cases) {
        Tarnwick::Properties p;
        p.SetFloat(20, c.property20);
        p.SetInt(19, 2);
        auto element = Element(*worker, c.type, p);
        worker->Perform(element.get());
        worker->BeginFrame();
        worker->UpdateFrame();
        EXPECT_FLOAT_EQ(worker->GetWorkSpeed(), c.speed) << c.type << " " << c.property20;
        // The element dies at the end of this round, so the worker is stopped and lets go of it
        // first. The next frame then has no element and must bring the speed back to one.
        worker->Stop();
        worker->ClearCurrentElement();
        worker->BeginFrame();
        worker->UpdateFrame();
        EXPECT_FLOAT_EQ(worker->GetWorkSpeed(), 1.0f) << "between elements";
    }
}

TEST_F(WorkerActorFixture, AWorkerBelowNineteenIsIrritatedAtAWorkElementWithTheChanceOfHisMotivationsShortfall) {
    WorkerActor* worker = Make();
    const uint32_t irritated = Animation(*worker, "upright", "humor", "irritated");
    // A fixed seed gives the same draws on each run, so the measured shares do not vary from one
    // run to the next.
    Toolbox::SeedRandom(7);
    struct Case {
        float motivation, chance;
    };
    // The chance is the shortfall from 19 as a share of 19: 9.5 gives 9.5 / 19 = 0.5 and 15.2
    // gives 3.8 / 19 = 0.2. At 19 and above there is no shortfall, hence 0 and not a negative
    // share.
    const Case cases[] = {{0, 1.0f}, {9.5f, 0.5f}, {15.2f, 0.2f}, {19, 0}, {60, 0}};
    for (const Case& c : cases) {
        worker->GetRecord().SetCharacteristic(WorkerInfo::Motivation, c.motivation);
        int shown = 0;
        const int draws = 2000;
        for (int i = 0; i < draws; ++i) {
            auto element = Element(*worker, 9);
            // The orders are built but not run, since the draw falls while they are built. They
            // are cleared in each round so that they are not counted again and do not outlive
            // their element.
            worker->BuildOrders(element.get());
            for (const auto& order : worker->GetOrders()) shown += order->GetAnimation() == irritated ? 1 : 0;
            worker->ClearOrders();
        }
        // For 2000 draws at a chance of 0.5 the standard deviation is about 0.011, so a tolerance
        // of 0.04 leaves more than three of them on either side.
        EXPECT_NEAR(float(shown) / draws, c.chance, 0.04f) << c.motivation;
    }
}

TEST_F(WorkerActorFixture, TheWorkersElementTypesBuildTheirOrders) {
    WorkerActor* worker = Make();
    Tarnwick::Properties waste, earth;
    waste.SetInt(28, 5);
    earth.SetInt(28, 2);
    using W = WorkerActor;
    struct Case {
        uint32_t type;
        Tarnwick::Properties properties;
        std::vector<int32_t> kinds; // 0: an order of no kind
    };
    // Types differ in how many orders they build as well as in kind. Sorting waste also depends on
    // property 28: the value 5 brings one order without a kind, the value 2 lists none.
    const Case cases[] = {
        {W::StandAroundElement, {}, {W::CrewOrder}},       {W::StandWithCrewElement, {}, {W::CrewOrder}},
        {W::GiveOrderElement, {}, {W::CrewOrder}},         {W::CallCrewElement, {}, {W::CallCrewOrder}},
        {W::MeetingElement, {}, {W::MeetingOrder}},        {W::RepairElement, {}, {W::RepairOrder}},
        {W::MaintainElement, {}, {W::RepairOrder}},        {W::WaitForOrderElement, {}, {W::WaitForOrderOrder}},
        {W::TakeToolElement, {}, {0}},                     {W::DropToolElement, {}, {0}},
        {W::UseMaterialElement, {}, {}},                   {W::LeaveMaterialElement, {}, {}},
        {W::SortWasteElement, earth, {}},                  {W::SortWasteElement, waste, {0}},
    };
    for (const Case& c : cases) {
        worker->ClearOrders();
        // He takes the posture that belongs to the element beforehand, as the posture left from
        // the previous case could otherwise call for a change.
        worker->SetPostureCode(worker->GetPostureCodeFor(int(c.type)));
        auto element = Element(*worker, c.type, c.properties);
        worker->BuildOrders(element.get());
        std::vector<int32_t> kinds = Kinds(*worker);
        // A posture change ahead of the element's order is the animation system's.
        if (kinds.size() > c.kinds.size()) kinds.erase(kinds.begin(), kinds.end() - long(c.kinds.size()));
        EXPECT_EQ(kinds, c.kinds) << c.type;
    }
    worker->ClearOrders();
    // A repair takes 10 s of the frames' time and a maintenance 5 s, the machine smoking meanwhile.
    Vehicle machine("Truck");
    for (auto [type, seconds] : {std::pair{W::RepairElement, 10.0f}, std::pair{W::MaintainElement, 5.0f}}) {
        auto element = Element(*worker, type);
        element->SetObject(BrainVehicle::VehicleProperty, &machine);
        worker->BuildOrders(element.get());
        // The element's own order is the last one, because a posture change may stand ahead of it.
        // The reference ends with the ClearOrders at the foot of the loop.
        Tarnwick::Order& order = *worker->GetOrders().back();
        // The first budget falls one second short: a repair gets 9 of its 10 s, so the order
        // returns 0 for unfinished and the timer keeps 1. The second run is offered 4 s, takes the
        // 1 that is left, reports it in used and returns 1.
        worker->SetFrameBudget(seconds - 1);
        float used = 0;
        EXPECT_EQ(order.Run(used), 0) << type;
        EXPECT_FLOAT_EQ(worker->GetRepairTimer(), 1.0f) << type;
        EXPECT_TRUE(machine.IsSmoking()) << type;
        worker->SetFrameBudget(4);
        EXPECT_EQ(order.Run(used), 1) << type;
        EXPECT_FLOAT_EQ(used, 1.0f) << type;
        EXPECT_FALSE(machine.IsSmoking()) << type;
        worker->ClearOrders();
    }
}

TEST_F(WorkerActorFixture, AMemberWaitingForTheOrderCountsHimselfOnceAndStopsRejoiningWhenAllHaveArrived) {
    CrewManagement crews(dir.File("CrewIcon.xml"));
    // The services now point at a local object. The fixture's destructor replaces the whole set,
    // so the pointer does not carry over into the next test.
    ActorServices::Get().crews = &crews;
    crews.CreateCrew(1, "one");
    WorkerActor* chief = Make();
    WorkerActor* member = Make();
    crews.AssignToCrew(chief, 1);
    crews.AssignToCrew(member, 1);
    Crew& crew = crews.GetCrew(1);
    crew.SetChief(chief);
    chief->SetChief(true);
    member->SetRejoining(true);
    auto wait = Element(*member, WorkerActor::WaitForOrderElement);
    member->BuildOrders(wait.get());
    Tarnwick::Order& order = *member->GetOrders().back();
    member->SetFrameBudget(0.1f);
    float used = 0;
    // The count is taken before the first run, so the check below measures what the runs
    // themselves add.
    const int arrivals = crew.GetArrivalCount();
    // Three runs of the same order must add one arrival between them. Counting at each run would
    // make the crew look complete while the chief is still away.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(order.Run(used), 0) << run;
    EXPECT_EQ(crew.GetArrivalCount(), arrivals + 1);
    EXPECT_TRUE(member->IsRejoining());
    crew.CountArrival(); // the chief
    // With the chief's arrival both members of the crew are counted, so the same order now
    // finishes, and finishing is what ends the rejoining.
    EXPECT_EQ(order.Run(used), 1);
    EXPECT_FALSE(member->IsRejoining()) << "a member who never stops rejoining never quits";
    member->ClearOrders();
    // The crews object is a local and dies before the fixture unregisters the actors, so both
    // workers leave their crew while it still exists.
    crews.RemoveFromCrews(member);
    crews.RemoveFromCrews(chief);
}

TEST_F(WorkerActorFixture, TheWorkersSectionOfEveryVersionComesBackWithWhatItHolds) {
    struct Case {
        uint32_t version;
        bool indicator, mustLeave, rejoin; // kept
    };
    // The indicator from 48, leaving from 65, the rejoin flags from 77; a
    // version up to 60 holds a spare byte.
    const Case cases[] = {{47, false, false, false}, {48, true, false, false}, {60, true, false, false},
                          {62, true, false, false},  {65, true, true, false},  {77, true, true, true},
                          {SaveVersion::Current, true, true, true}};
    for (const Case& c : cases) {
        WorkerActor* worker = Make();
        // Availability and the chief's flag are expected back from each version listed, unlike the
        // three flags in the table.
        worker->SetAvailable(false);
        worker->ShowJobIndicator(true);
        worker->SetMustLeave(true);
        worker->SetChief(true);
        worker->SetRejoining(true);
        ActorTestSupport::SaveActor(dir.path / "worker.sav", *worker, c.version);
        WorkerActor* loaded = ActorTestSupport::LoadActor<WorkerActor>(dir.path / "worker.sav");
        ASSERT_NE(loaded, nullptr) << c.version;
        EXPECT_FALSE(loaded->IsAvailableFlag()) << c.version;
        EXPECT_EQ(loaded->IsJobIndicatorShown(), c.indicator) << c.version;
        EXPECT_EQ(loaded->MustLeave(), c.mustLeave) << c.version;
        EXPECT_TRUE(loaded->IsChief()) << c.version;
        EXPECT_EQ(loaded->IsRejoining(), c.rejoin) << c.version;
        EXPECT_FALSE(loaded->IsHurt()) << c.version;
    }
}

// The record's texts are UTF-8: the tooltip's wide text holds their letters, not their bytes.
TEST_F(WorkerActorFixture, HisStatusTextKeepsTheAccentedLettersOfHisRecord) {
    auto* worker = static_cast<WorkerActor*>(ActorExFactory::Create(WorkerActor::TypeName, "Man", "", true));
    // Built here and not through Make, whose record has no names. The accented letters are written
    // as their two UTF-8 bytes.
    records.push_back(std::make_unique<WorkerInfo>(
        WorkerInfo::Attributes{{"profile", "Man"}, {"firstname", "Zo\xc3\xa9"}, {"lastname", "Lef\xc3\xa8vre"}}));
    worker->SetRecord(*records.back());
    const std::wstring text = worker->GetStatusText();
    // The name has 11 letters, 3 + 1 + 7 with the space, but 13 bytes in the record. Widening byte
    // by byte would put two characters in place of each accented letter.
    EXPECT_EQ(text.substr(0, 11), L"Zo\u00e9 Lef\u00e8vre");
}

TEST_F(WorkerActorFixture, ADriverAndHisMachineKeepEachOtherAndHeIsSeatedAgainAfterALoad) {
    Tarnwick::Graphics::Engine& engine = GraphicsHeadless::Engine();
    engine.UnregisterAllActors();
    engine.FlushPendingRemovals();
    // Notes the actor of each boarding message, in the order of arrival, which lets the test see
    // the announcement that a load makes.
    struct BoardingProbe : Tarnwick::IReceiver {
        bool IsInterestedIn(unsigned id) const override { return id == MSG_DRIVER_BOARDING; }
        void HandleMessage(const Tarnwick::Message& message) override {
            if (auto* a = dynamic_cast<const Tarnwick::ActorMessage*>(&message)) boarded.push_back(a->GetActor());
        }
        std::vector<Tarnwick::BaseActor*> boarded;
    } probe;
    Tarnwick::Messenger::GetInstance().Subscribe(&probe);
    // Saved in the engine's order, read back into an empty one: the ids are the same.
    auto save = [&](std::vector<Tarnwick::BaseActor*> actors) {
        GameSerializer s;
        uint32_t version = SaveVersion::Current;
        s.Open("driver.sav", Tarnwick::Stream::WriteMode, version);
        for (Tarnwick::BaseActor* actor : actors) ActorExFactory::SaveActor(*actor, s);
        s.Close();
        engine.UnregisterAllActors();
        engine.FlushPendingRemovals();
    };
    // Reads the actors back in the order they were written, so an index here matches the index in
    // the list given to save. The count must not exceed the number saved.
    auto load = [&](size_t count) {
        GameSerializer s;
        uint32_t version = 0;
        s.Open("driver.sav", Tarnwick::Stream::ReadMode, version);
        std::vector<Tarnwick::BaseActor*> actors;
        for (size_t i = 0; i < count; ++i) actors.push_back(ActorExFactory::LoadActor(s));
        s.Close();
        return actors;
    };

    auto* machine = static_cast<Vehicle*>(ActorExFactory::Create("Vehicle", "Truck", "", true));
    WorkerActor* driver = Make();
    machine->SetDriver(driver);
    driver->SetVehicle(machine);
    driver->SetSeated(true);
    // Each refers to the other, and the machine is written first: its driver comes later in the
    // stream, so the link has to be made whole although he is not yet there when the machine is
    // read.
    save({machine, driver});
    const std::vector<Tarnwick::BaseActor*> loaded = load(2);
    auto* machineAgain = dynamic_cast<Vehicle*>(loaded[0]);
    auto* driverAgain = dynamic_cast<WorkerActor*>(loaded[1]);
    ASSERT_TRUE(machineAgain && driverAgain);
    EXPECT_EQ(machineAgain->GetDriver(), driverAgain);
    EXPECT_EQ(driverAgain->GetVehicle(), machineAgain);
    // Human resources seat him again on his message.
    EXPECT_EQ(probe.boarded, (std::vector<Tarnwick::BaseActor*>{driverAgain}));
    // He was saved as seated, yet the load leaves him unseated and just announces him. Nothing in
    // this test answers the message, so he stays that way.
    EXPECT_FALSE(driverAgain->IsSeated());

    // A worker's machine that is some other actor is a damaged stream.
    engine.UnregisterAllActors();
    engine.FlushPendingRemovals();
    WorkerActor* one = Make();
    WorkerActor* other = Make();
    // Saving does not object to a worker in the machine's place; the mismatch comes to light when
    // the reference is resolved on loading.
    one->SetVehicle(other);
    save({one, other});
    EXPECT_THROW(load(2), Tarnwick::Serializer::InvalidStream);
    // The probe is a local, so the messenger has to forget it before the test returns.
    Tarnwick::Messenger::GetInstance().Unsubscribe(&probe);
    std::filesystem::remove("driver.sav");
}

TEST_F(WorkerActorFixture, HeHoldsHisToolInHisHandFromTheTakeAndPutsItDownOrAwayAtTheWalksEnd) {
    MeshHangings hangings;
    WorkerActor* worker = Make();
    auto* hammer = static_cast<Tool*>(ActorExFactory::Create(Tool::TypeName, "Hammer", "Hammer", true));
    // Hidden at first, so that finding it visible after the put-down shows that putting it down
    // brought it into view.
    hammer->SetVisible(false);
    // Runs the element as the sequence would: performed, then its orders for a frame.
    auto run = [&](uint32_t type, bool release) {
        Tarnwick::Properties p;
        // Property 56 says whether the assignment ends with the put-down: false keeps the tool
        // his, true releases it. Taking a tool does not carry the property, so the argument has no
        // effect there.
        if (type != WorkerActor::TakeToolElement) p.SetBool(56, release);
        auto element = Element(*worker, type, p);
        EXPECT_EQ(worker->Perform(element.get()), 2) << type;
        // There is no sequence here to pass on the result of Perform, so the test sets state 2
        // itself. Running the orders then has to bring the element to state 3 within a single
        // frame.
        element->SetState(2, false);
        worker->SetFrameBudget(0.1f);
        worker->RunOrders();
        EXPECT_TRUE(worker->GetOrders().empty()) << type;
        EXPECT_EQ(element->GetState(), 3) << type << " ends with the frame";
        worker->ClearCurrentElement();
    };

    // This assigns the tool to him. Having it in his hand is a separate matter that begins with
    // the take element, so GetTool and GetCarriedTool can differ.
    worker->SetTool(hammer);
    run(WorkerActor::TakeToolElement, false);
    EXPECT_EQ(worker->GetCarriedTool(), hammer);
    EXPECT_EQ(hammer->GetWorker(), worker);
    EXPECT_FALSE(hammer->IsReturned());
    ASSERT_EQ(hangings.hung.size(), 1u);
    EXPECT_EQ(hangings.hung[0].actor, worker);
    EXPECT_EQ(hangings.hung[0].mesh, "Hammer.mesh");
    EXPECT_EQ(hangings.hung[0].at, "RightHand");
    EXPECT_EQ(worker->GetIdleAnimation(), Animation(*worker, "upright", "wait Hammer", "wait"));
    EXPECT_EQ(worker->GetPostureCodeFor(WorkerActor::MoveElement),
              worker->GetAnimatronics()->GetPostureCode("move", "move Hammer"));

    // Put down with the assignment kept (a tool's own unlink), then taken up and
    // put down for good: it lies where he stands, his no more.
    static_cast<Tarnwick::BaseActor*>(worker)->SetPosition(Tarnwick::Graphics::Point3(12, 0, 7));
    // He has just been moved to x 12 and z 7, so finding the hammer at those coordinates shows
    // that it was laid down where he stands.
    run(WorkerActor::DropToolElement, false);
    EXPECT_EQ(hangings.taken, std::vector<void*>{&hangings.token});
    EXPECT_EQ(worker->GetCarriedTool(), nullptr);
    EXPECT_EQ(worker->GetTool(), hammer);
    EXPECT_FALSE(hammer->IsHidden());
    EXPECT_FLOAT_EQ(hammer->GetPosition().x, 12);
    EXPECT_FLOAT_EQ(hammer->GetPosition().z, 7);
    // With the hand empty the plain waiting animation is back; it depends on the carried tool,
    // since the hammer is still assigned to him at this point.
    EXPECT_EQ(worker->GetIdleAnimation(), Animation(*worker, "upright", "wait", "wait"));
    run(WorkerActor::TakeToolElement, false);
    run(WorkerActor::DropToolElement, true);
    EXPECT_EQ(worker->GetTool(), nullptr);
    EXPECT_EQ(hammer->GetWorker(), nullptr);

    // Back at the store it leaves the world.
    worker->SetTool(hammer);
    run(WorkerActor::TakeToolElement, false);
    // Marks the walk as a return to the store. Putting the tool away clears the mark again, along
    // with the assignment.
    worker->SetReturningTool(true);
    run(WorkerActor::PutAwayToolElement, true);
    EXPECT_FALSE(hammer->Tarnwick::BaseActor::IsRegistered());
    EXPECT_EQ(worker->GetTool(), nullptr);
    EXPECT_FALSE(worker->IsReturningTool());
    // Three takes hung the mesh three times, and two put-downs and one putting away took it off
    // three times, so no mesh is left on him.
    EXPECT_EQ(hangings.hung.size(), hangings.taken.size());
}

TEST_F(WorkerActorFixture, HisToolsComeBackFromASaveAndTheOneHeHeldHangsOnHimAgain) {
    Tarnwick::Graphics::Engine& engine = GraphicsHeadless::Engine();
    engine.UnregisterAllActors();
    engine.FlushPendingRemovals();
    MeshHangings hangings;
    auto* hammer = static_cast<Tool*>(ActorExFactory::Create(Tool::TypeName, "Hammer", "Hammer", true));
    WorkerActor* worker = Make();
    worker->SetTool(hammer);
    worker->SetCarriedTool(hammer);
    struct Case {
        uint32_t version;
        bool refused;
    };
    // The order of the cases matters: both write the same file, and the current version has to
    // come last because its content is loaded below.
    for (const Case& c : {Case{SaveVersion::ToolReferences - 1, true}, Case{SaveVersion::Current, false}}) {
        GameSerializer s;
        uint32_t version = c.version;
        s.Open("tools.sav", Tarnwick::Stream::WriteMode, version);
        ActorExFactory::SaveActor(*hammer, s);
        if (c.refused) {
            // The hammer itself can be saved in the older version; it is the worker's references
            // to his tools that are refused, with an exception instead of a silent loss.
            EXPECT_THROW(ActorExFactory::SaveActor(*worker, s), Tarnwick::Serializer::InvalidStream)
                << "an older save keeps no tools";
            s.Close();
            continue;
        }
        ActorExFactory::SaveActor(*worker, s);
        s.Close();
    }
    engine.UnregisterAllActors();
    engine.FlushPendingRemovals();
    GameSerializer s;
    uint32_t version = 0;
    // The file the current version wrote last.
    s.Open("tools.sav", Tarnwick::Stream::ReadMode, version);
    // Read in the order of writing, the tool before the worker, so the tool already exists when
    // his references to it are read.
    auto* hammerAgain = dynamic_cast<Tool*>(ActorExFactory::LoadActor(s));
    auto* workerAgain = dynamic_cast<WorkerActor*>(ActorExFactory::LoadActor(s));
    s.Close();
    ASSERT_TRUE(hammerAgain && workerAgain);
    EXPECT_EQ(workerAgain->GetTool(), hammerAgain);
    EXPECT_EQ(workerAgain->GetCarriedTool(), hammerAgain);
    // Exactly one hanging, and it is on the loaded worker: setting the carried tool by hand before
    // the save hung nothing, so this one comes from the load.
    ASSERT_EQ(hangings.hung.size(), 1u);
    EXPECT_EQ(hangings.hung[0].actor, workerAgain);
    EXPECT_EQ(workerAgain->GetHeldToolMesh(), &hangings.token);
    std::filesystem::remove("tools.sav");
}

TEST_F(WorkerActorFixture, OneWhoLeavesTheSiteTakesTheToolInHisHandBackToTheStoreOnHisWayOut) {
    MeshHangings hangings;
    // No storehouse: the site's store is at its entry.
    BuildingSite site;
    // Gives the store a place to walk to. MeshHangings does not restore this function; the fixture
    // does when it puts all the services back.
    ActorServices::Get().entryPoint = [] { return Tarnwick::Vector3D<float>(1, 0, 2); };
    WorkerActor* worker = Make();
    // He leaves with the hammer in his hand or lying where he put it down; the
    // walk is run to its end.
    const auto leave = [&](bool carried) {
        auto* hammer = static_cast<Tool*>(ActorExFactory::Create(Tool::TypeName, "Hammer", "Hammer", true));
        worker->SetTool(hammer);
        // The tool is assigned in both rounds; they differ just in whether it is in his hand, and
        // that decides if it goes back with him.
        worker->SetCarriedTool(carried ? hammer : nullptr);
        worker->SetMustLeave(true);
        worker->SetAvailable(true);
        // One frame is enough to turn the wish to leave into a walk: the flag is cleared as soon
        // as he has been sent off, not when he arrives.
        worker->UpdateFrame();
        EXPECT_FALSE(worker->MustLeave()) << "he is not on his way";
        // Twenty frames of 0.1 s give him 2 s of budget. Each frame runs his orders first and then
        // the sequences, so that a finished step can be followed by the next.
        for (int frame = 0; frame < 20; ++frame) {
            worker->SetFrameBudget(0.1f);
            worker->RunOrders();
            Tarnwick::SequenceManager::GetInstance().Update();
        }
        return hammer;
    };
    Tool* hammer = leave(true);
    EXPECT_FALSE(hammer->Tarnwick::BaseActor::IsRegistered()) << "it is not back in the store";
    EXPECT_EQ(worker->GetTool(), nullptr) << "the site still counts it in use";
    EXPECT_EQ(worker->GetCarriedTool(), nullptr);
    // The same worker leaves again with a new hammer that is assigned to him but not carried. It
    // must stay registered, as it lies on the site.
    hammer = leave(false);
    EXPECT_TRUE(hammer->Tarnwick::BaseActor::IsRegistered()) << "a tool put down stays where it lies";
    worker->SetTool(nullptr);
}

namespace {
// A short burst of the engine's own emitter (the renderer here has no other).
const char* const Dust = "Test/PutDownDust";
// At 100 particles a second for 0.1 s the burst has about ten particles, each living 0.2 s, so it
// is over after roughly 0.3 s. The template outlasts the test in Ogre's manager, hence the check
// for an existing one.
void MakeDust() {
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    if (manager.getTemplate(Dust)) return;
    Ogre::ParticleEmitter* emitter = manager.createTemplate(Dust, "General")->addEmitter("BoxEdges");
    for (const auto& [key, value] :
         {std::pair<const char*, const char*>{"emission_rate", "100"}, {"duration", "0.1"}, {"time_to_live", "0.2"}})
        emitter->setParameter(key, value);
}

// Looks at the worker's direct children alone, which is where Attach hangs the dust. An empty
// result means that none is left on him.
std::vector<Tarnwick::Graphics::ParticleEffectNode*> DustOn(WorkerActor& worker) {
    std::vector<Tarnwick::Graphics::ParticleEffectNode*> found;
    for (Tarnwick::Graphics::SceneGraphNode* child : worker.GetChildren())
        if (auto* effect = dynamic_cast<Tarnwick::Graphics::ParticleEffectNode*>(child)) found.push_back(effect);
    return found;
}
} // namespace

// The dust of a put-down goes with its step however that ends: stopped before,
// while or after it burns, the sequences cleared, or the worker gone; a
// template the renderer lacks makes none.
TEST_F(WorkerActorFixture, HisPutDownsDustGoesWithItsStepHoweverThatEnds) {
    MakeDust();
    Tarnwick::Graphics::Engine& engine = GraphicsHeadless::Engine();
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    LoadMeshes loads;
    // Built on the loader declared before it, so the loader is destroyed after it.
    HandlingEffects effects(loads);
    WorkerActor* worker = Make();
    EXPECT_EQ(effects.Attach(*worker, "No/Such/Dust", nullptr), nullptr);
    EXPECT_TRUE(DustOn(*worker).empty());
    // The dust linked to a long step of his, after another when it is to wait.
    auto putDown = [&](WorkerActor& who, bool waitFirst) {
        auto* sequence = new Tarnwick::Sequence(2);
        Tarnwick::Properties wait;
        wait.SetFloat(Tarnwick::BaseActor::WaitDuration, 100.0f);
        if (waitFirst)
            sequence->AddElement(new Tarnwick::SequenceElement(&who, Tarnwick::BaseActor::WaitElement, wait));
        auto* step = new Tarnwick::SequenceElement(&who, Tarnwick::BaseActor::WaitElement, wait);
        // The linked element has the dust as its actor, not the worker, and that ties the dust's
        // start and end to the step.
        step->AppendLinked(new Tarnwick::SequenceElement(effects.Attach(who, Dust, nullptr), 0, {}));
        sequence->AddElement(step);
        sequences.AddSequence(sequence);
    };
    const struct {
        const char* how;
        bool waitFirst;
        std::function<void()> end;
    } cases[] = {{"stopped before it burns", true, [&] { worker->Stop(); }},
                 {"stopped while it burns", false, [&] { worker->Stop(); }},
                 {"the sequences cleared before it burns", true, [&] { sequences.Clear(); }},
                 {"the sequences cleared while it burns", false, [&] { sequences.Clear(); }}};
    for (const auto& c : cases) {
        putDown(*worker, c.waitFirst);
        ASSERT_EQ(DustOn(*worker).size(), 1u) << c.how;
        // A dust is counted in one place at a time: behind a first wait it is 1 waiting and 0
        // active, and with its step begun it is 0 waiting and 1 active.
        EXPECT_EQ(effects.GetWaitingCount(), c.waitFirst ? 1u : 0u) << c.how;
        EXPECT_EQ(engine.GetActiveEffects().size(), c.waitFirst ? 0u : 1u) << c.how;
        c.end();
        // Removed nodes leave at the flush, so the checks for an empty worker come after it.
        engine.FlushPendingRemovals();
        EXPECT_TRUE(DustOn(*worker).empty()) << c.how;
        EXPECT_TRUE(engine.GetActiveEffects().empty()) << c.how;
        EXPECT_EQ(effects.GetWaitingCount(), 0u) << c.how;
        // Stopping the worker aborts his sequence but leaves it with the manager until an update
        // or a clear, so the next case starts from an empty list.
        sequences.Clear();
    }

    // Burnt out while his step goes on, then stopped: its sequence goes without a word to it.
    putDown(*worker, false);
    // Valid until the flush below removes the node; it must not be used after that.
    Tarnwick::Graphics::ParticleEffectNode* burnt = DustOn(*worker).front();
    // Twenty steps of 0.05 s make 1 s, well past the burst's 0.3 s, so no particle is left while
    // the step still has most of its 100 s to go.
    for (int step = 0; step < 20; ++step) burnt->GetParticleSystem()->_update(0.05f);
    ASSERT_EQ(burnt->GetParticleSystem()->getNumParticles(), 0u);
    // The first update finds the dust burnt out with its step still there. The second comes after
    // the sequence was dropped, and by then the dust has to let itself go without having been
    // told.
    burnt->UpdateFrame();
    worker->Stop();
    sequences.Update(); // drops the aborted sequence
    burnt->UpdateFrame();
    engine.FlushPendingRemovals();
    EXPECT_TRUE(DustOn(*worker).empty()) << "a burnt-out dust outlives its dropped step";
    EXPECT_TRUE(engine.GetActiveEffects().empty());

    // A waiting dust whose worker went goes when the next is made.
    putDown(*worker, true);
    // The dust is still waiting when its worker leaves, so no step will start or end it. The next
    // Attach is what clears it away.
    worker->Unregister();
    engine.FlushPendingRemovals();
    WorkerActor* next = Make();
    ASSERT_NE(effects.Attach(*next, Dust, nullptr), nullptr);
    // The one counted is the new worker's dust; had the first stayed, there would be two.
    EXPECT_EQ(effects.GetWaitingCount(), 1u) << "the gone worker's dust stays";
}
