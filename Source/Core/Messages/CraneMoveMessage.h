#pragma once
#include "Message.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

// Moves a crane actor to a block, facing along a vector.
class CraneMoveMessage : public Tarnwick::Message {
public:
    CraneMoveMessage(unsigned id, Tarnwick::BaseActor* actor, const Tarnwick::Vector3D<short>& block,
                     const Tarnwick::Vector3D<float>& vector)
        : Message(id), m_actor(actor), m_block(block), m_vector(vector) {}

    Tarnwick::BaseActor* GetActor() const { return m_actor; }
    const Tarnwick::Vector3D<short>& GetBlock() const { return m_block; }
    const Tarnwick::Vector3D<float>& GetVector() const { return m_vector; }

private:
    Tarnwick::BaseActor* m_actor;
    Tarnwick::Vector3D<short> m_block; // x, floor, z
    Tarnwick::Vector3D<float> m_vector;
};

} // namespace Build
