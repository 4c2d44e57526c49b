#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include "Construction/Geometry/Border.h"
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/Geometry/Rectangle.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ILegoNodeProvider;
class Tile;
struct LegoPaintScheme;

// A set of cells on one floor, held as disjoint rectangles with their bounding
// box. Changes only split and append rectangles; the list is merged into few
// rectangles (normalised) lazily: when it has grown past one and a half times
// its last merged length, before saving, and by the queries that need it.
// Normalising changes how the cells are held, never which, so the queries that
// normalise are const.
//
// Every zone also carries thirteen cell sets, one per orientation code (set
// 12 also takes the isolated cells), filled by ComputeOrientationCells. Copying
// a zone copies them; assigning one makes both zones share them.
class RectZone {
public:
    using RectangleList = std::list<Rectangle>;
    using CellSet = std::set<GridPosition>;
    static constexpr int CellSetCount = 13;
    using CellSets = std::array<CellSet, CellSetCount>;
    using CellDistances = std::vector<std::pair<GridPosition, int16_t>>;

    // No place of the asked size fits in the zone.
    class NoPositionFound : public std::exception {
    public:
        const char* what() const noexcept override { return "No position found in the zone"; }
    };

    RectZone();
    explicit RectZone(const Rectangle& rectangle);
    explicit RectZone(const RectangleList& rectangles);
    RectZone(const RectZone& other);
    RectZone& operator=(const RectZone& other);

    // Empties the list; the cell sets and the merge state stay.
    void Clear();
    void Normalize() { NormalizeIfDirty(); }

    const RectangleList& GetRectangles() const { return m_rectangles; }
    const Rectangle& GetBoundingBox() const { return m_box; }
    bool IsDirty() const { return m_dirty; }
    bool IsEmpty() const { return m_rectangles.empty(); }
    CellSet& GetCellSet(int orientation) { return (*m_cellSets)[orientation]; }
    const CellSet& GetCellSet(int orientation) const { return (*m_cellSets)[orientation]; }

    // Set algebra. A rectangle without cells adds nothing.
    void AddRectangle(const Rectangle& rectangle);
    void AddRectangles(const RectangleList& rectangles);
    void AddZone(const RectZone& zone);
    void AddCell(const GridPosition& cell);
    // The tile's present cells, row by row from the north.
    void AddTileCells(const Tile& tile);
    void RemoveRectangle(const Rectangle& rectangle);
    void RemoveZone(const RectZone& zone);
    void RemoveCell(const GridPoint& cell);
    void RemoveCell(const GridPosition& cell);
    // Adds to `out` the cells of both zones.
    void Intersection(const RectZone& other, RectZone& out) const;
    // Grows by the margin on every side (diagonals included), or shrinks for a negative one.
    void Inflate(int16_t margin);
    // Deltas added to left, top, right and bottom: negative left or top and
    // positive right or bottom grow the zone, the other signs shrink it.
    void InflateSides(const Rectangle& deltas);

    // Cell count, in 32 bits.
    int32_t GetArea() const;
    // Whether the cell lies in the zone at least `margin` cells from a rectangle's edges.
    bool ContainsPoint(const GridPoint& p, int16_t margin = 0) const;
    bool ContainsPosition(const GridPosition& p, int16_t margin = 0) const {
        return ContainsPoint(p.ToPoint(), margin);
    }
    // Grid vertices: the far edges of the rectangles count.
    bool ContainsVertex(const GridPoint& p) const;
    bool ContainsVertex(const GridPosition& p) const { return ContainsVertex(p.ToPoint()); }
    bool ContainsRectangle(const Rectangle& r) const;
    bool IntersectsRectangle(const Rectangle& r) const;
    bool TouchesRectangle(const Rectangle& r) const;
    bool IntersectsZone(const RectZone& other) const;
    // The rectangle holding the cell, or (0, 0, 0, 0).
    Rectangle GetRectangleAt(const GridPoint& p) const;
    Rectangle GetRectangleAt(const GridPosition& p) const { return GetRectangleAt(p.ToPoint()); }

    // A cell of the zone with a neighbour (diagonals included) outside it, seen
    // from the edge rows and columns of its rectangles. The flags tell whether
    // the cell is on the east column and the south row of the rectangle that
    // answered, or of the last rectangle when none did.
    bool IsBorderPointWithEdges(const GridPoint& p, bool& southEdge, bool& eastEdge) const;
    bool IsBorderPoint(const GridPoint& p) const;
    // A strip one cell wide or deep whose cells are all border points.
    bool IsBorderStrip(const Rectangle& r) const;

