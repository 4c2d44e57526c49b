// The worker's body on the scene: his work speed, the irritated pose of a
// demotivated worker, the orders of the worker's own element types, his crew
// orders and the saved section of every version.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "ActorModelManager.h"
#include "Animatronics.h"
#include "ProgramWide.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Entities/Scene/WorkerActor.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Order.h"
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
        if (made) std::filesystem::remove("Data/Sound", ec);
    }
};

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
        previous = ActorExFactory::GetMaker();
        ActorExFactory::Install(&maker);
    }
    ~WorkerActorFixture() override {
        Tarnwick::SequenceManager::GetInstance().Clear();
        GraphicsHeadless::Engine().UnregisterAllActors();
        Tarnwick::ActorModelManager::GetInstance().Clear();
        ActorServices::Get() = services;
        ActorExFactory::Install(previous);
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
    }
    // A worker of the Man model with a record of his own.
    WorkerActor* Make() {
        auto* worker = static_cast<WorkerActor*>(ActorExFactory::Create(WorkerActor::TypeName, "Man", "", true));
        records.push_back(std::make_unique<WorkerInfo>(WorkerInfo::Attributes{{"profile", "Man"}}));
        worker->SetRecord(*records.back());
        return worker;
    }
    std::unique_ptr<Tarnwick::SequenceElement> Element(WorkerActor& worker, uint32_t type,
                                                       const Tarnwick::Properties& p = {}) {
        return std::make_unique<Tarnwick::SequenceElement>(&worker, type, p);
    }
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
    ActorServices services = ActorServices::Get();
    std::vector<std::unique_ptr<WorkerInfo>> records;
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
    Toolbox::SeedRandom(7);
    struct Case {
        float motivation, chance;
    };
    const Case cases[] = {{0, 1.0f}, {9.5f, 0.5f}, {15.2f, 0.2f}, {19, 0}, {60, 0}};
    for (const Case& c : cases) {
        worker->GetRecord().SetCharacteristic(WorkerInfo::Motivation, c.motivation);
        int shown = 0;
        const int draws = 2000;
        for (int i = 0; i < draws; ++i) {
            auto element = Element(*worker, 9);
            worker->BuildOrders(element.get());
            for (const auto& order : worker->GetOrders()) shown += order->GetAnimation() == irritated ? 1 : 0;
            worker->ClearOrders();
        }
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
        worker->SetPostureCode(worker->GetPostureCodeFor(int(c.type)));
        auto element = Element(*worker, c.type, c.properties);
        worker->BuildOrders(element.get());
        std::vector<int32_t> kinds = Kinds(*worker);
        // A posture change ahead of the element's order is the animation system's.
        if (kinds.size() > c.kinds.size()) kinds.erase(kinds.begin(), kinds.end() - long(c.kinds.size()));
        EXPECT_EQ(kinds, c.kinds) << c.type;
    }
    worker->ClearOrders();
    // A repair takes 10 s of the frames' time and a maintenance 5 s.
    for (auto [type, seconds] : {std::pair{W::RepairElement, 10.0f}, std::pair{W::MaintainElement, 5.0f}}) {
        auto element = Element(*worker, type);
        worker->BuildOrders(element.get());
        Tarnwick::Order& order = *worker->GetOrders().back();
        worker->SetFrameBudget(seconds - 1);
        float used = 0;
        EXPECT_EQ(order.Run(used), 0) << type;
        EXPECT_FLOAT_EQ(worker->GetRepairTimer(), 1.0f) << type;
        worker->SetFrameBudget(4);
        EXPECT_EQ(order.Run(used), 1) << type;
        EXPECT_FLOAT_EQ(used, 1.0f) << type;
        worker->ClearOrders();
    }
}

TEST_F(WorkerActorFixture, AMemberWaitingForTheOrderCountsHimselfOnceAndStopsRejoiningWhenAllHaveArrived) {
    CrewManagement crews(dir.File("CrewIcon.xml"));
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
    const int arrivals = crew.GetArrivalCount();
    for (int run = 0; run < 3; ++run) EXPECT_EQ(order.Run(used), 0) << run;
    EXPECT_EQ(crew.GetArrivalCount(), arrivals + 1);
    EXPECT_TRUE(member->IsRejoining());
    crew.CountArrival(); // the chief
    EXPECT_EQ(order.Run(used), 1);
    EXPECT_FALSE(member->IsRejoining()) << "a member who never stops rejoining never quits";
    member->ClearOrders();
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
