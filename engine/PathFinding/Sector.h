#pragma once
#include <cstdint>
#include <vector>
#include "PathFinding/GridBox.h"

namespace Tarnwick {

class Serializer;
class Stream;

namespace PathFinding {

class Portal;

// A node of the walkable graph: an axis-aligned box of cells, one level thick,
// that overlaps no other sector. (Unrelated to the game's rooms.)
class Sector {
public:
    Sector() = default;
    explicit Sector(const GridBox& box) : m_box(box) {}
    // Deletes the portals of kinds 0 to 3 in its list; kind 4 ones are only unlinked.
    virtual ~Sector();
    Sector(const Sector&) = delete;
    Sector& operator=(const Sector&) = delete;

    const GridBox& GetBox() const { return m_box; }
    void SetBox(const GridBox& box) { m_box = box; }
    bool HoldsPoint(const Point& p) const { return m_box.HoldsCell(CellOf(p)); }

    const std::vector<Portal*>& GetPortals() const { return m_portals; }
    void AddPortal(Portal* portal) { m_portals.push_back(portal); }
    // Removes every occurrence.
    void RemovePortal(Portal* portal);
    bool HasPortal(const Portal* portal) const;
    // The first portal, not a dynamic one, that connects the other sector.
    Portal* FindPortalTo(const Sector* other) const;

    bool TryMerge(Sector* other);
    void HandOverPortals(Sector* target);
    void MergeCollinearPortals();
    // Border edges of the box less the runs of its portals.
    void CollectEdges(std::vector<WallSegment>& edges) const;
    void RelinkFrom(Sector* old, const Cell& cell, const SideFlags& flags);
    void TransferPortalsToPieces(const std::vector<Sector*>& pieces);

    void Serialize(Serializer& serializer);
    void ResolvePortalIndices();
    // Drops the list without touching the portals: for the path finder when it
    // deletes the whole graph, portals and all.
    void ForgetPortals() {
        m_portals.clear();
        m_pendingPortalIndices.clear();
    }
    const std::vector<int32_t>& GetPendingPortalIndices() const { return m_pendingPortalIndices; }
    void Dump(Stream& log) const;

private:
    // Empties the list: kind 4 portals are unlinked, others detached (deleted).
    void ReleasePortals();

    GridBox m_box;
    std::vector<Portal*> m_portals;
    std::vector<int32_t> m_pendingPortalIndices;
};

} // namespace PathFinding
} // namespace Tarnwick
