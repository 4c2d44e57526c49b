// The tool's brain: the crew and the operator it finds for a task, when it
// may be dispatched, and what its route costs with and without a user and
// while it is stored.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/ISiteScene.h"
#include "Entities/ActorServices.h"
#include "Entities/Brains/BrainWorkingClassTool.h"
#include "Entities/ITool.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Workforce/Crew.h"
#include "ProgramWide.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/Stream.h"
#include "WorkforceFixture.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using WorkforceFixture::Man;

namespace {

// Base fixture for the tests below: two crews of one mason each, a carriage with its brain, and a
// cement task of 2 units. With one man per crew, the operator a test finds also tells which crew
// was chosen.
struct ToolBrain : ::testing::Test {
    ScopedSearchPaths paths;
    LogisticsTest::LevelLogistics level;
    Tarnwick::Fakes::ScopedEngine engine;
    Fakes::FakeActorMaker maker;
    WorkforceFixture::Staff staff{{Man("Ann", "A", "mason", "general"), Man("Bob", "B", "mason", "general")}};
    BuildingSite site;
    Fakes::FakeToolActor tool{"Devil_Carriage"};
    std::unique_ptr<BrainWorkingClassTool> brain;
    // Holds the crew service that SetUp replaces, so that TearDown can put it back.
    CrewManagement* crews = nullptr;
    Worker* ann = nullptr;
    Worker* bob = nullptr;
    std::shared_ptr<HandlingTask> task;

    void SetUp() override {
        // The registry is a singleton that outlives the test. It is cleared here and again in
        // TearDown, so models read by one test do not leak into the next.
        ActorModelExRegistry::GetInstance().Clear();
        // The hires' brains handle material, which reads their model's handling.
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT "/Data");
        // The carriage's limit of 4 for M2 is above the 2 units the task asks for, so capacity
        // does not decide the tests that use it.
        LogisticsTest::WriteModel("Devil_Carriage", R"(<HANDLED category="M2" quantity="4"/>)");
        crews = ActorServices::Get().crews;
        // The service is shared by the whole process, and the fixture's staff stands in for it
        // only while a test runs.
        ActorServices::Get().crews = staff.crews.get();
        site.SetWorkforce(staff.workers.get(), staff.crews.get());
        staff.crews->CreateCrew(0, "Crew");
        staff.crews->CreateCrew(1, "Crew");
        // Rallied on the site's ground, the crews serve the handling.
        for (uint8_t id : {0, 1}) staff.crews->GetCrew(id).SetRallyPoint(Crew::OnSiteGround, Crew::Point(50, 0, 50));
        ann = staff.Hire("AnnA");
        bob = staff.Hire("BobB");
        // Ann is in crew 0 and Bob in crew 1. A search in crew order therefore finds Ann first,
        // and reaches Bob only when she is unavailable.
        staff.crews->AssignToCrew(ann, 0);
        staff.crews->AssignToCrew(bob, 1);
        brain = std::make_unique<BrainWorkingClassTool>(&tool, *level.logistics);
        brain->Activate();
        // The fixture owns the task through a shared pointer, which lets a test reset it and see
        // how the brain copes with a task that is gone.
        task = std::make_shared<HandlingTask>(*level.logistics, LogisticsTest::Cement, 2, 0, nullptr, nullptr);
    }
    // A storehouse at (10, 0, 10) whose store keeps one spare of the test's tool.
    std::shared_ptr<Facility> InstallStorehouse() {
        // TearDown does not undo what this helper sets up. A test that calls it has to uninstall
        // the storehouse, delete the catalog instance and reset ToolFacility itself.
        ToolFacility::Reset();
        staff.dir.Write("Facility.xml", R"(<FACILITIES><CATEGORY name="shelter"/><FACILITY type="storehouse">
            <PLACEMENT legoSubType="FACILITY_STOREHOUSE" size="2,2" doorPosition="1,0"/>
            <TOOL name="Devil_Carriage"/></FACILITY></FACILITIES>)");
        // The catalog instance must be replaced before CreateFacility, which goes through that
        // instance to build the storehouse from the XML just written.
        FacilityCatalog::SetInstance(std::make_unique<FacilityCatalog>(staff.dir.File("Facility.xml")));
        std::shared_ptr<Facility> storehouse = FacilityCatalog::GetInstance().CreateFacility(Facility::Storehouse);
        // The position is set before Install, so the storehouse is already in its place when it
        // enters the site.
        storehouse->SetPositionRaw(GridPosition(10, 0, 10));
        storehouse->Install();
        return storehouse;
    }
    void TearDown() override {
        // The brain is deactivated and destroyed while the staff's crews are still the current
        // service. The former pointer comes back afterwards, because the staff's crews die with
        // the fixture.
        brain->Deactivate();
        brain.reset();
        ActorServices::Get().crews = crews;
        ActorModelExRegistry::GetInstance().Clear();
    }
};

} // namespace

