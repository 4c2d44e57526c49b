// The hired workers on the demo level, with the game engine in this test
// process in a window of a private X server: the level-start hires come in at
// the site's entry as worker actors of their profile and walk to the delivery
// area's arrival strip, the job indicator shows over an idle crew's members,
// a worker given a sub-task of the office's jobs walks to it and works until
// it is done, the crew carries delivered concrete to the sub-task that waits
// for it, the crews on the site ground carry for the pit's floor, a worker
// walks down the pit's stairs, and in the demo building a worker sent
// upstairs walks in through its door and up its stair.
#include <OGRE/OgreParticleSystem.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include "SequenceElement.h"
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Messages/MessageIds.h"
#include "Construction/Geometry/GridPosition.h"
#include "Core/Scene/GameScene.h"
#include "Entities/ActorServices.h"
#include "PathFinding/PathFinder.h"
#include "GameProcess.h"
#include "Entities/Brains/BrainWorkingClassHero.h"
#include "Entities/Scene/WorkerActor.h"
#include "Graphics/Mesh.h"
#include "Graphics/ParticleEffectNode.h"
#include "IBrain.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Core/Messages/MaterialMessage.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceManager.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "ProgramWide.h"
#include "Tools/Toolbox.h"

using namespace Build;

namespace {

class LevelWorkersTest : public GameTests::InProcessLevelTest {
protected:
    LevelWorkersTest() : InProcessLevelTest("workers") {}
    LevelWorkersTest(const char* name, std::vector<std::pair<std::string, std::string>> overrides)
        : InProcessLevelTest(name, std::move(overrides)) {}
    void SetUp() override {
        InProcessLevelTest::SetUp();
        if (game) HireDemoWorkers(), Frames(5);
    }

    std::vector<WorkerActor*> Workers() const {
        std::vector<WorkerActor*> found;
        for (const auto& record : game->GetHumanResource()->GetEmployed())
            if (auto* actor = dynamic_cast<WorkerActor*>(record->GetWorker())) found.push_back(actor);
        return found;
    }
    static float Distance(const Tarnwick::Vector3D<float>& a, const Tarnwick::Vector3D<float>& b) {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }
};

// The level with the demo building placed.
class BuildingWorkersTest : public LevelWorkersTest {
protected:
    BuildingWorkersTest() : LevelWorkersTest("building-workers", {{"Data/Configuration/Settings.xml", Settings()}}) {}
    static std::string Settings() {
        std::string settings = GameTests::ReadFile(GameTests::SettingsFixture());
        settings.insert(settings.rfind("</SETTINGS>"),
                        "<DEBUG><DEMO_BUILDING>Data/Configuration/DemoBuilding.xml</DEMO_BUILDING></DEBUG>");
        return settings;
    }
};

// Counts the end of the workers' work steps.
struct StepProbe : Tarnwick::IReceiver {
    int steps = 0;
    StepProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~StepProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_WORK_STEP_DONE; }
    void HandleMessage(const Tarnwick::Message&) override { ++steps; }
};

// Counts the loads the workers' brains put down.
struct CarryProbe : Tarnwick::IReceiver {
    int puts = 0;
    CarryProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~CarryProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_HANDLING_FINISHED; }
    void HandleMessage(const Tarnwick::Message& message) override {
        if (auto* put = dynamic_cast<const MaterialMessage*>(&message))
            if (dynamic_cast<BrainWorkingClassHero*>(static_cast<IMaterialHandler*>(put->first))) ++puts;
    }
};

} // namespace

