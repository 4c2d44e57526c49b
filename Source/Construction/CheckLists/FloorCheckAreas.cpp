/*
 * Copies a floor's zone and unbuildable areas from its grid once, and builds floor texts; without
 * a name source, floor 3 is simply written as "3".
 */
#include "Construction/CheckLists/FloorCheckAreas.h"
#include "Construction/Sectors/Checks/SectorRuleCheck.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build {

FloorCheckAreas::FloorCheckAreas(const SectorGrid& grid)
    : zone(grid.GetFloorArea()), unbuildable(grid.GetNoBuildArea()) {}

std::string FloorCheckAreas::FloorText(const char* textId, int16_t floor, const FloorNameSource& floorName) {
    const std::string name = floorName ? floorName(floor) : std::to_string(floor);
    return SectorRuleCheck::Text(textId, {{"%number", name}});
}

} // namespace Build
