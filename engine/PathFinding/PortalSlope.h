#pragma once
#include "PathFinding/PortalPair.h"

namespace Tarnwick {
namespace PathFinding {

// Four crossing lines of a slope, segment 0 to segment 3, each
// (x0, y0, z0, x1, y1, z1). Made only from saves and as copies.
class PortalSlope : public PortalPair {
public:
    struct Segment {
        float x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    };

    PortalSlope() : PortalPair(Slope) {}
    PortalSlope(const PortalSlope&) = default;

    Segment& GetSegment(int i) { return m_segments[i]; }
    const Segment& GetSegment(int i) const { return m_segments[i]; }

    void RelinkToPiece(Sector* old, Sector* piece) override;
    bool RemoveCell(const Cell& cell, const SideFlags& flags) override;
    void Expand(PathQueue& queue, PathNode* node, const Point& goal, const PathSearchSettings& settings) override;
    void RelinkToPieces(Sector* old, const std::vector<Sector*>& pieces) override;
    void Serialize(Serializer& serializer) override;
    void Dump(Stream& log) const override;

private:
    bool Touches(const Sector* piece) const;
    bool Cross(const Segment& segment, const Point& start, const Point& goal, float width, Point& crossing) const;

    Segment m_segments[4];
};

} // namespace PathFinding
} // namespace Tarnwick
