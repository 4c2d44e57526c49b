#pragma once
#include <cstdint>
#include <string>
#include "Message.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class WorkerInfo;

// The crew events: selection, creation and deletion, rally requests,
// membership, bonuses and the chief. Built for one id; the poster fills the
// fields that its id uses and leaves the others as they start.
class CrewMessage : public Tarnwick::Message {
public:
    explicit CrewMessage(unsigned id) : Message(id) {}

    // 56 the window that asked; 63, 64 the member (a CrewMember); 65 the driver;
    // 69 the chief (a Worker); 118 the worker whose morale changed.
    void* object = nullptr;
    // 65: the vehicle that the driver boarded.
    Tarnwick::BaseActor* secondObject = nullptr;
    Tarnwick::Vector3D<float> sparePosition;
    // 61: the crew whose rally point is asked for, what to do (0 set, 1 clear, 2 nothing) and where.
    uint8_t rallyCrew = 0;
    int32_t action = 2;
    Tarnwick::Vector3D<float> point;
    // 56-60, 62-65, 67-69: the crew concerned.
    uint8_t crew = 0;
    // 58-60.
    std::string name;
    std::string iconName;
    // 67, 68.
    int32_t bonus = 0;
    // 62: the work type whose priority changes, and the new priority.
    int32_t workType = 0;
    int32_t value = 0;
    // 69: the chief's record.
    WorkerInfo* workerRecord = nullptr;
};

} // namespace Build
