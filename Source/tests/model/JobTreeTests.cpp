// Jobs at work: the tasks a schema builds and on which floors, the hand-out of
// a tile's sub-tasks one after the other, their return, the material needs at
// 70 % of a schema's work, a sub-task done when its last material is used, the
// accident draw, the saved numbering of sub-tasks, and jobs finished at once.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/MetaTask.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/SectorJobMessage.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "PathFinding/PathFinder.h"
#include "JobFixture.h"
#include "Serializer.h"
#include "fakes/FakeGameActor.h"
#include "model/SectorFixtures.h"

using namespace Build;
using JobFixture::Ground;
using JobFixture::Level;
using JobFixture::Workforce;
using SectorFixtures::MessageRecorder;

namespace {

constexpr int32_t MaterialSteel = 1;
constexpr int32_t MaterialConcrete = 3;

// Pairs of sub-tasks on each cell; then a store of material that waits for them.
const char* const Rules = R"(
  <RULE name="Tree">
    <SCHEMA name="s1">
      <TASK name="pairs" where="each">
        <SUBTASK name="first" who="worker_all" animation="upright,work,build" weight="2"/>
        <SUBTASK name="second" who="worker_all" animation="upright,work,build" weight="3" accident="1,_hurt"/>
      </TASK>
      <TASK name="later" where="each"><SUBTASK name="third" who="worker_all" animation="a,b,c" weight="1"/></TASK>
    </SCHEMA>
    <SCHEMA name="s2" need_current="s1">
      <TASK name="stock" where="each">
        <SUBTASK name="store" weight="1">
          <ONPLACE_MATERIAL type="Concrete" quantity="2"/><ONPLACE_MATERIAL type="Steel" quantity="1"/>
        </SUBTASK>
      </TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Triple">
    <SCHEMA name="t"><TASK name="three" where="each">
      <SUBTASK name="a" weight="1"/><SUBTASK name="b" weight="1"/><SUBTASK name="c" weight="1"/>
    </TASK></SCHEMA>
  </RULE>
  <RULE name="Deep" is_foundation="true">
    <SCHEMA name="d">
      <TASK name="up" where="each" height_duplication="up"><SUBTASK name="u" weight="1"/></TASK>
      <TASK name="down" where="each" height_duplication="down"><SUBTASK name="v" weight="1"/></TASK>
      <TASK name="low" where="each_lowest"><SUBTASK name="w" weight="1"/></TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Queries">
    <SCHEMA name="q">
      <TASK name="plain" where="each" patch="2,2">
        <SUBTASK name="p" weight="5" XP_gain="3" work_quantity="4,kf_q">
          <PLACE name="on_case"/><EFFECT type="excavation"/>
          <INPUT_MATERIAL type="Cement" quantity="1"/><ONPLACE_MATERIAL type="Concrete" quantity="3,kf_q"/>
        </SUBTASK>
      </TASK>
      <TASK name="shifted" where="each" floor_work_modifier="-1" floor_effect_modifier="2"
            floor_icon_progression_modifier="1" floor_icon_fixed="2.7" start_talus_progress="clear_floor">
        <SUBTASK name="r" weight="1"/>
      </TASK>
    </SCHEMA>
  </RULE>
  <RULE name="Supplied">
    <SCHEMA name="sup"><TASK name="lay" where="each">
      <SUBTASK name="lay" weight="1"><ONPLACE_MATERIAL type="Steel" quantity="2"/></SUBTASK>
    </TASK></SCHEMA>
  </RULE>
  <RULE name="Pit">
    <SCHEMA name="sc_prepare_talus">
      <TASK name="dig" where="each"><SUBTASK name="dig" who="engin_digging" animation="a,b,c" weight="1"/></TASK>
    </SCHEMA>
  </RULE>)";

struct TreeLevel : Level {
    TreeLevel() : Level(Rules) {}
    // A zone job of the rule on the ground floor, in the task master.
    std::shared_ptr<Job> Make(const std::string& rule, const Rectangle& zone) {
        architect->MakeJob(rule, zone, Ground, 0);
        return LastJob();
    }
};

