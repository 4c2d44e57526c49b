/*
 * Builds the tasks of one step of a job, decides when they may start, hands out their work and
 * saves them. CreateTasks fills the task list and the planned work; once started, HandOut serves
 * the front task. AddWork counts progress and, at a threshold, has the job register the needs of
 * what follows. OnTaskDone takes tasks off until the list is empty, then reports the schema to the
 * job. Tasks can leave during such calls, so several methods hold the schema itself or walk a copy
 * of the list.
 */
#include "Construction/Jobs/Schema.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/SavedWork.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {

// A map by floor, each entry's key and value in 4 bytes.
void SerializeFloorMap(Tarnwick::Serializer& s, std::map<int16_t, int32_t>& map) {
    s.Mark("MapCollection");
    uint32_t count = static_cast<uint32_t>(map.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [floor, amount] : map) {
            int32_t key = floor;
            s.SerializeInt(key);
            s.SerializeInt(amount);
        }
    } else {
        s.RequireCount(count, 8, "work per floor");
        map.clear();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t key = 0, amount = 0;
            s.SerializeInt(key);
            s.SerializeInt(amount);
            map[static_cast<int16_t>(key)] = amount;
        }
    }
    s.Mark("EndMapCollection");
}

// The maps of real amounts that saves from 38 to 57 hold: read and dropped.
void SkipRealFloorMap(Tarnwick::Serializer& s) {
    s.Mark("MapCollection");
    uint32_t count = 0;
    s.SerializeInt(count);
    s.RequireCount(count, 8, "work per floor");
    for (uint32_t i = 0; i < count; ++i) {
        int32_t key = 0;
        float amount = 0;
        s.SerializeInt(key);
        s.SerializeInt(amount);
    }
    s.Mark("EndMapCollection");
}

} // namespace

// The schema shares ownership of its job, which owns it in turn, until the job lets it go. The
// definition is held by address and must outlive the schema.
Schema::Schema(const MetaSchema& definition, const std::shared_ptr<Job>& job) : m_definition(&definition), m_job(job) {}

namespace {
bool WorksOnLowestFloor(const MetaTask& definition) {
    return definition.where == WhereEachLowest || definition.where == WhereEachLowestWithDecrease ||
           definition.where == WhereFoundationPiles;
}
} // namespace

// The floor on which the definition's conditions are tested, once, even when the task is repeated
// over several floors. With top 0 and span 3 it is -3 for work on the lowest floor, otherwise 0.
int16_t Schema::GetConditionFloor(const MetaTask& definition, int16_t top, int16_t span) {
    return WorksOnLowestFloor(definition) ? int16_t(top - span) : top;
}

// The order matters: tasks are listed as the floors come, and the front one is served first. With
// top 0 and span 3, DuplicateUp gives -2, -1, 0 and DuplicateDown 0, -1, -2; for work on the
// lowest floor DuplicateUp gives -5, -4, -3. A span of 0 gives no floor when duplicating, hence no
// task.
std::vector<int16_t> Schema::GetTaskFloors(const MetaTask& definition, int16_t top, int16_t span) {
    const int shift = WorksOnLowestFloor(definition) ? -span : 0;
    std::vector<int16_t> floors;
    if (definition.heightDuplication == MetaTask::DuplicateUp) {
        for (int floor = top - span + 1; floor <= top; ++floor) floors.push_back(int16_t(floor + shift));
    } else if (definition.heightDuplication == MetaTask::DuplicateDown) {
        for (int floor = top; floor >= top - span + 1; --floor) floors.push_back(int16_t(floor + shift));
    } else {
        floors.push_back(int16_t(top + shift));
    }
    return floors;
}

