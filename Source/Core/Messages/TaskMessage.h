#pragma once
#include <cstdint>
#include <memory>
#include "Message.h"

namespace Build {

class JobElement;

// A task instance whose state changed; receivers may answer in the two values.
class TaskMessage : public Tarnwick::Message {
public:
    TaskMessage(unsigned id, std::shared_ptr<JobElement> task) : Message(id), m_task(std::move(task)) {}

    std::shared_ptr<JobElement> GetTask() const { return m_task; }

    mutable int32_t first = 0;
    mutable int32_t second = 0;

private:
    std::shared_ptr<JobElement> m_task;
};

} // namespace Build
