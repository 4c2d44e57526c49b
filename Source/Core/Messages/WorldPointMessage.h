#pragma once
#include "Message.h"
#include "Tools/Vector.h"

namespace Build {

// A point of the world: where a need's icon took or left its cell.
class WorldPointMessage : public Tarnwick::Message {
public:
    WorldPointMessage(unsigned id, const Tarnwick::Vector3D<float>& point) : Message(id), point(point) {}

    Tarnwick::Vector3D<float> point;
};

} // namespace Build
