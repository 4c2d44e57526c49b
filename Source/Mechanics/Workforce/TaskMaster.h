#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include "Construction/Jobs/Job.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class JobElement;

// The level's scheduler of construction work. A stand-in until the workforce
// is built: it keeps the jobs the architect hands it, in order, and saves them,
// but dispatches nothing and holds no handling requests or evacuations. While
// it lives, the save stream finds jobs, schemas, tasks and sub-tasks through it.
class TaskMaster {
public:
    using Jobs = Job::Jobs;

    TaskMaster();
    // Every job's schema list is emptied first, which lets the job trees go.
    ~TaskMaster();
    TaskMaster(const TaskMaster&) = delete;
    TaskMaster& operator=(const TaskMaster&) = delete;

    // Appended once; then message 54 asks for the job's floor to be dispatched.
    void AddJob(const std::shared_ptr<Job>& job);
    // Null past the end.
    std::shared_ptr<Job> GetJobAt(uint32_t index) const;
    // The list's size for a job that is not in it.
    uint32_t IndexOfJob(const JobElement& job) const;
    const Jobs& GetJobs() const { return m_jobs; }
    // Before a save is read: every job leaves, its tree emptied.
    void Reset();

    // "TaskMaster", the jobs (each after its rule's position), the handling
    // requests, the running sequences, the floors to dispatch, "EndTaskMaster".
    // A save holding requests or sequences, which this task master cannot run,
    // is refused.
    void Serialize(Tarnwick::Serializer& serializer);

private:
    Jobs m_jobs;
    // The look-ups of the save stream as they were before this task master.
    std::function<uint32_t(const JobElement&)> m_previousJobPosition, m_previousChildPosition;
    std::function<std::shared_ptr<JobElement>(uint32_t)> m_previousJobAt;
    std::function<std::shared_ptr<JobElement>(const std::shared_ptr<JobElement>&, uint32_t)> m_previousChildAt;
};

} // namespace Build
