#pragma once
#include <cstdint>
#include <utility>
#include "Construction/Geometry/GridPoint.h"

namespace Build {

// The direction a lego component is seen in: 0 to 7 clockwise from north-west,
// 8 unspecified, 9 none. North is toward smaller z, east toward larger x.
using LegoDirection = int32_t;

namespace LegoDirections {
constexpr LegoDirection NorthWest = 0;
constexpr LegoDirection North = 1;
constexpr LegoDirection NorthEast = 2;
constexpr LegoDirection East = 3;
constexpr LegoDirection SouthEast = 4;
constexpr LegoDirection South = 5;
constexpr LegoDirection SouthWest = 6;
constexpr LegoDirection West = 7;
constexpr LegoDirection Unspecified = 8;
constexpr LegoDirection None = 9;
// The element names of the catalogue file, by direction 0 to 8.
extern const char* const ElementNames[9];
} // namespace LegoDirections

// Opposite directions pair up; 8 stays 8, any other value gives 9.
LegoDirection GetOppositeDirection(LegoDirection direction);
// The neighbouring cell's offset (dx, dz); (0, 0) outside 0 to 8.
GridPoint GetDirectionOffset(LegoDirection direction);
GridPoint GetOppositeDirectionOffset(LegoDirection direction);
// The diagonal of a north/south direction and an east/west one, in either order.
LegoDirection CombineDirections(LegoDirection a, LegoDirection b);
// (north/south part, east/west part) of a diagonal; (North, West) for any other value.
std::pair<LegoDirection, LegoDirection> SplitDiagonalDirection(LegoDirection diagonal);
LegoDirection GetNorthSouthPart(LegoDirection diagonal);
LegoDirection GetEastWestPart(LegoDirection diagonal);
// The side two neighbouring diagonals share, in either order; 8 for any other pair.
LegoDirection GetSideBetweenDiagonals(LegoDirection a, LegoDirection b);

} // namespace Build
