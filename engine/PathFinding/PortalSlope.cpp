/*
 * Lets a path search cross a slope by way of four lines, taken in order from segment 0 to 3 or
 * back. Each line is sampled in unit steps for the cheapest passable point, and the four points
 * become a chain of nodes ending in the far sector. When a sector is split, the slope is copied
 * for each piece it touches, with its lines clipped to that piece.
 */
#include "PathFinding/PortalSlope.h"
#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include "PathFinding/DumpText.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathQueue.h"
#include "PathFinding/Sector.h"
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

namespace {
// Walks from `start` in steps of 1.0 while below `end`; coordinates come from
// saves, so the walk is bounded to the 16-bit cell range.
template <typename F>
void WalkSteps(float start, float end, F&& f) {
    // Written as a negation so that a NaN at either end also stops here, as do empty and reversed
    // ranges.
    if (!(start < end)) return;
    double from = std::max<double>(start, -32769.0), to = std::min<double>(end, 32769.0);
    // Skips whole steps, which keeps the fraction of the start: from -40000, k0 is 7231 and the
    // first value is -32769. Counting in double avoids the float case where adding 1.0 no longer
    // changes a large value.
    double k0 = std::max(0.0, std::floor(from - start));
    for (double k = k0; start + k < to; k += 1.0)
        if (f(float(start + k))) return;
}

std::string SegmentText(const PortalSlope::Segment& s) {
    return (boost::format("Segment [%f,%f,%f].[%f,%f,%f]") % s.x0 % s.y0 % s.z0 % s.x1 % s.y1 % s.z1).str();
}
} // namespace

// Neither argument matters: the result is true when segment 3 has no length in x and y.
bool PortalSlope::RemoveCell(const Cell&, const SideFlags&) {
    const Segment& s = m_segments[3];
    return s.x0 == s.x1 && s.y0 == s.y1;
}

bool PortalSlope::Touches(const Sector* piece) const {
    const GridBox& box = piece->GetBox();
    // Tests the end of the slope that lies at the piece's lowest level: segment 3 if its z
    // matches, otherwise segment 0.
    const Segment& chosen = m_segments[3].z0 == box.minZ ? m_segments[3] : m_segments[0];
    bool alongY = m_segments[3].y0 != m_segments[3].y1;
    bool touches = false;
    if (alongY) {
        // The assignment inside the lambda is also its result, so the walk stops at the first cell
        // the piece holds.
        WalkSteps(chosen.y0, chosen.y1,
                  [&](float y) { return touches = box.HoldsCell(CellOf(Point(chosen.x0, y, chosen.z0))); });
    } else {
        WalkSteps(chosen.x0, chosen.x1,
                  [&](float x) { return touches = box.HoldsCell(CellOf(Point(x, chosen.y0, chosen.z0))); });
    }
    return touches;
}

void PortalSlope::RelinkToPiece(Sector* old, Sector* piece) {
    if (!Touches(piece)) return;
    // The copy still names the old sectors but is in neither list, so the sides are swapped first
    // and the lists filled at the end.
    auto* copy = new PortalSlope(*this);
    PathFinder::GetInstance().RegisterPortal(copy);
    if (copy->m_sectorA == old) copy->m_sectorA = piece;
    if (copy->m_sectorB == old) copy->m_sectorB = piece;
    const GridBox& box = piece->GetBox();
    bool alongY = m_segments[3].y0 != m_segments[3].y1;
    for (Segment& s : copy->m_segments) {
        if (alongY) {
            // A line from 3 to 9 against a piece from 5 to 7 becomes 5 to 7. All four lines are
            // clipped alike, along the direction of segment 3.
            s.y0 = std::max<float>(s.y0, box.minY);
            s.y1 = std::min<float>(s.y1, box.maxY);
        } else {
            s.x0 = std::max<float>(s.x0, box.minX);
            s.x1 = std::min<float>(s.x1, box.maxX);
        }
    }
    if (copy->m_sectorA) copy->m_sectorA->AddPortal(copy);
    // A slope with both sides in one sector is listed there once.
    if (copy->m_sectorB && copy->m_sectorB != copy->m_sectorA) copy->m_sectorB->AddPortal(copy);
}

