// The building site's tools: the spare waiting in the store, which tool a
// worker is given, the walks he is sent on to take, return or put down his
// tool, and the repairs when one of those walks is aborted.
#include <gtest/gtest.h>
#include <memory>
#include "ActorMessage.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/NoFacilityFound.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Core/Messages/MessageIds.h"
#include "Entities/ActorServices.h"
#include "Entities/ITool.h"
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"
#include "Mechanics/Workforce/Crew.h"
#include "ProgramWide.h"
#include "JobFixture.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Tools/Stream.h"
#include "WorkforceFixture.h"
#include "fakes/FakeGameActor.h"

using namespace Build;
using WorkforceFixture::Man;

namespace {

const char* const Storehouse = R"(<FACILITIES><CATEGORY name="shelter"/>
<FACILITY type="storehouse"><PLACEMENT legoSubType="FACILITY_STOREHOUSE" size="2,2" doorPosition="1,0"/>
  <TOOL name="Shovel"/></FACILITY></FACILITIES>)";

struct SiteTools : ::testing::Test {
    // The hires' brains handle material: they join a level's logistics and
    // read their model's handling.
    ScopedSearchPaths paths;
    LogisticsTest::LevelLogistics level;
    Tarnwick::Fakes::ScopedEngine engine;
    Fakes::FakeActorMaker maker;
    WorkforceFixture::Staff staff{{Man("Ann", "A", "mason", "general"), Man("Bob", "B", "mason", "general")}};
    std::unique_ptr<BuildingSite> site;
    Worker* ann = nullptr;
    Worker* bob = nullptr;
    Tarnwick::Sequence sequence{1};
    std::function<Tarnwick::Vector3D<float>()> entryPoint;

    void SetUp() override {
        Tarnwick::Stream::AddSearchDirectory(SOURCE_ROOT "/Data");
        ActorModelExRegistry::GetInstance().Clear();
        // A shovel carries nothing: a tool that carries stays with its user.
        LogisticsTest::WriteModel("Shovel", "");
        ToolFacility::Reset();
        staff.dir.Write("Facility.xml", Storehouse);
        FacilityCatalog::SetInstance(std::make_unique<FacilityCatalog>(staff.dir.File("Facility.xml")));
        site = std::make_unique<BuildingSite>();
        site->SetWorkforce(staff.workers.get(), staff.crews.get());
        staff.crews->CreateCrew(0, "Crew");
        staff.crews->CreateCrew(1, "Crew");
        ann = staff.Hire("AnnA");
        bob = staff.Hire("BobB");
        staff.crews->AssignToCrew(ann, 0);
        staff.crews->AssignToCrew(bob, 1);
        entryPoint = ActorServices::Get().entryPoint;
        ActorServices::Get().entryPoint = [] { return Tarnwick::Vector3D<float>(1, 0, 2); };
    }
    void TearDown() override {
        Tarnwick::SequenceManager::GetInstance().Clear();
        ActorServices::Get().entryPoint = entryPoint;
        for (const auto& facility : site->GetFacilities())
            if (facility->IsInstalled()) facility->Uninstall();
        site.reset();
        FacilityCatalog::DeleteInstance();
        ToolFacility::Reset();
        ActorModelExRegistry::GetInstance().Clear();
    }
    // A storehouse installed on the site, which stocks the store.
    std::shared_ptr<Facility> Install(const GridPosition& centre) {
        std::shared_ptr<Facility> facility = FacilityCatalog::GetInstance().CreateFacility(Facility::Storehouse);
        facility->SetPositionRaw(centre);
        facility->Install();
        return facility;
    }
    static ITool& ToolOf(Tarnwick::BaseActor* actor) { return *dynamic_cast<ITool*>(actor); }
    std::vector<Tarnwick::SequenceElement*> Elements() const {
        return {sequence.GetElements().begin(), sequence.GetElements().end()};
    }
    // The elements of the last sequence the sequence manager was given.
    static std::vector<Tarnwick::SequenceElement*> LastStarted() {
        Tarnwick::SequenceManager& manager = Tarnwick::SequenceManager::GetInstance();
        if (manager.GetSequenceCount() == 0) return {};
        const Tarnwick::Sequence* last = manager.GetSequence(uint32_t(manager.GetSequenceCount() - 1));
        return {last->GetElements().begin(), last->GetElements().end()};
    }
    void Abort(unsigned id, Worker* worker, Tarnwick::SequenceElement* element = nullptr) {
        Tarnwick::ActorMessage aborted(id, worker->GetActor(), element);
        Tarnwick::Messenger::GetInstance().Post(aborted);
    }
};

} // namespace