TEST_F(LevelWorkersTest, TheHiresComeInAtTheEntryAndWalkToTheArrivalStripWithTheIndicatorWhileIdle) {
    const std::vector<WorkerActor*> workers = Workers();
    ASSERT_EQ(workers.size(), 8u);
    const GameScene::Point entry = GameScene::GetInstance().GetEntryPoint();
    // The entry lies on the site's edge; the hires set out from a point the
    // walkers' grid holds, or they would be put on the strip without walking.
    const Tarnwick::Vector3D<float> setOut = Build::ActorServices::Get().entryPoint();
    EXPECT_TRUE(Tarnwick::PathFinding::PathFinder::GetInstance().HasSectorAt({setOut.x, setOut.y, setOut.z}));
    EXPECT_LT(Distance(setOut, entry), GameScene::GetInstance().GetCellSize());
    std::vector<float> start;
    for (WorkerActor* worker : workers) {
        EXPECT_TRUE(worker->Tarnwick::BaseActor::IsRegistered());
        EXPECT_EQ(worker->GetModelName(), worker->GetRecord().GetProfile());
        ASSERT_NE(worker->GetBrain(), nullptr);
        EXPECT_EQ(worker->GetBrain()->GetTypeName(), BrainWorkingClassHero::TypeName);
        EXPECT_NE(worker->GetJobIndicator(), nullptr);
        start.push_back(Distance(worker->Worker::GetPosition(), entry));
    }
    // Each walks to the arrival strip and stands there on a block of his own.
    const Rectangle strip = game->GetDeliveryArea()->GetArrivalRectangle();
    auto arrived = [&] {
        for (WorkerActor* worker : workers) {
            const GridPosition block = GameScene::GetInstance().WorldToBlock(worker->Worker::GetPosition());
            if (worker->IsBusy() || !strip.HoldsCell(block.x, block.z)) return false;
        }
        return true;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until && !arrived()) Frames(1);
    std::set<std::pair<int16_t, int16_t>> blocks;
    for (WorkerActor* worker : workers) {
        const GridPosition block = GameScene::GetInstance().WorldToBlock(worker->Worker::GetPosition());
        EXPECT_TRUE(strip.HoldsCell(block.x, block.z)) << block.x << "," << block.z;
        blocks.insert({block.x, block.z});
        EXPECT_FALSE(worker->IsBusy());
    }
    EXPECT_EQ(blocks.size(), workers.size());
    for (WorkerActor* worker : workers)
        EXPECT_GT(Distance(worker->Worker::GetPosition(), entry), 40.0f) << "nobody stays at the entry";
    EXPECT_LT(*std::max_element(start.begin(), start.end()), 40.0f) << "they set out from the entry";

    Crew& crew = game->GetCrewManagement()->GetCrew(1);
    crew.SetIdle(true);
    for (WorkerActor* worker : workers) EXPECT_TRUE(worker->IsJobIndicatorShown());
    crew.SetIdle(false);
    for (WorkerActor* worker : workers) EXPECT_FALSE(worker->IsJobIndicatorShown());
}