TEST_F(ToolBrain, AToolOfNoCrewTakesTheFirstCrewWithAnAvailableWorkerAndJoinsItWhenTheWorkStarts) {
    // With both men busy the search has no candidate in either crew, so it must leave neither an
    // operator nor a held task behind.
    ann->SetAvailable(false);
    bob->SetAvailable(false);
    EXPECT_FALSE(brain->CanServeCrew(*task)) << "no crew has a free worker";
    EXPECT_EQ(brain->GetPendingOperator(), nullptr);
    EXPECT_FALSE(brain->HasHeldTask());
    EXPECT_FALSE(brain->CanBeDispatched(false)) << "nobody to push it";

    // Ann stays busy, so crew 0 is passed over and the search has to go on to crew 1.
    bob->SetAvailable(true);
    EXPECT_TRUE(brain->CanServeCrew(*task));
    EXPECT_EQ(brain->GetPendingOperator(), bob);
    EXPECT_TRUE(brain->HasHeldTask());
    EXPECT_EQ(staff.crews->FindCrewOfTool(&tool), nullptr) << "tried, then taken back";
    // The argument decides whether the operator must be free at this moment. Once Bob is busy,
    // passing false still succeeds on the strength of the pending operator, while passing true
    // fails.
    EXPECT_TRUE(brain->CanBeDispatched(true));
    bob->SetAvailable(false);
    EXPECT_TRUE(brain->CanBeDispatched(false));
    EXPECT_FALSE(brain->CanBeDispatched(true)) << "its operator is busy";
    bob->SetAvailable(true);

    // The handling starts: the tool belongs to Bob's crew from then on.
    Tarnwick::Sequence sequence(1);
    // Queueing the order is what commits the choice: the tool joins the crew of its pending
    // operator and the held task is let go. Until then CanServeCrew has left no lasting
    // membership.
    brain->QueueHandlingOrder(LogisticsTest::Point(), LogisticsTest::Point(), 0, LogisticsTest::Cement, 2, sequence,
                              false);
    EXPECT_EQ(staff.crews->FindCrewOfTool(&tool), &staff.crews->GetCrew(1));
    EXPECT_FALSE(brain->HasHeldTask());
    // Owned, it asks its own crew only.
    bob->SetAvailable(false);
    // Both men are busy here, yet the answer is yes. For a tool that has a crew, a yes does not
    // promise an operator, so GetPendingOperator has to be looked at separately.
    EXPECT_TRUE(brain->CanServeCrew(*task));
    EXPECT_EQ(brain->GetPendingOperator(), nullptr);
    // The tool is a member of the fixture, so its sequences and its crew must drop it before it is
    // destroyed.
    Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&tool);
    staff.crews->GetCrew(1).RemoveTool(&tool);
}

TEST_F(ToolBrain, ItsUserIsItsCarrierAndAnExpiredHeldTaskIsIgnored) {
    // Both men are free, so the search stops at crew 0 and Ann becomes the candidate.
    EXPECT_TRUE(brain->CanServeCrew(*task));
    EXPECT_EQ(brain->GetCarrierOrCandidate(), ann) << "the first crew's";
    // The test gives up its reference before the order is queued. The brain then finds its held
    // task expired and does not join Ann's crew, unlike in the test above.
    task.reset();
    Tarnwick::Sequence sequence(1);
    brain->QueueHandlingOrder(LogisticsTest::Point(), LogisticsTest::Point(), 0, LogisticsTest::Cement, 2, sequence,
                              false);
    EXPECT_EQ(staff.crews->FindCrewOfTool(&tool), nullptr);
    // Bob is not the candidate found earlier, so this shows that the actual user takes precedence
    // over a candidate.
    tool.SetWorker(bob->GetActor());
    EXPECT_EQ(brain->GetCarrier(), bob);
    EXPECT_EQ(brain->GetCarrierOrCandidate(), bob);
    tool.SetWorker(nullptr);
    Tarnwick::SequenceManager::GetInstance().RemoveSequencesOf(&tool);
}

