#pragma once
#include <cstdint>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"

namespace Build {

// The place of a cell on a zone's outline, also the side a building element
// faces: 0 to 3 the sides north, south, west, east; 4 to 7 the convex corners
// and 8 to 11 the concave corners north-west, north-east, south-west,
// south-east; 12 inner; 13 none. North is toward smaller z, west toward smaller x.
using Orientation = int32_t;

namespace Orientations {
constexpr Orientation North = 0;
constexpr Orientation South = 1;
constexpr Orientation West = 2;
constexpr Orientation East = 3;
constexpr Orientation ConvexNorthWest = 4;
constexpr Orientation ConvexNorthEast = 5;
constexpr Orientation ConvexSouthWest = 6;
constexpr Orientation ConvexSouthEast = 7;
constexpr Orientation ConcaveNorthWest = 8;
constexpr Orientation ConcaveNorthEast = 9;
constexpr Orientation ConcaveSouthWest = 10;
constexpr Orientation ConcaveSouthEast = 11;
constexpr Orientation Inner = 12;
constexpr Orientation None = 13;
} // namespace Orientations

// Groups: 1 sides, 2 convex corners, 3 concave corners, 0 everything else.
int32_t GetOrientationGroup(Orientation o);
// The lego direction of a code (0 north-west clockwise to 7 west, 8 for the rest), and back (12 for the rest).
int32_t OrientationToCompassIndex(Orientation o);
Orientation OrientationFromCompassIndex(int32_t index);
// 12 stays 12; anything outside 0 to 12 gives 13.
Orientation GetOppositeOrientation(Orientation o);
// The two sides that meet at a corner of either kind, north or south first; (13, 13) for the rest.
void GetCornerSides(Orientation corner, Orientation& northOrSouth, Orientation& westOrEast);
bool IsCornerOrientation(Orientation o);
bool IsWestOrEast(Orientation o);
bool IsNorthOrSouth(Orientation o);
Orientation ToConcaveOrientation(Orientation o);
// From the side words of rule places and tiles (north, east, south, west,
// north_east, north_west, south_east, south_west, floor): floor is inner.
Orientation OrientationFromPlaceSide(int32_t originSide);

// From a cell to the grid vertex where its side or corner starts.
GridPoint GetOrientationCornerOffset(Orientation o);
GridPoint AddOrientationOffset(const GridPoint& p, Orientation o);
GridPoint SubtractOrientationOffset(const GridPoint& p, Orientation o);
// The step along a side: (1, 0) for north and south, (0, 1) for west and east, (1, 1) otherwise.
GridPoint GetOrientationStep(Orientation o);
// The unit step outward of a side or corner, or inward when `inward` is 1.
GridPosition GetOrientationDirection(Orientation o, int32_t inward);

// Where a code sits on the ring round an item: south 0, east 1, north-east 2,
// south-east 3, west 4, north 5, north-west 6, south-west 7; 8 for the rest.
int32_t GetRingIndex(Orientation o);

// Appends the codes 0 to 12 of the group, ascending, after clearing when asked.
void GetOrientationsOfGroup(std::vector<Orientation>& out, int32_t group, bool clear);
// One code of the group drawn from the game's generator; 13 for a group without codes.
Orientation GetRandomOrientationOfGroup(int32_t group);

// One eighth of a turn along north, north-east, east ... north-west; corners
// of either kind step to sides. With keepConcave a convex result becomes concave.
Orientation RotateOrientationEighth(Orientation o, bool clockwise, bool keepConcave);
// Whole eighths of the angle; a positive angle turns north toward north-west.
Orientation RotateOrientation(Orientation o, float radians);

} // namespace Build
