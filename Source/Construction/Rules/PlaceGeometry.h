#pragma once
#include <cstdint>
#include "Tools/Vector.h"

namespace Build {

using BlockVector = Tarnwick::Vector3D<int16_t>; // x, floor, z

// What a rule place needs to know of a tile: its origin cell, the extent of its
// presence box on the floor in question, and its side.
struct TileFrame {
    int16_t originX = 0;
    int16_t originZ = 0;
    int16_t boxWidth = 1;
    int16_t boxDepth = 1;
    int32_t side = 8; // an OriginSide
};

// Quarter turns that bring a side into the frame of a tile of the given side.
int32_t OriginSideInFrame(int32_t side, int32_t frameSide);
// south 0, south_east 1, east 2, north_east 3, north 4, north_west 5, west 6, south_west 7; others 0.
int32_t OriginSideToOctant(int32_t side);
int32_t RotateOriginSide(int32_t side, int32_t quarterTurns);
// The tile cell that a side names, on the floor.
BlockVector GetTileSideAnchor(const TileFrame& tile, int16_t floor, int32_t side);
// base + count x step, turned into the frame of a tile of the given side.
BlockVector RotatePlaceOffset(const BlockVector& base, const BlockVector& step, int16_t count, int32_t tileSide);

} // namespace Build
