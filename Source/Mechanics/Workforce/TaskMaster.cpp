/*
 * Holds the site's jobs and the queue of handling tasks, and drives both from the engine's frame
 * signal. Messages mostly just mark floors or ask for a handling pass; OnFrame then does the walk,
 * so many messages between two frames cost one pass. The completion methods finish a job, schema
 * or task and take what is done out of the lists. The evacuation methods move idle workers and
 * machines out of a zone and tell whether busy ones are still in it. While it lives, its lookups
 * turn jobs, their children and handling tasks into positions for the save stream and back.
 */
#include "Mechanics/Workforce/TaskMaster.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/RuleContext.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSubTask.h"
#include "Construction/Rules/MetaTask.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/ReferenceLookups.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Mechanics/Logistics/Handling/HandlingAssistance.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Handling/HandlingUnloadTask.h"
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/CrewMember.h"
#include "Mechanics/Workforce/EvacuationZone.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "Properties.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {
const TaskMaster::HandlingKey EngravedAssistance{0, 20, 4};
// Type 3 is a wildcard in Matches, so this key covers material 18 of kind 0 whatever the task
// type.
const TaskMaster::HandlingKey UnsortedWaste{3, 18, 0};
} // namespace

// Compares field by field, where type 3, material 23 and kind 5 on either side match anything. {3,
// 18, 0} matches {1, 18, 0} but not {1, 18, 4}.
bool TaskMaster::HandlingKey::Matches(const HandlingKey& o) const {
    return (type == o.type || type == 3 || o.type == 3) &&
           (material == o.material || material == 23 || o.material == 23) &&
           (kind == o.kind || kind == 5 || o.kind == 5);
}

// Keeps the lookups it finds and puts its own in their place. Those capture this, so the
// destructor has to put the old ones back. Subscribing comes last, when the floor range that
// HandleMessage uses is set.
TaskMaster::TaskMaster() {
    ReferenceLookups& lookups = ReferenceLookups::Get();
    m_previousJobPosition = lookups.jobPosition;
    m_previousJobAt = lookups.jobAt;
    m_previousChildPosition = lookups.childPosition;
    m_previousChildAt = lookups.childAt;
    m_previousHandlingPosition = lookups.handlingTaskPosition;
    m_previousHandlingAt = lookups.handlingTaskAt;
    lookups.handlingTaskPosition = [this](const std::shared_ptr<HandlingTask>& task) {
        // IndexOfHandling answers the queue's size for a task that is not queued; the stream needs
        // NullId for that.
        const uint32_t index = IndexOfHandling(task);
        return index < m_handlings.size() ? index : Tarnwick::Serializer::NullId;
    };
    lookups.handlingTaskAt = [this](uint32_t position) { return GetHandlingAt(position); };
    lookups.jobPosition = [this](const JobElement& job) { return IndexOfJob(job); };
    lookups.jobAt = [this](uint32_t position) -> std::shared_ptr<JobElement> { return GetJobAt(position); };
    // An element that has left the tree (its schema done at once while a
    // worker or a delivery still held it, its job erased) is saved as none:
    // a position into the tree that no longer holds it is a save its loader refuses.
    lookups.childPosition = [this](const JobElement& child) {
        uint32_t position = Tarnwick::Serializer::NullId;
        const JobElement* element = &child;
        // Climbs from the child to the top of its owners and checks at each level that the owner
        // really holds the element at the index it gives. Only the first level's index is the
        // answer; the higher ones just prove that the chain still hangs in the tree.
        for (std::shared_ptr<JobElement> owner = child.GetOwner(); owner; owner = owner->GetOwner()) {
            const uint32_t index = owner->GetChildIndex(*element);
            std::shared_ptr<JobElement> there;
            try {
                there = owner->GetChildAt(index);
            } catch (const Tarnwick::Serializer::DataNotYetAvailable&) {}
            // The owner gave an index that leads to another element or to none, so the link is
            // broken and the child is saved as none.
            if (there.get() != element) return Tarnwick::Serializer::NullId;
            if (element == &child) position = index;
            element = owner.get();
        }
        // The top of the chain is a job of the list.
        if (element != &child && IndexOfJob(*element) >= m_jobs.size()) return Tarnwick::Serializer::NullId;
        return position;
    };
    // A position that names no child is a damaged save: the stream refuses the empty answer.
    lookups.childAt = [](const std::shared_ptr<JobElement>& owner, uint32_t position) -> std::shared_ptr<JobElement> {
        try {
            return owner ? owner->GetChildAt(position) : nullptr;
        } catch (const Tarnwick::Serializer::DataNotYetAvailable&) {
            return nullptr;
        }
    };
    const ISiteScene& scene = ISiteScene::Get();
    SetFloorRange(scene.GetBottomFloor(), scene.GetTopFloor());
    m_refreshedFloors.reserve(size_t(std::max<int16_t>(scene.GetUpperCornerFloor(), 0)) + 1);
    // Without an engine there is no frame signal, and nothing here calls OnFrame.
    if (Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine())
        m_frameConnection = engine->UpdatePassSignal.connect([this] { OnFrame(); });
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

TaskMaster::~TaskMaster() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // Messages and frames are cut off before Reset, so that nothing the dying jobs and tasks set
    // off reaches an object half taken down.
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    m_frameConnection.disconnect();
    Reset();
    ReferenceLookups& lookups = ReferenceLookups::Get();
    // Puts back what the constructor found. Two task masters alive at once must therefore end in
    // the reverse order of their creation, or a lookup into a dead one would return.
    lookups.jobPosition = m_previousJobPosition;
    lookups.jobAt = m_previousJobAt;
    lookups.childPosition = m_previousChildPosition;
    lookups.childAt = m_previousChildAt;
    lookups.handlingTaskPosition = m_previousHandlingPosition;
    lookups.handlingTaskAt = m_previousHandlingAt;
}

