#pragma once
#include <string>
#include "PathFinding/PortalPair.h"

namespace Tarnwick {
namespace PathFinding {

// A pair of points; read only from saves, whose block holds nothing of it.
class PortalStrap : public PortalPair {
public:
    PortalStrap() : PortalPair(Strap) {}

    Point& GetPoint(int i) { return m_points[i]; }

    void Expand(PathQueue& queue, PathNode* node, const Point& goal, const PathSearchSettings& settings) override;
    void Serialize(Serializer& serializer) override;
    void Dump(Stream& log) const override;

private:
    Point m_points[2];
    std::string m_texts[3]; // nothing fills them
};

} // namespace PathFinding
} // namespace Tarnwick
