// A worker whose work needs a tool, with the game engine in this test process
// in a window of a private X server: the demo's rules with every mason's work
// asking for the hammer, a storehouse that stocks it, and an office sector on
// the dug plot; a mason walks to the storehouse's door, takes the hammer (it
// shows in his hand), works with it and the step ends.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Entities/Scene/WorkerActor.h"
#include "GameProcess.h"
#include "IReceiver.h"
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
};

struct StepProbe : Tarnwick::IReceiver {
    int steps = 0;
    StepProbe() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~StepProbe() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_WORK_STEP_DONE; }
    void HandleMessage(const Tarnwick::Message&) override { ++steps; }
};

} // namespace

TEST_F(ToolWorkersTest, AMasonFetchesTheHammerFromTheStorehouseHoldsItAndWorksWithIt) {
    ASSERT_NO_FATAL_FAILURE(DigThePlot());
    using BuildingConstruction::BuildingManager;
    BuildingManager& building = BuildingManager::GetInstance();
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // The storehouse in the site's north-west corner, away from the plot, stocks a hammer.
    std::shared_ptr<Facility> storehouse = FacilityCatalog::GetInstance().CreateFacility(Facility::Storehouse);
    storehouse->SetPositionRaw(GridPosition(4, ground, 4));
    storehouse->Install();
    BuildingSite& site = *game->GetBuildingSite();
    ASSERT_EQ(site.GetFreeToolModels(), std::vector<std::string>{"Hammer"});

    const int16_t lowest = building.GetLowestFloor();
    const auto grid = building.GetSectorGrid(lowest);
    ASSERT_FALSE(grid->GetFloorZones().empty());
    const Rectangle plot = grid->GetFloorZones().front().GetBoundingBox();
    const Rectangle office(plot.x0, plot.z0, int16_t(plot.x0 + 6), int16_t(plot.z0 + 4));
    Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    ASSERT_TRUE(grid->AddSectorRectangle(office, project.GetSectorInfo("Office"), false));
    grid->Validate();
    game->SetGameSpeed(4);

    StepProbe probe;
    WorkerActor* holder = nullptr;
    bool shot = false, hung = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (std::chrono::steady_clock::now() < until && probe.steps == 0) {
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
            Shot("hammer");
            shot = true;
        }
    }
    ASSERT_NE(holder, nullptr) << "nobody took the hammer";
    EXPECT_EQ(HumanResource::GetCareerName(holder->GetRecord().GetProfession()), "mason");
    EXPECT_TRUE(hung) << "the hammer shows in his hand";
    EXPECT_GT(probe.steps, 0) << "no work step ended";
    EXPECT_FALSE(site.GetToolsInUse().empty()) << "the hammer left the store";
    EXPECT_EQ(site.GetFreeToolModels(), std::vector<std::string>{"Hammer"}) << "a spare waits there";
}
