#pragma once
#include <cstdint>
#include "Construction/Geometry/RectZone.h"
#include "Tools/Vector.h"

namespace Build {

// The cells of a floor to clear of idle workers and machines, and the ring of
// cells around them that hands out their destinations, one cell a call, the
// next ring outward once one is used up.
class EvacuationZone {
public:
    using Point = Tarnwick::Vector3D<float>;

    EvacuationZone(const RectZone& zone, int16_t floor);
    virtual ~EvacuationZone() = default;

    // Where an actor at the position is to go: the position itself when it
    // stands outside the zone (a position at height 0 counts as floor 5), or
    // when the column of the ring it looks at has no walkable cell.
    virtual Point GetEvacuationPoint(const Point& position);

    const RectZone& GetZone() const { return m_zone; }
    const RectZone& GetRing() const { return m_ring; }
    int16_t GetZoneFloor() const { return m_zoneFloor; }

protected:
    RectZone m_zone;
    RectZone m_ring;
    int16_t m_zoneFloor;
    int16_t m_destinationFloor;
};

} // namespace Build