void PortalSlope::RelinkToPieces(Sector* old, const std::vector<Sector*>& pieces) {
    for (Sector* piece : pieces) RelinkToPiece(old, piece);
}

bool PortalSlope::Cross(const Segment& s, const Point& start, const Point& goal, float width, Point& crossing) const {
    const PathFinder& finder = PathFinder::GetInstance();
    bool found = false;
    float best = 0;
    // Returns false even for a good candidate, because true would end the walk before the rest
    // were compared. On equal ratings the earlier point stays.
    auto consider = [&](const Point& candidate) {
        if (!finder.IsPassableGrid(start, candidate, width)) return false;
        float rating = Distance(candidate, start) + Distance(goal, candidate);
        if (!found || rating < best) {
            found = true;
            best = rating;
            crossing = candidate;
        }
        return false;
    };
    // Samples cell centres: a line from 4 to 7 gives 4.5, 5.5 and 6.5. A line without length gives
    // no candidate, so the crossing fails.
    if (s.y0 != s.y1)
        WalkSteps(s.y0 + 0.5f, s.y1, [&](float y) { return consider(Point(s.x0, y, s.z0)); });
    else
        WalkSteps(s.x0 + 0.5f, s.x1, [&](float x) { return consider(Point(x, s.y0, s.z0)); });
    return found;
}

void PortalSlope::Expand(PathQueue& queue, PathNode* n, const Point& goal, const PathSearchSettings& settings) {
    Sector* far = OtherSector(n->sector);
    if (!far) return;
    // An exact comparison: a node at any height other than that of segment 0 takes the lines from
    // 3 down to 0.
    bool forward = n->position.z == m_segments[0].z0;
    Point crossings[4];
    Point start = n->position;
    // Each point found is the start for the next line, so the choice is made line by line, not
    // over the whole slope. All four are settled before a node is taken, and a blocked line leaves
    // the queue untouched.
    for (int step = 0; step < 4; ++step) {
        const Segment& s = m_segments[forward ? step : 3 - step];
        if (!Cross(s, start, goal, settings.width, crossings[step])) return;
        start = crossings[step];
    }
    // Indexed by step, not by segment: the middle kind falls on segment 2 going forward and on
    // segment 1 going back.
    static const int32_t kinds[4] = {PathNode::Plain, PathNode::Plain, PathNode::SlopeMiddle, PathNode::Plain};
    PathNode* previous = n;
    for (int step = 0; step < 4; ++step) {
        PathNode* node = queue.TakeNode();
        node->Init(kinds[step], previous, goal, crossings[step], settings, 1.0f);
        previous = node;
    }
    previous->sector = far;
    queue.Push(previous);
}

void PortalSlope::Serialize(Serializer& s) {
    s.Mark("PortalSlope");
    SerializeSectors(s);
    for (Segment& segment : m_segments) s.ReadWrite(&segment, sizeof(Segment));
    if (!s.IsReading()) return;
    // Crossings are walked cell by cell: a coordinate beyond the cell range
    // (or no number at all) can only come from a damaged save.
    for (const Segment& segment : m_segments)
        for (float v : {segment.x0, segment.y0, segment.z0, segment.x1, segment.y1, segment.z1})
            if (!(v >= -32768.0f && v <= 32768.0f))
                throw Stream::FileError("Damaged save " + s.GetFileName() + ": path slope " + SegmentText(segment));
}

void PortalSlope::Dump(Stream& log) const {
    DumpText::Write(log, DumpText::PortalHeader(this, " Slope", m_sectorA, m_sectorB));
    DumpText::Write(log, SegmentText(m_segments[3]));
    DumpText::Write(log, "\n");
    DumpText::Write(log, SegmentText(m_segments[0]));
    DumpText::Write(log, "\n");
}

} // namespace PathFinding
} // namespace Tarnwick
