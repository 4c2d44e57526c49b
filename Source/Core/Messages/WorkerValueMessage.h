#pragma once
#include <cstdint>
#include "Message.h"

namespace Build {

class Worker;

// An event value for one worker.
class WorkerValueMessage : public Tarnwick::Message {
public:
    WorkerValueMessage(unsigned id, Worker* worker, int32_t value) : Message(id), m_value(value), m_worker(worker) {}

    void SetValue(int32_t value) { m_value = value; }
    void SetWorker(Worker* worker) { m_worker = worker; }
    int32_t GetValue() const { return m_value; }
    Worker* GetWorker() const { return m_worker; }

private:
    int32_t m_value;
    Worker* m_worker;
};

} // namespace Build
