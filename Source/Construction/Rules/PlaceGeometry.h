#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPoint.h"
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

// The side words' lego direction: north 1, east 3, south 5, west 7, the
// corners 2, 0, 4, 6, floor 8; others 9.
int32_t OriginSideToLegoDirection(int32_t side);
// A zone cell's orientation code as a side: the sides, both kinds of corner,
// inner as floor; others 9.
int32_t OrientationToOriginSide(int32_t orientation);
// The side itself, or with `opposite` the side across (floor stays floor).
int32_t GetOppositeOriginSide(int32_t side, bool opposite);
// A quarter turn counter-clockwise, or clockwise without the flag.
int32_t RotateOriginSideQuarter(int32_t side, bool counterClockwise);
// A side and a side across it make the corner between them; floor as the
// second keeps the first, a first that is no side gives the second.
int32_t CombineOriginSides(int32_t first, int32_t second);
// The unit step from the side into the tile; (0, 0) for floor and others.
GridPoint GetInwardStep(int32_t side);
// The grid point where the cell's side or corner starts.
GridPoint GetSideCornerPoint(const GridPoint& cell, int32_t side);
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