    int16_t GetBoundingBoxLongestSide() const;
    // Centre of the largest rectangle; (0, 0) for an empty zone.
    GridPoint GetCentre() const;
    // The narrowest measure of the zone, taken between the corners of its rectangles.
    int16_t GetThickness() const;

    // A rectangle picked with a chance proportional to its area, and a cell of
    // it. Both draw from a generator seeded with the current second, so calls
    // within one second agree. An empty zone gives (0, 0, 0, 0) and (0, 0).
    Rectangle PickRectangleByArea() const;
    GridPoint GetRandomPoint() const;

    // Side codes 0 north, 1 south, 2 west, 3 east.
    GridPoint GetExtremeCell(int side) const;
    bool GetExtremeCellWithin(const Rectangle& r, int side, GridPoint& out) const;
    // The cell itself when it is in the zone, else the zone cell nearest to it
    // along its row and column, else the nearest rectangle corner.
    GridPoint GetNearestCell(const GridPoint& p) const;
    // Top-left cell of the first place of the size (width, depth) that fits.
    GridPoint FindPlacement(const GridPoint& size) const;

    // One zone per edge-connected part; rectangles touching at a corner only
    // are apart. The output is cleared first.
    void SplitIntoComponents(std::list<RectZone>& out) const;
    void SplitIntoComponents(std::vector<RectZone>& out) const;
    bool IsConnected() const;
    void RemoveRectangleAndSplit(const Rectangle& r, std::vector<RectZone>& out);
    void RemoveRectanglesAndSplit(const RectangleList& rectangles, std::list<RectZone>& out);

    // ---- orientation cells
    // Classifies the cells on the floor into the thirteen sets: only the edge
    // rows and columns of each rectangle are looked at, deeper cells are inner.
    void ComputeOrientationCells(int16_t floor);
    // Empties the sets in place, for every zone that shares them.
    void ClearOrientationCells();
    // The orientation of a cell from whether its eight neighbours are in the
    // zone: concave corners win over convex ones, which win over sides; among
    // equals the last of north-west, north-east, south-west, south-east (for
    // sides north, south, west, east) wins.
    static Orientation ClassifyCell(bool north, bool south, bool west, bool east, bool northWest, bool northEast,
                                    bool southWest, bool southEast);
    // The first set holding the cell, or 13.
    Orientation GetCellOrientation(const GridPosition& cell) const;
    // Adds the cells of a side (0 to 3) and of the two convex corners at its ends.
    void GetSideCells(CellSet& out, Orientation side) const;
    // The smallest squared distance (16 bits, floors ignored) from the cell to
    // the set, from 10000 down; false for an empty set.
    static bool GetDistanceToCells(const GridPosition& cell, const CellSet& cells, int16_t& distance);
    // The same over the eight corner sets; false when they are all empty.
    bool GetDistanceToCorners(const GridPosition& cell, int16_t& distance) const;
    // The inner cell farthest from every corner cell, the first in set order
    // among equals; every inner cell measured is appended to `distances`.
    bool FindDeepestInnerCell(GridPosition& deepest, CellDistances& distances) const;
    // Whether the cells strictly between two cells of one row (sides 0 and 1)
    // or one column (2 and 3) are all of that side. The cell next to the far
    // end is not looked at, so a gap of one cell is always bridged.
    bool IsOrientationRun(const GridPoint& from, const GridPoint& to, Orientation side) const;
    // The runs of each side 0 to 3 as borders on the side's grid line.
    void GenerateSideBorders(std::map<Orientation, std::vector<Border>>& out) const;
    // Joins the cells of one side into runs along their rows or columns and
    // appends them, row or column in ascending order, as borders on the grid line of the side.
    void BuildSideBorders(Orientation side, const CellSet& cells, std::vector<Border>& out) const;
    // Puts lego components on the classified cells as the scheme says, set by set.
    void PaintOrientationCells(const LegoPaintScheme& scheme, ILegoNodeProvider& scene) const;

    void Serialize(Tarnwick::Serializer& serializer);

private:
    // The floor of the first classified cell, or 0.
    int16_t GetOrientationFloor() const;
    void NormalizeIfDirty() const;
    // Normalisation of a list sorted or not: runs downward from each left edge
    // first, then rows of equal height side by side.
    static void MergeColumns(RectangleList& list);
    static void MergeRows(RectangleList& list);
    template <typename Container>
    void Split(Container& out) const;
    static void ExtractComponent(RectangleList& work, RectZone& zone);
    void NormalizeWhenLong() const;

    mutable RectangleList m_rectangles;
    mutable bool m_dirty;
    Rectangle m_box;
    std::shared_ptr<CellSets> m_cellSets;
    mutable uint32_t m_threshold;
};

} // namespace Build
