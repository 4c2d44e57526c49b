#pragma once
#include <cstdint>
#include <memory>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The common base of the run-time work tree: a job holds schemas, a schema
// tasks, a task sub-tasks. Each element has a started flag, saved first by
// every element's saved form, and is always owned through shared pointers.
// Saves refer to an element by its path of positions: its position among its
// owner's children, its owner's, and so on up to the job.
class JobElement : public std::enable_shared_from_this<JobElement> {
public:
    JobElement() = default;
    JobElement(const JobElement&) = delete;
    JobElement& operator=(const JobElement&) = delete;
    virtual ~JobElement() = default;

    // The started flag, one byte.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual void OnStart() = 0;
    virtual void OnFinish() = 0;

    // The owner one level up: a sub-task's task, a task's schema, a schema's job; none for a job.
    virtual std::shared_ptr<JobElement> GetOwner() const { return nullptr; }
    // The child's position (by address) among the children; their count when it is not one of them.
    virtual uint32_t GetChildIndex(const JobElement& child) const;
    // The child at that position; Serializer::DataNotYetAvailable when there is none.
    virtual std::shared_ptr<JobElement> GetChildAt(uint32_t position) const;

    bool IsStarted() const { return m_started; }
    // The first time: sets the flag, then runs OnStart.
    void Start();

protected:
    template <class T>
    std::shared_ptr<T> SharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> SharedAs() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

private:
    bool m_started = false;
};

} // namespace Build