TEST_F(ToolBrain, WithoutAUserTheOperatorsWalkToTheToolCountsTenTimes) {
    LogisticsTest::TestStorage yard(*level.logistics, true, true, LogisticsTest::Point(10, 0, 0));
    // Room for 20 is well above the 2 units asked for, so the yard's space does not affect the
    // cost.
    yard.stock[LogisticsTest::Cement].room = 20;
    yard.Open({LogisticsTest::M2});
    const auto cost = [&] {
        // The quantity and block are fresh locals in each call, so no case starts from values left
        // by another.
        int32_t quantity = 2, block = 0;
        return brain->EvaluateCost(task, nullptr, {}, &yard, quantity, block);
    };
    struct Case {
        const char* what;
        Worker* user;
        // True leaves Bob available and lets the brain find him through CanServeCrew. False skips
        // that search.
        bool candidate;
        HandlingCost expected;
    };
    bob->GetActor()->SetPosition(Tarnwick::Graphics::Point3(30, 0, 0));
    // The tool's own trip is 10 units. Bob's walk of 30 counts ten times, which gives 10 + 300 =
    // 310. When he already holds the tool, the trip starts at his x of 30 and ends at 10, so it
    // costs 20.
    const Case cases[] = {{"nobody to push it", nullptr, false, HandlingCost::Unreachable},
                          {"Bob would come from 30 units away", nullptr, true, HandlingCost(10 + 10 * 30)},
                          {"Bob holds it: from where he stands, 20 off", bob, false, HandlingCost(20)}};
    // The cases share one brain, so their order matters. The unreachable case runs before any call
    // to CanServeCrew, while the brain has no pending operator.
    for (const Case& c : cases) {
        tool.SetWorker(c.user ? c.user->GetActor() : nullptr);
        ann->SetAvailable(false);
        bob->SetAvailable(c.candidate);
        if (c.candidate) {
            ASSERT_TRUE(brain->CanServeCrew(*task)) << c.what;
        }
        const HandlingCost found = cost();
        EXPECT_EQ(found.infinite, c.expected.infinite) << c.what;
        // An unreachable cost is told by its flag, so the value is compared only for finite costs.
        if (!c.expected.infinite) {
            EXPECT_FLOAT_EQ(found.value, c.expected.value) << c.what;
        }
    }
    tool.SetWorker(nullptr);
}

TEST_F(ToolBrain, AStoredToolsTripIsCountedFromTheStorehouseNotFromWhereItsActorWasPut) {
    std::shared_ptr<Facility> storehouse = InstallStorehouse();
    ASSERT_EQ(site.GetFreeTools().size(), 1u);
    Tarnwick::BaseActor* stored = site.GetFreeTools()[0];
    auto* storedBrain = dynamic_cast<BrainWorkingClassTool*>(stored->GetBrain());
    ASSERT_NE(storedBrain, nullptr);
    // The actor is put far from both the door and the work. A cost measured from it would be in
    // the hundreds and could not pass for the expected 20.
    stored->SetPosition(Tarnwick::Graphics::Point3(500, 0, 500));
    const ISiteScene::Point door = ISiteScene::Get().GetBlockCentre(storehouse->GetDoorCell());
    // The work lies 20 units from the door along x alone, so the expected costs are plain
    // differences: 20 from the door, and 20 - 5 = 15 for the carriage standing 5 units out.
    const LogisticsTest::Point work(door.x + 20, door.y, door.z);
    EXPECT_FLOAT_EQ(storedBrain->EvaluateApproachCost(work, LogisticsTest::M2, 2).value, 20.0f);
    // Out of the store it counts from where it stands.
    tool.SetPosition(Tarnwick::Graphics::Point3(door.x + 5, door.y, door.z));
    EXPECT_FLOAT_EQ(brain->EvaluateApproachCost(work, LogisticsTest::M2, 2).value, 15.0f);
    // The storehouse is taken off the site while the catalog it was made from still exists.
    storehouse->Uninstall();
    FacilityCatalog::DeleteInstance();
    ToolFacility::Reset();
}

namespace {
// The demo's wheelbarrow (its model from the game's data) beside the fixture's carriage.
struct Wheelbarrow : ToolBrain {
    Fakes::FakeToolActor barrow{"Wheelbarrow"};
    std::unique_ptr<BrainWorkingClassTool> barrowBrain;
    void SetUp() override {
        // The base SetUp must come first: it clears the model registry, adds the data directory
        // that holds the wheelbarrow's model, and puts the crews in place.
        ToolBrain::SetUp();
        barrowBrain = std::make_unique<BrainWorkingClassTool>(&barrow, *level.logistics);
        barrowBrain->Activate();
    }
    void TearDown() override {
        // The barrow lets go of its user and its brain is destroyed before the base TearDown
        // restores the crew service.
        barrow.SetWorker(nullptr);
        barrowBrain->Deactivate();
        barrowBrain.reset();
        ToolBrain::TearDown();
    }
};
} // namespace

