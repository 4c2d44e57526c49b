/*
 * Keeps a box-shaped obstacle and its entry in the steering registry in step. The registry is
 * given the object's address, so each copy registers itself and the destructor takes the entry
 * out; SetRegistered is the one place that does either.
 */
#include "Immobile.h"
#include <algorithm>
#include "Serializer.h"
#include "SteeringRegistry.h"

namespace Tarnwick {

// Size 4 at (10,0,10) spans (8,-2,8) to (12,2,12). Size 0 stays unregistered.
Immobile::Immobile(const Point3& position, float size) : m_fromSize(true), m_position(position), m_size(size) {
    Point3 half(size / 2, size / 2, size / 2);
    m_minimum = position - half;
    m_maximum = position + half;
    SetRegistered(size != 0);
}

Immobile Immobile::FromCorners(const Point3& a, const Point3& b) {
    Immobile obstacle;
    // Centred in x and z, but y is taken from the first corner: (0,0,0) and (4,6,2) give (2,0,1).
    obstacle.m_position = Point3((a.x + b.x) / 2, a.y, (a.z + b.z) / 2);
    obstacle.m_minimum = Point3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    obstacle.m_maximum = Point3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    obstacle.SetRegistered(true);
    return obstacle;
}

Immobile::Immobile(const Immobile& other)
    : m_fromSize(other.m_fromSize), m_position(other.m_position), m_size(other.m_size), m_minimum(other.m_minimum),
      m_maximum(other.m_maximum) {
    // Not copied in the list above: SetRegistered would then see no change and skip the registry.
    SetRegistered(other.m_registered);
}

Immobile::~Immobile() { SetRegistered(false); }

void Immobile::SetRegistered(bool registered) {
    if (registered == m_registered) return;
    m_registered = registered;
    if (registered)
        SteeringRegistry::GetInstance().Add(this);
    else
        SteeringRegistry::GetInstance().Remove(this);
}

void Immobile::Serialize(Serializer& s) {
    s.Mark("Immobile");
    s.SerializeInt(m_position.x);
    s.SerializeInt(m_position.y);
    s.SerializeInt(m_position.z);
    s.SerializeInt(m_size);
    for (Point3* corner : {&m_minimum, &m_maximum}) {
        s.SerializeInt(corner->x);
        s.SerializeInt(corner->y);
        s.SerializeInt(corner->z);
    }
    s.SerializeByte(m_fromSize);
    // Read into a local, so that SetRegistered can compare it with the old flag and update the
    // registry.
    bool registered = m_registered;
    s.SerializeByte(registered);
    if (s.IsReading()) SetRegistered(registered);
    s.Mark("EndImmobile");
}

} // namespace Tarnwick