// Meant to run once, on a new schema already owned by a shared pointer: tasks and work per floor
// are added to what is there.
void Schema::CreateTasks(Architect& architect, int32_t ownSet, int32_t substituteSet) {
    m_totalWork = 0;
    const auto self = SharedAs<Schema>();
    const int16_t top = m_job->GetFloor();
    const int16_t span = m_job->GetFloorSpan();
    for (const MetaTask& definition : m_definition->tasks) {
        const int16_t testFloor = GetConditionFloor(definition, top, span);
        if (!definition.ConditionsHold(architect, testFloor, ownSet, substituteSet) ||
            !architect.MatchesFloorSelection(testFloor, definition.affectedFloors))
            continue;
        for (int16_t floor : GetTaskFloors(definition, top, span)) {
            auto task = std::make_shared<Task>(definition, self, floor);
            task->GenerateTiles(m_job->GetZone1(), m_job->GetZone2(), m_job->GetZone3());
            if (task->GetTiles().empty()) continue;
            task->CreateSubTasks(substituteSet);
            m_tasks.push_back(task);
            m_totalWorkPerFloor[task->GetIconFloor()] += task->GetWorkTotal();
            m_totalWork += uint32_t(task->GetWorkTotal());
        }
    }
    for (const auto& [floor, work] : m_totalWorkPerFloor)
        RuleContext::Building().AddPlannedWork(floor, m_definition->buildStep, work);
}

void Schema::OnStart() {
    const Tasks tasks = m_tasks;
    for (const auto& task : tasks) task->Start();
    m_tasksStarted = true;
}

// Once the tasks have started, the answer stays true and needs are not tested again. Before that,
// explicit needs are looked up in the record of work done per floor, while the others fail on a
// matching schema still present in one of the jobs. Both tests treat `skip` as already finished.
bool Schema::CanStart(const Jobs& jobs, const Schema* skip) const {
    if (m_tasksStarted) return true;
    if (m_definition->buildStep == StepExteriorFinishings && !RuleContext::Building().IsMilestoneReached(2))
        return false;
    for (int32_t level : {int32_t(NeedCurrent), int32_t(NeedAbove), int32_t(NeedBelow)}) {
        const std::vector<int32_t>& needed = m_definition->explicitNeeds[size_t(level)];
        if (!needed.empty() && !AreFloorNeedsMet(needed, skip, level)) return false;
    }
    if (!m_definition->needs[NeedCurrent].empty() && HasPendingNeedOnFloor(jobs, skip)) return false;
    if (!m_definition->needs[NeedAbove].empty() && HasPendingNeedAbove(jobs, skip)) return false;
    if (!m_definition->needs[NeedBelow].empty() && HasPendingNeedBelow(jobs, skip)) return false;
    return true;
}

// The sign of the direction picks the jobs: from floor 2, 1 takes those above, -1 those below and
// 0 those on 2, its own job included. This schema is left out, so it does not wait for itself.
bool Schema::HasPendingNeed(const Jobs& jobs, const Schema* skip, int32_t level, int direction) const {
    const int16_t floor = m_job->GetFloor();
    for (const auto& job : jobs) {
        if (!job) continue;
        const int16_t other = job->GetFloor();
        const bool matches = direction > 0 ? other > floor : direction < 0 ? other < floor : other == floor;
        if (matches && job->HasSchemaNamedIn(this, m_definition->needs[size_t(level)], skip)) return true;
    }
    return false;
}

bool Schema::HasPendingNeedAbove(const Jobs& jobs, const Schema* skip) const {
    return HasPendingNeed(jobs, skip, NeedAbove, 1);
}

bool Schema::HasPendingNeedBelow(const Jobs& jobs, const Schema* skip) const {
    return HasPendingNeed(jobs, skip, NeedBelow, -1);
}

bool Schema::HasPendingNeedOnFloor(const Jobs& jobs, const Schema* skip) const {
    return HasPendingNeed(jobs, skip, NeedCurrent, 0);
}

// Each id must be done on every floor of the range. On floor 1, with the lowest at -2 and the
// planned top at 4, NeedBelow tests -2 to 0 and NeedAbove 2 to 4. An empty range counts as met.
bool Schema::AreFloorNeedsMet(const std::vector<int32_t>& needed, const Schema* excluded, int32_t scope) const {
    const Architect& architect = RuleContext::TheArchitect();
    const FloorLevels levels = architect.GetFloorLevels();
    const int16_t floor = m_job->GetFloor();
    int first = floor, last = floor;
    if (scope == NeedBelow) {
        first = levels.lowest;
        last = floor - 1;
    } else if (scope == NeedAbove) {
        first = floor + 1;
        last = levels.plannedTop;
    }
    for (int32_t id : needed)
        for (int f = first; f <= last; ++f) {
            // The excluded schema counts as done on its own job's floor only; the same id is still
            // tested on the others.
            if (excluded && id == excluded->m_definition->nameId && f == excluded->m_job->GetFloor()) continue;
            if (!architect.IsDoneOnFloor(int16_t(f), id)) return false;
        }
    return true;
}

