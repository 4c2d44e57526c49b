/*
 * Holds an axis-aligned block of grid cells and answers which cells lie in it, with each maximum
 * standing one past the last cell.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include "PathFinding/Grid.h"

namespace Tarnwick {
namespace PathFinding {

// A box of cells: minimum inclusive, maximum exclusive on every axis.
struct GridBox {
    int16_t minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;

    GridBox() = default;
    GridBox(int16_t x0, int16_t y0, int16_t z0, int16_t x1, int16_t y1, int16_t z1) {
        SetFromCorners(x0, y0, z0, x1, y1, z1);
    }

    // The corners may come in any order: x 7 and 3 give minX 3 and maxX 7, which hold the cells 3
    // to 6. Equal coordinates on an axis give an empty box.
    void SetFromCorners(int16_t x0, int16_t y0, int16_t z0, int16_t x1, int16_t y1, int16_t z1) {
        minX = std::min(x0, x1);
        maxX = std::max(x0, x1);
        minY = std::min(y0, y1);
        maxY = std::max(y0, y1);
        minZ = std::min(z0, z1);
        maxZ = std::max(z0, z1);
    }
    bool HoldsCell(int x, int y, int z) const {
        return minX <= x && x < maxX && minY <= y && y < maxY && minZ <= z && z < maxZ;
    }
    bool HoldsCell(const Cell& c) const { return HoldsCell(c.x, c.y, c.z); }
    // This compares for equality, so a box filled in by hand with a minimum above its maximum does
    // not count as empty.
    bool IsEmpty() const { return minX == maxX || minY == maxY || minZ == maxZ; }
    long long CellCount() const { return (long long)(maxX - minX) * (maxY - minY) * (maxZ - minZ); }
    bool operator==(const GridBox& o) const {
        return minX == o.minX && minY == o.minY && minZ == o.minZ && maxX == o.maxX && maxY == o.maxY && maxZ == o.maxZ;
    }
    bool operator!=(const GridBox& o) const { return !(*this == o); }
};

} // namespace PathFinding
} // namespace Tarnwick