TEST_F(SiteTools, TakingTheStoresToolLeavesASpareAndSendsTheWorkerToTheStorehousesDoor) {
    std::shared_ptr<Facility> storehouse = Install(GridPosition(10, 0, 10));
    ASSERT_EQ(site->GetFreeTools().size(), 1u);
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    EXPECT_FALSE(dynamic_cast<Fakes::FakeGameActor*>(shovel)->visible) << "stored away";
    site->EnsureFreeTool("Shovel");
    EXPECT_EQ(site->GetFreeTools().size(), 1u) << "one spare is enough";

    ASSERT_EQ(site->FindTool(*ann, "Shovel"), shovel);
    EXPECT_EQ(site->FindTool(*ann, "Saw"), nullptr);
    site->TakeTool(*ann, *shovel, sequence);
    ASSERT_EQ(site->GetFreeTools().size(), 1u);
    EXPECT_NE(site->GetFreeTools()[0], shovel) << "a new spare";
    EXPECT_EQ(site->GetFreeTools()[0]->GetModelName(), "Shovel");
    EXPECT_EQ(site->GetToolsInUse(), std::vector<Tarnwick::BaseActor*>{shovel});
    EXPECT_EQ(ann->GetTool(), shovel);
    EXPECT_EQ(ToolOf(shovel).GetWorker(), ann->GetActor());

    const ISiteScene::Point door = ISiteScene::Get().GetBlockCentre(storehouse->GetDoorCell());
    EXPECT_FLOAT_EQ(shovel->GetPosition().x, door.x);
    EXPECT_FLOAT_EQ(shovel->GetPosition().z, door.z);
    const std::vector<Tarnwick::SequenceElement*> elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->GetTypeId(), BuildingSite::WalkElement);
    const Tarnwick::Graphics::Point3 heading = shovel->GetHeading();
    EXPECT_FLOAT_EQ(elements[0]->GetVector3(BuildingSite::TargetProperty).x, door.x + heading.x);
    EXPECT_FLOAT_EQ(elements[0]->GetVector3(BuildingSite::TargetProperty).z, door.z + heading.z);
    EXPECT_FLOAT_EQ(elements[0]->GetVector3(BuildingSite::LookAtProperty).x, door.x);
    EXPECT_EQ(elements[1]->GetTypeId(), BuildingSite::TakeToolElement);
    EXPECT_EQ(elements[1]->GetInt(BuildingSite::AbortMessageProperty), int(MSG_BUILDING_SITE_71));
}

TEST_F(SiteTools, WithoutAStorehouseTakingAFreeToolChangesNothing) {
    site->EnsureFreeTool("Shovel");
    Tarnwick::BaseActor* shovel = site->GetFreeTools().at(0);
    EXPECT_THROW(site->TakeTool(*ann, *shovel, sequence), NoFacilityFound);
    EXPECT_EQ(site->GetFreeTools(), std::vector<Tarnwick::BaseActor*>{shovel});
    EXPECT_TRUE(site->GetToolsInUse().empty());
    EXPECT_TRUE(sequence.GetElements().empty());
    EXPECT_EQ(ann->GetTool(), nullptr);
    EXPECT_EQ(ToolOf(shovel).GetWorker(), nullptr);
}

