#pragma once
#include <memory>

namespace Build {

// A job, schema, task or sub-task instance, as far as the architect's task messages
// reach it: its state, its owner one level up, and the owner's hearing of a child
// that finished.
class JobElement {
public:
    // Finished: the element ends and posts message 52 (deferred) carrying itself.
    static constexpr int FinishedState = 9;

    virtual ~JobElement() = default;
    virtual void SetState(int state) = 0;
    // The sub-task's task, the task's schema, the schema's job; none for a job.
    virtual std::shared_ptr<JobElement> GetOwner() const = 0;
    virtual void OnChildFinished(const std::shared_ptr<JobElement>& child) = 0;
};

} // namespace Build