// The dust of a put-down: an effect under the worker, where his load hangs,
// burning while the put-down plays and gone once it has ended; one whose walk
// is stopped goes unplayed; one saved on the way is made again by the load.
TEST_F(LevelWorkersTest, AWorkersPutDownRaisesItsDustUnderHimWhileItPlays) {
    const std::vector<WorkerActor*> workers = Workers();
    ASSERT_FALSE(workers.empty());
    WorkerActor* worker = workers.front();
    ASSERT_TRUE(FramesUntil([&] { return !worker->IsBusy(); }, 120));
    auto* hands = dynamic_cast<IMaterialHandler*>(worker->GetBrain());
    ASSERT_NE(hands, nullptr);
    const int32_t concrete = Logistics::GetMaterialTypeFromString("Concrete");
    ASSERT_TRUE(hands->AddLoad(concrete, 2));
    const auto* load = static_cast<const Tarnwick::Graphics::Mesh*>(hands->GetLoadMesh());
    ASSERT_NE(load, nullptr);
    Frames(2); // the load takes its place in his hand
    auto effects = [&] {
        std::vector<Tarnwick::Graphics::ParticleEffectNode*> found;
        for (Tarnwick::Graphics::SceneGraphNode* child : worker->GetChildren())
            if (auto* effect = dynamic_cast<Tarnwick::Graphics::ParticleEffectNode*>(child)) found.push_back(effect);
        return found;
    };
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    auto put = [&](const IMaterialHandler::Point& at) {
        auto* sequence = new Tarnwick::Sequence(2);
        hands->QueueHandlingOrder(at, {0, 0, 1}, ActorModelEx::Unload, concrete, 2, *sequence, true);
        sequences.AddSequence(sequence);
        return sequence;
    };
    const IMaterialHandler::Point here = worker->Worker::GetPosition();

    Tarnwick::Sequence* putDown = put(here);
    ASSERT_EQ(effects().size(), 1u);
    Tarnwick::Graphics::ParticleEffectNode* dust = effects().front();
    const Tarnwick::Graphics::Point3 at = const_cast<Tarnwick::Graphics::Mesh*>(load)->GetPosition();
    EXPECT_EQ(dust->GetPosition(), at) << "where the load hangs";
    bool burning = false, randomFree = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (!sequences.Contains(putDown) || putDown->GetElements().empty()) return true;
            const Tarnwick::SequenceElement* step = putDown->GetElements().front();
            if (step->GetTypeId() == IMaterialHandler::UnloadElement && step->GetState() != 1) {
                const auto& active = Engine().GetActiveEffects();
                if (!burning && step->GetLinked()->GetState() == 2 &&
                    dust->GetParticleSystem()->getNumParticles() > 0) {
                    Shot("put-down");
                    // Stepped on its own, the puff takes no random number of the game's.
                    Toolbox::SeedRandom(7);
                    const int expected = Toolbox::Rand();
                    Toolbox::SeedRandom(7);
                    dust->GetParticleSystem()->_update(0.05f);
                    randomFree = Toolbox::Rand() == expected;
                }
                burning = burning || (effects() == std::vector<Tarnwick::Graphics::ParticleEffectNode*>{dust} &&
                                      std::find(active.begin(), active.end(), dust) != active.end());
            }
            return false;
        },
        30));
    EXPECT_TRUE(burning) << "no dust under him while he put the load down";
    EXPECT_TRUE(randomFree) << "the dust drew on the game's generator";
    Frames(2);
    EXPECT_TRUE(effects().empty()) << "the dust stays after the put-down";
    EXPECT_TRUE(Engine().GetActiveEffects().empty());

    // Stopped on his way there: the effect goes without burning.
    put(IMaterialHandler::Point(here.x + 40, here.y, here.z));
    ASSERT_EQ(effects().size(), 1u);
    Frames(3);
    worker->Stop();
    Frames(2);
    EXPECT_TRUE(effects().empty()) << "a stopped put-down leaves its dust";
    EXPECT_TRUE(Engine().GetActiveEffects().empty());

    // Saved on his way there: the load makes his dust again, and it burns and goes with the put-down.
    put(IMaterialHandler::Point(here.x + 40, here.y, here.z));
    Frames(3);
    const int speed = game->GetSpeedIndex(Engine().GetSpeedFactor());
    ASSERT_TRUE(game->QuickSave(1)) << "the save was refused";
    ASSERT_TRUE(game->QuickLoad(1)) << "the load was refused";
    game->SetGameSpeed(speed); // a load comes back paused
    worker = nullptr;
    for (WorkerActor* loaded : Workers())
        if (auto* brain = dynamic_cast<IMaterialHandler*>(loaded->GetBrain()); brain && !brain->IsEmpty())
            worker = loaded, hands = brain;
    ASSERT_NE(worker, nullptr) << "nobody carries the load";
    ASSERT_EQ(effects().size(), 1u) << "the load made no dust again";
    dust = effects().front();
    bool burnt = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            const auto& active = Engine().GetActiveEffects();
            burnt = burnt || std::find(active.begin(), active.end(), dust) != active.end();
            return effects().empty();
        },
        60))
        << "the loaded put-down never ended";
    EXPECT_TRUE(burnt) << "the loaded dust never burnt";
    hands->RemoveLoad(concrete, 2);
}