std::vector<int16_t> Floors(const Schema& schema) {
    std::vector<int16_t> floors;
    for (const auto& task : schema.GetTasks()) floors.push_back(task->GetFloor());
    return floors;
}

} // namespace

TEST(JobTreeTest, TasksAreBuiltOnTheFloorsOfTheirHeightDuplicationShiftedForTheLowestKinds) {
    struct Case {
        int32_t where, duplication;
        int16_t top, span, conditionFloor;
        std::vector<int16_t> floors;
    };
    const Case cases[] = {
        {WhereEach, MetaTask::DuplicateSingle, 0, 3, 0, {0}},
        {WhereFoundationPiles, MetaTask::DuplicateSingle, 0, 3, -3, {-3}},
        {WhereEach, MetaTask::DuplicateUp, 4, 3, 4, {2, 3, 4}},
        {WhereEach, MetaTask::DuplicateDown, 4, 3, 4, {4, 3, 2}},
        {WhereEachLowest, MetaTask::DuplicateUp, 4, 3, 1, {-1, 0, 1}},
        {WhereEach, MetaTask::DuplicateUp, 4, 0, 4, {}},
    };
    for (const Case& c : cases) {
        MetaTask definition;
        definition.where = c.where;
        definition.heightDuplication = c.duplication;
        EXPECT_EQ(Schema::GetConditionFloor(definition, c.top, c.span), c.conditionFloor) << c.where;
        EXPECT_EQ(Schema::GetTaskFloors(definition, c.top, c.span), c.floors) << c.where << " " << c.duplication;
    }
    // In a job three floors deep, each task of a tiled kind stands on its floors.
    TreeLevel level;
    Level::Manager().GetExcavationArea()->SetDepth(3);
    const auto job = level.Make("Deep", Rectangle(0, 0, 2, 1));
    ASSERT_EQ(job->GetSchemas().size(), 1u);
    EXPECT_EQ(Floors(*job->GetSchemas()[0]), (std::vector<int16_t>{3, 4, 5, 5, 4, 3, 2}));
    EXPECT_EQ(job->GetSchemas()[0]->GetTotalWork(), 14u);
    EXPECT_EQ(job->GetSchemas()[0]->GetTotalWorkPerFloor(),
              (std::map<int16_t, int32_t>{{2, 2}, {3, 4}, {4, 4}, {5, 4}}));
}

TEST(JobTreeTest, ATilesSubTasksAreOfferedInTurnAndAReturnedOneWaitsAtTheFront) {
    TreeLevel level;
    Workforce workforce;
    const auto job = level.Make("Tree", Rectangle(0, 0, 2, 1));
    const Schema& s1 = *job->GetSchemas()[0];
    const std::shared_ptr<Task> task = s1.GetTasks()[0];
    ASSERT_EQ(task->GetGroups().size(), 2u);
    const auto west = task->GetGroups().front().subTasks, east = task->GetGroups().back().subTasks;

    // Both tiles' first sub-tasks go; their groups are busy then.
    EXPECT_TRUE(job->Dispatch(level.taskMaster.GetJobs()));
    EXPECT_TRUE(job->IsStarted());
    EXPECT_TRUE(s1.AreTasksStarted());
    EXPECT_EQ(workforce.offered, (std::vector<std::shared_ptr<SubTask>>{west.front(), east.front()}));
    EXPECT_EQ(task->GetHandedOut(), (Task::SubTasks{west.front(), east.front()}));
    EXPECT_TRUE(task->GetGroups().front().busy && task->GetGroups().front().started);
    EXPECT_FALSE(workforce.offered.front()->IsLastGroup());
    workforce.Forget();
    EXPECT_FALSE(job->Dispatch(level.taskMaster.GetJobs()));
    EXPECT_TRUE(workforce.offered.empty());

    // The west one is done: its tile's second sub-task is offered next; it is
    // the tile's last, so its group goes.
    TaskMessage done(MSG_TASK_STATE_CHANGED, west.front());
    done.first = SubTask::Done;
    Tarnwick::PostMessage(done);
    EXPECT_EQ(task->GetHandedOut(), Task::SubTasks{east.front()});
    EXPECT_EQ(s1.GetDoneWork(), 2u);
    EXPECT_TRUE(job->Dispatch(level.taskMaster.GetJobs()));
    EXPECT_EQ(workforce.offered, std::vector<std::shared_ptr<SubTask>>{west.back()});
    ASSERT_EQ(task->GetGroups().size(), 1u);

    // The east one given back waits at the front of its group, no longer busy.
    east.front()->Release();
    EXPECT_EQ(task->GetGroups().front().subTasks, east);
    EXPECT_FALSE(task->GetGroups().front().busy);
    // The west one given back has no group left: one of its own at the front.
    west.back()->Release();
    ASSERT_EQ(task->GetGroups().size(), 2u);
    EXPECT_EQ(task->GetGroups().front().subTasks, Task::SubTasks{west.back()});
    EXPECT_FALSE(task->GetGroups().front().started);
    EXPECT_TRUE(task->GetHandedOut().empty());
    workforce.Forget();
    workforce.taking = false;
    EXPECT_FALSE(job->Dispatch(level.taskMaster.GetJobs()));
    EXPECT_EQ(workforce.offered, (std::vector<std::shared_ptr<SubTask>>{west.back(), east.front()}));
    // The schema's second task waits while the first has work.
    EXPECT_EQ(s1.GetTasks().size(), 2u);
}

