/*
 * Grows a chain of outline edges and answers questions about its ends, lengths and doors. AddEdge
 * starts the chain and fixes the two sectors it lies between; Join links it to another chain with
 * the same outside sector and then has MergeCollinearEdges shorten the result. The order of
 * m_edges carries the meaning: the front edge gives the start and first direction, the back edge
 * the end and last direction.
 */
#include "Construction/Geometry/SectorOutline.h"
#include <algorithm>

namespace Build {

bool SectorOutline::AddEdge(const OutlineEdge& e) {
    if (m_edges.empty()) {
        m_edges.push_back(e);
        m_inside = e.inside;
        m_outside = e.outside;
        return true;
    }
    OutlineEdge& first = m_edges.front();
    if (e.outside != first.outside) return false;
    if (first.Merge(e)) return true;
    // The edge goes before the first edge for 1 and directly after it for 2; with any other answer
    // it is not added.
    switch (first.Connects(e)) {
    case 1: m_edges.push_front(e); return true;
    case 2: m_edges.insert(std::next(m_edges.begin()), e); return true;
    default: return false;
    }
}

bool SectorOutline::Join(const SectorOutline& o) {
    // A list cannot insert a range of its own elements, so joining with itself works from a copy.
    if (&o == this) return Join(SectorOutline(o));
    // An empty chain has no end to meet.
    if (m_outside != o.m_outside || m_edges.empty() || o.m_edges.empty()) return false;
    // The front is tried first, so when both ends meet, the other chain goes before this one.
    if (o.m_edges.back().GetEnd() == m_edges.front().GetStart())
        m_edges.insert(m_edges.begin(), o.m_edges.begin(), o.m_edges.end());
    else if (o.m_edges.front().GetStart() == m_edges.back().GetEnd())
        m_edges.insert(m_edges.end(), o.m_edges.begin(), o.m_edges.end());
    else
        return false;
    MergeCollinearEdges();
    return true;
}

void SectorOutline::MergeCollinearEdges() {
    for (auto p = m_edges.begin(); p != m_edges.end(); ++p) {
        auto q = std::next(p);
        if (q == m_edges.end()) break;
        if (p->GetDirection() == q->GetDirection()) {
            p->x1 = q->x1;
            p->z1 = q->z1;
            m_edges.erase(q);
        }
    }
    // A single edge must not be compared with itself, or it would be popped.
    if (m_edges.size() < 2) return;
    OutlineEdge& first = m_edges.front();
    const OutlineEdge& last = m_edges.back();
    // A ring that starts midway along a side: first (4, 0)-(8, 0) and last (0, 0)-(4, 0) become
    // one first edge (0, 0)-(8, 0).
    if (first.GetStart() == last.GetEnd() && first.GetDirection() == last.GetDirection()) {
        first.x0 = last.x0;
        first.z0 = last.z0;
        m_edges.pop_back();
    }
}

int SectorOutline::GetFirstDirection() const { return m_edges.empty() ? -1 : m_edges.front().GetDirection(); }

int SectorOutline::GetLastDirection() const { return m_edges.empty() ? -1 : m_edges.back().GetDirection(); }

GridPoint SectorOutline::GetStartPoint() const { return m_edges.empty() ? GridPoint() : m_edges.front().GetStart(); }

GridPoint SectorOutline::GetEndPoint() const { return m_edges.empty() ? GridPoint() : m_edges.back().GetEnd(); }

int16_t SectorOutline::GetLongestEdgeLength() const {
    int16_t longest = -1;
    for (const OutlineEdge& e : m_edges) longest = std::max(longest, e.GetLength());
    return longest;
}

int16_t SectorOutline::GetTotalLength() const {
    int total = 0;
    for (const OutlineEdge& e : m_edges) total += e.GetLength();
    // Summed in int but returned in 16 bits, so the total has to stay within 32767.
    return int16_t(total);
}

int16_t SectorOutline::FindNearestEdge(const GridPoint& p, OutlineEdge& nearest) const {
    int16_t best = -1;
    for (const OutlineEdge& e : m_edges) {
        const int16_t d = e.GetDistanceTo(p);
        // A negative best means no edge yet. Among equal distances the earliest edge stays, and an
        // empty chain leaves `nearest` untouched.
        if (best < 0 || d < best) {
            best = d;
            nearest = e;
        }
    }
    return best;
}

bool SectorOutline::operator==(const SectorOutline& other) const {
    // Edges are compared in order, and the inside sector and the requirements are left out.
    return m_outside == other.m_outside && m_edges == other.m_edges;
}

bool SectorOutline::HasDoor() const {
    return std::any_of(m_edges.begin(), m_edges.end(), [](const OutlineEdge& e) { return e.doorFlag; });
}

void SectorOutline::CollectDoorCells(std::list<GridPoint>& cells) const {
    // Appends in chain order without clearing the list.
    for (const OutlineEdge& e : m_edges)
        if (e.doorFlag) cells.push_back(e.doorCell);
}

} // namespace Build
