#pragma once
#include <string>
#include "Construction/CheckLists/FloorNames.h"

namespace Build {

class SectorGrid;

// The areas of a floor that its check items weigh: its building zones,
// what of them cannot be built on, and whether something can be built there
// at all (not every cell unbuildable, and some zone).
struct FloorCheckAreas {
    explicit FloorCheckAreas(const SectorGrid& grid);

    int zone;
    int unbuildable;
    bool IsOpen() const { return unbuildable != zone && zone != 0; }

    // The localised text of the id with "%number" replaced by the floor's name.
    static std::string FloorText(const char* textId, int16_t floor, const FloorNameSource& floorName);
};

} // namespace Build