TEST_F(SiteTools, ACrewsIdleToolOnTheSiteComesBeforeTheStoresAndOneOfNoCrewNever) {
    Install(GridPosition(10, 0, 10));
    Tarnwick::BaseActor* first = site->GetFreeTools()[0];
    site->TakeTool(*ann, *first, sequence);
    Tarnwick::BaseActor* second = site->GetFreeTools()[0];
    site->TakeTool(*bob, *second, sequence);
    // Both lie on the site, released; only the first belongs to a crew (Ann's).
    staff.crews->GetCrew(0).AddTool(first);
    for (Worker* w : {ann, bob}) {
        ToolOf(w->GetTool()).SetWorker(nullptr);
        w->SetTool(nullptr);
    }
    Tarnwick::BaseActor* spare = site->GetFreeTools()[0];
    EXPECT_EQ(site->FindTool(*ann, "Shovel"), first);
    EXPECT_EQ(site->FindTool(*bob, "Shovel"), spare) << "the tool of no crew is passed over";
    ToolOf(first).SetWorker(bob->GetActor());
    EXPECT_EQ(site->FindTool(*ann, "Shovel"), spare) << "a held tool is not idle";
}

TEST_F(SiteTools, ReturningGoesToTheStorehouseOrWithoutOneToTheEntry) {
    std::shared_ptr<Facility> storehouse = Install(GridPosition(10, 0, 10));
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    site->TakeTool(*ann, *shovel, sequence);
    staff.crews->GetCrew(0).AddTool(shovel);
    Tarnwick::Sequence back(1);
    EXPECT_TRUE(site->ReturnTool(*ann, back)) << "it left Ann's crew";
    EXPECT_FALSE(staff.crews->GetCrew(0).HasTool(shovel));
    EXPECT_TRUE(site->GetToolsInUse().empty());
    EXPECT_EQ(ann->GetTool(), nullptr);
    EXPECT_TRUE(ann->IsReturningTool());
    std::vector<Tarnwick::SequenceElement*> elements(back.GetElements().begin(), back.GetElements().end());
    ASSERT_EQ(elements.size(), 2u);
    GridPosition front = storehouse->GetDoorCell();
    front += storehouse->GetFacingStep();
    EXPECT_FLOAT_EQ(elements[0]->GetVector3(BuildingSite::TargetProperty).x, ISiteScene::Get().GetBlockCentre(front).x);
    EXPECT_FLOAT_EQ(elements[0]->GetVector3(BuildingSite::TargetProperty).z, ISiteScene::Get().GetBlockCentre(front).z);
    EXPECT_EQ(elements[1]->GetTypeId(), BuildingSite::PutBackElement);
    EXPECT_EQ(elements[1]->GetInt(BuildingSite::AbortMessageProperty), int(MSG_BUILDING_SITE_72));
    EXPECT_TRUE(elements[1]->GetBool(BuildingSite::ReleaseToolProperty));

    // Every storehouse gone: the entry, looking on past it; a tool of no crew.
    site->RemoveFacilitiesInRect(Rectangle(0, 0, 40, 40));
    ann->SetTool(shovel);
    Tarnwick::Sequence away(1);
    EXPECT_FALSE(site->ReturnTool(*ann, away));
    const Tarnwick::SequenceElement* walk = away.GetElements().front();
    EXPECT_EQ(walk->GetVector3(BuildingSite::TargetProperty), Tarnwick::Vector3D<float>(1, 0, 2));
    EXPECT_EQ(walk->GetVector3(BuildingSite::LookAtProperty), Tarnwick::Vector3D<float>(2, 0, 4));
}

