#pragma once
#include <cstdint>
#include <list>
#include "Construction/Geometry/CellWalls.h"
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/OpeningRequirements.h"
#include "Construction/Geometry/OutlineEdge.h"
#include "Construction/Lego/LegoDirection.h"

namespace Build {

class ISector;

// The turn of an outline from one travel direction to another at a vertex:
// whether it is convex (a right turn), the corner of the cell it concerns and
// the offset of that cell from the vertex.
bool GetCornerTransition(int from, int to, LegoDirection& direction, GridPoint& offset);

// A connected chain of outline edges that face one neighbour, each edge
// starting where the one before it ends: a wall run of a sector. Tracing it
// decides the openings it needs, places its door and lays its pieces.
class SectorOutline {
public:
    using EdgeList = std::list<OutlineEdge>;

    // Takes an edge in at the front of the chain; only the first edge is consulted.
    bool AddEdge(const OutlineEdge& edge);
    // Puts the other chain in front of this one or after it, where they meet.
    bool Join(const SectorOutline& other);
    // One pass: each edge takes in the next one when it runs the same way; then
    // the last edge joins the first when the chain closes in a straight line.
    void MergeCollinearEdges();

    // -1 for an empty outline.
    int GetFirstDirection() const;
    int GetLastDirection() const;
    GridPoint GetStartPoint() const;
    GridPoint GetEndPoint() const;
    int16_t GetLongestEdgeLength() const;
    int16_t GetTotalLength() const;
    // Distance to the nearest edge, which is copied to `nearest`; -1 for an empty outline.
    int16_t FindNearestEdge(const GridPoint& p, OutlineEdge& nearest) const;
    bool HasDoor() const;
    void CollectDoorCells(std::list<GridPoint>& cells) const;
    bool operator==(const SectorOutline& other) const;

    // Lays the walls, the door and the windows along the chain, and the
    // corners where it turns, from the incoming direction before it to the
    // final one after it; the last direction walked comes back.
    int Trace(int incoming, int final, bool record, CellWallsMap& map, bool lego, bool registry);
    // The openings the two sectors need along the outline.
    OpeningRequirements ComputeOpeningRequirements() const;
    // The door goes into the shortest free piece of an edge that holds it.
    void PlaceDoor(const OpeningRequirements& requirements);
    // Each edge learns where the two sectors' openings already lie on it.
    void ComputeOpeningRanges();
    void TraceCorner(const GridPoint& vertex, int from, int to, bool record, CellWallsMap& map, bool lego) const;
    const OpeningRequirements& GetRequirements() const { return m_requirements; }

    const EdgeList& GetEdges() const { return m_edges; }
    EdgeList& GetEdges() { return m_edges; }
    const ISector* GetInside() const { return m_inside; }
    const ISector* GetOutside() const { return m_outside; }

private:
    EdgeList m_edges;
    OpeningRequirements m_requirements;
    const ISector* m_inside = nullptr;
    const ISector* m_outside = nullptr;
};

} // namespace Build
