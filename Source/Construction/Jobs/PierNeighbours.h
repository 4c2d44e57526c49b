#pragma once
#include <array>
#include <vector>
#include "Construction/Building/BuildingManager.h"

namespace Build {

// For each pier of a floor, its nearest pier north, east, south and west on
// its own column or row (the first in the list on ties; the list's size where
// there is none). A second pier on the same cell counts as south, at no
// distance. Sorted look-ups, so that a floor of many piers costs no more than
// its sort.
std::vector<std::array<size_t, 4>> FindNearestPiers(const BuildingConstruction::BuildingManager::PierList& piers);

} // namespace Build
