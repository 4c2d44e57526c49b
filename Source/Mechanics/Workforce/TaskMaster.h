#pragma once
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Jobs/Job.h"
#include "IReceiver.h"

namespace Tarnwick {
class BaseActor;
class Sequence;
class Serializer;
} // namespace Tarnwick

namespace Build {

class CrewManagement;
class EvacuationZone;
class HandlingNode;
class HandlingTask;
class HumanResource;
class JobElement;
class RectZone;
class Schema;
class SubTask;
class Task;
class Worker;

// The level's scheduler of construction work: it keeps the jobs the
// architect makes and the queue of material-handling requests by priority,
// and on the engine's update passes dispatches the jobs of the floors that
// asked for it and steps the requests. It also moves idle workers out of a
// zone about to be built on. While it lives, the save stream finds jobs,
// schemas, tasks and sub-tasks through it. Subscribed while it lives.
class TaskMaster : public Tarnwick::IReceiver {
public:
    using Jobs = Job::Jobs;
    using Handlings = std::list<std::shared_ptr<HandlingTask>>;
    // (task type, material, kind); type 3, material 23 and kind 5 match anything.
    struct HandlingKey {
        int32_t type, material, kind;
        bool Matches(const HandlingKey& other) const;
    };

    TaskMaster();
    // Every job's schema list is emptied first, which lets the job trees go.
    ~TaskMaster() override;
    TaskMaster(const TaskMaster&) = delete;
    TaskMaster& operator=(const TaskMaster&) = delete;

    // The workforce whose crews and workers the crew messages name; null in tests without one.
    void SetWorkforce(HumanResource* workers, CrewManagement* crews);
    // What clears a floor's need records before its first dispatch of a pass;
    // the building manager keeps none yet.
    void SetNeedClearing(std::function<void(int16_t floor)> clear) { m_clearNeeds = std::move(clear); }
    // The site's floors for dispatch requests of every floor.
    void SetFloorRange(int16_t bottom, int16_t top);

    // Appended once; then message 54 asks for the job's floor to be dispatched.
    void AddJob(const std::shared_ptr<Job>& job);
    // Null past the end.
    std::shared_ptr<Job> GetJobAt(uint32_t index) const;
    // The list's size for a job that is not in it.
    uint32_t IndexOfJob(const JobElement& job) const;
    const Jobs& GetJobs() const { return m_jobs; }
    // The job leaves the list, its tree emptied; nothing for one not in it.
    void EraseJob(const std::shared_ptr<Job>& job);
    // The debugging completions at once, in the mode: a whole job, a whole
    // schema, or a task's waiting sub-tasks (only the next one unless `all`).
    // A job or schema completed so leaves its list whatever is left in it; a
    // task leaves when complete, and an owner left empty leaves in turn. The
    // depth of the highest element that left: 1 job, 2 schema, 3 task, 0 none.
    int CompleteJob(const std::shared_ptr<Job>& job, int32_t mode);
    int CompleteSchema(const std::shared_ptr<Schema>& schema, int32_t mode);
    int CompleteTask(const std::shared_ptr<Task>& task, bool all, int32_t mode);
    // Before a save is read: the requests and every job leave, each job's tree emptied.
    void Reset();

    // Inserted before the first request of a lower priority, or merged into an
    // equal one; then message 55.
    void AddHandling(const std::shared_ptr<HandlingTask>& request);
    std::shared_ptr<HandlingTask> GetHandlingAt(uint32_t index) const;
    // Every queued request from or to a node of the sub-task (what its
    // material was asked for with), when it is given back: taken again, it asks anew.
    void RemoveHandlingsOfSubTask(const SubTask& subTask);
    uint32_t IndexOfHandling(const std::shared_ptr<HandlingTask>& request) const;
    const Handlings& GetHandlings() const { return m_handlings; }
    const std::map<int16_t, bool>& GetFloorsToRefresh() const { return m_floorsToRefresh; }
    bool IsHandlingPassRequested() const { return m_handlingPassRequested; }

    // One raise of the engine's update pass: the passes that were asked for.
    void OnFrame();
    // A job pass over the floors to refresh, over the filter's jobs when one is given.
    void DispatchJobs(const Jobs* filter = nullptr);
    void DispatchHandlings();

    // Whether a job on the floor needs a tool of the model.
    bool HasWorkFor(const std::string& modelName, int16_t floor) const;
    // Tasks of the name on the floor, or on every floor for one outside the site.
    int CountTasks(const std::string& name, int16_t floor) const;
    // The excluded actor (the one that asks) is neither moved nor counted.
    void EvacuateZone(int16_t floor, const RectZone& zone, const Tarnwick::BaseActor* excluded = nullptr);
    void EvacuateRectangle(int16_t floor, const RectZone& rectangle, const Tarnwick::BaseActor* excluded = nullptr);
    // Idle hired workers and idle machines (cranes aside) in the zone go to
    // its evacuation points; a machine without a driver gets one first.
    void Evacuate(EvacuationZone& zone, const Tarnwick::BaseActor* excluded = nullptr);
    // A worker or a machine in the zone that cannot be moved (it is busy)
    // occupies it; a driver counts by his machine, and a machine clearing a
    // zone of its own does not count.
    bool IsZoneOccupied(int16_t floor, const RectZone& zone, const Tarnwick::BaseActor* excluded = nullptr) const;
    // Workers have no bodies yet, so no evacuation runs a sequence.
    bool HasRunningSequences() const { return false; }

    // "TaskMaster", the jobs (each after its rule's position), the handling
    // requests, the running sequences, the floors to dispatch, "EndTaskMaster".
    // Each request is saved as the code of its class and its own form; a code
    // of no class is refused.
    void Serialize(Tarnwick::Serializer& serializer);
    void HandleMessage(const Tarnwick::Message& message) override;

private:
    // Every queued request one of whose ends the test picks, taken out.
    void RemoveHandlingsWith(const std::function<bool(const HandlingNode*)>& end);
    bool LiesOnFloorToRefresh(const Job& job) const;
    void OnJobRemoved();
    void OnMemberAdded(uint8_t crew);
    void OnMemberRemoved(uint8_t crew, void* member);

    Jobs m_jobs;
    Handlings m_handlings;
    std::map<int16_t, bool> m_floorsToRefresh;
    std::vector<int16_t> m_refreshedFloors;
    bool m_handlingPassRequested = false;
    int16_t m_bottomFloor = 0, m_topFloor = 0;
    HumanResource* m_workers = nullptr;
    CrewManagement* m_crews = nullptr;
    std::function<void(int16_t)> m_clearNeeds;
    boost::signals2::scoped_connection m_frameConnection;
    // The look-ups of the save stream as they were before this task master.
    std::function<uint32_t(const JobElement&)> m_previousJobPosition, m_previousChildPosition;
    std::function<std::shared_ptr<JobElement>(uint32_t)> m_previousJobAt;
    std::function<uint32_t(const std::shared_ptr<HandlingTask>&)> m_previousHandlingPosition;
    std::function<std::shared_ptr<HandlingTask>(uint32_t)> m_previousHandlingAt;
    std::function<std::shared_ptr<JobElement>(const std::shared_ptr<JobElement>&, uint32_t)> m_previousChildAt;
};

} // namespace Build
