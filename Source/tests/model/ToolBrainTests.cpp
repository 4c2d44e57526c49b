// The tool's brain: the crew and the operator it finds for a task, when it
// may be dispatched, and what its route costs with and without a user and
// while it is stored.
#include <gtest/gtest.h>
#include <memory>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/ISiteScene.h"
#include "Entities/ActorServices.h"
#include "Entities/Brains/BrainWorkingClassTool.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Workforce/Crew.h"
#include "ProgramWide.h"
#include "Sequence.h"
#include "SequenceManager.h"
#include "Tools/Stream.h"
#include "WorkforceFixture.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using WorkforceFixture::Man;

namespace {

struct ToolBrain : ::testing::Test {
    ScopedSearchPaths paths;
    LogisticsTest::LevelLogistics level;
    Tarnwick::Fakes::ScopedEngine engine;
    Fakes::FakeActorMaker maker;
    WorkforceFixture::Staff staff{{Man("Ann", "A", "mason", "general"), Man("Bob", "B", "mason", "general")}};
    BuildingSite site;
    Fakes::FakeToolActor tool{"Devil_Carriage"};
    std::unique_ptr<BrainWorkingClassTool> brain;
    CrewManagement* crews = nullptr;
    Worker* ann = nullptr;
    Worker* bob = nullptr;
    std::shared_ptr<HandlingTask> task;

    void SetUp() override {
        ActorModelExRegistry::GetInstance().Clear();
        // The hires' brains handle material, which reads their model's handling.
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT "/Data");
        LogisticsTest::WriteModel("Devil_Carriage", R"(<HANDLED category="M2" quantity="4"/>)");
        crews = ActorServices::Get().crews;
        ActorServices::Get().crews = staff.crews.get();
        site.SetWorkforce(staff.workers.get(), staff.crews.get());
        staff.crews->CreateCrew(0, "Crew");
        staff.crews->CreateCrew(1, "Crew");
        // Rallied on the site's ground, the crews serve the handling.
        for (uint8_t id : {0, 1}) staff.crews->GetCrew(id).SetRallyPoint(Crew::OnSiteGround, Crew::Point(50, 0, 50));
        ann = staff.Hire("AnnA");
        bob = staff.Hire("BobB");
        staff.crews->AssignToCrew(ann, 0);
        staff.crews->AssignToCrew(bob, 1);
        brain = std::make_unique<BrainWorkingClassTool>(&tool, *level.logistics);
        brain->Activate();
        task = std::make_shared<HandlingTask>(*level.logistics, LogisticsTest::Cement, 2, 0, nullptr, nullptr);
    }
    void TearDown() override {
        brain->Deactivate();
        brain.reset();
        ActorServices::Get().crews = crews;
        ActorModelExRegistry::GetInstance().Clear();
    }
};

} // namespace

TEST_F(ToolBrain, AToolOfNoCrewTakesTheFirstCrewWithAnAvailableWorkerAndJoinsItWhenTheWorkStarts) {
    ann->SetAvailable(false);
    bob->SetAvailable(false);
    EXPECT_FALSE(brain->CanServeCrew(*task)) << "no crew has a free worker";
    EXPECT_EQ(brain->GetPendingOperator(), nullptr);
    EXPECT_FALSE(brain->HasHeldTask());
    EXPECT_FALSE(brain->CanBeDispatched(false)) << "nobody to push it";

    bob->SetAvailable(true);
    EXPECT_TRUE(brain->CanServeCrew(*task));
    EXPECT_EQ(brain->GetPendingOperator(), bob);
    EXPECT_TRUE(brain->HasHeldTask());
    EXPECT_EQ(staff.crews->FindCrewOfTool(&tool), nullptr) << "tried, then taken back";
    EXPECT_TRUE(brain->CanBeDispatched(true));
    bob->SetAvailable(false);
    EXPECT_TRUE(brain->CanBeDispatched(false));
    EXPECT_FALSE(brain->CanBeDispatched(true)) << "its operator is busy";
    bob->SetAvailable(true);

    // The handling starts: the tool belongs to Bob's crew from then on.
    Tarnwick::Sequence sequence(1);
    brain->QueueHandlingOrder(LogisticsTest::Point(), LogisticsTest::Point(), 0, LogisticsTest::Cement, 2, sequence,
                              false);
    EXPECT_EQ(staff.crews->FindCrewOfTool(&tool), &staff.crews->GetCrew(1));
    EXPECT_FALSE(brain->HasHeldTask());
    // Owned, it asks its own crew only.
    bob->SetAvailable(false);
    EXPECT_TRUE(brain->CanServeCrew(*task));
    EXPECT_EQ(brain->GetPendingOperator(), nullptr);
    Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&tool);
    staff.crews->GetCrew(1).RemoveTool(&tool);
}