// Either pointer may be null; the methods that use them test for it and then leave that part out.
void TaskMaster::SetWorkforce(HumanResource* workers, CrewManagement* crews) {
    m_workers = workers;
    m_crews = crews;
}

// Both ends belong to the range. It bounds a dispatch request for all floors and the counts of
// CountTasks.
void TaskMaster::SetFloorRange(int16_t bottom, int16_t top) {
    m_bottomFloor = bottom;
    m_topFloor = top;
}

void TaskMaster::AddJob(const std::shared_ptr<Job>& job) {
    // IndexOfJob answers the list's size for a job not held, so a null job or one already in the
    // list is dropped without a message.
    if (!job || IndexOfJob(*job) != m_jobs.size()) return;
    m_jobs.push_back(job);
    // Asks for a dispatch of the job's floor; the job itself is dispatched by a later frame, not
    // here.
    BlockMessage dispatch(MSG_DISPATCH_REQUEST, 0, job->GetFloor(), 0, 1);
    Tarnwick::Messenger::GetInstance().Post(dispatch);
}

std::shared_ptr<Job> TaskMaster::GetJobAt(uint32_t index) const {
    if (index >= m_jobs.size()) return nullptr;
    auto job = m_jobs.begin();
    std::advance(job, index);
    return *job;
}

// Compares addresses, not contents. A job that is not held gives m_jobs.size(), which callers must
// test for before they use the result as a position.
uint32_t TaskMaster::IndexOfJob(const JobElement& job) const {
    uint32_t index = 0;
    for (const auto& held : m_jobs) {
        if (held.get() == &job) return index;
        ++index;
    }
    return index;
}

void TaskMaster::EraseJob(const std::shared_ptr<Job>& given) {
    // The caller's pointer may be the list's own element, which the erase destroys; this copy
    // keeps the job alive for DropSchemas.
    const std::shared_ptr<Job> job = given;
    const auto found = std::find(m_jobs.begin(), m_jobs.end(), job);
    if (found == m_jobs.end()) return;
    m_jobs.erase(found);
    job->DropSchemas();
    OnJobRemoved();
}

// The work's last job gone once the top floor is fixed: no work is left.
void TaskMaster::OnJobRemoved() {
    using BuildingConstruction::BuildingManager;
    if (!m_jobs.empty() || !BuildingManager::HasInstance()) return;
    BuildingManager& building = BuildingManager::GetInstance();
    // Milestone 3 needs milestone 2 and is reached once, though the list of jobs may run empty
    // several times.
    if (building.IsMilestoneReached(2) && !building.IsMilestoneReached(3)) building.ReachMilestone(3);
}