// Starts the schema even when no work is then taken. Only the front task is served, so the next
// one waits until OnTaskDone removes it.
bool Schema::HandOut() {
    const auto self = SharedAs<Schema>();
    Start();
    bool taken = false;
    const int32_t concurrency = m_definition->taskConcurrency;
    if (concurrency >= ConcurrencyAll && concurrency <= ConcurrencySector && !m_tasks.empty()) {
        const std::shared_ptr<Task> first = m_tasks.front();
        taken = first->HandOutSubTasks();
    }
    if (m_tasksStarted) {
        // The needs announced ahead are withdrawn once the tasks have started; emptying the list
        // keeps a later pass from withdrawing them again.
        for (const NeedRecord& record : m_needs) {
            const MaterialNeed need(Tarnwick::Vector3D<float>(0, 0, 0), NeedStates::FutureNeed, record.material,
                                    uint32_t(record.quantity));
            RuleContext::Building().RemoveMaterialNeed(record.floor, need);
        }
        m_needs.clear();
    }
    return taken;
}

// True for the step that passes the threshold: at 70 %, with a total of 200, going from 130 to 150
// crosses, from 150 to 160 does not. A zero total, as read from a save with the done work alone,
// gives no crossing.
bool Schema::CrossesNeedsThreshold(uint32_t before, uint32_t after, uint32_t total) {
    if (total == 0) return false;
    return float(before) / float(total) < NeedsThreshold && float(after) / float(total) >= NeedsThreshold;
}

void Schema::AddWork(int32_t amount, int16_t floor) {
    const auto self = SharedAs<Schema>();
    const uint32_t before = m_doneWork;
    m_doneWorkPerFloor[floor] += amount;
    m_doneWork += uint32_t(amount);
    RuleContext::Building().AddDoneWork(floor, m_definition->buildStep, amount);
    if (CrossesNeedsThreshold(before, m_doneWork, m_totalWork)) m_job->RegisterMaterialNeeds(*this);
}

void Schema::OnTaskDone(const std::shared_ptr<Task>& task) {
    auto found = std::find(m_tasks.begin(), m_tasks.end(), task);
    // A task that already left is not finished again.
    if (found == m_tasks.end()) return;
    const auto self = SharedAs<Schema>();
    if (task->IsStarted()) task->OnFinish();
    // Looked up again, because OnFinish can change the list and leave the iterator dangling.
    found = std::find(m_tasks.begin(), m_tasks.end(), task);
    if (found != m_tasks.end()) m_tasks.erase(found);
    if (m_tasks.empty()) {
        m_job->OnSchemaDone(self);
        return;
    }
    // The next task is handed out at a pass, which nothing else may ask for
    // (its workers were freed before the task's end came back).
    BlockMessage dispatch(MSG_DISPATCH_REQUEST, 0, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(dispatch);
}

// Kept here as well as in the building manager, so that HandOut can withdraw the same floor,
// material and quantity.
void Schema::AddNeed(int16_t floor, const MaterialNeed& need) {
    m_needs.push_back(NeedRecord{floor, need.GetMaterial(), int32_t(need.GetQuantity())});
    RuleContext::Building().AddMaterialNeed(floor, need);
}

void Schema::CollectMaterials(Job::Quantities& quantities, bool withRequired, Job::Cells& cells) const {
    for (const auto& task : m_tasks) task->CollectMaterials(quantities, withRequired, cells);
}

// Completing a task can take it off the list, and the last one can make the job release this
// schema; the copy and the shared pointer carry the loop through.
void Schema::ForceComplete(int32_t mode) {
    const auto self = SharedAs<Schema>();
    const Tasks tasks = m_tasks;
    for (const auto& task : tasks) task->ForceComplete(true, mode);
}

// The list is emptied first: a task that reports its end while being dropped is no longer found by
// OnTaskDone, so the job is not told.
void Schema::DropTasks() {
    Tasks tasks;
    tasks.swap(m_tasks);
    for (const auto& task : tasks) task->DropSubTasks();
}

// Compared by address, so the definition must be the rule's own and not a copy. The list's size
// means not found, an index that SerializeTasks refuses when reading.
uint32_t Schema::GetMetaTaskIndex(const MetaTask& definition) const {
    for (size_t i = 0; i < m_definition->tasks.size(); ++i)
        if (&m_definition->tasks[i] == &definition) return uint32_t(i);
    return uint32_t(m_definition->tasks.size());
}

uint32_t Schema::GetChildIndex(const JobElement& child) const {
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].get() == &child) return uint32_t(i);
    return uint32_t(m_tasks.size());
}

