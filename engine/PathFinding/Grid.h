#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include "Tools/Vector.h"

namespace Tarnwick {
namespace PathFinding {

// A grid point: x and y are horizontal cell coordinates, z is the level.
using Point = Vector3D<float>;
// A cell: the three coordinates of a point truncated toward zero.
using Cell = Vector3D<int16_t>;

// Sides of a cell, in the order of the direction table.
enum Side : int { SideMinusY = 0, SidePlusX = 1, SideMinusX = 2, SidePlusY = 3, SideCount = 4 };

// A byte per side; a non-zero byte closes the side (a wall).
using SideFlags = std::array<uint8_t, SideCount>;

constexpr int DirectionX[SideCount] = {0, 1, -1, 0};
constexpr int DirectionY[SideCount] = {-1, 0, 0, 1};

// Truncation toward zero into the 16-bit cell range; values beyond it (and NaN)
// land on the range's ends instead of being undefined.
inline int16_t ToCellCoordinate(float value) {
    if (!(value > -32768.0f)) return INT16_MIN;
    if (!(value < 32767.0f)) return INT16_MAX;
    return static_cast<int16_t>(value);
}

inline Cell CellOf(const Point& p) { return Cell(ToCellCoordinate(p.x), ToCellCoordinate(p.y), ToCellCoordinate(p.z)); }

inline float Distance(const Point& a, const Point& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A wall segment or an edge in the horizontal plane: (x0, y0) to (x1, y1).
struct WallSegment {
    float x0, y0, x1, y1;
    bool operator==(const WallSegment& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

} // namespace PathFinding
} // namespace Tarnwick
