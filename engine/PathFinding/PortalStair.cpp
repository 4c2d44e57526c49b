/*
 * Carries a search over a staircase as one move: each access point becomes a node linked to the
 * one before, and the last, placed in the far sector, is queued. Direction comes from the height
 * of the entering node, not from which sector is A. When a sector is split, new stairs with the
 * same points are registered for the pieces that hold an end.
 */
#include "PathFinding/PortalStair.h"
#include "PathFinding/DumpText.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathQueue.h"
#include "PathFinding/Sector.h"
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

PortalStair::PortalStair(Sector* low, Sector* high, const std::vector<Point>& accessPoints,
                         const std::vector<uint8_t>& accessFlags)
    : PortalPair(Stair, low, high), m_accessPoints(accessPoints), m_accessFlags(accessFlags), m_factor(StepCostFactor) {
}

void PortalStair::RelinkToPiece(Sector* old, Sector* piece) {
    if (m_accessPoints.empty()) return;
    const GridBox& box = piece->GetBox();
    bool first = box.HoldsCell(CellOf(m_accessPoints.front()));
    bool last = box.HoldsCell(CellOf(m_accessPoints.back()));
    // Equals the old sector when both sides of the stair are that sector, which is the case
    // handled first below.
    Sector* other = OtherSector(old);
    if (other == old) {
        // Both ends lay in the old sector: the piece holding the low access
        // joins the sector now holding the high access, never the old one.
        if (!first) return;
        other = PathFinder::GetInstance().SectorAtExcluding(m_accessPoints.back(), old);
        if (!other) return;
    } else if (!first && !last) {
        return;
    }
    if (!other) return;
    // The piece becomes side A whichever end it holds, while the points keep their order from low
    // to high. The base constructor enters the stair in both sectors' lists.
    PathFinder::GetInstance().RegisterPortal(new PortalStair(piece, other, m_accessPoints, m_accessFlags));
}

void PortalStair::RelinkToPieces(Sector* old, const std::vector<Sector*>& pieces) {
    for (Sector* piece : pieces) RelinkToPiece(old, piece);
}

bool PortalStair::ContainsCell(const Cell& cell) const {
    for (const Point& p : m_accessPoints)
        if (CellOf(p) == cell) return true;
    return false;
}

bool PortalStair::IsEndAccessPoint(const Point& point) const {
    return !m_accessPoints.empty() && (point == m_accessPoints.front() || point == m_accessPoints.back());
}

void PortalStair::Expand(PathQueue& queue, PathNode* n, const Point& goal, const PathSearchSettings& settings) {
    if (!settings.stairsAllowed || m_accessPoints.empty()) return;
    Sector* far = OtherSector(n->sector);
    if (!far) return;
    // Any height other than exactly that of the low access counts as going down.
    bool upwards = n->position.z == m_accessPoints.front().z;
    size_t count = m_accessPoints.size();
    PathNode* previous = n;
    for (size_t step = 0; step < count; ++step) {
        // With four points the order is 0, 1, 2, 3 going up and 3, 2, 1, 0 going down.
        size_t i = upwards ? step : count - 1 - step;
        int32_t kind = PathNode::Plain;
        if (upwards) {
            // Going up, a point is a step only if the next one is flagged too; going down its own
            // flag is enough. Flags 0, 1, 1, 0 make point 1 a step upwards, but points 2 and 1
            // downwards.
            if (FlagAt(i) == 1 && i + 1 < m_accessFlags.size() && m_accessFlags[i + 1] == 1) kind = PathNode::StairStep;
        } else if (FlagAt(i) == 1) {
            kind = PathNode::StairStep;
        }
        PathNode* node = queue.TakeNode();
        node->Init(kind, previous, goal, m_accessPoints[i], settings, m_factor);
        node->removable = false;
        // Set for the node at the entry of the stair and cleared for the rest.
        node->avoidanceOff = step == 0;
        previous = node;
    }
    previous->sector = far;
    queue.Push(previous);
}

void PortalStair::Serialize(Serializer& s) {
    s.Mark("PortalStair");
    SerializeSectors(s);
    s.Mark("ListCollection");
    uint32_t count = uint32_t(m_accessPoints.size());
    s.ReadWrite32(count);
    if (s.IsReading()) {
        // The count comes from the save, so it is checked before the list is sized by it.
        s.RequireCount(count, 12, "stair access points");
        m_accessPoints.assign(count, Point());
    }
    for (Point& p : m_accessPoints) s.SerializeVector3(p);
    s.Mark("EndListCollection");
    s.Mark("ListCollection");
    // The flags have a count of their own, which need not match the points; FlagAt gives 0 past
    // their end.
    count = uint32_t(m_accessFlags.size());
    s.ReadWrite32(count);
    if (s.IsReading()) {
        s.RequireCount(count, 1, "stair access flags");
        m_accessFlags.assign(count, 0);
    }
    for (uint8_t& flag : m_accessFlags) s.ReadWrite8(flag);
    s.Mark("EndListCollection");
    m_factor = StepCostFactor;
}

void PortalStair::Dump(Stream& log) const {
    DumpText::Write(log, DumpText::PortalHeader(this, " Stair", m_sectorA, m_sectorB));
}

} // namespace PathFinding
} // namespace Tarnwick
