/*
 * Converts orientation codes between numberings, splits corners into sides, and gives the grid
 * offsets and turns that belong to a code. Much of it rests on the numeric layout of the
 * constants: the groups are contiguous ranges, and both corner ranges run north-west, north-east,
 * south-west, south-east. GetOrientationGroup and GetCornerSides carry that layout for the other
 * functions, and the tables are indexed by it directly. Renumbering a constant therefore means
 * revisiting the ranges, the arithmetic and the tables together.
 */
#include "Construction/Geometry/Orientation.h"
#include "Tools/Toolbox.h"

namespace Build {

using namespace Orientations;

namespace {
const Orientation OrientationByCompassIndex[8] = {ConvexNorthWest, North, ConvexNorthEast, East,
                                                  ConvexSouthEast, South, ConvexSouthWest, West};
// Indexed by the code itself, 0 to 12, so the entries must stay in the order of the constants.
// Corners keep their kind: convex maps to convex and concave to concave.
const Orientation OppositeOrientation[13] = {South,
                                             North,
                                             East,
                                             West,
                                             ConvexSouthEast,
                                             ConvexSouthWest,
                                             ConvexNorthEast,
                                             ConvexNorthWest,
                                             ConcaveSouthEast,
                                             ConcaveSouthWest,
                                             ConcaveNorthEast,
                                             ConcaveNorthWest,
                                             Inner};
const Orientation OrientationByPlaceSide[9] = {
    North, East, South, West, ConvexNorthEast, ConvexNorthWest, ConvexSouthEast, ConvexSouthWest, Inner};
} // namespace

int32_t GetOrientationGroup(Orientation o) {
    if (o >= North && o <= East) return 1;
    if (o >= ConvexNorthWest && o <= ConvexSouthEast) return 2;
    if (o >= ConcaveNorthWest && o <= ConcaveSouthEast) return 3;
    return 0;
}

// Convex and concave corners share an index, so a trip there and back loses the kind:
// ConcaveNorthEast (9) gives 2, which comes back as ConvexNorthEast (5).
int32_t OrientationToCompassIndex(Orientation o) {
    switch (o) {
    case North: return 1;
    case South: return 5;
    case West: return 7;
    case East: return 3;
    case ConvexNorthWest:
    case ConcaveNorthWest: return 0;
    case ConvexNorthEast:
    case ConcaveNorthEast: return 2;
    case ConvexSouthWest:
    case ConcaveSouthWest: return 6;
    case ConvexSouthEast:
    case ConcaveSouthEast: return 4;
    default: return 8;
    }
}

Orientation OrientationFromCompassIndex(int32_t index) {
    return index >= 0 && index < 8 ? OrientationByCompassIndex[index] : Inner;
}

Orientation GetOppositeOrientation(Orientation o) { return o >= 0 && o <= Inner ? OppositeOrientation[o] : None; }

void GetCornerSides(Orientation corner, Orientation& northOrSouth, Orientation& westOrEast) {
    northOrSouth = westOrEast = None;
    if (!IsCornerOrientation(corner)) return;
    // The remainder folds the concave range onto the convex one: ConcaveSouthWest is 10, 10 - 4 =
    // 6, and 6 % 4 = 2, so south and west.
    const int32_t which = (corner - ConvexNorthWest) % 4; // 0 NW, 1 NE, 2 SW, 3 SE
    northOrSouth = which < 2 ? North : South;
    westOrEast = which % 2 == 0 ? West : East;
}

bool IsCornerOrientation(Orientation o) {
    const int32_t group = GetOrientationGroup(o);
    return group == 2 || group == 3;
}

bool IsWestOrEast(Orientation o) { return o == West || o == East; }

bool IsNorthOrSouth(Orientation o) { return o == North || o == South; }

// Each concave code lies four above its convex twin; sides, inner and codes already concave pass
// unchanged.
Orientation ToConcaveOrientation(Orientation o) { return GetOrientationGroup(o) == 2 ? o + 4 : o; }

Orientation OrientationFromPlaceSide(int32_t originSide) {
    return originSide >= 0 && originSide < 9 ? OrientationByPlaceSide[originSide] : None;
}

// A cell's own coordinates name its north-west vertex, so codes that start there, north and west
// among them, need no offset, as do inner and none.
GridPoint GetOrientationCornerOffset(Orientation o) {
    switch (o) {
    case South:
    case ConvexSouthWest:
    case ConcaveSouthWest: return GridPoint(0, 1);
    case East:
    case ConvexNorthEast:
    case ConcaveNorthEast: return GridPoint(1, 0);
    case ConvexSouthEast:
    case ConcaveSouthEast: return GridPoint(1, 1);
    default: return GridPoint(0, 0);
    }
}

GridPoint AddOrientationOffset(const GridPoint& p, Orientation o) {
    const GridPoint d = GetOrientationCornerOffset(o);
    return GridPoint(int16_t(p.x + d.x), int16_t(p.z + d.z));
}

GridPoint SubtractOrientationOffset(const GridPoint& p, Orientation o) {
    const GridPoint d = GetOrientationCornerOffset(o);
    return GridPoint(int16_t(p.x - d.x), int16_t(p.z - d.z));
}

GridPoint GetOrientationStep(Orientation o) {
    if (IsNorthOrSouth(o)) return GridPoint(1, 0);
    if (IsWestOrEast(o)) return GridPoint(0, 1);
    return GridPoint(1, 1);
}

GridPosition GetOrientationDirection(Orientation o, int32_t inward) {
    int16_t dx = 0, dz = 0;
    switch (o) {
    case North: dz = -1; break;
    case South: dz = 1; break;
    case West: dx = -1; break;
    case East: dx = 1; break;
    default:
        if (IsCornerOrientation(o)) {
            Orientation northOrSouth, westOrEast;
            GetCornerSides(o, northOrSouth, westOrEast);
            // Corners step diagonally, one cell on both axes: north-west gives (-1, 0, -1). Inner
            // and none skip this and keep a zero step.
            dx = westOrEast == West ? -1 : 1;
            dz = northOrSouth == North ? -1 : 1;
        }
        break;
    }
    if (inward == 1) dx = int16_t(-dx), dz = int16_t(-dz);
    return GridPosition(dx, 0, dz);
}

void GetOrientationsOfGroup(std::vector<Orientation>& out, int32_t group, bool clear) {
    if (clear) out.clear();
    // The loop ends at Inner, so group 0 yields Inner but not None.
    for (Orientation o = North; o <= Inner; ++o)
        if (GetOrientationGroup(o) == group) out.push_back(o);
}

Orientation GetRandomOrientationOfGroup(int32_t group) {
    std::vector<Orientation> codes;
    GetOrientationsOfGroup(codes, group, true);
    // A group number without codes would index an empty list.
    if (codes.empty()) return None;
    return codes[size_t(Toolbox::RandomInt(0, int32_t(codes.size())))];
}

Orientation RotateOrientationEighth(Orientation o, bool clockwise, bool keepConcave) {
    if (o < 0 || o > Inner) return o;
    Orientation result;
    switch (o) {
    case North:
    // Inner has no direction of its own and turns as if it were north.
    case Inner: result = clockwise ? ConvexNorthEast : ConvexNorthWest; break;
    case South: result = clockwise ? ConvexSouthWest : ConvexSouthEast; break;
    case West: result = clockwise ? ConvexNorthWest : ConvexSouthWest; break;
    case East: result = clockwise ? ConvexSouthEast : ConvexNorthEast; break;
    default: {
        Orientation northOrSouth, westOrEast;
        GetCornerSides(o, northOrSouth, westOrEast);
        // Clockwise, the north-west and south-east corners step to their north or south side, the
        // other two to their west or east side; the other way round counter-clockwise.
        const bool toNorthOrSouth = (northOrSouth == North) == (westOrEast == West) ? clockwise : !clockwise;
        // Clockwise from north-west the two comparisons agree, so the result is north; from
        // north-east they differ, so it is east.
        result = toNorthOrSouth ? northOrSouth : westOrEast;
        break;
    }
    }
    // Only a corner result is affected; a side stays a side even when keepConcave is set.
    return keepConcave ? ToConcaveOrientation(result) : result;
}

Orientation RotateOrientation(Orientation o, float radians) {
    // The divisor is a quarter of pi, and the cast cuts toward zero: 2.0 radians is 2.54 eighths
    // and counts as 2, which takes north through north-west to west.
    const int16_t eighths = int16_t(radians / 0.7853982f);
    // Drops whole turns but keeps the sign, so 9 eighths become 1 and -9 become -1.
    const int16_t steps = int16_t(eighths % 8);
    // Read before the loop because every second step lands on a side, where the kind is lost.
    // ConcaveNorthWest turned by two eighths passes West and ends at ConcaveSouthWest.
    const bool keepConcave = GetOrientationGroup(o) == 3;
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) o = RotateOrientationEighth(o, eighths < 0, keepConcave);
    return o;
}

// Concave corners have no place on this ring and give 8, unlike in OrientationToCompassIndex,
// where they share the convex index.
int32_t GetRingIndex(Orientation o) {
    switch (o) {
    case South: return 0;
    case East: return 1;
    case ConvexNorthEast: return 2;
    case ConvexSouthEast: return 3;
    case West: return 4;
    case North: return 5;
    case ConvexNorthWest: return 6;
    case ConvexSouthWest: return 7;
    default: return 8;
    }
}

} // namespace Build