TEST(JobTreeTest, CrossingSeventyPercentRegistersTheNeedsOfTheSchemasThatStartNext) {
    struct Case {
        uint32_t before, after, total;
        bool crosses;
    };
    const Case cases[] = {{6, 7, 10, true},  {6, 8, 10, true},  {0, 10, 10, true},  {7, 9, 10, false},
                          {5, 6, 10, false}, {0, 50, 0, false}, {69, 70, 100, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Schema::CrossesNeedsThreshold(c.before, c.after, c.total), c.crosses)
            << c.before << " to " << c.after << " of " << c.total;

    TreeLevel level;
    const auto job = level.Make("Tree", Rectangle(0, 0, 2, 1));
    ASSERT_EQ(job->GetSchemas().size(), 2u);
    const std::shared_ptr<Schema> s1 = job->GetSchemas()[0], s2 = job->GetSchemas()[1];
    EXPECT_EQ(s1->GetTotalWork(), 12u); // 2 x (2 + 3) on the pairs, 2 x 1 later
    s1->AddWork(8, Ground);
    EXPECT_FALSE(s2->AreNeedsRegistered());
    s1->AddWork(1, Ground);
    ASSERT_TRUE(s2->AreNeedsRegistered());
    // Its on-place materials, in material order, at its first task's reference cell.
    ASSERT_EQ(s2->GetNeeds().size(), 2u);
    EXPECT_EQ(s2->GetNeeds()[0].material, MaterialSteel);
    EXPECT_EQ(s2->GetNeeds()[0].quantity, 2);
    EXPECT_EQ(s2->GetNeeds()[1].material, MaterialConcrete);
    EXPECT_EQ(s2->GetNeeds()[1].quantity, 4);
    EXPECT_EQ(s2->GetNeeds()[1].floor, Ground);
    EXPECT_EQ(s1->GetDoneWorkPerFloor().at(Ground), 9);
    // Handing out work drops the records, once the schema's tasks started.
    s2->HandOut();
    EXPECT_TRUE(s2->GetNeeds().empty());
}

TEST(JobTreeTest, ASubTaskWithoutPerformerIsDoneOnceWhenItsLastMaterialIsUsed) {
    TreeLevel level;
    Workforce workforce;
    workforce.taking = false;
    const auto job = level.Make("Tree", Rectangle(0, 0, 1, 1));
    const std::shared_ptr<SubTask> store = job->GetSchemas()[1]->GetTasks()[0]->GetGroups().front().subTasks.front();
    EXPECT_EQ(store->GetRequiredQuantities(), (SubTask::Quantities{{MaterialSteel, 1}, {MaterialConcrete, 2}}));
    EXPECT_EQ(store->GetMissingQuantity(MaterialConcrete), 2);
    store->AddProvidedQuantity(MaterialConcrete, 2, nullptr);
    EXPECT_TRUE(store->IsOrderedFromLogistics(MaterialConcrete));
    EXPECT_EQ(store->GetMissingQuantity(MaterialConcrete), 0);
    store->ConsumeMaterial(MaterialConcrete, 1);
    store->ConsumeMaterial(MaterialConcrete, 1);
    EXPECT_FALSE(store->GetProvidedQuantities().count(MaterialConcrete));
    EXPECT_TRUE(workforce.done.empty());
    store->ConsumeMaterial(MaterialSteel, 1);
    EXPECT_EQ(workforce.done, std::vector<std::shared_ptr<SubTask>>{store});
    EXPECT_FALSE(store->NeedsMaterials());
    store->ConsumeMaterial(MaterialSteel, 1);
    EXPECT_EQ(workforce.done.size(), 1u);
    // The architect completed it: its work counts and it left its task.
    EXPECT_EQ(job->GetSchemas()[1]->GetDoneWork(), 1u);
}

TEST(JobTreeTest, TheWorkerWaitingForAMaterialGoesOnOnlyOnceAllOfItIsUsed) {
    // A worker at his wait for the material, as his body answers it.
    struct Waiting : Build::Fakes::FakeGameActor {
        Waiting() : FakeGameActor("Worker", "Man") {}
        void SetGuiding(bool g) override { guiding = g; }
        bool IsGuidingCrane() override { return guiding; }
        bool guiding = true;
    };
    TreeLevel level;
    Workforce workforce;
    workforce.taking = false;
    const auto job = level.Make("Tree", Rectangle(0, 0, 1, 1));
    const std::shared_ptr<SubTask> store = job->GetSchemas()[1]->GetTasks()[0]->GetGroups().front().subTasks.front();
    Waiting worker, other;
    store->AddProvidedQuantity(MaterialConcrete, 2, &worker);
    store->SetMaterialOrigin(MaterialSteel, &other);
    EXPECT_FALSE(store->IsOrderedFromLogistics(MaterialConcrete));
    EXPECT_TRUE(store->IsProviderAtWork(MaterialConcrete)) << "at his wait";
    store->ConsumeMaterial(MaterialConcrete, 1);
    EXPECT_TRUE(worker.guiding) << "one of two is not enough";
    store->ConsumeMaterial(MaterialConcrete, 1);
    EXPECT_FALSE(worker.guiding);
    EXPECT_FALSE(store->IsProviderAtWork(MaterialConcrete)) << "no provider is left";
    EXPECT_TRUE(other.guiding) << "another material's provider waits on";
    EXPECT_FALSE(store->IsProviderAtWork(0)) << "a material nobody provides";
}

// A sub-task given back (its worker taken out of his crew) takes the request
// for its material out of the task master's queue: taken again, it asks once,
// not twice, and nothing carries material to it while it waits.
TEST(JobTreeTest, ASubTaskGivenBackTakesItsMaterialsRequestOutOfTheQueue) {
    TreeLevel level;
    Workforce workforce;
    Build::LogisticsServices& services = Build::LogisticsServices::Get();
    const auto found = services.addHandling;
    services.addHandling = [&level](const std::shared_ptr<Build::HandlingTask>& request) {
        level.taskMaster.AddHandling(request);
    };
    const auto job = level.Make("Supplied", Rectangle(0, 0, 1, 1));
    const std::shared_ptr<SubTask> lay = job->GetSchemas()[0]->GetTasks()[0]->GetGroups().front().subTasks.front();
    EXPECT_TRUE(lay->OfferToWorkforce());
    EXPECT_EQ(level.taskMaster.GetHandlings().size(), 1u);
    lay->Release();
    EXPECT_TRUE(level.taskMaster.GetHandlings().empty()) << "the need given back is still asked for";
    EXPECT_TRUE(lay->OfferToWorkforce());
    ASSERT_EQ(level.taskMaster.GetHandlings().size(), 1u) << "asked twice";
    EXPECT_EQ(level.taskMaster.GetHandlings().front()->GetQuantityToBook(), 2);
    services.addHandling = found;
}

TEST(JobTreeTest, TheAccidentChanceFollowsTheCrewsSecurity) {
    const std::pair<float, float> factors[] = {{1.0f, 1.0f},  {1.5f, 0.5f},  {2.0f, 0.0f},
                                               {3.0f, -1.0f}, {0.0f, 19.0f}, {0.5f, 10.0f}};
    for (const auto& [security, factor] : factors)
        EXPECT_FLOAT_EQ(SubTask::GetAccidentFactor(security), factor) << security;
    TreeLevel level;
    const auto job = level.Make("Tree", Rectangle(0, 0, 1, 1));
    const auto& pair = job->GetSchemas()[0]->GetTasks()[0]->GetGroups().front().subTasks;
    // A probability of 0 never hurts; one of 1 always does, unless the security is 2 or more.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_FALSE(pair.front()->RollAccident(0.0f));
        EXPECT_TRUE(pair.back()->RollAccident(1.0f));
        EXPECT_FALSE(pair.back()->RollAccident(2.0f));
    }
    EXPECT_TRUE(pair.front()->IsAccidentRolled());
}