// What the stacks on a hire's floor weigh on it moves his morale.
TEST_F(LevelWorkersTest, AHiresMoraleTakesWhatWeighsOnHisFloor) {
    const std::vector<WorkerActor*> workers = Workers();
    ASSERT_FALSE(workers.empty());
    WorkerActor& worker = *workers.front();
    WorkerInfo& record = worker.GetRecord();
    worker.UpdateMorale();
    const float before = record.GetCharacteristic(WorkerInfo::Motivation);
    const float change = before >= 50 ? -20.0f : 20.0f;
    const int16_t floor = GameScene::GetInstance().WorldToBlock(worker.Worker::GetPosition()).floor;
    auto& building = Build::BuildingConstruction::BuildingManager::GetInstance();
    building.AddFloorMaterialAmount(floor, change);
    worker.UpdateMorale();
    EXPECT_FLOAT_EQ(record.GetCharacteristic(WorkerInfo::Motivation), before + change);
    building.AddFloorMaterialAmount(floor, -change);
    worker.UpdateMorale();
    EXPECT_FLOAT_EQ(record.GetCharacteristic(WorkerInfo::Motivation), before);
}

// The weather's setting of the scene's current kind moves a hire's morale.
TEST_F(LevelWorkersTest, AHiresMoraleTakesTheSettingOfTheScenesWeather) {
    const std::vector<WorkerActor*> workers = Workers();
    ASSERT_FALSE(workers.empty());
    const std::shared_ptr<WeatherGenerator> weather = GameScene::GetInstance().GetWeather();
    ASSERT_TRUE(weather);
    static const char* const Keys[] = {"RAINY", "SNOWY", "SUNNY", "HEATWAVE"};
    const int kind = weather->GetCurrentWeather();
    ASSERT_TRUE(kind >= 0 && kind < 4);
    WorkerActor& worker = *workers.front();
    WorkerInfo& record = worker.GetRecord();
    worker.UpdateMorale();
    const float before = record.GetCharacteristic(WorkerInfo::Motivation);
    const float change = before >= 50 ? -20.0f : 20.0f;
    {
        ScopedSettings settings;
        settings->SetString(std::string("SETTINGS/GAMEPLAY/MORAL/WEATHER_MODIFIER/") + Keys[kind],
                            std::to_string(int(change)));
        worker.UpdateMorale();
        EXPECT_FLOAT_EQ(record.GetCharacteristic(WorkerInfo::Motivation), before + change) << Keys[kind];
    }
    worker.UpdateMorale();
    EXPECT_FLOAT_EQ(record.GetCharacteristic(WorkerInfo::Motivation), before);
}

TEST_F(LevelWorkersTest, AWorkerGivenASubTaskOfTheOfficeWalksThereAndWorksUntilTheStepEnds) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    const int16_t ground = building.GetLowestFloor();
    // The crew works where it rallies: the player sends it down to the pit's floor.
    MoveCrewToFloor(1, ground);
    ASSERT_EQ(game->GetCrewManagement()->GetCrew(1).GetRallyMode(), Crew::OnBuilding);
    Rectangle office;
    ASSERT_NO_FATAL_FAILURE(TraceTheOffice(office));
    StepProbe probe;
    game->SetGameSpeed(4);
    // The work, not the carrying (see below): once a worker waits for his
    // materials (element 38), they are there.
    for (int frame = 0; frame < 6000 && probe.steps == 0; ++frame) {
        Frames(1);
        for (WorkerActor* worker : Workers())
            if (Tarnwick::SequenceElement* element = worker->GetCurrentElement();
                element && element->GetTypeId() == 38)
                worker->SetGuiding(false);
    }
    EXPECT_GT(probe.steps, 0) << "no work step ended";
    int experienced = 0;
    for (WorkerActor* worker : Workers())
        if (worker->GetRecord().GetCharacteristic(WorkerInfo::Experience) > 0 ||
            worker->GetRecord().GetCharacteristic(WorkerInfo::Bronze) > 0)
            ++experienced;
    EXPECT_GT(experienced, 0) << "the step's experience went to its worker";
}

