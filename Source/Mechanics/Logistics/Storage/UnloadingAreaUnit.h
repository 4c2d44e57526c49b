#pragma once
#include <cstdint>
#include <optional>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Immobile.h"
#include "Mechanics/Logistics/Storage/IMaterialStorageUnit.h"

namespace Build {

// One unit of an unloading area: a few cells at a local key of the area that
// hold at most one stack (shared with its neighbours for a stack wider than
// a unit). Shows the unit's marker while free and the stack's look for its
// quantity once stocked, with a steering obstacle over the look.
class UnloadingAreaUnit : public IMaterialStorageUnit {
public:
    // Free, nothing shown, keys and cells 0, no direction, no component type,
    // an obstacle of size 0 at the origin, not set up.
    UnloadingAreaUnit();

    // Takes its place and look from its area; while the site is below
    // milestone 4 the Default-layer legos of its footprint keep only the
    // unloading-area component.
    void Setup(const GridPoint& key, const GridPosition& anchor, const GridPosition& corner, LegoDirection direction,
               int16_t floor, LegoComponentType componentType);

    // "UnloadingAreaUnit", the unit base, its place and look, the displayed
    // quantity, the obstacle, "EndUnloadingAreaUnit"; reading sets it up.
    void Serialize(Tarnwick::Serializer& serializer) override;
    // The stack's look for its quantity on the Material layer, or the marker
    // on the Markers layer while it holds nothing.
    void RefreshDisplay() override;
    // Takes the shown look and its obstacle away.
    void HideDisplay() override;

    const GridPoint& GetKey() const { return m_key; }
    const GridPosition& GetAnchor() const { return m_anchor; }
    const GridPosition& GetCorner() const { return m_corner; }
    LegoDirection GetDirection() const { return m_direction; }
    LegoComponentType GetComponentType() const { return m_componentType; }
    int16_t GetFloor() const { return m_floor; }
    bool IsInitialised() const { return m_initialised; }
    const Tarnwick::Immobile& GetObstacle() const { return *m_obstacle; }

private:
    void ResetObstacle();
    void RebuildObstacle(LegoComponentType look);

    GridPoint m_key;
    GridPosition m_anchor;
    GridPosition m_corner;
    LegoDirection m_direction = 9;
    LegoComponentType m_componentType = 661;
    int16_t m_floor = 0;
    std::optional<Tarnwick::Immobile> m_obstacle;
    bool m_initialised = false;
};

} // namespace Build
