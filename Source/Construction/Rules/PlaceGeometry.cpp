/*
 * Works with sides and corners of cells and tiles, where x grows to the east and z to the south.
 * Rule places are written for a tile facing south; OriginSideInFrame turns a side, and
 * RotatePlaceOffset an offset, by the same quarter turns to fit a tile's actual side.
 * GetTileSideAnchor uses the turned side to pick a cell of the tile's box. The lookup tables are
 * indexed by side number, so they depend on the order of the OriginSide values.
 */
#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

namespace {
// Sides run north, west, south, east and back to north, and corners make the same round, so four
// turns restore any of them. Floor stays floor.
int32_t QuarterCounterClockwise(int32_t side) {
    switch (side) {
    case SideNorth: return SideWest;
    case SideEast: return SideNorth;
    case SideSouth: return SideEast;
    case SideWest: return SideSouth;
    case SideNorthEast: return SideNorthWest;
    case SideNorthWest: return SideSouthWest;
    case SideSouthEast: return SideNorthEast;
    case SideSouthWest: return SideSouthEast;
    case SideFloor: return SideFloor;
    default: return SideNone;
    }
}
// Sums of int16_t are computed as int; this brings them back to the coordinate type.
int16_t S(int v) { return static_cast<int16_t>(v); }
} // namespace

int32_t OriginSideToLegoDirection(int32_t side) {
    // One entry per side, from north to floor, in the order of OriginSideNames.
    static const int32_t directions[9] = {1, 3, 5, 7, 2, 0, 4, 6, 8};
    return side >= SideNorth && side <= SideFloor ? directions[side] : 9;
}

int32_t OrientationToOriginSide(int32_t orientation) {
    // The four corners occur twice, at 4 to 7 and at 8 to 11, so the difference between the two
    // kinds of corner is lost in the result. Code 12 is the floor.
    static const int32_t sides[13] = {SideNorth,     SideSouth,     SideWest,      SideEast,      SideNorthWest,
                                      SideNorthEast, SideSouthWest, SideSouthEast, SideNorthWest, SideNorthEast,
                                      SideSouthWest, SideSouthEast, SideFloor};
    return orientation >= 0 && orientation <= 12 ? sides[orientation] : SideNone;
}

int32_t GetOppositeOriginSide(int32_t side, bool opposite) {
    if (!opposite) return side;
    static const int32_t sides[9] = {SideSouth,     SideWest,      SideNorth,     SideEast, SideSouthWest,
                                     SideSouthEast, SideNorthWest, SideNorthEast, SideFloor};
    return side >= SideNorth && side <= SideFloor ? sides[side] : SideNone;
}

int32_t RotateOriginSideQuarter(int32_t side, bool counterClockwise) {
    // Turning clockwise is done as a half turn followed by a counter-clockwise quarter: north goes
    // to south and then to east.
    return counterClockwise ? QuarterCounterClockwise(side)
                            : QuarterCounterClockwise(GetOppositeOriginSide(side, true));
}

int32_t CombineOriginSides(int32_t first, int32_t second) {
    // This test comes first, so a floor as second side keeps the first side even when that is a
    // corner.
    if (second == SideFloor) return first;
    switch (first) {
    // A second side that doesn't cross the first is ignored: north with south stays north.
    case SideNorth: return second == SideEast ? SideNorthEast : second == SideWest ? SideNorthWest : SideNorth;
    case SideEast: return second == SideNorth ? SideNorthEast : second == SideSouth ? SideSouthEast : SideEast;
    case SideSouth: return second == SideEast ? SideSouthEast : second == SideWest ? SideSouthWest : SideSouth;
    case SideWest: return second == SideNorth ? SideNorthWest : second == SideSouth ? SideSouthWest : SideWest;
    // A corner as the first side also lands here and gives way to the second.
    default: return second;
    }
}

GridPoint GetInwardStep(int32_t side) {
    switch (side) {
    case SideNorth: return GridPoint(0, 1);
    case SideEast: return GridPoint(-1, 0);
    case SideSouth: return GridPoint(0, -1);
    case SideWest: return GridPoint(1, 0);
    case SideNorthEast: return GridPoint(-1, 1);
    case SideNorthWest: return GridPoint(1, 1);
    case SideSouthEast: return GridPoint(-1, -1);
    case SideSouthWest: return GridPoint(1, -1);
    default: return GridPoint(0, 0);
    }
}