// A task's floors, a sub-task's amounts and positions, and what a job answers of its sectors and progress.
TEST(JobTreeTest, TheQueriesOfTasksSubTasksAndJobs) {
    TreeLevel level;
    level.services.AddType("Queries", {{NameRegistry::KeyFactors().GetId("kf_q", true), 1.5f}});
    MessageRecorder requests({MSG_MATERIAL_REQUEST}, [](const Tarnwick::Message& m) {
        const auto& request = static_cast<const MaterialMessage&>(m);
        EXPECT_EQ(request.material, 13);
        EXPECT_EQ(request.quantity, 7);
        EXPECT_EQ(request.priority, 5);
        EXPECT_TRUE(request.task);
    });
    // Three cells in the first 2 x 2 patch, four in the second.
    SectorJobMessage zones("Queries", Ground, {Rectangle(0, 0, 2, 1), Rectangle(0, 1, 1, 2), Rectangle(4, 0, 6, 2)}, 8);
    level.architect->MakeSectorJobs(zones, "");
    const auto job = level.LastJob();
    const Task& plain = *job->GetSchemas()[0]->GetTasks()[0];
    const Task& shifted = *job->GetSchemas()[0]->GetTasks()[1];
    EXPECT_EQ(std::vector<int16_t>({plain.GetWorkFloor(), plain.GetEffectFloor(), plain.GetIconFloor()}),
              std::vector<int16_t>({Ground, Ground, Ground}));
    EXPECT_EQ(std::vector<int16_t>({shifted.GetWorkFloor(), shifted.GetEffectFloor(), shifted.GetIconFloor()}),
              std::vector<int16_t>({Ground - 1, Ground + 1, 2}));

    ASSERT_EQ(plain.GetGroups().size(), 2u);
    const SubTask& three = *plain.GetGroups().front().subTasks.front();
    const SubTask& four = *plain.GetGroups().back().subTasks.front();
    EXPECT_EQ(four.GetWorkAmount(), 20);
    EXPECT_EQ(three.GetRequiredQuantities().at(3), 13); // 3 x 1.5 x 3 cells, 13.5 cut
    EXPECT_EQ(four.GetExperienceGain(), 12);
    EXPECT_FLOAT_EQ(four.GetWorkQuantity(), 6.0f);
    EXPECT_TRUE(four.HasExcavationEffect());
    EXPECT_FALSE(shifted.GetGroups().front().subTasks.front()->HasExcavationEffect());
    EXPECT_EQ(plain.GetWorkTotal(), 35);
    // The place on the floor of the tile; the centre of the tile's presence
    // rectangle (its cells by number, the first to the last) on the effect floor;
    // the reference cell halfway between the first places.
    EXPECT_EQ(four.GetPlaces(), SubTask::Places{BlockVector(5, Ground, 1)});
    EXPECT_EQ(four.GetPlacePosition(0), Tarnwick::Vector3D<float>(55, 30 * Ground, 15));
    EXPECT_EQ(three.GetTileCentre(), Tarnwick::Vector3D<float>(15, 30 * Ground, 5));
    EXPECT_EQ(plain.GetReferenceCell(), GridPoint(3, 0));
    // No path sector anywhere: the asker's own point.
    const Tarnwick::Vector3D<float> asker(1, 2, 3);
    EXPECT_THROW(four.ChooseReachablePlace(asker, nullptr), Tarnwick::PathFinding::PathFinder::PointNotReachable);
    EXPECT_EQ(four.GetNearestPlacePosition(asker, nullptr), asker);
    EXPECT_EQ(four.GetMissingQuantity(3), 18);
    EXPECT_EQ(four.GetMissingQuantity(7), 0);

    job->GetSchemas()[0]->GetTasks()[0]->RequestMaterials();
    EXPECT_EQ(requests.ids.size(), 1u);
    EXPECT_EQ(job->GetFirstSectorKey(), Job::NoSectorKey);
    Level::Manager().GetExcavationArea()->SetDepth(3);
    EXPECT_EQ(job->ComputeExcavationDepth(), 0);

    // A foundation job holds the others back; the shifted task's start asks for
    // the floor to be cleared, after which only ballast jobs progress.
    const auto deep = level.Make("Deep", Rectangle(0, 0, 1, 1));
    EXPECT_FALSE(job->CanProgress(level.taskMaster.GetJobs()));
    EXPECT_TRUE(deep->CanProgress(level.taskMaster.GetJobs()));
    EXPECT_TRUE(job->CanProgress({job}));
    job->GetSchemas()[0]->OnStart();
    EXPECT_EQ(Level::Manager().GetClearingState(), ClearingClearFloor);
    EXPECT_FALSE(job->CanProgress({job}));
    EXPECT_EQ(Level::Manager().GetClearingState(), ClearingFloorCleared);
    Level::Manager().StartClearing("no_talus", shifted);
    EXPECT_EQ(Level::Manager().GetClearingState(), ClearingNoTalus);
}

