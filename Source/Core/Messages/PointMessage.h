#pragma once
#include "Core/Messages/EmptyMessage.h"
#include "Tools/Vector.h"

namespace Build {

// A point of the world (three 4-byte values).
class PointMessage : public EmptyMessage {
public:
    PointMessage(unsigned id, const Tarnwick::Vector3D<float>& point) : EmptyMessage(id), m_point(point) {}

    const Tarnwick::Vector3D<float>& GetPoint() const { return m_point; }

private:
    Tarnwick::Vector3D<float> m_point;
};

} // namespace Build
