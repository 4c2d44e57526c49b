#pragma once
#include <string>
#include "Message.h"

namespace Build {

class Worker;

// A worker by pointer and name. Requests (hire, dismiss) name the worker; the
// receiver of a hire writes the new worker back, so the worker is mutable.
class WorkerMessage : public Tarnwick::Message {
public:
    explicit WorkerMessage(unsigned id) : Message(id) {}

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    Worker* GetWorker() const { return m_worker; }
    // The receiver's answer to a hire.
    void SetWorker(Worker* worker) const { m_worker = worker; }

protected:
    mutable Worker* m_worker = nullptr;
    mutable std::string m_name;
};

} // namespace Build