// Each takes its own hold first: the caller's pointer may sit in the list that
// the completion empties.
int TaskMaster::CompleteJob(const std::shared_ptr<Job>& given, int32_t mode) {
    const std::shared_ptr<Job> job = given;
    job->ForceComplete(mode);
    EraseJob(job);
    return 1;
}

// A schema's finish (a task's, in turn) takes it out of its owner's list once;
// a schema that already left is not finished again.
int TaskMaster::CompleteSchema(const std::shared_ptr<Schema>& given, int32_t mode) {
    const std::shared_ptr<Schema> schema = given;
    // Fetched before the schema is finished, because the steps after that still need the job.
    const std::shared_ptr<Job> job = schema->GetJob();
    schema->ForceComplete(mode);
    job->OnSchemaDone(schema);
    schema->DropTasks();
    // The answer is 2 while the job goes on and 1 when this was its last work and the job has been
    // erased too.
    if (!job->IsFinished()) return 2;
    EraseJob(job);
    return 1;
}

// The answer tells how far up the completion went: 0 when the task is still not complete, 3 when
// only the task is done, 2 when its schema has left the job as well, 1 when the job is finished
// and erased.
int TaskMaster::CompleteTask(const std::shared_ptr<Task>& given, bool all, int32_t mode) {
    const std::shared_ptr<Task> task = given;
    const std::shared_ptr<Schema> schema = task->GetSchema();
    const std::shared_ptr<Job> job = schema->GetJob();
    task->ForceComplete(all, mode);
    if (!task->IsComplete()) return 0;
    schema->OnTaskDone(task);
    const Job::Schemas& schemas = job->GetSchemas();
    // Whether the schema is done is read from the job's own list: if OnTaskDone left it there, it
    // still has work.
    if (std::find(schemas.begin(), schemas.end(), schema) != schemas.end()) return 3;
    if (!job->IsFinished()) return 2;
    EraseJob(job);
    return 1;
}

void TaskMaster::Reset() {
    // A task's end may post the removal of a node of its own, which comes
    // back to the queue: it dies once the queue is empty.
    Handlings gone;
    // The swap leaves m_handlings empty before the first task dies, so a removal that comes back
    // walks an empty queue and not one that is being cleared.
    gone.swap(m_handlings);
    gone.clear();
    Jobs jobs;
    // The jobs leave the list first as well. OnJobRemoved is not called, so emptying the list this
    // way reaches no milestone.
    jobs.swap(m_jobs);
    for (const auto& job : jobs) job->DropSchemas();
}

