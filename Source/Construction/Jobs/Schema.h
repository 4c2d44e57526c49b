#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/JobElement.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Architect;
class MaterialNeed;
class MetaSchema;
class MetaTask;
class Task;

// The run-time instance of a schema definition inside one job: it owns the
// tasks built for it, counts their work and the work done, per floor too, and
// keeps the material needs it registered with the building manager. It holds
// its job; each of its tasks holds it back.
class Schema : public JobElement {
public:
    using Tasks = std::vector<std::shared_ptr<Task>>;
    using Jobs = Job::Jobs;
    // One material need registered for a floor.
    struct NeedRecord {
        int16_t floor = 0;
        int32_t material = 23; // none
        int32_t quantity = 0;
    };
    // The share of the work after which the next schemas' material needs are registered.
    static constexpr float NeedsThreshold = 0.7f;

    Schema(const MetaSchema& definition, const std::shared_ptr<Job>& job);

    // The tasks of every definition whose conditions hold on the job's floor,
    // one per floor it covers, each tiled; a task without tiles is dropped.
    // The planned work goes to the building manager, floor by floor.
    void CreateTasks(Architect& architect, int32_t ownSet, int32_t substituteSet);
    // The floor a definition's conditions are tested on, and the floors it
    // builds tasks on, in order, for a job of that top floor and floor span:
    // both shifted down by the span for the kinds that work on the lowest floor.
    static int16_t GetConditionFloor(const MetaTask& definition, int16_t top, int16_t span);
    static std::vector<int16_t> GetTaskFloors(const MetaTask& definition, int16_t top, int16_t span);
    // Starts every task, then records that the tasks started.
    void OnStart() override;
    void OnFinish() override {}

    // The start test over the task master's jobs; `skip` counts as finished.
    bool CanStart(const Jobs& jobs, const Schema* skip) const;
    bool HasPendingNeedAbove(const Jobs& jobs, const Schema* skip) const;
    bool HasPendingNeedBelow(const Jobs& jobs, const Schema* skip) const;
    bool HasPendingNeedOnFloor(const Jobs& jobs, const Schema* skip) const;
    // Every named schema is recorded as done on every floor of the scope
    // (0 below, 1 current, 2 above) around the job's floor; the excluded
    // schema counts as done on its own job's floor.
    bool AreFloorNeedsMet(const std::vector<int32_t>& needed, const Schema* excluded, int32_t scope) const;

    // The first task offers its waiting sub-tasks; true when one was taken.
    bool HandOut();
    // Work done on a floor: reported to the building manager; crossing 70 %
    // of the total registers the material needs of the next schemas, once.
    void AddWork(int32_t amount, int16_t floor);
    // Whether work going from `before` to `after` crosses 70 % of a total (never of none).
    static bool CrossesNeedsThreshold(uint32_t before, uint32_t after, uint32_t total);
    // A finished task leaves the schema (once); the last one ends the schema.
    void OnTaskDone(const std::shared_ptr<Task>& task);
    void AddNeed(int16_t floor, const MaterialNeed& need);
    void CollectMaterials(Job::Quantities& quantities, bool withRequired, Job::Cells& cells) const;
    void ForceComplete(int32_t mode);
    // Empties the task list and every task's sub-task lists.
    void DropTasks();
    // The definition's position in the schema definition's list; the list's size when absent.
    uint32_t GetMetaTaskIndex(const MetaTask& definition) const;

    void Serialize(Tarnwick::Serializer& serializer) override;
    std::shared_ptr<JobElement> GetOwner() const override { return m_job; }
    uint32_t GetChildIndex(const JobElement& child) const override;
    std::shared_ptr<JobElement> GetChildAt(uint32_t position) const override;

    const MetaSchema& GetMetaSchema() const { return *m_definition; }
    const std::shared_ptr<Job>& GetJob() const { return m_job; }
    const Tasks& GetTasks() const { return m_tasks; }
    uint32_t GetDoneWork() const { return m_doneWork; }
    uint32_t GetTotalWork() const { return m_totalWork; }
    const std::map<int16_t, int32_t>& GetDoneWorkPerFloor() const { return m_doneWorkPerFloor; }
    const std::map<int16_t, int32_t>& GetTotalWorkPerFloor() const { return m_totalWorkPerFloor; }
    const std::vector<NeedRecord>& GetNeeds() const { return m_needs; }
    bool AreTasksStarted() const { return m_tasksStarted; }
    bool AreNeedsRegistered() const { return m_needsRegistered; }
    void SetNeedsRegistered() { m_needsRegistered = true; }

private:
    bool HasPendingNeed(const Jobs& jobs, const Schema* skip, int32_t level, int direction) const;
    void SerializeTasks(Tarnwick::Serializer& serializer);

    const MetaSchema* m_definition;
    Tasks m_tasks;
    uint32_t m_doneWork = 0;
    uint32_t m_totalWork = 0;
    std::map<int16_t, int32_t> m_doneWorkPerFloor;
    std::map<int16_t, int32_t> m_totalWorkPerFloor;
    bool m_flag = false;
    bool m_tasksStarted = false;
    std::shared_ptr<Job> m_job;
    std::vector<NeedRecord> m_needs;
    bool m_needsRegistered = false;
};

} // namespace Build
