#pragma once
#include <cstdint>
#include <vector>
#include "Construction/Geometry/GridPoint.h"

namespace Build::BuildingConstruction {

// What the construction registered on the four sides of every cell of one
// floor's rectangle: walls, door and window pieces, piers. A floor never
// selected has an empty row.
struct RegistryRow {
    // Kinds of an entry; 0 is nothing.
    enum Kind : int32_t {
        Wall = 1,
        DoorMiddle = 2,
        DoorStart = 3,
        DoorEnd = 4,
        WindowMiddle = 5,
        WindowStart = 6,
        WindowEnd = 7,
        Pier = 8
    };

    int16_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    // Four per cell, row by row: side + ((z - z0) * (x1 - x0) + (x - x0)) * 4.
    std::vector<int32_t> cells;

    bool Holds(const GridPoint& cell) const {
        return !cells.empty() && x0 <= cell.x && cell.x < x1 && z0 <= cell.z && cell.z < z1;
    }
    // Null for a cell outside the row or a side outside 0 to 3.
    int32_t* At(const GridPoint& cell, int side) {
        if (!Holds(cell) || side < 0 || side > 3) return nullptr;
        return &cells[size_t(side) + (size_t(cell.z - z0) * size_t(x1 - x0) + size_t(cell.x - x0)) * 4];
    }
    const int32_t* At(const GridPoint& cell, int side) const { return const_cast<RegistryRow*>(this)->At(cell, side); }
};

} // namespace Build::BuildingConstruction
