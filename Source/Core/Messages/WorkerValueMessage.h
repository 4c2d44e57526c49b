#pragma once
#include <cstdint>
#include "Message.h"

namespace Tarnwick {
class BaseActor;
}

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
    // The machine whose work step ended, for a machine's event.
    Tarnwick::BaseActor* GetActor() const { return m_actor; }
    void SetActor(Tarnwick::BaseActor* actor) { m_actor = actor; }

private:
    int32_t m_value;
    Worker* m_worker;
    Tarnwick::BaseActor* m_actor = nullptr;
};

} // namespace Build