// Two handed-out sub-tasks, then groups of 1 and 3: positions 0, 1, 2, then 4,
// 5, 6; 3 and 7 are the groups' spare positions.
TEST(JobTreeTest, SubTasksAreNumberedHandedOutFirstThenGroupByGroupWithASparePositionEach) {
    TreeLevel level;
    const auto job = level.Make("Triple", Rectangle(0, 0, 2, 1));
    const std::shared_ptr<Task> task = job->GetSchemas()[0]->GetTasks()[0];
    const auto west = task->GetGroups().front().subTasks, east = task->GetGroups().back().subTasks;
    task->TakeSubTask(west.front());
    task->TakeSubTask(*std::next(west.begin()));
    const std::vector<std::shared_ptr<SubTask>> order = {west.front(), *std::next(west.begin()), west.back(), nullptr,
                                                         east.front(), *std::next(east.begin()), east.back(), nullptr};
    for (uint32_t position = 0; position < order.size(); ++position) {
        EXPECT_EQ(task->GetSubTaskAt(position), order[position]) << position;
        if (order[position]) {
            EXPECT_EQ(task->GetSubTaskIndex(*order[position]), position);
        }
    }
    // Past the end, the first handed-out sub-task; a sub-task of another task has the count of positions.
    EXPECT_EQ(task->GetSubTaskAt(8), west.front());
    EXPECT_EQ(task->GetSubTaskAt(1000), west.front());
    const auto other = level.Make("Triple", Rectangle(0, 0, 1, 1));
    EXPECT_EQ(task->GetSubTaskIndex(*other->GetSchemas()[0]->GetTasks()[0]->GetGroups().front().subTasks.front()), 8u);

    // Tiles are found again by their cells and side; one that differs only by its side is not found.
    const Tile& eastTile = *east.front()->GetTile();
    EXPECT_EQ(task->GetTileIndex(eastTile), 1u);
    Tile turned(eastTile.GetOrigin(), eastTile.GetPresenceWords(), GridPoint(1, 1), SideNorth, "");
    EXPECT_EQ(task->GetTileIndex(turned), 0u);
    EXPECT_FALSE(Task::AreTilesEqual(turned, eastTile));

    // A job's schemas by position; none past them.
    EXPECT_EQ(job->GetChildIndex(*job->GetSchemas()[0]), 0u);
    EXPECT_EQ(job->GetChildAt(0), job->GetSchemas()[0]);
    EXPECT_THROW(job->GetChildAt(1), Tarnwick::Serializer::DataNotYetAvailable);
    EXPECT_EQ(job->GetSchemas()[0]->GetChildIndex(*task), 0u);
}