TEST_F(Wheelbarrow, CarriesTwentyOfBulkEarthOrWasteCheapOnTheFlatAndDearOnStairs) {
    constexpr int M3 = 2, M5 = 4;
    for (int category : {LogisticsTest::M2, M5, LogisticsTest::Waste})
        EXPECT_EQ(barrowBrain->GetCapacity(category), 20) << category;
    EXPECT_EQ(barrowBrain->GetCapacity(LogisticsTest::M1), 0);
    EXPECT_EQ(barrowBrain->GetCapacity(M3), 0);
    struct Trip {
        const char* what;
        float distance, height;
        int category;
        int32_t quantity;
        HandlingCost expected;
    };
    // On the flat a trip costs 0.6 per unit of distance, so 100 units cost 60. The trips are the
    // quantity divided by 20, rounded up: 21 makes two and 45 makes three. A positive height means
    // going down, at 4 per unit here, and a negative one means going up, at 3.
    const Trip trips[] = {
        {"a full load, one trip", 100, 0, LogisticsTest::M2, 20, HandlingCost(60)},
        {"one more, two trips", 100, 0, LogisticsTest::M2, 21, HandlingCost(120)},
        {"45: three trips", 100, 0, LogisticsTest::Waste, 45, HandlingCost(180)},
        {"down a floor's height of 10", 0, 10, M5, 5, HandlingCost(40)},
        {"up it", 0, -10, M5, 5, HandlingCost(30)},
        {"what it does not carry", 100, 0, M3, 1, HandlingCost::Unreachable},
        {"the heavy loads neither", 100, 0, LogisticsTest::M1, 1, HandlingCost::Unreachable},
    };
    for (const Trip& t : trips) {
        const HandlingCost found = barrowBrain->EvaluateMoveCost(t.distance, t.height, t.category, t.quantity);
        EXPECT_EQ(found.infinite, t.expected.infinite) << t.what;
        if (!t.expected.infinite) {
            EXPECT_FLOAT_EQ(found.value, t.expected.value) << t.what;
        }
    }
    // Room left: waste is full at nine tenths.
    struct Load {
        int32_t material, quantity;
        int category;
        int32_t room;
    };
    // Room is 20 less the load, so 10 of cement leaves 10. It is zero for a category other than
    // the one loaded. Waste counts as full from 18, nine tenths of 20: 17 still leaves 3, but 18
    // leaves none.
    const Load loads[] = {{LogisticsTest::Cement, 10, LogisticsTest::M2, 10},
                          {LogisticsTest::Cement, 20, LogisticsTest::M2, 0},
                          {LogisticsTest::Cement, 10, LogisticsTest::Waste, 0},
                          {LogisticsTest::SortedWaste, 17, LogisticsTest::Waste, 3},
                          {LogisticsTest::SortedWaste, 18, LogisticsTest::Waste, 0}};
    for (const Load& l : loads) {
        barrowBrain->AddLoad(l.material, l.quantity);
        EXPECT_EQ(barrowBrain->GetFreeCapacity(l.category), l.room) << l.material << " x" << l.quantity;
        // The load is taken off again so that the next row starts with an empty barrow.
        barrowBrain->RemoveLoad(l.material, l.quantity);
    }
}