TEST_F(SiteTools, ARallyPointOutsideEveryBuildingSectorMakesPuttingAwayAReturn) {
    Install(GridPosition(10, 0, 10));
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    struct Case {
        const char* what;
        Crew::Point rally;
    };
    const Case cases[] = {{"at height 0", Crew::Point(50, 0, 50)},
                          {"on a floor outside any sector", Crew::Point(50, 35, 50)}};
    for (const Case& c : cases) {
        staff.crews->GetCrew(0).SetRallyPoint(Crew::OnBuilding, c.rally);
        ann->SetTool(shovel);
        Tarnwick::Sequence put(1);
        site->PutAwayTool(*ann, put);
        ASSERT_EQ(put.GetElements().size(), 2u) << c.what;
        EXPECT_EQ(put.GetElements().back()->GetTypeId(), BuildingSite::PutBackElement) << c.what;
    }
}

TEST_F(SiteTools, AbortedWalksRepairTheToolsState) {
    Install(GridPosition(10, 0, 10));
    // A take aborted before the lift: the tool goes, the spare stays.
    Tarnwick::BaseActor* first = site->GetFreeTools()[0];
    site->TakeTool(*ann, *first, sequence);
    staff.crews->GetCrew(0).AddTool(first);
    Tarnwick::BaseActor* spare = site->GetFreeTools()[0];
    auto* body = dynamic_cast<Fakes::FakeGameActor*>(first);
    Abort(MSG_BUILDING_SITE_71, ann);
    EXPECT_EQ(ann->GetTool(), nullptr);
    EXPECT_TRUE(site->GetToolsInUse().empty());
    EXPECT_FALSE(staff.crews->GetCrew(0).HasTool(first));
    EXPECT_EQ(body->unregistered, 1);
    EXPECT_EQ(site->GetFreeTools(), std::vector<Tarnwick::BaseActor*>{spare});

    // Aborted after the lift: released where it lies.
    site->TakeTool(*ann, *spare, sequence);
    ToolOf(spare).SetReturned(false);
    Abort(MSG_BUILDING_SITE_71, ann);
    EXPECT_EQ(site->GetToolsInUse(), std::vector<Tarnwick::BaseActor*>{spare});
    EXPECT_EQ(ToolOf(spare).GetWorker(), nullptr);

    // A put-back aborted for a worker in no crew: he keeps his tool without one.
    staff.crews->RemoveFromCrews(bob);
    ASSERT_EQ(staff.crews->FindCrewOfMember(bob), nullptr);
    bob->SetCarriedTool(spare);
    bob->SetReturningTool(true);
    Abort(MSG_BUILDING_SITE_72, bob);
    EXPECT_EQ(bob->GetTool(), spare);
    EXPECT_FALSE(bob->IsReturningTool());
    EXPECT_EQ(ToolOf(spare).GetWorker(), bob->GetActor());
    EXPECT_EQ(staff.crews->FindCrewOfTool(spare), nullptr);

    // In a crew, the crew owns it again.
    bob->SetTool(nullptr);
    Abort(MSG_BUILDING_SITE_72, ann);
    EXPECT_EQ(ann->GetTool(), nullptr) << "Ann carries nothing";
    ann->SetCarriedTool(spare);
    Abort(MSG_BUILDING_SITE_72, ann);
    EXPECT_TRUE(staff.crews->GetCrew(0).HasTool(spare));

    // A drop aborted: the carried tool is his again.
    ann->SetTool(nullptr);
    Abort(MSG_BUILDING_SITE_73, ann);
    EXPECT_EQ(ann->GetTool(), spare);
}