// The debugging completion takes every waiting sub-task from its group: the
// 52 each of them posts must end the task, the schema and the job once.
TEST(JobTreeTest, AJobCompletedAtOnceFinishesEachElementOnce) {
    for (const bool inDispatch : {false, true}) {
        SCOPED_TRACE(inDispatch ? "inside a dispatch" : "outside any dispatch");
        TreeLevel level;
        level.floors.project.SetKind(1);
        const auto job = level.Make("Pit", Rectangle(0, 0, 3, 1));
        MessageRecorder texts({MSG_TUTORIAL_TEXT_DONE});
        if (inDispatch) {
            MessageRecorder trigger({MSG_WEEK_ENDED}, [&](const Tarnwick::Message&) { job->ForceComplete(9); });
            Tarnwick::Message week(MSG_WEEK_ENDED);
            Tarnwick::PostMessage(week);
        } else {
            job->ForceComplete(9);
        }
        EXPECT_TRUE(job->IsFinished());
        EXPECT_EQ(texts.ids.size(), 1u);
        const int32_t pit = NameRegistry::Schemas().GetId("sc_prepare_talus", false);
        EXPECT_TRUE(level.architect->IsDoneOnFloor(Ground, pit));
    }
    // A preview completion changes nothing of the tree's work.
    TreeLevel level;
    const auto job = level.Make("Tree", Rectangle(0, 0, 1, 1));
    job->GetSchemas()[0]->GetTasks()[0]->ForceComplete(false, 3);
    EXPECT_EQ(job->GetSchemas()[0]->GetTasks()[0]->GetGroups().front().subTasks.size(), 1u);
    EXPECT_EQ(job->GetSchemas()[0]->GetDoneWork(), 0u);
}

