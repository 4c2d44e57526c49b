#pragma once
#include <cstdint>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Tools/Vector.h"

namespace Build {

class Tile;

// The small measures and orders the tiling applies to cells and lists of
// cells of one floor: whole-cell lengths, the nearest of a list, blocks of
// cells counted from an origin, the smallest corner, and world turns about
// the vertical axis.

// The whole part of the Euclidean length; the squares are summed in 32 bits.
int16_t GridLength(int32_t dx, int32_t dz);
// The smallest GridLength from the cell to a cell of the list; -1 for none.
int16_t GetNearestDistance(const GridPoint& cell, const std::vector<GridPoint>& cells);
// ((to.x - from.x) divided by step, rounded toward minus infinity, to.z - from.z).
GridPoint FloorDivideOffset(const GridPoint& from, int16_t step, const GridPoint& to);
// The smallest x and the smallest z of the list, each on its own; (-1, -1) for none.
GridPoint GetMinimumCorner(const std::vector<GridPoint>& cells);
// The first present cell of the tile's last column that holds any; (0, floor, 0) when none is.
GridPosition FindPresentCellOfLastColumn(const Tile& tile, int16_t floor);

bool CompareCellsByZThenX(const GridPoint& a, const GridPoint& b);
bool CompareCellsByXThenZ(const GridPoint& a, const GridPoint& b);
inline bool IsNotAfter16(int16_t a, int16_t b) { return a <= b; }
inline bool IsEqualInt(int32_t a, int32_t b) { return a == b; }

// Turns the vector about the vertical axis by the angle in radians.
void RotateAroundY(Tarnwick::Vector3D<float>& vector, float radians);
// Every point of the list, by the angle in degrees.
void RotatePointsAroundY(std::vector<Tarnwick::Vector3D<float>>& points, float degrees);

} // namespace Build