TEST_F(SiteTools, AMemberSentToTheRallyPointTakesBackAToolWithNoWorkThereAndFetchesHisCrewsFromAnotherFloor) {
    Install(GridPosition(10, 0, 10));
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    site->TakeTool(*ann, *shovel, sequence);
    // Ann stands on the ground, her crew rallies a floor up where nothing needs a shovel.
    staff.crews->GetCrew(0).SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
    // Its walk (done at once by the fake body) has gone ahead of the put-back.
    std::vector<Tarnwick::SequenceElement*> walk = LastStarted();
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.back()->GetTypeId(), BuildingSite::PutBackElement);
    EXPECT_EQ(walk.back()->GetInt(14), int32_t(MSG_RALLY_WALK_DONE));
    EXPECT_FALSE(ann->IsAvailableFlag());
    EXPECT_EQ(ann->GetTool(), nullptr);
    EXPECT_TRUE(ann->IsReturningTool());

    // The walk's end frees her; with no tool and her crew owning none she rests.
    const size_t started = Tarnwick::SequenceManager::GetInstance().GetSequenceCount();
    Tarnwick::ActorMessage done(MSG_RALLY_WALK_DONE, ann->GetActor(), nullptr);
    Tarnwick::Messenger::GetInstance().Post(done);
    EXPECT_TRUE(ann->IsAvailableFlag());
    EXPECT_EQ(Tarnwick::SequenceManager::GetInstance().GetSequenceCount(), started);

    // Bob's crew owns an idle tool lying on the ground: he fetches it for the rally floor.
    Tarnwick::BaseActor* spare = site->GetFreeTools()[0];
    Tarnwick::Sequence scratch(1);
    site->TakeTool(*bob, *spare, scratch);
    bob->SetTool(nullptr);
    ToolOf(spare).SetWorker(nullptr);
    staff.crews->GetCrew(1).AddTool(spare);
    staff.crews->GetCrew(1).SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
    walk = LastStarted();
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.back()->GetTypeId(), BuildingSite::TakeToolElement);
    EXPECT_EQ(walk.back()->GetInt(14), int32_t(MSG_RALLY_WALK_DONE));
    EXPECT_EQ(bob->GetTool(), spare);
    EXPECT_FALSE(bob->IsAvailableFlag());
}

// A tool that carries material works wherever logistics sends it: the
// member it was given to keeps it, whatever floor his crew rallies on.
TEST_F(SiteTools, AMemberSentToTheRallyPointKeepsAToolThatCarriesMaterial) {
    LogisticsTest::WriteModel("Shovel", R"(<HANDLED category="M2" quantity="4"/>)");
    ActorModelExRegistry::GetInstance().Clear();
    Install(GridPosition(10, 0, 10));
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    const auto* carrier = dynamic_cast<const IMaterialHandler*>(shovel->GetBrain());
    ASSERT_TRUE(carrier && carrier->CarriesMaterial());
    site->TakeTool(*ann, *shovel, sequence);
    staff.crews->GetCrew(0).SetRallyPoint(Crew::OnBuilding, Crew::Point(50, 35, 50));
    EXPECT_EQ(ann->GetTool(), shovel);
    EXPECT_FALSE(ann->IsReturningTool());
    for (const Tarnwick::SequenceElement* element : LastStarted())
        EXPECT_NE(element->GetTypeId(), BuildingSite::PutBackElement);
}

namespace {

// A wall whose laying needs a shovel; crews take it wherever they rally.
const char* const ShovelWork = R"(
  <RULE name="Wall" ignore_affectation="true">
    <SCHEMA name="w" build_step="structure">
      <TASK name="lay" where="each"><SUBTASK name="lay" who="mason_general" animation="upright,work,build" weight="1" tool="Shovel"/></TASK>
    </SCHEMA>
  </RULE>)";

// The level's construction work lives longer than the site's actors.
struct ShovelLevel {
    JobFixture::Level construction{ShovelWork};
};

struct WorkTools : ShovelLevel, SiteTools {
    JobFixture::Workforce offers;
    std::shared_ptr<SubTask> Offered() {
        construction.architect->MakeJob("Wall", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
        construction.LastJob()->Dispatch(construction.taskMaster.GetJobs());
        return offers.offered.empty() ? nullptr : offers.offered.back();
    }
};

} // namespace