// The tree tool's completions: what leaves its list, and how high up the tree
// the removal reaches. The triple's sub-tasks have no performer, so only the
// completion itself takes their task out; the pointers handed in are the
// lists' own, which the completion empties.
TEST(JobTreeTest, ACompletionAtOnceTakesOutWhatItEmptiedUpToTheJob) {
    enum Target { WholeJob, FirstSchema, NextSubTaskOfFirstTask, FirstTask, BothTasksOfFirstSchema };
    struct Case {
        const char* rule;
        Target target;
        int removed;
        std::vector<std::string> schemasLeft;
        size_t tasksLeftInFirst;
    };
    const Case cases[] = {
        // A task with a sub-task still pending keeps its place.
        {"Tree", NextSubTaskOfFirstTask, 0, {"s1", "s2"}, 2},
        {"Tree", FirstTask, 3, {"s1", "s2"}, 1},
        {"Tree", BothTasksOfFirstSchema, 2, {"s2"}, 1},
        {"Tree", FirstSchema, 2, {"s2"}, 1},
        {"Tree", WholeJob, 1, {}, 0},
        // The last task of the last schema takes the job out as well.
        {"Triple", FirstTask, 1, {}, 0},
        {"Triple", FirstSchema, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + std::to_string(int(c.target)));
        TreeLevel level;
        const auto job = level.Make(c.rule, Rectangle(0, 0, 1, 1));
        ASSERT_FALSE(job->GetSchemas().empty());
        const auto schema = job->GetSchemas()[0];
        TaskMaster& master = level.taskMaster;
        int removed = -1;
        switch (c.target) {
        case WholeJob: removed = master.CompleteJob(job, 9); break;
        case FirstSchema: removed = master.CompleteSchema(job->GetSchemas()[0], 9); break;
        case NextSubTaskOfFirstTask: removed = master.CompleteTask(schema->GetTasks()[0], false, 9); break;
        case FirstTask: removed = master.CompleteTask(schema->GetTasks()[0], true, 9); break;
        case BothTasksOfFirstSchema:
            EXPECT_EQ(master.CompleteTask(schema->GetTasks()[0], true, 9), 3);
            removed = master.CompleteTask(schema->GetTasks()[0], true, 9);
            break;
        }
        EXPECT_EQ(removed, c.removed);
        std::vector<std::string> left;
        for (const auto& s : job->GetSchemas()) left.push_back(s->GetMetaSchema().name);
        EXPECT_EQ(left, c.schemasLeft);
        if (!job->GetSchemas().empty()) {
            EXPECT_EQ(job->GetSchemas()[0]->GetTasks().size(), c.tasksLeftInFirst);
        }
        EXPECT_EQ(master.IndexOfJob(*job) < master.GetJobs().size(), removed != 1);
    }
}