// Inside the demo building's first floor the only way up is its own stair,
// behind its only door.
TEST_F(BuildingWorkersTest, AWorkerSentUpstairsWalksInThroughTheDoorAndUpTheStair) {
    const std::vector<WorkerActor*> workers = Workers();
    ASSERT_FALSE(workers.empty());
    WorkerActor& worker = *workers.front();
    const GameScene::Point goal = GameScene::GetInstance().GetBlockCentre(GridPosition(18, 6, 14), true);
    worker.WalkTo(goal);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until &&
           (worker.IsBusy() || Distance(worker.Worker::GetPosition(), goal) > 1.0f))
        Frames(1);
    const Tarnwick::Vector3D<float> feet = worker.Worker::GetPosition();
    EXPECT_NEAR(feet.x, -15.0f, 0.5f);
    EXPECT_NEAR(feet.y, 30.0f, 0.5f);
    EXPECT_NEAR(feet.z, -55.0f, 0.5f);
}

TEST_F(LevelWorkersTest, TheCrewCarriesTheDeliveredConcreteToTheOfficeAndTheWorkerWaitingForItGoesOn) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    MoveCrewToFloor(1, building.GetLowestFloor());
    Rectangle office;
    ASSERT_NO_FATAL_FAILURE(TraceTheOffice(office));
    // A truck's drop of concrete, bought into the delivery area.
    const int32_t concrete = Logistics::GetMaterialTypeFromString("Concrete");
    ASSERT_TRUE(LogisticsServices::Get().purchaseIntoDeliveryArea);
    ASSERT_GT(LogisticsServices::Get().purchaseIntoDeliveryArea(concrete, 40), 0);
    CarryProbe carried;
    game->SetGameSpeed(4);
    // Nobody ends a wait for material (element 38) but its arrival.
    std::set<WorkerActor*> waited, wentOn;
    for (int frame = 0; frame < 9000 && (carried.puts == 0 || wentOn.empty()); ++frame) {
        Frames(1);
        // The area holds less than the sub-tasks ask for: the player orders
        // again once it is carried away.
        if (frame % 600 == 599 && wentOn.empty()) LogisticsServices::Get().purchaseIntoDeliveryArea(concrete, 40);
        for (WorkerActor* worker : Workers()) {
            Tarnwick::SequenceElement* element = worker->GetCurrentElement();
            if (element && element->GetTypeId() == 38)
                waited.insert(worker);
            else if (waited.count(worker))
                wentOn.insert(worker);
        }
    }
    Shot("carried");
    EXPECT_GT(carried.puts, 0) << "no worker put a load down";
    EXPECT_FALSE(waited.empty()) << "no worker waited for material";
    EXPECT_FALSE(wentOn.empty()) << "no waiting worker went on with his work";
}

