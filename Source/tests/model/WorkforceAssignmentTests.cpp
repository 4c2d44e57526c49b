// Offered sub-tasks reach the workers: a crew's worker takes one with the
// steps of its work, and one that no crew can take records why.
#include <gtest/gtest.h>
#include "Core/Messages/TaskMessage.h"
#include "Core/Messages/WorkerValueMessage.h"
#include "Core/Messages/CrewMessage.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/ISiteScene.h"
#include "Fakes/FakeEngine.h"
#include "SequenceManager.h"
#include "fakes/FakeGameActor.h"
#include "JobFixture.h"
#include "LogReader.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/WorkerNeed.h"
#include "WorkforceFixture.h"

using namespace Build;
using namespace WorkforceFixture;

namespace {

// Crews take the work wherever they rally: the rules ignore the crews' floors.
const char* const Rules = R"(
  <RULE name="Wall" ignore_affectation="true">
    <SCHEMA name="w" build_step="structure">
      <TASK name="lay" where="each"><SUBTASK name="lay" who="mason_general" animation="upright,work,build" weight="1"/></TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Pipes" ignore_affectation="true">
    <SCHEMA name="p" build_step="second_work">
      <TASK name="pipe" where="each"><SUBTASK name="pipe" who="technician_plumber" animation="a,b,c" weight="1"/></TASK>
    </SCHEMA>
  </RULE>)";

// Both masons end up in crew 1, which alone is given a rally point, so that crew 0 stays an empty
// place to move a worker to. Needs that the workers report are kept in a list here for the tests
// to check.
struct Site : Staff {
    Site() : Staff({{"Ann", "A", "mason", "general"}, {"Bob", "B", "mason", "form_setter"}}) {
        // Made before the hires: a new worker goes to crew 0 when it exists, and the loop below
        // then moves him on to crew 1.
        for (uint8_t id = 0; id < 2; ++id) crews->CreateCrew(id, "Crew");
        // With blocks 10 wide and 30 high, (5, 35, 5) lies in block (0, 0) on floor 1, since 35 /
        // 30 gives 1.
        crews->GetCrew(1).SetRallyPoint(Crew::OnBuilding, Crew::Point(5, 35, 5));
        for (const char* name : {"AnnA", "BobB"}) crews->AssignToCrew(Hire(name), 1);
        // The callback holds this Site's address, so a Site has to stay where it was built.
        workers->GetServices().updateWorkerNeed = [this](int16_t floor, const WorkerNeed& need) {
            needs.emplace_back(floor, need);
        };
    }
    std::vector<std::pair<int16_t, WorkerNeed>> needs;
};

} // namespace

TEST(WorkforceAssignmentTest, ACrewsWorkerTakesTheOfferedSubTaskAndNoneIsLeftForTheThird) {
    JobFixture::Level level(Rules);
    Site site;
    // The rectangle covers x 0 to 2 in one row, and where="each" gives a sub-task to each of its
    // three cells.
    level.architect->MakeJob("Wall", Rectangle(0, 0, 3, 1), JobFixture::Ground, 0);
    const std::shared_ptr<Job> job = level.LastJob();
    // Bob's speciality is form_setter, yet he takes work asked of a mason_general: the general
    // profession is matched by career.
    EXPECT_TRUE(job->Dispatch(level.taskMaster.GetJobs()));
    // Two masons for three cells: two sub-tasks taken, the third waits; all workers busy.
    ASSERT_EQ(site.workers->GetAssignments().size(), 2u);
    const std::shared_ptr<Task> task = job->GetSchemas().front()->GetTasks().front();
    EXPECT_EQ(task->GetHandedOut().size(), 2u);
    for (const auto& [worker, subTask] : site.workers->GetAssignments()) {
        EXPECT_FALSE(worker->IsAvailable());
        EXPECT_EQ(subTask->GetTask(), task);
    }
    // Taking the work also ties the crew to the task; nothing in the test sets the rally task
    // itself.
    EXPECT_TRUE(site.crews->GetCrew(1).IsRallyTask(task.get()));
    // Only the third sub-task reports a need. Its profession is there but busy, hence a state
    // other than the one for work that needs a hire.
    ASSERT_EQ(site.needs.size(), 1u);
    EXPECT_EQ(site.needs[0].second.GetState(), NeedStates::OnHisWayToCome) << "the crew has no free worker";

    // The work step's end frees the worker and finishes the sub-task.
    Worker* ann = site.workers->GetWorkerInfo("AnnA").GetWorker();
    const std::shared_ptr<SubTask> annsWork = site.workers->GetWorkerSubTask(ann);
    ASSERT_NE(annsWork, nullptr);
    // Posted by hand in place of a played animation. Post returns after the handlers have run, so
    // the checks can follow at once.
    WorkerValueMessage done(MSG_WORK_STEP_DONE, ann, 9);
    Tarnwick::Messenger::GetInstance().Post(done);
    EXPECT_TRUE(ann->IsAvailable());
    EXPECT_EQ(site.workers->GetWorkerSubTask(ann), nullptr);
    // Ann's sub-task is done and leaves the list; the one left is Bob's.
    EXPECT_EQ(task->GetHandedOut().size(), 1u);

    // A worker who leaves his crew gives his sub-task back to its task.
    Worker* bob = site.workers->GetWorkerInfo("BobB").GetWorker();
    site.workers->SetCrewManagement(site.crews.get());
    TaskMaster& master = level.taskMaster;
    // The task master keeps these pointers while site, declared after level, is destroyed first.
    // They must be taken back at the end, so the checks in between are EXPECTs, which don't leave
    // the test early.
    master.SetWorkforce(site.workers.get(), site.crews.get());
    site.crews->AssignToCrew(bob, 0);
    EXPECT_EQ(site.workers->GetWorkerSubTask(bob), nullptr);
    EXPECT_TRUE(bob->IsAvailable());
    EXPECT_TRUE(task->GetHandedOut().empty());
    master.SetWorkforce(nullptr, nullptr);
}

