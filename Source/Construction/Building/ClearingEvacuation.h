#pragma once
#include <cstdint>
#include "Construction/Geometry/RectZone.h"
#include "Tools/Vector.h"

namespace Build::BuildingConstruction {

class BuildingManager;

// An evacuation of the clearing sequence: the zone to empty and the target
// zone its actors are sent to, which answers, actor by actor, where each one
// must walk. Each cell tried leaves the target, so successive actors go to
// successive cells; a target used up is filled again (one floor further down,
// or around the excavation again), a bounded number of times.
class ClearingEvacuation {
public:
    using Point = Tarnwick::Vector3D<float>;
    // The floor an actor at height 0 counts as standing on.
    static constexpr int16_t GroundHeightFloor = 5;
    // Refills of the target one answer may take before the actor stays.
    static constexpr int MaxRefills = 64;

    virtual ~ClearingEvacuation() = default;

    // Where the actor at the position must go; its own position when it
    // stands outside the zone or no target cell has ground to walk on.
    Point GetDestination(const Point& actor);

    const RectZone& GetZone() const { return m_zone; }
    const RectZone& GetTarget() const { return m_target; }
    int16_t GetZoneFloor() const { return m_zoneFloor; }
    int16_t GetTargetFloor() const { return m_targetFloor; }

protected:
    ClearingEvacuation(BuildingManager& manager, const RectZone& zone, int16_t floor);
    // Fills the empty target.
    virtual void Refill() = 0;

    BuildingManager& m_manager;
    RectZone m_zone;
    RectZone m_target;
    int16_t m_zoneFloor;
    int16_t m_targetFloor = 0;
};

// Empties a floor to the sectors of the floors below it, one floor after the
// other down to the excavation's bottom, then to the ring around the zone on
// the ground floor.
class FloorEvacuation : public ClearingEvacuation {
public:
    FloorEvacuation(BuildingManager& manager, const RectZone& zone, int16_t floor);
    int16_t GetCurrentFloor() const { return m_current; }

protected:
    void Refill() override { PrepareTarget(false); }

private:
    // Keeping the zone as it is (keep) or grown by a cell before the ring is taken.
    void PrepareTarget(bool keep);

    int16_t m_current;
};

// Empties a floor to the ring around the excavation on the ground floor.
class GroundEvacuation : public ClearingEvacuation {
public:
    GroundEvacuation(BuildingManager& manager, int16_t floor);

protected:
    void Refill() override;
};

} // namespace Build::BuildingConstruction
