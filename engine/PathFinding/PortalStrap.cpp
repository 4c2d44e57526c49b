/*
 * Adds one plain node at the very position of the node being expanded, without looking at sectors,
 * settings or obstacles. Its points appear in the dump but not in a save, where it neither reads
 * nor writes anything.
 */
#include "PathFinding/PortalStrap.h"
#include <boost/format.hpp>
#include "PathFinding/DumpText.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathQueue.h"

namespace Tarnwick {
namespace PathFinding {

void PortalStrap::Expand(PathQueue& queue, PathNode* n, const Point& goal, const PathSearchSettings& settings) {
    PathNode* node = queue.TakeNode();
    node->Init(PathNode::Plain, n, goal, n->position, settings, 1.0f);
    queue.Push(node);
}

void PortalStrap::Serialize(Serializer&) { m_searchStamp = 0; }

void PortalStrap::Dump(Stream& log) const {
    DumpText::Write(log, DumpText::PortalHeader(this, " Strap", m_sectorA, m_sectorB));
    for (const Point& p : m_points) DumpText::Write(log, (boost::format("Point [%f,%f,%f]") % p.x % p.y % p.z).str());
    DumpText::Write(log, "\n");
}

} // namespace PathFinding
} // namespace Tarnwick
