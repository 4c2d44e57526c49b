// Workers with the storehouse's tools, with the game engine in this test
// process in a window of a private X server: the demo's rules with every
// mason's work asking for the hammer, a storehouse that stocks it and the
// wheelbarrow, and the plot dug up to the pit's floor, a mason's work: he
// walks to the storehouse's door and takes the hammer, which shows in his
// hand, and a spare waits in the store; a worker who has the wheelbarrow
// carries the concrete bought into the delivery area off in it, its load in
// its tray.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Architect.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Jobs/SubTask.h"
#include "Entities/Brains/BrainWorkingClassTool.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Sequence.h"
#include "SequenceManager.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Messages/TextValueMessage.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Entities/Scene/WorkerActor.h"
#include "GameProcess.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "SequenceElement.h"

using namespace Build;

namespace {

// The demo's rules, every mason's sub-task done with the hammer.
std::string HammerRules() {
    std::string rules =
        GameTests::ReadFile(std::filesystem::path(SOURCE_ROOT) / "Data/Configuration/Construction/RulesAndChoices.xml");
    const std::string mason = "who=\"mason_general\"";
    for (size_t at = rules.find(mason); at != std::string::npos; at = rules.find(mason, at + 1))
        rules.insert(at + mason.size(), " tool=\"Hammer\"");
    return rules;
}

class ToolWorkersTest : public GameTests::InProcessLevelTest {
protected:
    ToolWorkersTest()
        : InProcessLevelTest("tool-workers", {{"Data/Configuration/Construction/RulesAndChoices.xml", HammerRules()}}) {}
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
    // The storehouse in the site's north-west corner, away from the plot.
    std::shared_ptr<Facility> InstallStorehouse() {
        const int16_t ground = GameScene::GetInstance().GetGroundFloor();
        std::shared_ptr<Facility> storehouse = FacilityCatalog::GetInstance().CreateFacility(Facility::Storehouse);
        storehouse->SetPositionRaw(GridPosition(4, ground, 4));
        storehouse->Install();
        return storehouse;
    }
    // The plot dug as the player's confirmed excavation is, the machines'
    // digging done at once, until the pit's floor, a mason's work, has its worker.
    void DigToThePitsFloor() {
        ASSERT_NO_FATAL_FAILURE(ConfirmTheDig());
        ASSERT_NO_FATAL_FAILURE(MoveCrewOntoThePlot(1));
        // Its workers walk there from the arrival strip and take work once they stand.
        game->SetGameSpeed(4);
        auto walking = [&] {
            for (WorkerActor* worker : Workers())
                if (worker->IsBusy()) return true;
            return false;
        };
        const auto arrived = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < arrived && walking()) Frames(1);
        ASSERT_NO_FATAL_FAILURE(CompleteTheDigging());
        HumanResource& workers = *game->GetHumanResource();
        for (int frame = 0; frame < 200 && workers.GetAssignments().empty(); ++frame) Frames(1);
        ASSERT_FALSE(workers.GetAssignments().empty()) << "nobody took the pit's floor";
    }
};


} // namespace

TEST_F(ToolWorkersTest, AMasonFetchesTheHammerFromTheStorehouseAndHoldsIt) {
    // The storehouse stocks a hammer and a wheelbarrow.
    std::shared_ptr<Facility> storehouse = InstallStorehouse();
    BuildingSite& site = *game->GetBuildingSite();
    const std::vector<std::string> stock{"Hammer", "Wheelbarrow"};
    ASSERT_EQ(site.GetFreeToolModels(), stock);
    DigToThePitsFloor();
    if (HasFatalFailure()) return;
    game->SetGameSpeed(4);

    WorkerActor* holder = nullptr;
    bool shot = false, hung = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (std::chrono::steady_clock::now() < until && !shot) {
        Frames(1);
        for (WorkerActor* worker : Workers()) {
            // The work, not the carrying: once he waits for his materials, they are there.
            if (Tarnwick::SequenceElement* element = worker->GetCurrentElement(); element && element->GetTypeId() == 38)
                worker->SetGuiding(false);
            if (!holder && worker->GetCarriedTool()) {
                holder = worker;
                hung = worker->GetHeldToolMesh() != nullptr;
            }
        }
        if (holder && !shot && holder->GetCarriedTool()) {
            // A few frames more: he has set out from the storehouse.
            Frames(30);
            Shot("hammer");
            shot = true;
        }
    }
    ASSERT_NE(holder, nullptr) << "nobody took the hammer";
    EXPECT_EQ(HumanResource::GetCareerName(holder->GetRecord().GetProfession()), "mason");
    EXPECT_TRUE(hung) << "the hammer shows in his hand";
    EXPECT_FALSE(site.GetToolsInUse().empty()) << "the hammer left the store";
    std::vector<std::string> spares = site.GetFreeToolModels();
    std::sort(spares.begin(), spares.end());
    EXPECT_EQ(spares, stock) << "a spare of each waits there";
}

