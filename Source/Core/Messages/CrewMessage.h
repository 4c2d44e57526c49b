#pragma once
#include <cstdint>
#include <string>
#include "Message.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

// About a crew: its number, a member (or a window), a block position and
// floor, its name and icon.
class CrewMessage : public Tarnwick::Message {
public:
    CrewMessage(unsigned id, int16_t crewNumber, Tarnwick::BaseActor* member = nullptr)
        : Message(id), crew(crewNumber), actor(member) {}

    int16_t crew;
    Tarnwick::BaseActor* actor;
    void* window = nullptr;
    int16_t blockX = -1, blockZ = -1, floor = -1;
    std::string name;
    std::string icon;
};

} // namespace Build