TEST_F(Wheelbarrow, ItsRouteCostsItsOwnTripWithAUserTenTimesHisWalkWithACandidateAndIsUnreachableWithNeither) {
    LogisticsTest::TestStorage yard(*level.logistics, true, true, LogisticsTest::Point(50, 0, 0));
    // Room for 40 lets the largest case, two full loads, fit in the yard.
    yard.stock[LogisticsTest::Cement].room = 40;
    yard.Open({LogisticsTest::M2});
    barrow.SetPosition(Tarnwick::Graphics::Point3(0, 0, 0));
    // Bob stands off the line between barrow and yard. His walk to the barrow is 30, while his
    // straight way to the yard is the square root of 3400, about 58.3, so the two starting points
    // give different costs.
    bob->GetActor()->SetPosition(Tarnwick::Graphics::Point3(0, 0, 30));
    struct Case {
        const char* what;
        Worker* user;
        bool candidate;
        int32_t quantity;
        HandlingCost expected;
    };
    // From where it is (with its user: from him, 30 away from the yard's 50) to the yard.
    const Case cases[] = {
        {"nobody to push it", nullptr, false, 20, HandlingCost::Unreachable},
        {"Bob would come: 0.6 x 50 and ten times 0.6 x 30", nullptr, true, 20, HandlingCost(30 + 180)},
        {"Bob pushes it", bob, false, 20, HandlingCost(0.6f * std::sqrt(50.0f * 50 + 30 * 30))},
        {"two loads, two trips", bob, false, 40, HandlingCost(2 * 0.6f * std::sqrt(50.0f * 50 + 30 * 30))},
    };
    for (const Case& c : cases) {
        barrow.SetWorker(c.user ? c.user->GetActor() : nullptr);
        ann->SetAvailable(false);
        // Bob is also available when he is the user. The first case leaves both men busy.
        bob->SetAvailable(c.candidate || c.user != nullptr);
        // Each case needs its own task because the quantity differs. The shared pointer keeps it
        // alive from the search through the evaluation.
        auto request = std::make_shared<HandlingTask>(*level.logistics, LogisticsTest::Cement, c.quantity, 0, nullptr,
                                                      nullptr);
        // The answer is not checked, since the call is made for its effect: it renews the pending
        // operator that EvaluateCost relies on when the barrow has no user.
        barrowBrain->CanServeCrew(*request);
        if (!c.candidate && !c.user) {
            EXPECT_EQ(barrowBrain->GetPendingOperator(), nullptr) << c.what;
        }
        int32_t quantity = c.quantity, block = 0;
        const HandlingCost found = barrowBrain->EvaluateCost(request, nullptr, {}, &yard, quantity, block);
        EXPECT_EQ(found.infinite, c.expected.infinite) << c.what;
        if (!c.expected.infinite) {
            // A tolerance is used because the expected values come from a float square root: about
            // 34.99 for one load and 69.97 for two.
            EXPECT_NEAR(found.value, c.expected.value, 1e-3) << c.what;
        }
    }
}

TEST_F(Wheelbarrow, ItsLoadShowsInItsTrayOnItsUserAndItStandsWhereHeDoes) {
    // The hooks are global and the replacement captures a local vector by reference, so the former
    // ones must be back in place before this test returns.
    const auto attach = ActorServices::Get().attachMesh;
    const auto detach = ActorServices::Get().detachMesh;
    std::vector<std::string> shown;
    ActorServices::Get().attachMesh = [&](Tarnwick::BaseActor& on, const std::string& mesh, const std::string& at) {
        shown.push_back(on.GetModelName() + ":" + mesh + "@" + at);
        // The address serves merely as a non-null handle, and the detach stub ignores it.
        return static_cast<void*>(&shown);
    };
    ActorServices::Get().detachMesh = [](Tarnwick::BaseActor&, void*) {};
    bob->GetActor()->SetPosition(Tarnwick::Graphics::Point3(7, 0, 9));
    barrow.SetWorker(bob->GetActor());
    EXPECT_FLOAT_EQ(barrowBrain->GetPosition().x, 7);
    EXPECT_FLOAT_EQ(barrowBrain->GetPosition().z, 9);
    // With a capacity of 20, a load of 8 shows the half mesh, and 12 more fill the barrow and show
    // the full one.
    barrowBrain->AddLoad(LogisticsTest::Cement, 8);
    barrowBrain->AddLoad(LogisticsTest::Cement, 12);
    barrow.SetWorker(nullptr);
    // The user has been cleared, so this refresh moves the full mesh from his model to the
    // barrow's own.
    barrowBrain->UpdateLoadDisplay();
    EXPECT_FLOAT_EQ(barrowBrain->GetPosition().x, barrow.GetPosition().x) << "laid down, it is where it lies";
    const std::string user = bob->GetActor()->GetModelName();
    // The whole list is compared, so a missing, repeated or misplaced attachment fails as well as
    // a wrong mesh.
    EXPECT_EQ(shown, (std::vector<std::string>{user + ":Wheelbarrow_Load_Half.mesh@Tray",
                                               user + ":Wheelbarrow_Load_Full.mesh@Tray",
                                               "Wheelbarrow:Wheelbarrow_Load_Full.mesh@Tray"}));
    // The barrow is emptied while the stubs are still installed, so a display change it causes
    // does not reach the real hooks.
    barrowBrain->RemoveLoad(LogisticsTest::Cement, 20);
    ActorServices::Get().attachMesh = attach;
    ActorServices::Get().detachMesh = detach;
}