// The crew holds masons only, and a plumber's work matches neither career nor speciality. The need
// therefore asks for a hire, where the test above only had to wait for a busy worker.
TEST(WorkforceAssignmentTest, WorkThatNoCrewHasTheProfessionForMustBeHired) {
    JobFixture::Level level(Rules);
    Site site;
    level.architect->MakeJob("Pipes", Rectangle(0, 0, 1, 1), JobFixture::Ground, 0);
    level.LastJob()->Dispatch(level.taskMaster.GetJobs());
    EXPECT_TRUE(site.workers->GetAssignments().empty());
    ASSERT_EQ(site.needs.size(), 1u);
    EXPECT_EQ(site.needs[0].second.GetState(), NeedStates::MustHireOrRent);
    EXPECT_EQ(site.needs[0].second.GetCareer(), 13);
    EXPECT_EQ(site.needs[0].first, JobFixture::Ground);
    ASSERT_EQ(site.world.delivered.size(), 1u) << "the human resources advisor's message 3";
    EXPECT_EQ(site.world.delivered[0]->GetId(), 3);
}

// Site makes crews 0 and 1, so crew 9 is unknown to whoever handles the message. The handler has
// to log it and return, because an exception would come out of Post into the caller.
TEST(WorkforceAssignmentTest, TheMessagesOfACrewThatIsGoneAreLoggedAndChangeNothing) {
    JobFixture::Level level(Rules);
    Site site;
    level.taskMaster.SetWorkforce(site.workers.get(), site.crews.get());
    CrewMessage added(MSG_CREW_MEMBER_ADDED);
    added.crew = 9;
    EXPECT_NO_THROW(Tarnwick::Messenger::GetInstance().Post(added));
    EXPECT_NE(ReadLog().find("Unknown crew"), std::string::npos);
    level.taskMaster.SetWorkforce(nullptr, nullptr);
}

namespace {

// The 3 by 3 patch puts a rectangle of nine cells into a single group, so one finished sub-task
// can stand for the whole dig.
const char* const DigRules = R"(
  <RULE name="Dig">
    <SCHEMA name="d">
      <TASK name="dig" where="each" patch="3,3"><SUBTASK name="dig" weight="1"><EFFECT type="excavation"/></SUBTASK></TASK>
    </SCHEMA>
  </RULE>)";

} // namespace

