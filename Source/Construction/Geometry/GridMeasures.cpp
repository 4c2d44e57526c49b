/*
 * Measures, orders and turns cells and points with free functions that hold no state. Empty lists
 * and tiles without present cells yield fixed fallback values instead of failing. Results in cells
 * are narrowed to 16 bits.
 */
#include "Construction/Geometry/GridMeasures.h"
#include <algorithm>
#include <cmath>
#include "Construction/Geometry/Tile.h"
#include "Tools/Toolbox.h"

namespace Build {

// The cast drops the fraction: (3, 4) gives 5 and (1, 1) gives 1.
int16_t GridLength(int32_t dx, int32_t dz) { return int16_t(std::sqrt(double(dx * dx + dz * dz))); }

int16_t GetNearestDistance(const GridPoint& cell, const std::vector<GridPoint>& cells) {
    int16_t nearest = -1;
    for (const GridPoint& other : cells) {
        const int16_t d = GridLength(other.x - cell.x, other.z - cell.z);
        // A negative nearest means no cell has been measured yet, so the first distance is taken
        // whatever its size.
        if (nearest < 0 || d < nearest) nearest = d;
    }
    return nearest;
}

GridPoint FloorDivideOffset(const GridPoint& from, int16_t step, const GridPoint& to) {
    const int32_t dx = to.x - from.x;
    // C++ division truncates toward zero, so one is taken off when there is a remainder and the
    // signs differ: dx -5 with step 4 gives -1, then -2. The step must not be zero.
    const int32_t q = dx / step - ((dx % step != 0) && ((dx < 0) != (step < 0)) ? 1 : 0);
    return GridPoint(int16_t(q), int16_t(to.z - from.z));
}

GridPoint GetMinimumCorner(const std::vector<GridPoint>& cells) {
    if (cells.empty()) return GridPoint(-1, -1);
    GridPoint corner = cells.front();
    // The corner need not be a listed cell: (3, 9) and (7, 2) give (3, 2).
    for (const GridPoint& c : cells) corner.x = std::min(corner.x, c.x), corner.z = std::min(corner.z, c.z);
    return corner;
}

GridPosition FindPresentCellOfLastColumn(const Tile& tile, int16_t floor) {
    GridPosition found(0, floor, 0);
    const GridPoint origin = tile.GetOrigin();
    for (int16_t i = 0; i < tile.GetWidth(); ++i)
        for (int16_t j = 0; j < tile.GetDepth(); ++j) {
            const GridPoint cell(int16_t(origin.x + i), int16_t(origin.z + j));
            if (tile.GetCell(cell)) {
                found = GridPosition(cell.x, floor, cell.z);
                // Leaves the inner loop only, so a later column with a present cell overwrites the
                // result, which ends at that column's smallest z.
                break;
            }
        }
    return found;
}

bool CompareCellsByZThenX(const GridPoint& a, const GridPoint& b) { return a.z < b.z || (a.z == b.z && a.x < b.x); }

bool CompareCellsByXThenZ(const GridPoint& a, const GridPoint& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); }

void RotateAroundY(Tarnwick::Vector3D<float>& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    // Both results are computed before v changes, since z needs the old x. A quarter turn takes
    // (1, 0) to (0, 1) in (x, z).
    const float x = v.x * c - v.z * s;
    const float z = v.x * s + v.z * c;
    v.x = x, v.z = z;
}

void RotatePointsAroundY(std::vector<Tarnwick::Vector3D<float>>& points, float degrees) {
    const float radians = Toolbox::DegreesToRadians(degrees);
    for (auto& p : points) RotateAroundY(p, radians);
}

} // namespace Build
