/*
 * Manages a straight opening on the border of two sectors, stored as a flat box whose range lo to
 * hi covers the cells lo to hi - 1. As cells and sectors change, the range is trimmed, split,
 * grown, merged or clipped to new pieces, and it can be cut out of wall edges. A search crosses at
 * the cheapest passable cell through three nodes: before, on and beyond the line. The orientation
 * is read from the box itself, so a range shrunk to nothing has lost it.
 */
#include "PathFinding/PortalStandard.h"
#include <algorithm>
#include "PathFinding/DumpText.h"
#include "PathFinding/PathFinder.h"
#include "PathFinding/PathNode.h"
#include "PathFinding/PathQueue.h"
#include "PathFinding/Sector.h"
#include "Serializer.h"

namespace Tarnwick {
namespace PathFinding {

// Takes one cell out of the range if the portal lies on a flagged side of it. The pointers select
// the coordinates that run along the line, so one piece of code serves both orientations. Returns
// true once the range is empty, and also if it was empty before.
bool PortalStandard::RemoveCell(const Cell& cell, const SideFlags& flags) {
    int16_t* lo;
    int16_t* hi;
    int c;
    bool affected;
    if (RunsAlongY()) {
        // A cell at x = 5 has its minus side on the line x = 5 and its plus side on x = 6.
        affected = (flags[SideMinusX] && m_area.minX == cell.x) || (flags[SidePlusX] && m_area.minX == cell.x + 1);
        lo = &m_area.minY;
        hi = &m_area.maxY;
        c = cell.y;
    } else {
        affected = (flags[SideMinusY] && m_area.minY == cell.y) || (flags[SidePlusY] && m_area.minY == cell.y + 1);
        lo = &m_area.minX;
        hi = &m_area.maxX;
        c = cell.x;
    }
    if (affected) {
        // For the range 2 to 8, cell 2 leaves 3 to 8, cell 7 leaves 2 to 7, and cell 4 leaves 2 to
        // 4 here and 5 to 8 in a copy. A range of one cell, 2 to 3, ends as 3 to 3, which is
        // empty.
        if (*lo == c) {
            *lo = int16_t(c + 1);
        } else if (*hi == c + 1) {
            *hi = int16_t(c);
        } else if (*lo < c && c + 1 < *hi) {
            // Copied before the upper end is cut, since the copy needs the old one. It starts in
            // no list, so it is registered and added to both sectors by hand.
            auto* copy = new PortalStandard(*this);
            int16_t* copyLo = RunsAlongY() ? &copy->m_area.minY : &copy->m_area.minX;
            *copyLo = int16_t(c + 1);
            *hi = int16_t(c);
            PathFinder::GetInstance().RegisterPortal(copy);
            if (m_sectorA) m_sectorA->AddPortal(copy);
            if (m_sectorB) m_sectorB->AddPortal(copy);
        }
    }
    return IsEmpty();
}

bool PortalStandard::TryAbsorb(Portal* other) {
    // The kind is tested before the cast below, which has no check of its own.
    if (other == this || other->GetKind() != Standard) return false;
    auto* o = static_cast<PortalStandard*>(other);
    bool same = (o->m_sectorA == m_sectorA && o->m_sectorB == m_sectorB) ||
                (o->m_sectorA == m_sectorB && o->m_sectorB == m_sectorA);
    if (!same) return false;
    const GridBox& b = o->m_area;
    bool absorbed = false;
    // Both must lie on the same line and meet end to end: 2 to 5 takes in 5 to 9 and becomes 2 to
    // 9. Ranges with a gap or an overlap stay apart.
    if (RunsAlongY() && o->RunsAlongY() && b.minX == m_area.minX) {
        if (b.minY == m_area.maxY) {
            m_area.maxY = b.maxY;
            absorbed = true;
        } else if (b.maxY == m_area.minY) {
            m_area.minY = b.minY;
            absorbed = true;
        }
    } else if (RunsAlongX() && o->RunsAlongX() && b.minY == m_area.minY) {
        if (b.minX == m_area.maxX) {
            m_area.maxX = b.maxX;
            absorbed = true;
        } else if (b.maxX == m_area.minX) {
            m_area.minX = b.minX;
            absorbed = true;
        }
    }
    // Clears both sides of the other portal, which thereby deletes itself. After a true result the
    // caller must drop its pointer.
    if (absorbed) other->Detach(nullptr);
    return absorbed;
}

// Grows by one cell at either end: 2 to 5 becomes 1 to 5 with cell 1 and 2 to 6 with cell 5, while
// other cells change nothing. Only the coordinate along the line is compared, so the caller must
// pass a cell that borders the line.
void PortalStandard::ExtendByCell(const Cell& cell) {
    if (RunsAlongY()) {
        if (m_area.minY == cell.y + 1)
            m_area.minY = cell.y;
        else if (m_area.maxY == cell.y)
            m_area.maxY = int16_t(cell.y + 1);
    } else {
        if (m_area.minX == cell.x + 1)
            m_area.minX = cell.x;
        else if (m_area.maxX == cell.x)
            m_area.maxX = int16_t(cell.x + 1);
    }
}

void PortalStandard::SubtractFromEdges(std::vector<WallSegment>& edges) const {
    bool alongY = RunsAlongY();
    float line = alongY ? m_area.minX : m_area.minY;
    float lo = alongY ? m_area.minY : m_area.minX;
    float hi = alongY ? m_area.maxY : m_area.maxX;
    // Counts the edges present at the start. Remainders appended below lie wholly past the portal
    // and need no visit.
    size_t count = edges.size();
    for (size_t i = 0; i < count;) {
        WallSegment& e = edges[i];
        bool sameLine = alongY ? (e.x0 == e.x1 && e.x0 == line && e.y0 != e.y1) : (e.y0 == e.y1 && e.y0 == line);
        if (!sameLine) {
            ++i;
            continue;
        }
        float& e0 = alongY ? e.y0 : e.x0;
        float& e1 = alongY ? e.y1 : e.x1;
        if (lo <= e0 && e1 <= hi) {
            // The next edge moves into this slot, so the index stays and the count drops.
            edges.erase(edges.begin() + i);
            --count;
            continue;
        }
        // With a portal from 3 to 6, an edge 5 to 9 keeps 6 to 9, an edge 2 to 4 keeps 2 to 3, and
        // an edge 1 to 9 splits into 1 to 3 and 6 to 9. Edges are expected to run from the lower
        // to the higher coordinate.
        if (lo <= e0 && e0 < hi && e1 > hi) {
            e0 = hi;
        } else if (e0 < lo && lo < e1 && e1 <= hi) {
            e1 = lo;
        } else if (e0 < lo && hi < e1) {
            WallSegment after = e;
            (alongY ? after.y0 : after.x0) = hi;
            e1 = lo;
            edges.push_back(after); // may move the storage: e is not used again
        }
        ++i;
    }
}

// True when the two boxes meet on the portal's line, in either order. The range along the line is
// not compared.
bool PortalStandard::IsOnSharedEdge() const {
    if (!m_sectorA || !m_sectorB) return false;
    const GridBox& a = m_sectorA->GetBox();
    const GridBox& b = m_sectorB->GetBox();
    if (RunsAlongY()) {
        int x = m_area.minX;
        return (a.maxX == b.minX && b.minX == x) || (a.minX == b.maxX && b.maxX == x);
    }
    int y = m_area.minY;
    return (a.maxY == b.minY && b.minY == y) || (a.minY == b.maxY && b.maxY == y);
}

// Stricter than sharing an edge: both boxes must have the same extent along it, and the portal
// must cover that extent from end to end.
bool PortalStandard::SpansWholeSharedEdge() const {
    if (!m_sectorA || !m_sectorB) return false;
    const GridBox& a = m_sectorA->GetBox();
    const GridBox& b = m_sectorB->GetBox();
    if (a.maxX == b.minX || a.minX == b.maxX)
        return a.minY == b.minY && a.maxY == b.maxY && m_area.minY == a.minY && m_area.maxY == a.maxY;
    if (a.maxY == b.minY || a.minY == b.maxY)
        return a.minX == b.minX && a.maxX == b.maxX && m_area.minX == a.minX && m_area.maxX == a.maxX;
    return false;
}

// Registers a new portal for the part of the range that borders the piece: 2 to 7 against a piece
// from 4 to 10 gives 4 to 7. This portal itself stays unchanged and attached to the old sector.
void PortalStandard::RelinkToPiece(Sector* old, Sector* piece) {
    Sector* other = OtherSector(old);
    if (!other) return;
    const GridBox& p = piece->GetBox();
    GridBox area = m_area;
    if (RunsAlongX()) {
        if (p.minY != m_area.minY && p.maxY != m_area.minY) return;
        area.minX = std::max(m_area.minX, p.minX);
        area.maxX = std::min(m_area.maxX, p.maxX);
        if (area.minX >= area.maxX) return;
    } else {
        if (p.minX != m_area.minX && p.maxX != m_area.minX) return;
        area.minY = std::max(m_area.minY, p.minY);
        area.maxY = std::min(m_area.maxY, p.maxY);
        if (area.minY >= area.maxY) return;
    }
    PathFinder::GetInstance().RegisterPortal(new PortalStandard(piece, other, area));
}

void PortalStandard::RelinkToPieces(Sector* old, const std::vector<Sector*>& pieces) {
    for (Sector* piece : pieces) {
        Sector* other = OtherSector(old);
        if (!other) return;
        const GridBox& p = piece->GetBox();
        GridBox area = m_area;
        if (RunsAlongY()) {
            int x = m_area.minX;
            if (x != p.minX && x != p.maxX) continue;
            // Ranges that merely touch pass this test: 2 to 5 against a piece from 5 to 9 gives 5
            // to 5, which the emptiness test below drops.
            if (m_area.maxY < p.minY || p.maxY < m_area.minY) continue;
            area.minY = std::max(m_area.minY, p.minY);
            area.maxY = std::min(m_area.maxY, p.maxY);
        } else {
            int y = m_area.minY;
            if (y != p.minY && y != p.maxY) continue;
            if (m_area.maxX < p.minX || p.maxX < m_area.minX) continue;
            area.minX = std::max(m_area.minX, p.minX);
            area.maxX = std::min(m_area.maxX, p.maxX);
        }
        // Ranges that only touch would give an empty portal, whose orientation
        // is lost: a later ExtendByCell could grow it along the wrong line.
        if (area.minX == area.maxX && area.minY == area.maxY) continue;
        // Here the other sector is side A, the reverse of RelinkToPiece, so its list receives the
        // portal first.
        PathFinder::GetInstance().RegisterPortal(new PortalStandard(other, piece, area));
    }
}

bool PortalStandard::FindCrossing(const Point& from, const Point& goal, const PathSearchSettings& settings,
                                  Point& crossing) const {
    struct Candidate {
        Point point;
        float rating;
    };
    std::vector<Candidate> candidates;
    bool alongX = RunsAlongX();
    float z = m_area.minZ;
    float e;
    if (alongX) {
        float y0 = m_area.minY;
        // Half the width, towards the side the route comes from. With width 1 and a start below
        // the line, the probe further down runs from y0 to y0 - 1.
        e = y0 > from.y ? -settings.width / 2 : settings.width / 2;
        for (int i = m_area.minX; i < m_area.maxX; ++i) candidates.push_back({Point(i + 0.5f, y0, z), 0.0f});
    } else {
        float x0 = m_area.minX;
        e = from.x < x0 ? -settings.width / 2 : settings.width / 2;
        for (int i = m_area.minY; i < m_area.maxY; ++i) candidates.push_back({Point(x0, i + 0.5f, z), 0.0f});
    }
    for (Candidate& c : candidates) c.rating = EstimateCost(c.point, from, goal, settings);
    // Cheapest first, so the grid is probed no further than the first candidate that passes. Being
    // stable, the sort keeps the lower cell ahead on equal ratings.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rating < b.rating; });
    const PathFinder& finder = PathFinder::GetInstance();
    for (const Candidate& c : candidates) {
        Point a = c.point, b = c.point;
        if (alongX) {
            a.y = c.point.y + e + 0.5f;
            b.y = c.point.y + e - 0.5f;
        } else {
            a.x = c.point.x + e + 0.5f;
            b.x = c.point.x + e - 0.5f;
        }
        if (finder.IsPassableGrid(a, b, settings.width)) {
            crossing = c.point;
            return true;
        }
    }
    return false;
}

void PortalStandard::Expand(PathQueue& queue, PathNode* n, const Point& goal, const PathSearchSettings& settings) {
    Sector* far = OtherSector(n->sector);
    if (!far) return;
    Point c;
    // Done before any node is taken, so a blocked portal adds nothing to the queue.
    if (!FindCrossing(n->position, goal, settings, c)) return;
    Point nearPoint = c, farPoint = c;
    if (RunsAlongX()) {
        // For the line y = 10 and a start at y = 7, the near point is at 9.5 and the far one at
        // 10.5. A start exactly on the line counts as coming from above.
        bool below = n->position.y < m_area.minY;
        nearPoint.y = below ? c.y - 0.5f : c.y + 0.5f;
        farPoint.y = below ? c.y + 0.5f : c.y - 0.5f;
    } else {
        bool left = n->position.x < m_area.minX;
        nearPoint.x = left ? c.x - 0.5f : c.x + 0.5f;
        farPoint.x = left ? c.x + 0.5f : c.x - 0.5f;
    }
    PathNode* nearNode = queue.TakeNode();
    nearNode->Init(PathNode::Plain, n, goal, nearPoint, settings, 1.0f);
    PathNode* crossingNode = queue.TakeNode();
    crossingNode->Init(PathNode::Plain, nearNode, goal, c, settings, 1.0f);
    PathNode* farNode = queue.TakeNode();
    farNode->Init(PathNode::Plain, crossingNode, goal, farPoint, settings, 1.0f);
    // The far node alone is queued; the two before it are reached through the chain of
    // predecessors passed to Init.
    farNode->sector = far;
    queue.Push(farNode);
}

void PortalStandard::Serialize(Serializer& s) {
    s.Mark("PortalStandard");
    SerializeSectors(s);
    // The same calls read and write, so their order is the save format.
    s.ReadWrite16(m_area.minX);
    s.ReadWrite16(m_area.minY);
    s.ReadWrite16(m_area.minZ);
    s.ReadWrite16(m_area.maxX);
    s.ReadWrite16(m_area.maxY);
    s.ReadWrite16(m_area.maxZ);
    s.Mark("EndPortalStandard");
}

void PortalStandard::Dump(Stream& log) const {
    DumpText::Write(log, DumpText::PortalHeader(this, "", m_sectorA, m_sectorB));
    DumpText::Write(log, DumpText::Rectangle(m_area));
    DumpText::Write(log, "\n");
}

} // namespace PathFinding
} // namespace Tarnwick
