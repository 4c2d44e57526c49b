#pragma once
#include <cstdint>
#include <list>
#include "Construction/Geometry/CellWalls.h"
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/Rectangle.h"

namespace Build {

class ILego;
class ISector;
struct OpeningRequirements;

// A straight piece of a sector's outline between two grid vertices, with the
// sector on its right-hand side (inside, its owner) and the one on its left
// (outside, null where no sector lies). Directions of travel: 0 east, 1 west,
// 2 south, 3 north.
class OutlineEdge {
public:
    // A window of the site's per-cell sector references: the cell (x, z) is at
    // (z - origin.z) * (end.x - origin.x) + (x - origin.x). Cells outside it hold no sector.
    struct SectorGrid {
        const ISector* const* cells = nullptr;
        GridPoint origin, end;
        const ISector* At(int x, int z) const;
    };

    OutlineEdge();
    OutlineEdge(int16_t x0, int16_t z0, int16_t x1, int16_t z1);

    int GetDirection() const;
    // 1 when this edge starts where the other ends, 2 when it ends where the other starts, else 0.
    int Connects(const OutlineEdge& other) const;
    // Takes in a collinear edge that continues this one at either end.
    bool Merge(const OutlineEdge& other);
    // Cuts from the front of `segment` the run that has one neighbour all along
    // its left-hand side, becomes that run and shortens the segment to what is
    // left; true while some of the segment is left.
    bool TakeRun(Rectangle& segment, const SectorGrid& grid);
    int16_t GetDistanceTo(const GridPoint& p) const;
    bool ProjectsWithin(const GridPoint& p) const;
    int16_t GetDistanceFromStart(const GridPoint& p) const;
    int16_t GetLength() const;

    // Lay the edge's pieces cell by cell in its direction: a wall, or the
    // parts of its door and of the windows allowed. Each piece goes into the
    // map (record), onto the inside cell's blueprint lego (lego) and into the
    // building manager's cell registry on both sides of the line (registry).
    void TraceEast(const OpeningRequirements& requirements, bool record, CellWallsMap& map, bool lego, bool registry);
    void TraceWest(const OpeningRequirements& requirements, bool record, CellWallsMap& map, bool lego, bool registry);
    void TraceSouth(const OpeningRequirements& requirements, bool record, CellWallsMap& map, bool lego, bool registry);
    void TraceNorth(const OpeningRequirements& requirements, bool record, CellWallsMap& map, bool lego, bool registry);
    // The blueprint lego of the cell on the right of the vertex, on the inside
    // sector's floor; null without a scene or an inside sector.
    ILego* GetRightHandLego(const GridPoint& vertex) const;
    void SetOpeningRanges(const std::list<Rectangle>& ranges) { openingRanges = ranges; }
    // No range covers the coordinate, ends included.
    bool IsFreeOfOpeningsX(int16_t x) const;
    bool IsFreeOfOpeningsZ(int16_t z) const;
    bool operator==(const OutlineEdge& other) const;

    GridPoint GetStart() const { return GridPoint(x0, z0); }
    GridPoint GetEnd() const { return GridPoint(x1, z1); }

    int16_t x0, z0, x1, z1;
    const ISector* inside;
    const ISector* outside;
    bool doorFlag;
    std::list<Rectangle> openingRanges;
    GridPoint doorCell;
    int16_t doorPosition;
};

} // namespace Build
