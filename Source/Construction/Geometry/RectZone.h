#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <set>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// A set of cells on one floor, held as disjoint rectangles with their bounding
// box. Changes only split and append rectangles; the list is merged into few
// rectangles (normalised) lazily: when it has grown past one and a half times
// its last merged length, before saving, and by the queries that need it.
// Normalising changes how the cells are held, never which, so the queries that
// normalise are const.
//
// Every zone also carries thirteen cell sets, one per orientation code, that
// the orientation code fills. Copying a zone copies them; assigning one makes
// both zones share them.
class RectZone {
public:
    using RectangleList = std::list<Rectangle>;
    using CellSet = std::set<GridPosition>;
    static constexpr int CellSetCount = 13;
    using CellSets = std::array<CellSet, CellSetCount>;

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

    void Serialize(Tarnwick::Serializer& serializer);

private:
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