// The sector jobs wait for the foundation's, and a schema's tasks wait one for
// the other; the end of a task or a job asks the task master for a pass by
// itself, as nothing else may: a crew that stands on the site's ground asks
// for none when its worker is free, and one on the building asks before the
// task's end comes back.
TEST(JobTreeTest, TheEndOfATaskOrOfTheFoundationAsksForThePassThatHandsOutTheWorkThatWaited) {
    Level level(R"(
  <RULE name="Slab" is_foundation="true">
    <SCHEMA name="pour"><TASK name="pour" where="each">
      <SUBTASK name="pour" who="worker_all" animation="a,b,c" weight="1"/>
    </TASK></SCHEMA>
  </RULE>
  <RULE name="Room">
    <SCHEMA name="walls"><TASK name="walls" where="each">
      <SUBTASK name="wall" who="worker_all" animation="a,b,c" weight="1"/>
    </TASK><TASK name="beams" where="each">
      <SUBTASK name="beam" who="worker_all" animation="a,b,c" weight="1"/>
    </TASK></SCHEMA>
  </RULE>)");
    Workforce workforce;
    TaskMaster& master = level.taskMaster;
    level.architect->MakeJob("Slab", Rectangle(0, 0, 1, 1), Ground, 0);
    const auto slab = level.LastJob();
    level.architect->MakeJob("Room", Rectangle(0, 0, 2, 1), Ground, 0);
    const auto room = level.LastJob();
    master.OnFrame();
    ASSERT_EQ(workforce.offered.size(), 1u) << "the room waits for the foundation";
    EXPECT_EQ(workforce.offered.front()->GetTask()->GetSchema()->GetJob(), slab);
    EXPECT_TRUE(master.GetFloorsToRefresh().empty());
    const auto poured = workforce.offered.front();
    workforce.Forget();

    TaskMessage done(MSG_TASK_STATE_CHANGED, poured);
    done.first = SubTask::Done;
    Tarnwick::PostMessage(done);
    ASSERT_TRUE(slab->IsFinished());
    EXPECT_FALSE(master.GetFloorsToRefresh().empty()) << "nobody asks for the pass that lets the room go";
    master.OnFrame();
    EXPECT_EQ(master.GetJobs().size(), 1u) << "the finished foundation leaves";
    ASSERT_EQ(workforce.offered.size(), 2u);
    for (const auto& subTask : workforce.offered) EXPECT_EQ(subTask->GetTask()->GetSchema()->GetJob(), room);

    // The walls done, the schema's next task waits for a pass that its end asks for.
    const auto walls = workforce.offered;
    workforce.Forget();
    for (const auto& wall : walls) {
        TaskMessage built(MSG_TASK_STATE_CHANGED, wall);
        built.first = SubTask::Done;
        Tarnwick::PostMessage(built);
    }
    ASSERT_EQ(room->GetSchemas().front()->GetTasks().size(), 1u);
    EXPECT_FALSE(master.GetFloorsToRefresh().empty()) << "nobody asks for the pass that hands out the beams";
    master.OnFrame();
    ASSERT_EQ(workforce.offered.size(), 2u);
    EXPECT_EQ(workforce.offered.front()->GetTask()->GetMetaTask().name, "beams");
}