// A dug tile takes down the symbols standing inside it (its edge holds them);
// the dig's last group done, the crew that worked it follows one floor down.
TEST(WorkforceAssignmentTest, ADigLowersTheSymbolsOnItsGroundAndTheCrewThatDugItFollowsDown) {
    JobFixture::Level level(DigRules);
    Staff staff({});
    // The engine and the actor maker must be there before the crews get their symbols, or the
    // casts to FakeGameActor below would give null.
    Tarnwick::Fakes::ScopedEngine scoped;
    Fakes::FakeActorMaker maker;
    using JobFixture::Ground;
    // Gives a point in the middle of a block and 1 above its floor: at(1, Ground, 1) has x = 15
    // and z = 15, which is block (1, 1).
    auto at = [](int x, int floor, int z) { return Crew::Point(10.0f * x + 5, 30.0f * floor + 1, 10.0f * z + 5); };
    Crew& inside = staff.crews->CreateCrew(1, "in");
    Crew& edge = staff.crews->CreateCrew(2, "edge");
    // The dig covers blocks 0 to 2 both ways, so (1, 1) is its middle and (0, 1) lies on its edge.
    inside.SetRallyPoint(Crew::OnBuilding, at(1, Ground, 1));
    edge.SetRallyPoint(Crew::OnBuilding, at(0, Ground, 1));
    auto* symbol = dynamic_cast<Fakes::FakeGameActor*>(inside.GetSymbol());
    auto* edgeSymbol = dynamic_cast<Fakes::FakeGameActor*>(edge.GetSymbol());
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(edgeSymbol, nullptr);
    level.architect->MakeJob("Dig", Rectangle(0, 0, 3, 3), Ground, 0);
    const std::shared_ptr<Task> task = level.LastJob()->GetSchemas().front()->GetTasks().front();
    ASSERT_EQ(task->GetGroups().size(), 1u);
    const std::shared_ptr<SubTask> dig = task->GetGroups().front().subTasks.front();
    ASSERT_TRUE(dig->HasExcavationEffect());
    ASSERT_EQ(dig->GetTile()->GetOrigin(), GridPoint(0, 0));

    // The dig's end is posted directly, without a worker. No crew has this task as its rally task
    // yet, so only the symbol can move.
    TaskMessage done(MSG_TASK_STATE_CHANGED, dig);
    done.first = SubTask::Done;
    Tarnwick::Messenger::GetInstance().Post(done);
    EXPECT_EQ(symbol->floor, Ground - 1);
    const Crew::Point below = ISiteScene::Get().GetBlockCentre(GridPosition(1, int16_t(Ground - 1), 1));
    EXPECT_EQ(symbol->GetPosition(), Tarnwick::Graphics::Point3(below.x, below.y, below.z));
    EXPECT_EQ(inside.GetRallyBlock().floor, Ground) << "the symbol alone goes down";
    EXPECT_EQ(edgeSymbol->floor, Ground);

    // Offered as its task's only group, a dig is its last.
    level.architect->MakeJob("Dig", Rectangle(10, 0, 13, 3), Ground, 0);
    const std::shared_ptr<Task> next = level.LastJob()->GetSchemas().front()->GetTasks().front();
    const std::shared_ptr<SubTask> last = next->GetGroups().front().subTasks.front();
    // The sub-task has to be offered first: the check for the last group below depends on it.
    last->OfferToWorkforce();
    ASSERT_TRUE(last->IsLastGroup());
    inside.SetRallyTask(next);
    TaskMessage lastDone(MSG_TASK_STATE_CHANGED, last);
    lastDone.first = SubTask::Done;
    Tarnwick::Messenger::GetInstance().Post(lastDone);
    // The crew keeps its column (1, 1) and its mode and goes down one floor, though the dig was
    // elsewhere; the finished task is dropped.
    EXPECT_EQ(inside.GetRallyBlock(), GridPosition(1, int16_t(Ground - 1), 1));
    EXPECT_EQ(inside.GetRallyMode(), Crew::OnBuilding);
    EXPECT_EQ(inside.GetRallyTask(), nullptr);
    EXPECT_EQ(edge.GetRallyBlock().floor, Ground) << "not its task";
    // The brains are taken off while the engine, the crews and the actors still live. An index can
    // give null, hence the check.
    for (size_t i = 0; i < scoped.engine.GetActorCount(); ++i)
        if (auto* actor = scoped.engine.GetActorByIndex(int(i))) actor->SetBrain(nullptr);
    // The sequence manager is a singleton and outlives the test, so what this test started must
    // not reach the next one.
    Tarnwick::SequenceManager::GetInstance().Clear();
}