TEST_F(ToolBrain, ItsUserIsItsCarrierAndAnExpiredHeldTaskIsIgnored) {
    EXPECT_TRUE(brain->CanServeCrew(*task));
    EXPECT_EQ(brain->GetCarrierOrCandidate(), ann) << "the first crew's";
    task.reset();
    Tarnwick::Sequence sequence(1);
    brain->QueueHandlingOrder(LogisticsTest::Point(), LogisticsTest::Point(), 0, LogisticsTest::Cement, 2, sequence,
                              false);
    EXPECT_EQ(staff.crews->FindCrewOfTool(&tool), nullptr);
    tool.SetWorker(bob->GetActor());
    EXPECT_EQ(brain->GetCarrier(), bob);
    EXPECT_EQ(brain->GetCarrierOrCandidate(), bob);
    tool.SetWorker(nullptr);
    Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&tool);
}

TEST_F(ToolBrain, WithoutAUserTheOperatorsWalkToTheToolCountsTenTimes) {
    LogisticsTest::TestStorage yard(*level.logistics, true, true, LogisticsTest::Point(10, 0, 0));
    yard.stock[LogisticsTest::Cement].room = 20;
    yard.Open({LogisticsTest::M2});
    const auto cost = [&] {
        int32_t quantity = 2, block = 0;
        return brain->EvaluateCost(task, nullptr, {}, &yard, quantity, block);
    };
    struct Case {
        const char* what;
        Worker* user;
        bool candidate;
        HandlingCost expected;
    };
    bob->GetActor()->SetPosition(Tarnwick::Graphics::Point3(30, 0, 0));
    const Case cases[] = {{"nobody to push it", nullptr, false, HandlingCost::Unreachable},
                          {"Bob would come from 30 units away", nullptr, true, HandlingCost(10 + 10 * 30)},
                          {"Bob holds it", bob, false, HandlingCost(10)}};
    for (const Case& c : cases) {
        tool.SetWorker(c.user ? c.user->GetActor() : nullptr);
        ann->SetAvailable(false);
        bob->SetAvailable(c.candidate);
        if (c.candidate) {
            ASSERT_TRUE(brain->CanServeCrew(*task)) << c.what;
        }
        const HandlingCost found = cost();
        EXPECT_EQ(found.infinite, c.expected.infinite) << c.what;
        if (!c.expected.infinite) {
            EXPECT_FLOAT_EQ(found.value, c.expected.value) << c.what;
        }
    }
    tool.SetWorker(nullptr);
}

TEST_F(ToolBrain, AStoredToolsTripIsCountedFromTheStorehouseNotFromWhereItsActorWasPut) {
    ToolFacility::Reset();
    staff.dir.Write("Facility.xml", R"(<FACILITIES><CATEGORY name="shelter"/><FACILITY type="storehouse">
        <PLACEMENT legoSubType="FACILITY_STOREHOUSE" size="2,2" doorPosition="1,0"/>
        <TOOL name="Devil_Carriage"/></FACILITY></FACILITIES>)");
    FacilityCatalog::SetInstance(std::make_unique<FacilityCatalog>(staff.dir.File("Facility.xml")));
    std::shared_ptr<Facility> storehouse = FacilityCatalog::GetInstance().CreateFacility(Facility::Storehouse);
    storehouse->SetPositionRaw(GridPosition(10, 0, 10));
    storehouse->Install();
    ASSERT_EQ(site.GetFreeTools().size(), 1u);
    Tarnwick::BaseActor* stored = site.GetFreeTools()[0];
    auto* storedBrain = dynamic_cast<BrainWorkingClassTool*>(stored->GetBrain());
    ASSERT_NE(storedBrain, nullptr);
    stored->SetPosition(Tarnwick::Graphics::Point3(500, 0, 500));
    const ISiteScene::Point door = ISiteScene::Get().GetBlockCentre(storehouse->GetDoorCell());
    const LogisticsTest::Point work(door.x + 20, door.y, door.z);
    EXPECT_FLOAT_EQ(storedBrain->EvaluateApproachCost(work, LogisticsTest::M2, 2).value, 20.0f);
    // Out of the store it counts from where it stands.
    tool.SetPosition(Tarnwick::Graphics::Point3(door.x + 5, door.y, door.z));
    EXPECT_FLOAT_EQ(brain->EvaluateApproachCost(work, LogisticsTest::M2, 2).value, 15.0f);
    storehouse->Uninstall();
    FacilityCatalog::DeleteInstance();
    ToolFacility::Reset();
}
