#pragma once
#include <cstdint>
#include <vector>

namespace Build {

// The floors a floor selection is measured against: the building's lowest floor,
// the scene's ground floor and the planned top floor.
struct FloorLevels {
    int16_t lowest = 0;
    int16_t ground = 0;
    int16_t plannedTop = 0;
};

// Each code is an exact category (lowest 1, under_ground 2, ground 4, above_ground 8,
// highest 16, all_floor 31); any other code matches no floor. An empty list matches
// every floor.
bool MatchesFloorSelection(const FloorLevels& levels, int16_t floor, const std::vector<int32_t>& codes);
// Some floor from first to last, both included, matches.
bool MatchesAnyFloorInRange(const FloorLevels& levels, int16_t first, int16_t last, const std::vector<int32_t>& codes);

} // namespace Build
