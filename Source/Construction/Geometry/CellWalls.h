#pragma once
#include <cstdint>
#include <map>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/Orientation.h"

namespace Build {

// What the outline tracer laid on the four sides of one cell of a sector: a
// wall, a door or window piece or nothing on each side, and whether a
// concave corner of the outline touches the cell. From these it tells which
// piece the cell gets as a whole (Classify).
class CellWalls {
public:
    // The side values; each holds one of these.
    enum Piece : int32_t {
        Wall = 0,
        DoorStart = 1,
        DoorMiddle = 2,
        DoorEnd = 3,
        WindowStart = 4,
        WindowMiddle = 5,
        WindowEnd = 6,
        NoPiece = 7
    };
    // Groups that Classify gives: a wall on two opposite sides, any other cell, a concave corner.
    enum Group : int32_t { OppositeSides = 1, Other = 2, ConcaveCorner = 3 };

    CellWalls() = default;

    // Side codes 0 north, 1 south, 2 west, 3 east; any other code writes the north side.
    void SetSide(Orientation side, int32_t value);
    int32_t GetSide(Orientation side) const;
    void SetCornerFlag(uint8_t flag) { m_concaveCorner = flag; }
    uint8_t GetCornerFlag() const { return m_concaveCorner; }
    // The group and the orientation code of the cell's piece, from its walled sides.
    void Classify(int32_t& group, Orientation& orientation) const;
    // Sides holding a door or window piece.
    int CountOpeningSides() const;
    // The first such side's value, north, south, east, west in turn, with its
    // side code; 4 and north when there is none.
    int32_t GetFirstOpeningSide(Orientation& side) const;
    // Classify, keeping both results.
    Orientation GetOrientation();
    int32_t GetGroup();

private:
    uint8_t m_concaveCorner = 0;
    int32_t m_north = NoPiece;
    int32_t m_south = NoPiece;
    int32_t m_east = NoPiece;
    int32_t m_west = NoPiece;
    Orientation m_orientation = 0;
    int32_t m_group = 0;
};

// The cells of an outline walk in (x, z) order; a missing cell reads as a new record.
using CellWallsMap = std::map<GridPoint, CellWalls>;

} // namespace Build