// The queue is kept in falling order of kind, with equal kinds in order of arrival. With kinds 4,
// 2, 2, 0 queued, a new request of kind 2 goes in before the 0. When an equal task is already
// queued the request is merged into it, and the request itself is not kept.
void TaskMaster::AddHandling(const std::shared_ptr<HandlingTask>& request) {
    if (!request) return;
    auto at = m_handlings.begin();
    bool merged = false;
    for (; at != m_handlings.end(); ++at) {
        // A task the same as the request is looked for only among kinds not below its own; from
        // here on the kinds are lower, and this is also the place to insert.
        if ((*at)->GetKind() < request->GetKind()) break;
        if ((*at)->IsSameAs(*request)) {
            (*at)->Merge(*request);
            merged = true;
            break;
        }
    }
    if (!merged) m_handlings.insert(at, request);
    // Posted after a merge too, since the queued task has changed; it sets m_handlingPassRequested
    // when it arrives.
    BlockMessage available(MSG_RESOURCE_AVAILABLE, 0, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(available);
}

void TaskMaster::RemoveHandlingsOfSubTask(const SubTask& subTask) {
    // The node kind is tested first, so the cast is tried only on nodes that stand for a sub-task.
    // A null node, as a task without a source may give, never matches.
    auto isOwn = [&subTask](const HandlingNode* node) {
        const auto* own = node && node->GetNodeKind() == HandlingNode::KindSubTask
                              ? dynamic_cast<const ISubTaskNode*>(node)
                              : nullptr;
        return own && own->GetSubTask() == &subTask;
    };
    RemoveHandlingsWith(isOwn);
}

void TaskMaster::RemoveHandlingsWith(const std::function<bool(const HandlingNode*)>& end) {
    // They die once the queue is whole again: a task going may delete a node
    // of its own, whose removal comes back here.
    Handlings gone;
    for (auto at = m_handlings.begin(); at != m_handlings.end();) {
        if (end((*at)->GetSource()) || end((*at)->GetDestination())) {
            // Moved into gone before the erase, so that the erase destroys an empty pointer and
            // the task lives until the loop is over.
            gone.push_back(std::move(*at));
            at = m_handlings.erase(at);
        } else {
            ++at;
        }
    }
}

std::shared_ptr<HandlingTask> TaskMaster::GetHandlingAt(uint32_t index) const {
    if (index >= m_handlings.size()) return nullptr;
    return *std::next(m_handlings.begin(), long(index));
}

// Gives the queue's size for a request that is not in it.
uint32_t TaskMaster::IndexOfHandling(const std::shared_ptr<HandlingTask>& request) const {
    return uint32_t(std::distance(m_handlings.begin(), std::find(m_handlings.begin(), m_handlings.end(), request)));
}

void TaskMaster::OnFrame() {
    // Marked floors call for both walks, jobs first, so that the handling pass sees what the job
    // dispatch has queued. A handling request alone leaves the jobs untouched.
    if (!m_floorsToRefresh.empty()) {
        DispatchJobs();
        DispatchHandlings();
    } else if (m_handlingPassRequested) {
        DispatchHandlings();
    }
}

// The job's reach runs from the lowest to the highest of its own floor and its tasks' work floors.
// A job on floor 5 with a task on floor 7 reaches 5 to 7, so a mark on 6 wakes it, while marks on
// 3 and 9 do not. Jobs that ignore affectation are woken by any dispatch.
bool TaskMaster::LiesOnFloorToRefresh(const Job& job) const {
    if (job.GetMetaJob().ignoreAffectation) return true;
    int16_t low = job.GetFloor(), high = job.GetFloor();
    for (const auto& schema : job.GetSchemas())
        for (const auto& task : schema->GetTasks()) {
            low = std::min(low, task->GetWorkFloor());
            high = std::max(high, task->GetWorkFloor());
        }
    for (const auto& [floor, flag] : m_floorsToRefresh) {
        // Relies on the floors coming in rising order: once one lies above the job, the rest do
        // too.
        if (floor > high) return false;
        if (flag && floor >= low) return true;
    }
    return false;
}

// Without a filter every job is looked at. With one, the others are passed over, but those in it
// must still reach a marked floor and be able to progress. Finished jobs met on the way are erased
// here.
void TaskMaster::DispatchJobs(const Jobs* filter) {
    m_refreshedFloors.clear();
    for (auto at = m_jobs.begin(); at != m_jobs.end();) {
        const std::shared_ptr<Job> job = *at;
        if (filter && std::find(filter->begin(), filter->end(), job) == filter->end()) {
            ++at;
            continue;
        }
        if (job->IsFinished()) {
            at = m_jobs.erase(at);
            OnJobRemoved();
            continue;
        }
        ++at;
        if (!LiesOnFloorToRefresh(*job) || !job->CanProgress(m_jobs)) continue;
        std::vector<int16_t> floors;
        // A job covers its floor and the span below it. Floor 6 with a span of 2 gives 4, 5 and 6;
        // if an earlier job of this pass had 5 and 6, only 4 is cleared. Clearing a floor twice
        // would wipe what the dispatch of the earlier job may have recorded there.
        for (int f = job->GetFloor() - job->GetFloorSpan(); f <= job->GetFloor(); ++f)
            if (std::find(m_refreshedFloors.begin(), m_refreshedFloors.end(), int16_t(f)) == m_refreshedFloors.end()) {
                floors.push_back(int16_t(f));
                m_refreshedFloors.push_back(int16_t(f));
            }
        if (m_clearNeeds)
            for (int16_t floor : floors) m_clearNeeds(floor);
        job->Dispatch(m_jobs);
    }
    m_floorsToRefresh.clear();
}

// Walks the queue once in its order and lets each request try one step. Two things carry over from
// a request to those after it: the quantities claimed per material, and the special keys that got
// stuck. Both last for this pass only.
void TaskMaster::DispatchHandlings() {
    std::array<int32_t, 23> claimed{};
    std::vector<HandlingKey> blocked;
    // Finished tasks die after the walk: their end may come back to the queue.
    std::vector<std::shared_ptr<HandlingTask>> done;
    auto isBlocked = [&](const HandlingKey& key) {
        return std::any_of(blocked.begin(), blocked.end(), [&](const HandlingKey& b) { return b.Matches(key); });
    };
    for (auto at = m_handlings.begin(); at != m_handlings.end();) {
        const std::shared_ptr<HandlingTask> request = *at;
        const HandlingKey key{request->GetTaskType(), request->GetMaterial(), request->GetKind()};
        const int32_t material = request->GetMaterial();
        // Only materials 0 to 22 have a place in claimed; the wildcard 23 and anything else
        // outside it step with a claim of 0.
        const bool known = material >= 0 && material < 23;
        bool stepped = false;
        if (!isBlocked(key)) {
            // The step is told how much of its material requests further up still want. If a
            // need-driven request has 10 of material 7 left to book, the next request for material
            // 7 is stepped with 10.
            if (request->GetQuantityToBook() > 0) stepped = request->Step(known ? claimed[size_t(material)] : 0);
            // A request that did not step, even because it had nothing to book, blocks the special
            // key it matches. After {1, 18, 0} gets stuck, {2, 18, 0} waits for another pass,
            // while {1, 7, 0} still has its turn.
            if (!stepped)
                for (const HandlingKey& special : {EngravedAssistance, UnsortedWaste})
                    if (special.Matches(key)) blocked.push_back(special);
        }
        // Read after the step, so only what is still unbooked is claimed. A blocked request claims
        // its share as well.
        if (request->IsNeedDriven() && known) claimed[size_t(material)] += request->GetQuantityToBook();
        if (request->IsDone()) {
            done.push_back(request);
            at = m_handlings.erase(at);
        } else {
            ++at;
        }
    }
    // The finished tasks in done die after this, on return, so a pass that their end asks for
    // stays marked for the next frame.
    m_handlingPassRequested = false;
}

// Goes by the floor of the job, not by the work floors of its tasks as CountTasks does.
bool TaskMaster::HasWorkFor(const std::string& modelName, int16_t floor) const {
    for (const auto& job : m_jobs) {
        if (job->GetFloor() != floor) continue;
        for (const auto& schema : job->GetSchemas())
            for (const auto& task : schema->GetTasks())
                for (const MetaSubTask& definition : task->GetMetaTask().subTasks)
                    if (definition.usesTool && definition.tool == modelName) return true;
    }
    return false;
}

int TaskMaster::CountTasks(const std::string& name, int16_t floor) const {
    // A floor outside the range stands for the whole site. With floors -2 to 5, a call for floor 9
    // counts the tasks on all of -2 to 5.
    const bool onSite = floor >= m_bottomFloor && floor <= m_topFloor;
    const int16_t low = onSite ? floor : m_bottomFloor, high = onSite ? floor : m_topFloor;
    int count = 0;
    for (const auto& job : m_jobs)
        for (const auto& schema : job->GetSchemas())
            for (const auto& task : schema->GetTasks())
                if (task->GetWorkFloor() >= low && task->GetWorkFloor() <= high && task->GetMetaTask().name == name)
                    ++count;
    return count;
}

void TaskMaster::EvacuateZone(int16_t floor, const RectZone& zone, const Tarnwick::BaseActor* excluded) {
    EvacuationZone evacuation(zone, floor);
    Evacuate(evacuation, excluded);
}

void TaskMaster::EvacuateRectangle(int16_t floor, const RectZone& rectangle, const Tarnwick::BaseActor* excluded) {
    // Grown as a copy, so the caller's rectangle keeps its size.
    RectZone grown(rectangle);
    grown.Inflate(2);
    EvacuateZone(floor, grown, excluded);
}

namespace {

// The machines of the site that a zone's evacuation may move or wait for.
std::vector<Vehicle*> MachinesOnSite(const Tarnwick::BaseActor* excluded) {
    std::vector<Vehicle*> machines;
    if (VehiclePark* park = VehiclePark::GetCurrent())
        for (Vehicle* machine : park->GetOnSite())
            if (machine && !machine->IsCrane() && machine != excluded) machines.push_back(machine);
    return machines;
}

// Exact equality without tolerance: Evacuate leaves a machine alone only when its evacuation point
// is the very position it has.
bool SameWorld(const Tarnwick::Vector3D<float>& a, const Tarnwick::Vector3D<float>& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

void TaskMaster::Evacuate(EvacuationZone& zone, const Tarnwick::BaseActor* excluded) {
    if (m_workers)
        for (const auto& record : m_workers->GetEmployed()) {
            Worker* worker = record->GetWorker();
            // A worker who sits in a machine is moved with it below, and one who is not available
            // is left to finish; IsZoneOccupied reports him meanwhile.
            if (!worker || worker->GetVehicle() || !worker->IsAvailable()) continue;
            if (excluded && worker->GetActor() == excluded) continue;
            // Without a body to walk, the worker stands at his destination at once.
            worker->WalkTo(zone.GetEvacuationPoint(worker->GetPosition()));
        }
    // May be null, but MachinesOnSite then gives no machines, so the loop never uses it.
    VehiclePark* park = VehiclePark::GetCurrent();
    for (Vehicle* machine : MachinesOnSite(excluded)) {
        if (!machine->IsAvailable() || machine->IsClearingZone()) continue;
        const Tarnwick::Vector3D<float> at = static_cast<const Vehicle*>(machine)->GetPosition();
        const Tarnwick::Vector3D<float> to = zone.GetEvacuationPoint(at);
        if (SameWorld(at, to)) continue;
        auto sequence = std::make_unique<Tarnwick::Sequence>(2);
        // A machine nobody can drive stays where it is.
        if (!machine->GetDriver() && !park->AssignDriver(*machine, *sequence, nullptr)) continue;
        Tarnwick::Properties move;
        // Property 3 carries the destination of the move.
        move.SetVector3(3, to);
        sequence->AddElement(new Tarnwick::SequenceElement(machine, 4, move));
        // From the release on, the sequence belongs to the manager.
        Tarnwick::SequenceManager::GetInstance().AddSequence(sequence.release());
    }
}

// The counterpart of Evacuate: it looks for those who are busy, whom Evacuate does not move. Idle
// workers and machines inside the zone do not make it occupied.
bool TaskMaster::IsZoneOccupied(int16_t floor, const RectZone& zone, const Tarnwick::BaseActor* excluded) const {
    const auto inside = [&](const Tarnwick::Vector3D<float>& position) {
        const ISiteScene& scene = ISiteScene::Get();
        GridPosition block = scene.WorldToBlock(position);
        // A height of exactly 0 counts as floor 5, whatever WorldToBlock made of it.
        if (position.y == 0.0f) block.floor = 5;
        return block.floor == floor && zone.ContainsPoint(block.ToPoint());
    };
    if (m_workers)
        for (const auto& record : m_workers->GetEmployed()) {
            const Worker* worker = record->GetWorker();
            // A driver rides in his machine, which counts for him.
            if (!worker || worker->IsAvailable() || worker->GetVehicle()) continue;
            if (excluded && worker->GetActor() == excluded) continue;
            if (inside(worker->GetPosition())) return true;
        }
    for (Vehicle* machine : MachinesOnSite(excluded)) {
        if (machine->IsClearingZone()) continue;
        // Orders still waiting count as busy, even if the machine is available at the moment.
        const bool busy = !machine->IsAvailable() || !machine->GetOrders().empty() || machine->IsBusy();
        if (busy && inside(static_cast<const Vehicle*>(machine)->GetPosition())) return true;
    }
    return false;
}

// Gathers the jobs that the crew's members are working on and dispatches just those, at once and
// not on the next frame.
void TaskMaster::OnMemberAdded(uint8_t crewId) {
    Crew* crew = m_crews ? m_crews->FindCrew(crewId) : nullptr;
    if (!crew) {
        // A message of a crew that is gone changes nothing.
        if (m_crews) Tarnwick::LogException(CrewManagement::UnknownCrew());
        return;
    }
    Jobs jobs;
    for (CrewMember* member : crew->GetMembers()) {
        Worker* worker = member->AsWorker();
        std::shared_ptr<SubTask> subTask = worker && m_workers ? m_workers->GetWorkerSubTask(worker) : nullptr;
        if (auto* machine = dynamic_cast<Vehicle*>(member); machine && VehiclePark::GetCurrent())
            subTask = VehiclePark::GetCurrent()->GetSubTaskOfVehicle(machine);
        // A member without work, or whose sub-task has lost its task or schema, has no job to
        // offer.
        if (!subTask || !subTask->GetTask() || !subTask->GetTask()->GetSchema()) continue;
        std::shared_ptr<Job> job = subTask->GetTask()->GetSchema()->GetJob();
        // Only the last entry is compared, so jobs 1, 1, 2, 1 become 1, 2, 1. The repeat does no
        // harm, as the list only serves as a filter that is searched.
        if (job && (jobs.empty() || jobs.back() != job)) jobs.push_back(job);
    }
    if (!jobs.empty()) DispatchJobs(&jobs);
}

// Takes a member who leaves a crew off his work and releases his sub-task. Members of crew 0 are
// left as they are. The object must have been passed as a CrewMember pointer, because the cast
// back from void cannot check it.
void TaskMaster::OnMemberRemoved(uint8_t crew, void* object) {
    if (crew == 0 || !object || !m_workers) return;
    Worker* worker = static_cast<CrewMember*>(object)->AsWorker();
    // A driver who leaves his crew takes his machine off its work with him.
    CrewMember* member = worker && worker->GetVehicle() ? worker->GetVehicle() : static_cast<CrewMember*>(object);
    // Clearing worker sends a driver down the machine's branch, with member already pointing to
    // his vehicle.
    if (worker && worker->GetVehicle()) worker = nullptr;
    if (!worker) {
        // A machine leaves its crew's work as a worker does.
        auto* machine = dynamic_cast<Vehicle*>(member);
        VehiclePark* park = VehiclePark::GetCurrent();
        if (!machine || !park) return;
        // Looked up before the release, after which the machine may no longer lead to its
        // sub-task.
        std::shared_ptr<SubTask> subTask = park->GetSubTaskOfVehicle(machine);
        park->ReleaseFromWork(machine);
        if (subTask) subTask->Release();
        return;
    }
    // Looked up first for the same reason as with a machine; holding it here also keeps it alive
    // until its own release.
    std::shared_ptr<SubTask> subTask = m_workers->GetWorkerSubTask(worker);
    m_workers->ReleaseWorker(worker);
    if (subTask) subTask->Release();
}

void TaskMaster::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_DISPATCH_REQUEST:
        if (auto* request = dynamic_cast<const BlockMessage*>(&message)) {
            // With the flag set only the named floor is marked, otherwise every floor from bottom
            // to top. Marks add up until the next job dispatch clears them.
            if (request->flag)
                m_floorsToRefresh[request->floor] = true;
            else
                for (int f = m_bottomFloor; f <= m_topFloor; ++f) m_floorsToRefresh[int16_t(f)] = true;
        }
        break;
    case MSG_RESOURCE_AVAILABLE:
    case MSG_HANDLING_STARTED:
    case MSG_HANDLING_FINISHED: m_handlingPassRequested = true; break;
    case MSG_CREW_MEMBER_ADDED:
        if (auto* crew = dynamic_cast<const CrewMessage*>(&message)) OnMemberAdded(crew->crew);
        break;
    case MSG_CREW_MEMBER_REMOVED:
        if (auto* crew = dynamic_cast<const CrewMessage*>(&message)) OnMemberRemoved(crew->crew, crew->object);
        break;
    // The pointer names a node whose handling tasks must go. It is only compared and never
    // followed, so the node may already be on its way out.
    case MSG_MATERIAL_AVAILABLE:
        if (auto* removed = dynamic_cast<const MaterialMessage*>(&message); removed && removed->first)
            RemoveHandlingsWith([&](const HandlingNode* node) { return static_cast<const void*>(node) == removed->first; });
        break;
    default: break;
    }
}

// Writes or reads, in this order, the jobs, the handling queue, a count of sequences and the
// marked floors. Reading replaces what was held. The marks and the order are the save format, so
// both directions must change together.
void TaskMaster::Serialize(Tarnwick::Serializer& s) {
    s.Mark("TaskMaster");
    Architect& architect = RuleContext::TheArchitect();
    uint32_t count = static_cast<uint32_t>(m_jobs.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& job : m_jobs) {
            // A job is saved with the index of its rule, so a save only fits a rule list in the
            // same order.
            int32_t rule = architect.GetMetaJobIndex(job->GetMetaJob());
            s.SerializeInt(rule);
            job->Serialize(s);
        }
    } else {
        s.RequireCount(count, 5, "jobs");
        Reset();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t rule = 0;
            s.SerializeInt(rule);
            // Checked before the index is used, as it comes straight from the save.
            if (rule < 0 || size_t(rule) >= architect.GetRules().size())
                s.Refuse("The rule " + std::to_string(rule) + " of a job, of " +
                         std::to_string(architect.GetRules().size()) + " rules,");
            auto job = std::make_shared<Job>(architect.GetMetaJobAt(rule));
            try {
                job->Serialize(s);
            } catch (...) {
                // The job is not in m_jobs yet, so no later Reset would reach it; its schemas are
                // dropped here before the error goes on.
                job->DropSchemas();
                throw;
            }
            m_jobs.push_back(job);
        }
    }
    s.Mark("Handlings");
    s.Mark("ListCollection");
    uint32_t requests = uint32_t(m_handlings.size());
    s.SerializeInt(requests);
    if (s.IsWriting()) {
        // Each task as the code of its class, then its own form.
        for (const auto& task : m_handlings) {
            int32_t type = task->GetTaskType();
            s.SerializeInt(type);
            task->Serialize(s);
        }
    } else {
        s.RequireCount(requests, 8, "handling tasks");
        Handlings replaced;
        replaced.swap(m_handlings);
        replaced.clear();
        for (uint32_t i = 0; i < requests; ++i) {
            int32_t type = 0;
            s.SerializeInt(type);
            std::shared_ptr<HandlingTask> task;
            // The class has to be known before the task can read its own form. The default case
            // relies on Refuse not returning, since task would still be null below.
            switch (type) {
            case HandlingTask::TypeAssistance: task = std::make_shared<HandlingAssistance>(); break;
            case HandlingTask::TypeTask: task = std::make_shared<HandlingTask>(); break;
            case HandlingTask::TypeUnload: task = std::make_shared<HandlingUnloadTask>(); break;
            default: s.Refuse("A queued handling task of type " + std::to_string(type));
            }
            // Queued before it is read: references to it resolve by its place.
            m_handlings.push_back(task);
            task->Serialize(s);
        }
    }
    s.Mark("EndListCollection");
    s.Mark("EndHandlings");
    s.Mark("SerializePtrCollection_Begin");
    // Written as 0; a save with any other count is refused, because its sequences could not be
    // read past.
    uint32_t sequences = 0;
    s.SerializeInt(sequences);
    if (sequences != 0)
        s.Refuse("The task master's " + std::to_string(sequences) + " running sequences, which this game cannot run,");
    s.Mark("SerializePtrCollection_End");
    s.Mark("MapCollection");
    uint32_t floors = uint32_t(m_floorsToRefresh.size());
    s.SerializeInt(floors);
    if (s.IsWriting()) {
        for (auto& [floor, flag] : m_floorsToRefresh) {
            int16_t f = floor;
            bool b = flag;
            s.ReadWrite16(f);
            s.SerializeByte(b);
        }
    } else {
        s.RequireCount(floors, 3, "floors to dispatch");
        m_floorsToRefresh.clear();
        for (uint32_t i = 0; i < floors; ++i) {
            int16_t floor = 0;
            // Read as a byte and not as a bool, so that a value above 1 can be seen and refused.
            uint8_t flag = 0;
            s.ReadWrite16(floor);
            s.SerializeByte(flag);
            if (flag > 1) s.Refuse("A floor's dispatch switch " + std::to_string(flag));
            m_floorsToRefresh[floor] = flag != 0;
        }
    }
    s.Mark("EndMapCollection");
    s.Mark("EndTaskMaster");
}

} // namespace Build
