#pragma once
#include <cstdint>
#include <vector>
#include "PathFinding/Grid.h"

namespace Tarnwick {

class Serializer;
class Stream;

namespace PathFinding {

class PathNode;
class PathQueue;
class Sector;
struct PathSearchSettings;

// An edge of the walkable graph. The path finder owns portals of kinds 0 to 3;
// kind 4 portals belong to moving objects that register them (AddPathNode).
class Portal {
public:
    enum Kind : int32_t { Standard = 0, Stair = 1, Slope = 2, Strap = 3, Dynamic = 4 };

    explicit Portal(int32_t kind) : m_kind(kind), m_searchStamp(0) {}
    virtual ~Portal() = default;

    virtual void AttachSector(Sector* sector) = 0;
    // Unlinks the portal from the sector, or from all its sectors with none.
    virtual void Detach(Sector* sector) = 0;
    virtual bool ConcernsSector(Sector* sector);
    virtual void OnSectorCreated(Sector* sector);
    virtual void OnSectorRemoved(Sector* sector);
    // Re-creates this portal on a box cut out of `old`.
    virtual void RelinkToPiece(Sector* old, Sector* piece);
    // Gives up the cell where one of its closed sides lies on the portal; true when now empty.
    virtual bool RemoveCell(const Cell& cell, const SideFlags& flags);
    virtual bool TryAbsorb(Portal* other);
    virtual void ExtendByCell(const Cell& cell);
    virtual void SubtractFromEdges(std::vector<WallSegment>& edges) const;
    virtual bool ContainsCell(const Cell& cell) const;
    virtual bool IsOnSharedEdge() const;
    virtual bool SpansWholeSharedEdge() const;
    // Pushes the nodes that cross this portal from `node`.
    virtual void Expand(PathQueue& queue, PathNode* node, const Point& goal, const PathSearchSettings& settings);
    // Re-creates this portal on the pieces of a subdivided sector.
    virtual void RelinkToPieces(Sector* old, const std::vector<Sector*>& pieces);
    virtual void Serialize(Serializer& serializer) = 0;
    virtual void Dump(Stream& log) const;
    virtual void ReplaceSector(Sector* old, Sector* replacement) = 0;
    virtual bool Connects(const Sector* sector) const = 0;
    virtual float EstimateCost(const Point& candidate, const Point& from, const Point& goal,
                               const PathSearchSettings& settings) const;

    int32_t GetKind() const { return m_kind; }
    int32_t GetSearchStamp() const { return m_searchStamp; }
    void SetSearchStamp(int32_t stamp) { m_searchStamp = stamp; }

protected:
    Portal(const Portal&) = default;
    Portal& operator=(const Portal&) = delete;

    int32_t m_kind;
    int32_t m_searchStamp; // number of the last search that expanded this portal
};

} // namespace PathFinding
} // namespace Tarnwick
