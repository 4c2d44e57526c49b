/*
 * Does the arithmetic of compass directions: opposites, cell offsets, and joining or splitting
 * diagonals. It rests on the clockwise numbering from north-west, which also indexes both tables,
 * so renumbering a direction means reordering them. The functions keep no state, and a value they
 * cannot handle gets a fixed fallback instead of an error.
 */
#include "Construction/Lego/LegoDirection.h"

namespace Build {

using namespace LegoDirections;

const char* const LegoDirections::ElementNames[9] = {"NORTHWEST", "NORTH",     "NORTHEAST", "EAST",       "SOUTHEAST",
                                                     "SOUTH",     "SOUTHWEST", "WEST",      "UNSPECIFIED"};

namespace {
const GridPoint Offsets[9] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}};

bool IsDirection(LegoDirection d) { return d >= NorthWest && d <= Unspecified; }
} // namespace

LegoDirection GetOppositeDirection(LegoDirection d) {
    if (d == Unspecified) return Unspecified;
    if (d < NorthWest || d > West) return None;
    // Half a turn is four steps: NorthEast 2 gives 6, SouthWest, and West 7 gives 11 % 8 = 3,
    // East.
    return (d + 4) % 8;
}

GridPoint GetDirectionOffset(LegoDirection d) { return IsDirection(d) ? Offsets[d] : GridPoint(); }

GridPoint GetOppositeDirectionOffset(LegoDirection d) {
    const GridPoint o = GetDirectionOffset(d);
    return GridPoint(int16_t(-o.x), int16_t(-o.z));
}

// The argument that is North or South leads, and the other counts as west unless it is East. So
// (East, South) is swapped and gives SouthEast, while a pair without North or South gives
// NorthWest.
LegoDirection CombineDirections(LegoDirection a, LegoDirection b) {
    LegoDirection northSouth = a, eastWest = b;
    if (a != North && a != South) {
        if (b != North && b != South) return NorthWest;
        northSouth = b;
        eastWest = a;
    }
    if (northSouth == North) return eastWest == East ? NorthEast : NorthWest;
    return eastWest == East ? SouthEast : SouthWest;
}

std::pair<LegoDirection, LegoDirection> SplitDiagonalDirection(LegoDirection diagonal) {
    switch (diagonal) {
    case NorthEast: return {North, East};
    case SouthEast: return {South, East};
    case SouthWest: return {South, West};
    default: return {North, West};
    }
}

LegoDirection GetNorthSouthPart(LegoDirection diagonal) { return SplitDiagonalDirection(diagonal).first; }

LegoDirection GetEastWestPart(LegoDirection diagonal) { return SplitDiagonalDirection(diagonal).second; }

LegoDirection GetSideBetweenDiagonals(LegoDirection a, LegoDirection b) {
    auto pair = [a, b](LegoDirection x, LegoDirection y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair(NorthWest, NorthEast)) return North;
    if (pair(NorthEast, SouthEast)) return East;
    if (pair(SouthEast, SouthWest)) return South;
    if (pair(SouthWest, NorthWest)) return West;
    return Unspecified;
}

} // namespace Build
