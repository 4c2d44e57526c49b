#pragma once
#include <cstdint>
#include <list>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/OutlineEdge.h"

namespace Build {

class ISector;

// A connected chain of outline edges that face one neighbour: each edge starts
// where the one before it ends.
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

    const EdgeList& GetEdges() const { return m_edges; }
    EdgeList& GetEdges() { return m_edges; }
    const ISector* GetInside() const { return m_inside; }
    const ISector* GetOutside() const { return m_outside; }

private:
    EdgeList m_edges;
    const ISector* m_inside = nullptr;
    const ISector* m_outside = nullptr;
};

} // namespace Build
