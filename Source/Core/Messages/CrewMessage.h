#pragma once
#include <cstdint>
#include <string>
#include "Message.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

// About a crew: its number, a member (or a window), a block position and
// floor, its name and icon; for moves, where to, with a sub-kind that tells
// the receivers what the move is.
class CrewMessage : public Tarnwick::Message {
public:
    CrewMessage(unsigned id, int16_t crewNumber, Tarnwick::BaseActor* member = nullptr)
        : Message(id), crew(crewNumber), actor(member) {}
    CrewMessage(unsigned id, int16_t crewNumber, Tarnwick::BaseActor* member, int32_t moveKind,
                const Tarnwick::Vector3D<float>& to)
        : Message(id), crew(crewNumber), actor(member), subKind(moveKind), position(to) {}

    int16_t GetCrew() const { return crew; }
    Tarnwick::BaseActor* GetMember() const { return actor; }
    int32_t GetSubKind() const { return subKind; }
    const Tarnwick::Vector3D<float>& GetPosition() const { return position; }

    int16_t crew;
    Tarnwick::BaseActor* actor;
    void* window = nullptr;
    int16_t blockX = -1, blockZ = -1, floor = -1;
    std::string name;
    std::string icon;
    int32_t subKind = 0;
    Tarnwick::Vector3D<float> position;
};

} // namespace Build