// Grid points are the corners of cells, and a cell shares its coordinates with its north-west
// point. For cell (4, 7), east gives (5, 7), south (4, 8) and south_east (5, 8); north, west,
// north_west and floor give (4, 7) itself.
GridPoint GetSideCornerPoint(const GridPoint& cell, int32_t side) {
    switch (side) {
    case SideEast:
    case SideNorthEast: return GridPoint(S(cell.x + 1), cell.z);
    case SideSouth:
    case SideSouthWest: return GridPoint(cell.x, S(cell.z + 1));
    case SideSouthEast: return GridPoint(S(cell.x + 1), S(cell.z + 1));
    default: return cell;
    }
}

int32_t RotateOriginSide(int32_t side, int32_t quarterTurns) {
    // The mask keeps the count from 0 to 3, so 5 turns act as 1 and -1 acts as 3, which is one
    // turn clockwise.
    for (int32_t i = 0; i < (quarterTurns & 3); ++i) side = QuarterCounterClockwise(side);
    return side;
}

// South is the reference: it always becomes the tile's own side, so in the frame of an east tile
// south turns into east and north into west. A corner tile uses the frame of its east or west part
// when that is south_east, and that of north for north_east.
int32_t OriginSideInFrame(int32_t side, int32_t frameSide) {
    switch (frameSide) {
    case SideNorth:
    case SideNorthEast: return RotateOriginSide(side, 2);
    case SideEast:
    case SideSouthEast: return RotateOriginSide(side, 1);
    case SideWest:
    case SideNorthWest: return RotateOriginSide(side, 3);
    default: return side;
    }
}

// Numbers the directions in steps of an eighth turn. Corners get the odd numbers, which
// RotatePlaceOffset uses to recognise corner tiles.
int32_t OriginSideToOctant(int32_t side) {
    switch (side) {
    case SideSouth: return 0;
    case SideSouthEast: return 1;
    case SideEast: return 2;
    case SideNorthEast: return 3;
    case SideNorth: return 4;
    case SideNorthWest: return 5;
    case SideWest: return 6;
    case SideSouthWest: return 7;
    default: return 0;
    }
}

BlockVector GetTileSideAnchor(const TileFrame& tile, int16_t floor, int32_t side) {
    const int16_t w = tile.boxWidth, d = tile.boxDepth;
    int16_t dx = 0, dz = 0;
    // The far edge is at extent - 1 and the middle is half the extent, rounded down. For a box of
    // 4 by 3 at (10, 20) on an east tile, the side south turns into east, so the offsets are 3 and
    // 1 and the cell is (13, 21).
    switch (OriginSideInFrame(side, tile.side)) {
    case SideNorth: dx = S(w / 2); break;
    case SideEast: dx = S(w - 1), dz = S(d / 2); break;
    case SideSouth: dx = S(w / 2), dz = S(d - 1); break;
    case SideWest: dz = S(d / 2); break;
    case SideNorthEast: dx = S(w - 1); break;
    case SideNorthWest: break;
    case SideSouthEast: dx = S(w - 1), dz = S(d - 1); break;
    case SideSouthWest: dz = S(d - 1); break;
    case SideFloor: dx = S(w / 2), dz = S(d / 2); break;
    default: break;
    }
    return BlockVector(S(tile.originX + dx), floor, S(tile.originZ + dz));
}

BlockVector RotatePlaceOffset(const BlockVector& base, const BlockVector& step, int16_t count, int32_t tileSide) {
    const BlockVector p(S(base.x + count * step.x), S(base.y + count * step.y), S(base.z + count * step.z));
    // The turn reads from p and writes to r, because x and z swap places. On an east tile, base
    // (0, 0, 3) with step (0, 0, 1) and count 2 makes (0, 0, 5), which turns into (5, 0, 0).
    BlockVector r = p;
    switch (tileSide) {
    case SideNorth:
    case SideNorthEast: r.x = S(-p.x), r.z = S(-p.z); break;
    case SideEast:
    case SideSouthEast: r.x = p.z, r.z = S(-p.x); break;
    case SideWest:
    case SideNorthWest: r.x = S(-p.z), r.z = p.x; break;
    default: break;
    }
    if (OriginSideToOctant(tileSide) % 2 == 1) return BlockVector(S(r.x - p.x), 0, S(r.z - p.z));
    return r;
}

} // namespace Build