TEST_F(ToolBrain, TheStoresToolIsTakenByItsOperatorWhoPerformsEachOfItsHandlingStepsWithIt) {
    std::shared_ptr<Facility> storehouse = InstallStorehouse();
    ASSERT_EQ(site.GetFreeTools().size(), 1u);
    Tarnwick::BaseActor* stored = site.GetFreeTools()[0];
    auto* storedBrain = dynamic_cast<BrainWorkingClassTool*>(stored->GetBrain());
    ASSERT_NE(storedBrain, nullptr);
    // Ann is left as the one free worker, which fixes the operator and crew 0 for the checks that
    // follow.
    bob->SetAvailable(false);
    ASSERT_TRUE(storedBrain->CanServeCrew(*task));
    ASSERT_EQ(storedBrain->GetPendingOperator(), ann);

    // Logistics starts its take: the transaction is under way.
    storedBrain->SetCurrentTransaction(7);
    Tarnwick::Sequence sequence(2);
    storedBrain->QueueHandlingOrder(LogisticsTest::Point(40, 0, 40), LogisticsTest::Point(0, 0, 1),
                                    ActorModelEx::Load, LogisticsTest::Cement, 2, sequence, true);
    // Taking the tool is recorded in several places that must agree: the worker's tool, the
    // brain's carrier, the crew's tools and the site's list of tools in use.
    EXPECT_EQ(ann->GetTool(), stored);
    EXPECT_EQ(storedBrain->GetCarrier(), ann);
    EXPECT_EQ(staff.crews->FindCrewOfTool(stored), &staff.crews->GetCrew(0));
    EXPECT_EQ(site.GetToolsInUse(), std::vector<Tarnwick::BaseActor*>{stored});
    const std::vector<Tarnwick::SequenceElement*> steps(sequence.GetElements().begin(), sequence.GetElements().end());
    // The size is asserted because the checks below index the first two steps, and the loop after
    // them would pass unnoticed if no steps followed.
    ASSERT_GE(steps.size(), 4u);
    // He fetches it at the storehouse's door...
    EXPECT_EQ(steps[0]->GetTypeId(), BuildingSite::WalkElement);
    EXPECT_EQ(steps[1]->GetTypeId(), BuildingSite::TakeToolElement);
    // Ann performs these two steps alone, since the tool is not in her hands until the second one
    // is done.
    for (size_t i : {0, 1}) {
        EXPECT_EQ(steps[i]->GetPerformer(), ann->GetActor());
    }
    // ...then each of the tool's steps runs with his own, to the same place.
    for (size_t i = 2; i < steps.size(); ++i) {
        Tarnwick::SequenceElement* step = steps[i];
        EXPECT_EQ(step->GetPerformer(), stored) << i;
        // The tool's step leads and the worker's hangs on it through the link. Both have the same
        // type, but the material is set on the tool's step alone.
        Tarnwick::SequenceElement* his = step->GetLinked();
        ASSERT_NE(his, nullptr) << i;
        EXPECT_EQ(his->GetPerformer(), ann->GetActor());
        EXPECT_EQ(his->GetTypeId(), step->GetTypeId());
        EXPECT_FALSE(his->Has(IMaterialHandler::MaterialProperty)) << "the load is the tool's";
        EXPECT_FALSE(storedBrain->WantsDefaultOrders(step)) << "the tool does not walk on its own";
        // Not every step has a target. Where there is one, the worker's must match the x of 40
        // from the first point given to the order.
        if (step->Has(IMaterialHandler::TargetProperty)) {
            EXPECT_FLOAT_EQ(his->GetVector3(IMaterialHandler::TargetProperty).x, 40);
        }
    }
    EXPECT_EQ(steps.back()->GetTypeId(), IMaterialHandler::LoadElement);
    storedBrain->SetCurrentTransaction(-1);
    // The tool and its worker refer to each other, so both sides are cleared, and the crew lets
    // the tool go, before the storehouse that supplied it is uninstalled.
    dynamic_cast<ITool*>(stored)->SetWorker(nullptr);
    ann->SetTool(nullptr);
    staff.crews->GetCrew(0).RemoveTool(stored);
    storehouse->Uninstall();
    FacilityCatalog::DeleteInstance();
    ToolFacility::Reset();
}
