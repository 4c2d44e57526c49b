#pragma once
#include "IReceiver.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"

namespace Build {

class IMaterialHandler;

// The load a handler carries, to be stored wherever it fits. Valid while its
// handler is there and still carries something; the actor's removal ends it.
class HandlingUnloadTask : public HandlingTask, public Tarnwick::IReceiver {
public:
    // The handler's load; subscribes to the messenger.
    HandlingUnloadTask(Logistics& logistics, IMaterialHandler& handler);
    // For loading.
    HandlingUnloadTask();
    ~HandlingUnloadTask() override;

    int32_t GetTaskType() const override { return TypeUnload; }
    bool IsValid() const override;
    bool IsInterestedIn(unsigned id) const override;
    void HandleMessage(const Tarnwick::Message& message) override;
};

} // namespace Build