// With the crews' handling check on: one worker's crew sent down to the pit
// takes the office's work there, and the crew that rallies on the site ground
// (as a new level's do) carries the concrete down to him.
TEST_F(LevelWorkersTest, TheCrewOnTheSiteGroundCarriesThePitsConcreteToTheCrewWorkingThere) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    const int16_t pit = building.GetLowestFloor();
    CrewManagement& crews = *game->GetCrewManagement();
    const std::vector<WorkerActor*> workers = Workers();
    ASSERT_GE(workers.size(), 2u);
    for (size_t i = 1; i < workers.size(); ++i) crews.AssignToCrew(workers[i], 2);
    MoveCrewToFloor(1, pit);
    ASSERT_EQ(crews.GetCrew(1).GetRallyMode(), Crew::OnBuilding);
    ASSERT_EQ(crews.GetCrew(2).GetRallyMode(), Crew::OnSiteGround) << "a new level's crews rally on the site ground";

    Rectangle office;
    ASSERT_NO_FATAL_FAILURE(TraceTheOffice(office));
    const int32_t concrete = Logistics::GetMaterialTypeFromString("Concrete");
    ASSERT_GT(LogisticsServices::Get().purchaseIntoDeliveryArea(concrete, 40), 0);

    // Who puts a load down.
    struct Putters : Tarnwick::IReceiver {
        std::set<Tarnwick::BaseActor*> actors;
        Putters() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
        ~Putters() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
        bool IsInterestedIn(unsigned id) const override { return id == MSG_HANDLING_FINISHED; }
        void HandleMessage(const Tarnwick::Message& message) override {
            if (auto* put = dynamic_cast<const MaterialMessage*>(&message))
                if (auto* brain = dynamic_cast<BrainWorkingClassHero*>(static_cast<IMaterialHandler*>(put->first)))
                    actors.insert(brain->GetActor());
        }
    } putters;
    game->SetGameSpeed(4);
    bool waited = false, wentOn = false;
    for (int frame = 0; frame < 9000 && !wentOn; ++frame) {
        Frames(1);
        if (frame % 600 == 599 && !wentOn) LogisticsServices::Get().purchaseIntoDeliveryArea(concrete, 40);
        Tarnwick::SequenceElement* element = workers[0]->GetCurrentElement();
        if (element && element->GetTypeId() == 38)
            waited = true;
        else if (waited)
            wentOn = true;
    }
    Shot("pit-carried");
    EXPECT_TRUE(waited) << "the pit's worker never waited for his concrete";
    EXPECT_TRUE(wentOn) << "the pit's worker never got his concrete";
    int fromTheGround = 0;
    for (size_t i = 1; i < workers.size(); ++i) fromTheGround += int(putters.actors.count(static_cast<Tarnwick::BaseActor*>(workers[i])));
    EXPECT_GT(fromTheGround, 0) << "nobody of the site ground's crew carried";
}

// The dig done at once places no stairs: placed as the last dig of the pit
// places them, they take a worker on the site ground down to the pit's floor
// on foot (one who finds no way is put at his goal at once).
TEST_F(LevelWorkersTest, AWorkerOnTheSiteGroundWalksDownThePitsStairsToItsFloor) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    GameScene& scene = GameScene::GetInstance();
    const int16_t pit = building.GetLowestFloor();
    ASSERT_LT(pit, scene.GetGroundFloor());
    building.BuildExcavationStairs(int16_t(scene.GetGroundFloor() - pit));
    const std::vector<WorkerActor*> workers = Workers();
    ASSERT_FALSE(workers.empty());
    WorkerActor& worker = *workers.front();
    const Rectangle plot = game->FindBuildingPlot();
    const GameScene::Point goal = scene.GetBlockCentre(
        GridPosition(int16_t((plot.x0 + plot.x1) / 2), pit, int16_t((plot.z0 + plot.z1) / 2)), false);
    ASSERT_GT(Distance(worker.Worker::GetPosition(), goal), 4.0f * scene.GetCellSize());
    float longest = 0;
    Tarnwick::Vector3D<float> last = worker.Worker::GetPosition();
    worker.WalkTo(goal);
    longest = Distance(worker.Worker::GetPosition(), last);
    last = worker.Worker::GetPosition();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until &&
           (worker.IsBusy() || Distance(worker.Worker::GetPosition(), goal) > 1.0f)) {
        Frames(1);
        const Tarnwick::Vector3D<float> now = worker.Worker::GetPosition();
        longest = std::max(longest, Distance(now, last));
        last = now;
    }
    Shot("pit-walked");
    EXPECT_LT(Distance(worker.Worker::GetPosition(), goal), 1.0f) << "not on the pit's floor";
    EXPECT_LT(longest, 2.0f * scene.GetCellSize()) << "put on the pit's floor without a walk";
}
