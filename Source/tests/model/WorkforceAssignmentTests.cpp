// Offered sub-tasks reach the workers: a crew's worker takes one with the
// steps of its work, and one that no crew can take records why.
#include <gtest/gtest.h>
#include "Core/Messages/TaskMessage.h"
#include "Core/Messages/WorkerValueMessage.h"
#include "Core/Messages/CrewMessage.h"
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

struct Site : Staff {
    Site() : Staff({{"Ann", "A", "mason", "general"}, {"Bob", "B", "mason", "form_setter"}}) {
        for (uint8_t id = 0; id < 2; ++id) crews->CreateCrew(id, "Crew");
        crews->GetCrew(1).SetRallyPoint(Crew::OnBuilding, Crew::Point(5, 35, 5));
        for (const char* name : {"AnnA", "BobB"}) crews->AssignToCrew(Hire(name), 1);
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
    level.architect->MakeJob("Wall", Rectangle(0, 0, 3, 1), JobFixture::Ground, 0);
    const std::shared_ptr<Job> job = level.LastJob();
    EXPECT_TRUE(job->Dispatch(level.taskMaster.GetJobs()));
    // Two masons for three cells: two sub-tasks taken, the third waits; all workers busy.
    ASSERT_EQ(site.workers->GetAssignments().size(), 2u);
    const std::shared_ptr<Task> task = job->GetSchemas().front()->GetTasks().front();
    EXPECT_EQ(task->GetHandedOut().size(), 2u);
    for (const auto& [worker, subTask] : site.workers->GetAssignments()) {
        EXPECT_FALSE(worker->IsAvailable());
        EXPECT_EQ(subTask->GetTask(), task);
    }
    EXPECT_TRUE(site.crews->GetCrew(1).IsRallyTask(task.get()));
    ASSERT_EQ(site.needs.size(), 1u);
    EXPECT_EQ(site.needs[0].second.GetState(), NeedStates::OnHisWayToCome) << "the crew has no free worker";

    // The work step's end frees the worker and finishes the sub-task.
    Worker* ann = site.workers->GetWorkerInfo("AnnA").GetWorker();
    const std::shared_ptr<SubTask> annsWork = site.workers->GetWorkerSubTask(ann);
    ASSERT_NE(annsWork, nullptr);
    WorkerValueMessage done(MSG_WORK_STEP_DONE, ann, 9);
    Tarnwick::Messenger::GetInstance().Post(done);
    EXPECT_TRUE(ann->IsAvailable());
    EXPECT_EQ(site.workers->GetWorkerSubTask(ann), nullptr);
    EXPECT_EQ(task->GetHandedOut().size(), 1u);

    // A worker who leaves his crew gives his sub-task back to its task.
    Worker* bob = site.workers->GetWorkerInfo("BobB").GetWorker();
    site.workers->SetCrewManagement(site.crews.get());
    TaskMaster& master = level.taskMaster;
    master.SetWorkforce(site.workers.get(), site.crews.get());
    site.crews->AssignToCrew(bob, 0);
    EXPECT_EQ(site.workers->GetWorkerSubTask(bob), nullptr);
    EXPECT_TRUE(bob->IsAvailable());
    EXPECT_TRUE(task->GetHandedOut().empty());
    master.SetWorkforce(nullptr, nullptr);
}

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
