#pragma once
#include "PathFinding/GridBox.h"
#include "PathFinding/PortalPair.h"

namespace Tarnwick {
namespace PathFinding {

// A run of cells on the border between two sectors: along x on the line
// y = minY (minY = maxY), or along y on the line x = minX (minX = maxX).
class PortalStandard : public PortalPair {
public:
    PortalStandard(Sector* a, Sector* b, const GridBox& area) : PortalPair(Standard, a, b), m_area(area) {}
    PortalStandard() : PortalPair(Standard) {}
    // Copies every field, stamp included; the copy is in no list yet.
    PortalStandard(const PortalStandard&) = default;

    const GridBox& GetArea() const { return m_area; }
    void SetArea(const GridBox& area) { m_area = area; }
    bool RunsAlongX() const { return m_area.minY == m_area.maxY; }
    bool RunsAlongY() const { return m_area.minX == m_area.maxX && m_area.minY != m_area.maxY; }
    bool IsEmpty() const { return m_area.minX == m_area.maxX && m_area.minY == m_area.maxY; }

    void RelinkToPiece(Sector* old, Sector* piece) override;
    bool RemoveCell(const Cell& cell, const SideFlags& flags) override;
    bool TryAbsorb(Portal* other) override;
    void ExtendByCell(const Cell& cell) override;
    void SubtractFromEdges(std::vector<WallSegment>& edges) const override;
    bool IsOnSharedEdge() const override;
    bool SpansWholeSharedEdge() const override;
    void Expand(PathQueue& queue, PathNode* node, const Point& goal, const PathSearchSettings& settings) override;
    void RelinkToPieces(Sector* old, const std::vector<Sector*>& pieces) override;
    void Serialize(Serializer& serializer) override;
    void Dump(Stream& log) const override;

    // Where a route from `from` crosses the portal; false when no candidate passes.
    bool FindCrossing(const Point& from, const Point& goal, const PathSearchSettings& settings, Point& crossing) const;

private:
    GridBox m_area;
};

} // namespace PathFinding
} // namespace Tarnwick