std::shared_ptr<JobElement> Schema::GetChildAt(uint32_t position) const {
    if (position < m_tasks.size()) return m_tasks[position];
    // While a save is read, tasks are added one by one, so a position not yet filled ends here and
    // throws.
    return JobElement::GetChildAt(position);
}

void Schema::Serialize(Tarnwick::Serializer& s) {
    JobElement::Serialize(s);
    s.Mark("Schema");
    const uint32_t version = s.GetVersion();
    if (version >= SaveVersion::WholeWorkAmounts) {
        s.SerializeInt(m_doneWork);
        s.SerializeInt(m_totalWork);
    } else {
        float done = float(m_doneWork);
        s.SerializeInt(done);
        m_doneWork = WholeWorkOf<uint32_t>(done);
        if (version == SaveVersion::SchemaDoneWorkAlone) {
            m_totalWork = 0;
        } else {
            float total = float(m_totalWork);
            s.SerializeInt(total);
            m_totalWork = WholeWorkOf<uint32_t>(total);
        }
    }
    s.SerializeByte(m_flag);

    s.Mark("ListCollection");
    uint32_t count = static_cast<uint32_t>(m_needs.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 10, "material needs");
        m_needs.assign(count, NeedRecord());
    }
    for (NeedRecord& record : m_needs) {
        s.ReadWrite16(record.floor);
        s.SerializeInt(record.material);
        s.SerializeInt(record.quantity);
    }
    s.Mark("EndListCollection");

    if (version >= SaveVersion::WholeWorkAmounts) {
        SerializeFloorMap(s, m_doneWorkPerFloor);
        SerializeFloorMap(s, m_totalWorkPerFloor);
    } else if (version >= SaveVersion::SchemaFloorWork) {
        // Two maps in a row, as in the newer form; both must be read through to reach the next
        // field, and the schema goes on with empty maps.
        SkipRealFloorMap(s);
        SkipRealFloorMap(s);
        m_doneWorkPerFloor.clear();
        m_totalWorkPerFloor.clear();
    }
    // Saves without the flag count as started, so CanStart lets them go on without testing their
    // needs.
    if (version >= SaveVersion::SchemaTasksStarted)
        s.SerializeByte(m_tasksStarted);
    else if (s.IsReading())
        m_tasksStarted = true;
    if (version >= SaveVersion::SchemaNeedsRegistered)
        s.SerializeByte(m_needsRegistered);
    else if (s.IsReading())
        m_needsRegistered = false;
    SerializeTasks(s);
    s.Mark("EndSchema");
}

// One task per saved entry: the definition's position, then the task, whose
// floor is in its own data.
void Schema::SerializeTasks(Tarnwick::Serializer& s) {
    s.Mark("Tasks");
    uint32_t count = static_cast<uint32_t>(m_tasks.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& task : m_tasks) {
            uint32_t index = GetMetaTaskIndex(task->GetMetaTask());
            s.SerializeInt(index);
            task->Serialize(s);
        }
    } else {
        // At least 5 bytes a task: 4 for the index and 1 for the started flag that opens its data.
        s.RequireCount(count, 5, "tasks");
        m_tasks.clear();
        const auto self = SharedAs<Schema>();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t index = 0;
            s.SerializeInt(index);
            if (index >= m_definition->tasks.size())
                s.Refuse("The task definition " + std::to_string(index) + " of the schema " + m_definition->name +
                         ", which has " + std::to_string(m_definition->tasks.size()) + ",");
            auto task = std::make_shared<Task>(m_definition->tasks[index], self, 0);
            try {
                task->Serialize(s);
            } catch (...) {
                // A task and its sub-tasks can hold each other; without this a half-read task
                // could keep itself alive.
                task->DropSubTasks();
                throw;
            }
            m_tasks.push_back(task);
        }
    }
    s.Mark("EndTasks");
}

} // namespace Build