TEST_F(ToolWorkersTest, AWorkerWithTheWheelbarrowCarriesTheBoughtConcreteInIt) {
    InstallStorehouse();
    BuildingSite& site = *game->GetBuildingSite();
    // The worker nearest the delivery area, no mason (the pit's floor is a
    // mason's work), takes the store's wheelbarrow, as work that asks for it
    // makes him.
    const Tarnwick::Vector3D<float> delivery = game->GetDeliveryArea()->GetPosition();
    WorkerActor* pusher = nullptr;
    float nearest = 0;
    for (WorkerActor* worker : Workers()) {
        if (HumanResource::GetCareerName(worker->GetRecord().GetProfession()) == "mason") continue;
        const Tarnwick::Vector3D<float> at = static_cast<const Worker*>(worker)->GetPosition();
        const float d = (at.x - delivery.x) * (at.x - delivery.x) + (at.z - delivery.z) * (at.z - delivery.z);
        if (!pusher || d < nearest) pusher = worker, nearest = d;
    }
    ASSERT_NE(pusher, nullptr) << "nobody was hired";
    // His crew stays on the site ground, whence a crew carries for every floor.
    game->GetCrewManagement()->AssignToCrew(pusher, 2);
    Tarnwick::BaseActor* barrow = site.FindTool(*pusher, "Wheelbarrow");
    ASSERT_NE(barrow, nullptr) << "the store has no wheelbarrow";
    auto* brain = dynamic_cast<BrainWorkingClassTool*>(barrow->GetBrain());
    ASSERT_NE(brain, nullptr);
    auto fetch = std::make_unique<Tarnwick::Sequence>(2);
    site.TakeTool(*pusher, *barrow, *fetch);
    if (Crew* crew = game->GetCrewManagement()->FindCrewOfMember(pusher)) crew->AddTool(barrow);
    Tarnwick::SequenceManager::GetInstance().AddSequence(fetch.release());
    game->SetGameSpeed(4);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until && pusher->GetCarriedTool() != barrow) Frames(1);
    ASSERT_EQ(pusher->GetCarriedTool(), barrow) << "he did not take the wheelbarrow";
    Frames(10);

    // Concrete bought into the delivery area once the pit is dug is carried
    // off (its floors take it in). Bought earlier, it would be carried while
    // the dig's crew walks to the plot, before the watch below.
    DigToThePitsFloor();
    if (HasFatalFailure()) return;
    int concrete = 0;
    ASSERT_TRUE(NameTable::MaterialTypes().Find("Concrete", concrete));
    ASSERT_GT(game->PurchaseIntoDeliveryArea(concrete, 20), 0);
    bool loaded = false, shown = false, onPusher = false, delivered = false;
    until = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (std::chrono::steady_clock::now() < until && !delivered) {
        Frames(1);
        if (!loaded && brain->GetCarriedQuantity() > 0) {
            loaded = true;
            onPusher = brain->GetCarrier() == pusher;
            shown = brain->GetLoadMesh() != nullptr;
            Frames(1);
            Shot("wheelbarrow");
        }
        if (loaded && brain->IsEmpty()) delivered = true;
    }
    ASSERT_TRUE(loaded) << "nothing was carried in the wheelbarrow";
    EXPECT_TRUE(onPusher) << "its user pushed it";
    EXPECT_TRUE(shown) << "its load shows in its tray";
    EXPECT_TRUE(delivered) << "the load never reached its place";
}
