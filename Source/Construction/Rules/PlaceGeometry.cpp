#include "Construction/Rules/PlaceGeometry.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

namespace {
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
int16_t S(int v) { return static_cast<int16_t>(v); }
} // namespace

int32_t RotateOriginSide(int32_t side, int32_t quarterTurns) {
    for (int32_t i = 0; i < (quarterTurns & 3); ++i) side = QuarterCounterClockwise(side);
    return side;
}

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
