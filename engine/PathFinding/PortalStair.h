#pragma once
#include <vector>
#include "PathFinding/PortalPair.h"

namespace Tarnwick {
namespace PathFinding {

// A chain of access points from the low access (first) to the high access (last).
class PortalStair : public PortalPair {
public:
    static constexpr float StepCostFactor = 20.0f;

    PortalStair(Sector* low, Sector* high, const std::vector<Point>& accessPoints,
                const std::vector<uint8_t>& accessFlags);
    PortalStair() : PortalPair(Stair), m_factor(StepCostFactor) {}

    const std::vector<Point>& GetAccessPoints() const { return m_accessPoints; }
    const std::vector<uint8_t>& GetAccessFlags() const { return m_accessFlags; }
    float GetFactor() const { return m_factor; }

    void RelinkToPiece(Sector* old, Sector* piece) override;
    // A stair answers for the cells of its access points, so that taking a
    // staircase away (RemovePortal) finds it.
    bool ContainsCell(const Cell& cell) const override;
    void Expand(PathQueue& queue, PathNode* node, const Point& goal, const PathSearchSettings& settings) override;
    // Each piece gets the stair as RelinkToPiece would give it.
    void RelinkToPieces(Sector* old, const std::vector<Sector*>& pieces) override;
    void Serialize(Serializer& serializer) override;
    void Dump(Stream& log) const override;

    bool IsEndAccessPoint(const Point& point) const;

private:
    uint8_t FlagAt(size_t i) const { return i < m_accessFlags.size() ? m_accessFlags[i] : 0; }

    std::vector<Point> m_accessPoints;
    std::vector<uint8_t> m_accessFlags;
    float m_factor; // not saved
};

} // namespace PathFinding
} // namespace Tarnwick