TEST_F(WorkTools, WorkThatNeedsAToolWaitsForOneAndItsWorkerFetchesItBeforeHisWork) {
    offers.taking = false;
    const std::shared_ptr<SubTask> work = Offered();
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(staff.workers->GetAssignments().empty()) << "no shovel on the site";
    EXPECT_FALSE(staff.workers->CanWorkerDoSubTask(*work, ann));

    Install(GridPosition(10, 0, 10));
    EXPECT_TRUE(staff.workers->CanWorkerDoSubTask(*work, ann)) << "the store's";
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    staff.workers->AssignToolForSubTask(*ann, *work, sequence);
    staff.workers->BuildWorkSequence(*work, *ann, sequence);
    EXPECT_EQ(ann->GetTool(), shovel);
    EXPECT_TRUE(staff.crews->GetCrew(0).HasTool(shovel)) << "a tool of no crew joins his";
    std::vector<uint32_t> types;
    for (const Tarnwick::SequenceElement* element : Elements()) types.push_back(element->GetTypeId());
    using F = Fakes::FakeToolActor;
    EXPECT_EQ(types, (std::vector<uint32_t>{BuildingSite::WalkElement, BuildingSite::TakeToolElement,
                                            F::PreStepType, 9, F::PostStepType}));
    EXPECT_EQ(Elements().back()->GetInt(49), work->GetExperienceGain()) << "the last step closes the work";
    EXPECT_EQ(Elements()[2]->GetPerformer(), dynamic_cast<Tarnwick::ISequencePerformer*>(shovel));

    // Holding one, he needs nothing more; work without a tool sends one held
    // outside the sectors back to the store.
    EXPECT_TRUE(staff.workers->CanWorkerDoSubTask(*work, ann));
    Tarnwick::Sequence again(2);
    staff.workers->AssignToolForSubTask(*ann, *work, again);
    EXPECT_TRUE(again.GetElements().empty());
    MetaSubTask bare = work->GetMetaSubTask();
    bare.usesTool = false;
    bare.tool = "none";
    const SubTask plain(bare, work->GetTask(), work->GetTile());
    staff.workers->AssignToolForSubTask(*ann, plain, again);
    ASSERT_EQ(again.GetElements().size(), 2u);
    EXPECT_EQ(again.GetElements().back()->GetTypeId(), BuildingSite::PutBackElement);
    EXPECT_EQ(ann->GetTool(), nullptr);
}

TEST_F(SiteTools, ADismissedWorkerWhoLeavesTheSiteWithHisToolLeavesItNamingNobody) {
    Install(GridPosition(10, 0, 10));
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    site->TakeTool(*ann, *shovel, sequence);
    Tarnwick::BaseActor* body = ann->GetActor();
    ASSERT_EQ(ToolOf(shovel).GetWorker(), body);
    staff.Dismiss("AnnA");
    // Walking off he still holds it; at the entry he leaves the world.
    EXPECT_EQ(ToolOf(shovel).GetWorker(), body);
    Tarnwick::ActorMessage arrived(8, body, nullptr);
    Tarnwick::Messenger::GetInstance().Post(arrived);
    EXPECT_EQ(ToolOf(shovel).GetWorker(), nullptr) << "the tool names a worker who is no actor of the game";
    // The game's engine deletes the body at the next frame; the fake one keeps it past the records.
    ann->ForgetRecord();
}

// A tool that names a worker who no longer names it (as a load can leave
// them) forgets him too when he leaves the world.
TEST_F(SiteTools, AToolForgetsAWorkerWhoLeavesTheWorldThoughHeNoLongerHoldsIt) {
    Install(GridPosition(10, 0, 10));
    Tarnwick::BaseActor* shovel = site->GetFreeTools()[0];
    site->TakeTool(*ann, *shovel, sequence);
    Tarnwick::BaseActor* body = ann->GetActor();
    ann->SetTool(nullptr);
    ASSERT_EQ(ToolOf(shovel).GetWorker(), body);
    staff.Dismiss("AnnA");
    Tarnwick::ActorMessage arrived(8, body, nullptr);
    Tarnwick::Messenger::GetInstance().Post(arrived);
    EXPECT_EQ(ToolOf(shovel).GetWorker(), nullptr) << "the tool names a worker who is no actor of the game";
    ann->ForgetRecord();
}
