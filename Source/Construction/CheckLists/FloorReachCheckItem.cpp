/*
 * Judges one floor against the floor number that BuildingManager gives as the uplift's, read once
 * at construction. Both checks share the same two exemptions and then give opposite answers from
 * areas measured afresh on each call.
 */
#include "Construction/CheckLists/FloorReachCheckItem.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/CheckLists/FloorCheckAreas.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build {

using BuildingConstruction::BuildingManager;

FloorReachCheckItem::FloorReachCheckItem(int16_t floor, const FloorNameSource& floorName)
    : m_floor(floor), m_floorToReach(BuildingManager::GetInstance().GetArchimedeUplift()),
      m_grid(BuildingManager::GetInstance().GetSectorGrid(floor)) {
    m_text = FloorCheckAreas::FloorText("_2094", m_floorToReach, floorName);
}

bool FloorReachCheckItem::IsCheckable() const {
    // With -3 as the floor to reach, floor -3 passes here, -4 passes if open, and -5 depends on
    // its areas. The grid is dereferenced only below the floor to reach.
    if (m_floor >= m_floorToReach) return true;
    const FloorCheckAreas areas(*m_grid);
    if (m_floor == m_floorToReach - 1 && areas.IsOpen()) return true;
    return areas.unbuildable == areas.zone;
}

bool FloorReachCheckItem::IsSatisfied() const {
    if (m_floor >= m_floorToReach) return true;
    const FloorCheckAreas areas(*m_grid);
    if (m_floor == m_floorToReach - 1 && areas.IsOpen()) return true;
    return areas.unbuildable != areas.zone;
}

} // namespace Build
