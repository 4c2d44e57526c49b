/*
 * A zone of grid cells is kept as a list of rectangles that do not overlap, with a bounding box
 * beside it. Adding and removing cut the stored rectangles around the given one and mark the list
 * dirty; normalisation merges the pieces when the list grows long or a query wants the merged
 * form. Intersection, shrinking and splitting are built on those two steps. The orientation cells
 * are a separate snapshot: ComputeOrientationCells has to run once the shape is final and before
 * borders, corner distances or painting read the sets.
 */
#include "Construction/Geometry/RectZone.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include "Construction/Geometry/ClockSeededRandom.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoPaintScheme.h"
#include "Serializer.h"

namespace Build {

namespace {
const Rectangle EmptyBox(-1, -1, -1, -1);
// Where a removal starts the box; zones lie between 0 and 10000.
const Rectangle RemovalBox(10000, 10000, 0, 0);
// GetNearestCell uses this as an end coordinate, not a length, so it must not be less than the
// largest coordinate a zone uses.
constexpr int16_t RayEnd = 10000;

// Strictly inside on all four sides.
bool StrictlyInside(const Rectangle& inner, const Rectangle& outer) {
    auto in = [](int v, int low, int high) { return low < v && v < high; };
    return in(inner.x0, outer.x0, outer.x1) && in(inner.x1, outer.x0, outer.x1) && in(inner.z0, outer.z0, outer.z1) &&
           in(inner.z1, outer.z0, outer.z1);
}

// All four coordinates within the other's closed ranges.
bool Within(const Rectangle& inner, const Rectangle& outer) {
    auto in = [](int v, int low, int high) { return low <= v && v <= high; };
    return in(inner.x0, outer.x0, outer.x1) && in(inner.x1, outer.x0, outer.x1) && in(inner.z0, outer.z0, outer.z1) &&
           in(inner.z1, outer.z0, outer.z1);
}

// Cuts p out of the rectangles the list holds now: one that p covers goes, one
// that it overlaps leaves its pieces outside p at the end of the list. A
// rectangle to add that lies strictly inside one of them changes nothing and
// gives false.
bool CutOut(RectZone::RectangleList& list, const Rectangle& p, bool adding) {
    // Counted before the loop because Subtract appends to this same list; the new pieces already
    // lie outside p and need no visit.
    const size_t count = list.size();
    auto it = list.begin();
    for (size_t i = 0; i < count; ++i) {
        const Rectangle r = *it;
        // Nothing has been cut yet when this returns: the rectangles are disjoint, so if one
        // strictly holds p, no other can overlap it.
        if (adding && StrictlyInside(p, r)) return false;
        if (adding ? StrictlyInside(r, p) : Within(r, p)) {
            it = list.erase(it);
        } else if (r.Overlaps(p)) {
            r.Subtract(p, list);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

// The amounts are added to the coordinates, so growing takes negative left and top values and
// positive right and bottom ones.
Rectangle Grown(const Rectangle& r, int left, int top, int right, int bottom) {
    return Rectangle(int16_t(r.x0 + left), int16_t(r.z0 + top), int16_t(r.x1 + right), int16_t(r.z1 + bottom));
}

// Sides come in the pairs 0-1 and 2-3, so flipping the lowest bit swaps top with bottom and left
// with right.
int OppositeSide(int side) { return side >= 0 && side <= 3 ? side ^ 1 : side; }

// Stays squared because it is used for comparison. With coordinates from 0 to 10000 the largest
// result is 200000000, which fits 32 bits.
int32_t SquaredDistance(const GridPoint& a, const GridPoint& b) {
    const int32_t dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Normalisation input: ordered by left edge, then top. Rectangles of a zone
// are disjoint, so no two share that key and the order is the list's sort order.
struct ByLeftThenTop {
    bool operator()(const Rectangle& a, const Rectangle& b) const {
        return a.x0 < b.x0 || (a.x0 == b.x0 && a.z0 < b.z0);
    }
};
} // namespace

RectZone::RectZone() : m_dirty(false), m_box(EmptyBox), m_cellSets(std::make_shared<CellSets>()), m_threshold(0) {}

RectZone::RectZone(const Rectangle& rectangle) : RectZone() {
    // This box lasts only if the rectangle has no cells; otherwise AddRectangle finds the list
    // empty and replaces it.
    m_box = Rectangle();
    AddRectangle(rectangle);
}

RectZone::RectZone(const RectangleList& rectangles) : RectZone() {
    m_box = Rectangle();
    AddRectangles(rectangles);
}

// The copy gets cell sets of its own, so recomputing them in one zone leaves the other alone. With
// a threshold of 0, the next change that leaves any rectangles normalises at once.
RectZone::RectZone(const RectZone& other)
    : m_rectangles(other.m_rectangles), m_dirty(other.m_dirty), m_box(other.m_box),
      m_cellSets(std::make_shared<CellSets>(*other.m_cellSets)), m_threshold(0) {}

// Unlike copy construction, assignment shares the cell sets, so a later ComputeOrientationCells on
// either zone shows in both.
RectZone& RectZone::operator=(const RectZone& other) {
    if (this == &other) return *this;
    m_rectangles = other.m_rectangles;
    m_dirty = other.m_dirty;
    m_box = other.m_box;
    m_threshold = other.m_threshold;
    m_cellSets = other.m_cellSets;
    return *this;
}

void RectZone::Clear() {
    m_rectangles.clear();
    m_box = EmptyBox;
}

// ---- normalisation

void RectZone::NormalizeIfDirty() const {
    // Allowed in const queries because the zone still covers the same cells, only divided
    // differently. Iterators and references into m_rectangles may not survive it.
    if (!m_dirty) return;
    // Columns go first: MergeRows relies on the left-to-right order they leave behind.
    MergeColumns(m_rectangles);
    MergeRows(m_rectangles);
    m_dirty = false;
    const uint32_t n = static_cast<uint32_t>(m_rectangles.size());
    // Half as many again may gather before the next automatic pass, so a series of changes does
    // not pay for a merge each time: 10 rectangles allow 15, and the 16th sets it off.
    m_threshold = n + n / 2;
}

void RectZone::NormalizeWhenLong() const {
    if (m_rectangles.size() > m_threshold) NormalizeIfDirty();
}

// Each output rectangle is the longest run downward from the first left edge
// of the input, no wider than its narrowest piece and never reaching past the
// next greater left edge; what lies right of it goes back into the input, cut
// to begin at its right edge.
void RectZone::MergeColumns(RectangleList& list) {
    // For example, (0,0,4,2) above (0,2,6,4) gives the run (0,0,4,4), and the rest of the lower
    // one goes back as (4,2,6,4).
    if (list.size() < 2) return;
    using Input = std::multiset<Rectangle, ByLeftThenTop>;
    Input input(list.begin(), list.end());
    RectangleList output;
    std::vector<Input::iterator> run;
    while (!input.empty()) {
        const Input::iterator first = input.begin();
        Rectangle a = *first;
        Input::iterator stop = std::next(first);
        for (; stop != input.end() && stop->z0 == a.z1; ++stop) {
            if (stop->x0 == a.x0) {
                a.x1 = std::min(a.x1, stop->x1);
                a.z1 = stop->z1;
            } else {
                // This one starts further right on the row where the run ends, so it does not
                // lengthen the run but limits its width.
                a.x1 = std::min(a.x1, stop->x0);
            }
        }
        Input::iterator next = stop;
        while (next != input.end() && next->x0 == a.x0) ++next;
        if (next != input.end()) a.x1 = std::min(a.x1, next->x0);

        run.clear();
        for (Input::iterator it = first; it != stop; ++it) run.push_back(it);
        // Erasing and inserting leave the other multiset iterators in run valid. The first
        // rectangle is taken or cut here, and a piece put back starts further right at a.x1, so
        // the outer loop moves on and ends.
        for (auto it = run.rbegin(); it != run.rend(); ++it) {
            const Rectangle piece = **it;
            if (Within(piece, a)) {
                input.erase(*it);
            } else if (piece.x0 < a.x1) {
                input.erase(*it);
                input.insert(Rectangle(a.x1, piece.z0, piece.x1, piece.z1));
            }
        }
        output.push_back(a);
    }
    list.swap(output);
}

void RectZone::MergeRows(RectangleList& list) {
    if (list.size() < 2) return;
    for (auto a = list.begin(); a != list.end(); ++a) {
        auto b = std::next(a);
        // The list is ordered by left edge, so once b starts beyond a's right edge nothing later
        // can touch a. That edge moves as a grows, which lets chains join: (0,0,2,4), (2,0,5,4)
        // and (5,0,6,4) become (0,0,6,4).
        while (b != list.end() && b->x0 <= a->x1) {
            if (b->x0 == a->x1 && b->z0 == a->z0 && b->z1 == a->z1) {
                a->x1 = b->x1;
                b = list.erase(b);
            } else {
                ++b;
            }
        }
    }
}

// ---- set algebra

void RectZone::AddRectangle(const Rectangle& p) {
    // Nothing to add, and an inverted rectangle would count negative cells.
    if (!p.HasCells()) return;
    // The box of an empty zone is a placeholder and must be replaced, not extended.
    if (m_rectangles.empty())
        m_box = p;
    else
        m_box.Extend(p);
    // Older rectangles give way and p goes in whole. If p was already strictly inside one of them,
    // the list and the dirty flag stay as they were.
    if (!CutOut(m_rectangles, p, true)) return;
    m_rectangles.push_back(p);
    m_dirty = true;
    NormalizeWhenLong();
}

void RectZone::AddRectangles(const RectangleList& rectangles) {
    // AddRectangle changes m_rectangles while the loop below walks the argument, so the zone's own
    // list is copied first.
    if (&rectangles == &m_rectangles) return AddRectangles(RectangleList(rectangles));
    for (const Rectangle& r : rectangles) AddRectangle(r);
}

void RectZone::AddZone(const RectZone& zone) { AddRectangles(zone.m_rectangles); }

void RectZone::AddCell(const GridPosition& c) { AddRectangle(Rectangle(c.x, c.z, int16_t(c.x + 1), int16_t(c.z + 1))); }

void RectZone::RemoveRectangle(const Rectangle& p) {
    // The removed rectangle alone does not tell how far the box shrinks, so the box is rebuilt
    // from what remains. With nothing left it stays inverted until a later add replaces it.
    m_box = RemovalBox;
    CutOut(m_rectangles, p, false);
    for (const Rectangle& r : m_rectangles) m_box.Extend(r);
    m_dirty = true;
    NormalizeWhenLong();
}

void RectZone::RemoveZone(const RectZone& zone) {
    // The list being walked would be the one being cut, so a copy is removed instead.
    if (&zone == this) return RemoveZone(RectZone(zone));
    for (const Rectangle& r : zone.m_rectangles) RemoveRectangle(r);
}

void RectZone::RemoveCell(const GridPoint& c) {
    RemoveRectangle(Rectangle(c.x, c.z, int16_t(c.x + 1), int16_t(c.z + 1)));
}

void RectZone::RemoveCell(const GridPosition& c) { RemoveCell(c.ToPoint()); }

// Common cells are added to what out already holds; it is not cleared. When out is one of the
// operands they are gathered apart first, so that no list changes while it is walked.
void RectZone::Intersection(const RectZone& other, RectZone& out) const {
    if (&out == this || &out == &other) {
        RectZone common;
        Intersection(other, common);
        out.AddZone(common);
        return;
    }
    const Rectangle box = m_box.Intersection(other.m_box);
    // Merging the other list and dropping what lies away from the shared box leaves fewer pairs
    // for the nested loop.
    other.NormalizeIfDirty();
    std::vector<Rectangle> collected;
    for (const Rectangle& b : other.m_rectangles)
        if (b.Overlaps(box)) collected.push_back(b);
    for (const Rectangle& a : m_rectangles) {
        if (!a.Overlaps(box)) continue;
        for (const Rectangle& b : collected)
            if (b.Overlaps(a)) out.AddRectangle(a.Intersection(b));
    }
}

void RectZone::Inflate(int16_t margin) {
    if (margin > 0) {
        const RectangleList copy = m_rectangles;
        Clear();
        // Grown neighbours can overlap one another; AddRectangle cuts the overlap away and keeps
        // the list disjoint.
        for (const Rectangle& r : copy) AddRectangle(Grown(r, -margin, -margin, margin, margin));
    } else if (margin < 0) {
        // Shrinking is growing the outside: the box with a ring of one cell, less the zone.
        RectZone outside(Grown(m_box, -1, -1, 1, 1));
        // Zone (2,2,8,8) with margin -1: the outside is (1,1,9,9) less the zone, a ring one cell
        // wide. Grown by 1 it reaches in to 3 and 7, and removing it leaves (3,3,7,7). Holes
        // belong to the outside too, so they widen in the same way.
        outside.RemoveZone(*this);
        outside.Inflate(int16_t(-margin));
        RemoveZone(outside);
    }
}

// The fields of d are not an area but offsets added to the matching edges: (-1,0,2,0) moves the
// left edge out by 1 and the right edge out by 2.
void RectZone::InflateSides(const Rectangle& d) {
    if (d.x0 == 0 && d.z0 == 0 && d.x1 == 0 && d.z1 == 0) return;
    if (d.x0 <= 0 && d.z0 <= 0 && d.x1 >= 0 && d.z1 >= 0) {
        const RectangleList copy = m_rectangles;
        Clear();
        for (const Rectangle& r : copy) AddRectangle(Grown(r, d.x0, d.z0, d.x1, d.z1));
    } else if (d.x0 >= 0 && d.z0 >= 0 && d.x1 <= 0 && d.z1 <= 0) {
        // The outside grows toward the sides that shrink.
        RectZone outside(Grown(m_box, -1, -1, 1, 1));
        outside.RemoveZone(*this);
        // The offsets swap ends because the zone's left edge is the right edge of the outside next
        // to it. With d (1,0,0,0) the outside gets (0,0,1,0) and takes one column off the zone's
        // left.
        outside.InflateSides(Rectangle(d.x1, d.z1, d.x0, d.z0));
        RemoveZone(outside);
    } else {
        // Mixed signs are split into growth, then shrinking: (-1,0,-2,0) becomes (-1,0,0,0)
        // followed by (0,0,-2,0), and each half fits one of the branches above.
        InflateSides(Rectangle(std::min<int16_t>(d.x0, 0), std::min<int16_t>(d.z0, 0), std::max<int16_t>(d.x1, 0),
                               std::max<int16_t>(d.z1, 0)));
        InflateSides(Rectangle(std::max<int16_t>(d.x0, 0), std::max<int16_t>(d.z0, 0), std::min<int16_t>(d.x1, 0),
                               std::min<int16_t>(d.z1, 0)));
    }
}

// ---- queries

int32_t RectZone::GetArea() const {
    // A plain sum counts no cell twice, as the rectangles do not overlap.
    int32_t area = 0;
    for (const Rectangle& r : m_rectangles) area += r.GetArea();
    return area;
}

// The margin is taken from the sides of a single rectangle, not from the zone's outline, so cells
// beside an inner seam can fail as well. For (0,0,4,4) and margin 1, x and z must be 1 or 2.
bool RectZone::ContainsPoint(const GridPoint& p, int16_t m) const {
    for (const Rectangle& r : m_rectangles)
        if (r.x0 + m <= p.x && p.x < r.x1 - m && r.z0 + m <= p.z && p.z < r.z1 - m) return true;
    return false;
}

// Both ends count because p is a grid vertex: (0,0,4,4) holds the vertex (4,4), while
// ContainsPoint refuses the cell (4,4).
bool RectZone::ContainsVertex(const GridPoint& p) const {
    for (const Rectangle& r : m_rectangles)
        if (r.x0 <= p.x && p.x <= r.x1 && r.z0 <= p.z && p.z <= r.z1) return true;
    return false;
}

bool RectZone::ContainsRectangle(const Rectangle& r) const {
    // What is left after subtracting the zone's rectangles in turn is uncovered. This works across
    // seams: (0,0,4,1) against (0,0,2,1) and (2,0,4,1) shrinks to (2,0,4,1), then to nothing.
    RectangleList work{r};
    for (const Rectangle& z : m_rectangles) {
        if (work.empty()) break;
        RectangleList rest;
        for (const Rectangle& piece : work) piece.Subtract(z, rest);
        work.swap(rest);
    }
    return work.empty();
}

bool RectZone::IntersectsRectangle(const Rectangle& r) const {
    for (const Rectangle& z : m_rectangles)
        if (z.Overlaps(r)) return true;
    return false;
}

bool RectZone::TouchesRectangle(const Rectangle& r) const {
    for (const Rectangle& z : m_rectangles)
        if (z.OverlapsOrTouches(r)) return true;
    return false;
}

bool RectZone::IntersectsZone(const RectZone& other) const {
    NormalizeIfDirty();
    other.NormalizeIfDirty();
    for (const Rectangle& a : m_rectangles)
        for (const Rectangle& b : other.m_rectangles)
            if (a.Overlaps(b)) return true;
    return false;
}

Rectangle RectZone::GetRectangleAt(const GridPoint& p) const {
    // Merged first, so the answer does not depend on pieces left by earlier cuts. Where no cell
    // lies at p the result is a default rectangle.
    NormalizeIfDirty();
    for (const Rectangle& r : m_rectangles)
        if (r.HoldsCell(p.x, p.z)) return r;
    return Rectangle();
}

// The flags describe the rectangle that holds p, whose edge can be a seam inside the zone. They
// are overwritten for each rectangle tried, so read them only when the result is true.
bool RectZone::IsBorderPointWithEdges(const GridPoint& p, bool& southEdge, bool& eastEdge) const {
    southEdge = eastEdge = false;
    auto outside = [this](int x, int z) { return !ContainsPoint(GridPoint(int16_t(x), int16_t(z))); };
    for (const Rectangle& r : m_rectangles) {
        eastEdge = p.x == r.x1 - 1;
        southEdge = p.z == r.z1 - 1;
        const bool westEdge = p.x == r.x0, northEdge = p.z == r.z0;
        // A cell off the edges of its rectangle has its eight neighbours in that same rectangle
        // and cannot be on the border.
        if (!r.HoldsCell(p.x, p.z) || !(eastEdge || westEdge || northEdge || southEdge)) continue;
        // Diagonal neighbours are tested too, so a cell at an inward corner is on the border
        // although its four direct neighbours belong to the zone.
        for (int d = -1; d <= 1; ++d)
            if (eastEdge && outside(p.x + 1, p.z + d)) return true;
        for (int d = -1; d <= 1; ++d)
            if (westEdge && outside(p.x - 1, p.z + d)) return true;
        for (int d = -1; d <= 1; ++d)
            if (northEdge && outside(p.x + d, p.z - 1)) return true;
        for (int d = -1; d <= 1; ++d)
            if (southEdge && outside(p.x + d, p.z + 1)) return true;
    }
    return false;
}

bool RectZone::IsBorderPoint(const GridPoint& p) const {
    bool southEdge, eastEdge;
    return IsBorderPointWithEdges(p, southEdge, eastEdge);
}

bool RectZone::IsBorderStrip(const Rectangle& r) const {
    // The shape must be one cell across in at least one direction.
    if (r.GetWidth() > 1 && r.GetDepth() != 1) return false;
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x)
            if (!IsBorderPoint(GridPoint(int16_t(x), int16_t(z)))) return false;
    return true;
}

int16_t RectZone::GetBoundingBoxLongestSide() const {
    return m_box.GetWidth() >= m_box.GetDepth() ? m_box.GetWidth() : m_box.GetDepth();
}

GridPoint RectZone::GetCentre() const {
    if (m_rectangles.empty()) return GridPoint();
    NormalizeIfDirty();
    // The centre of the bounding box can fall into a hole or notch, so the largest merged
    // rectangle supplies the point; the first one wins a tie.
    const Rectangle* largest = &m_rectangles.front();
    for (const Rectangle& r : m_rectangles)
        if (r.GetArea() > largest->GetArea()) largest = &r;
    return largest->GetCentre();
}

// The smallest distance (the larger of |dx| and |dz|) between two corners of
// the normalised rectangles, where corners on a seam between two rectangles of
// equal top or bottom do not count. Rectangles that touch at a corner only give 0.
int16_t RectZone::GetThickness() const {
    if (m_rectangles.empty()) return 0;
    // Merging is done on a copy, so the stored list and its dirty flag stay as they are.
    RectangleList list = m_rectangles;
    if (m_dirty) {
        MergeColumns(list);
        MergeRows(list);
    }
    std::set<GridPoint> corners, seams;
    auto corner = [&](int16_t x, int16_t z) {
        // A seam has to be recorded before its point is offered as a corner. The left-to-right
        // order ensures this, together with n's right corners waiting until its neighbours have
        // been checked.
        if (!seams.count(GridPoint(x, z))) corners.insert(GridPoint(x, z));
    };
    for (auto n = list.begin(); n != list.end(); ++n) {
        corner(n->x0, n->z0);
        corner(n->x0, n->z1);
        for (auto m = std::next(n); m != list.end() && m->x0 <= n->x1; ++m) {
            if (m->x0 != n->x1) continue;
            if (n->SharesEdge(*m)) {
                // MergeRows has joined neighbours equal at both top and bottom, so at most one
                // case applies. For (0,0,2,4) and (2,0,5,3) the point (2,0) is a seam, while (2,3)
                // and (2,4) count and give a thickness of 1.
                if (n->z0 == m->z0)
                    seams.insert(GridPoint(n->x1, n->z0));
                else if (n->z1 == m->z1)
                    seams.insert(GridPoint(n->x1, n->z1));
            } else if (n->z0 == m->z1 || n->z1 == m->z0) {
                return 0;
            }
        }
        corner(n->x1, n->z0);
        corner(n->x1, n->z1);
    }
    int best = SHRT_MAX;
    for (auto a = corners.begin(); a != corners.end(); ++a)
        for (auto b = std::next(a); b != corners.end(); ++b)
            best = std::min(best, std::max(std::abs(a->x - b->x), std::abs(a->z - b->z)));
    return best == SHRT_MAX ? 0 : int16_t(best);
}

Rectangle RectZone::PickRectangleByArea() const {
    uint32_t total = 0;
    for (const Rectangle& r : m_rectangles) total += uint32_t(r.GetArea());
    if (total == 0) return Rectangle(); // nothing to pick from: no division by zero
    ClockSeededRandom random;
    // Areas 6 and 2 give picks from 0 to 7: 0 to 5 fall to the first rectangle, 6 and 7 to the
    // second.
    const uint32_t pick = uint32_t(random.Next()) % total;
    uint32_t running = 0;
    for (const Rectangle& r : m_rectangles) {
        running += uint32_t(r.GetArea());
        if (running > pick) return r;
    }
    // The loop has returned before this, since running ends at total and pick is below it.
    return m_rectangles.back();
}

GridPoint RectZone::GetRandomPoint() const {
    // Weighting by area keeps the cells of small rectangles from being drawn more often than those
    // of large ones.
    const Rectangle r = PickRectangleByArea();
    if (!r.HasCells()) return GridPoint();
    ClockSeededRandom random;
    const int16_t x = int16_t(r.x0 + random.Next() % r.GetWidth());
    const int16_t z = int16_t(r.z0 + random.Next() % r.GetDepth());
    return GridPoint(x, z);
}

// The first rectangle only sets the start: strict comparisons, as the callers expect.
GridPoint RectZone::GetExtremeCell(int side) const {
    if (m_rectangles.empty()) return GridPoint();
    GridPoint result(m_rectangles.front().x0, m_rectangles.front().z0);
    for (const Rectangle& r : m_rectangles) {
        const GridPoint c = r.GetCentre();
        // Sides are 0 top, 1 bottom, 2 left, 3 right. Bottom and right store the last cell but
        // compare the edge one past it: after a rectangle ending at 5 the result is 4, so another
        // ending at 5 takes its place.
        switch (side) {
        case 0:
            if (r.z0 < result.z) result = GridPoint(c.x, r.z0);
            break;
        case 1:
            if (r.z1 > result.z) result = GridPoint(c.x, int16_t(r.z1 - 1));
            break;
        case 2:
            if (r.x0 < result.x) result = GridPoint(r.x0, c.z);
            break;
        case 3:
            if (r.x1 > result.x) result = GridPoint(int16_t(r.x1 - 1), c.z);
            break;
        default: break;
        }
    }
    return result;
}

bool RectZone::GetExtremeCellWithin(const Rectangle& r, int side, GridPoint& out) const {
    RectZone common;
    Intersection(RectZone(r), common);
    if (common.IsEmpty()) return false;
    // The side tells which way the ray leads, and the cell wanted is at its near end: on a ray to
    // the left (2) that is the rightmost cell (3).
    out = common.GetExtremeCell(OppositeSide(side));
    return true;
}

// A cell straight along p's row or column is preferred; corner cells are compared when none of the
// four rays meets the zone. An empty zone gives a default point.
GridPoint RectZone::GetNearestCell(const GridPoint& p) const {
    if (ContainsPoint(p)) return p;
    const int16_t x1 = int16_t(p.x + 1), z1 = int16_t(p.z + 1);
    const struct {
        Rectangle ray;
        int side;
    } rays[] = {
        {Rectangle(-RayEnd, p.z, x1, z1), 2},
        {Rectangle(p.x, -RayEnd, x1, z1), 0},
        {Rectangle(p.x, p.z, RayEnd, z1), 3},
        {Rectangle(p.x, p.z, x1, RayEnd), 1},
    };
    bool found = false;
    GridPoint best;
    int32_t bestDistance = INT32_MAX;
    auto consider = [&](const GridPoint& candidate) {
        const int32_t d = SquaredDistance(candidate, p);
        // An equal distance keeps the earlier candidate, so among the rays ties go left, up,
        // right, down.
        if (!found || d < bestDistance) {
            found = true;
            best = candidate;
            bestDistance = d;
        }
    };
    for (const auto& ray : rays) {
        GridPoint hit;
        if (GetExtremeCellWithin(ray.ray, ray.side, hit)) consider(hit);
    }
    if (found) return best;
    for (const Rectangle& r : m_rectangles) {
        const int16_t right = int16_t(r.x1 - 1), bottom = int16_t(r.z1 - 1);
        consider(GridPoint(r.x0, r.z0));
        consider(GridPoint(right, r.z0));
        consider(GridPoint(right, bottom));
        consider(GridPoint(r.x0, bottom));
    }
    return best;
}

GridPoint RectZone::FindPlacement(const GridPoint& size) const {
    const int w = size.x, d = size.z;
    // i and j shift a lattice whose steps are the size itself, so no position is tried twice and
    // those aligned with the box corner come first. For width 2 in a box from 0 to 5, x takes 0
    // and 2, then 1 and 3. A size without cells enters no inner loop and ends in the throw.
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < d; ++j)
            for (int x = m_box.x0 + i; x <= m_box.x1 - w; x += w)
                for (int z = m_box.z0 + j; z <= m_box.z1 - d; z += d)
                    if (ContainsRectangle(Rectangle(int16_t(x), int16_t(z), int16_t(x + w), int16_t(z + d))))
                        return GridPoint(int16_t(x), int16_t(z));
    throw NoPositionFound();
}

// ---- connected parts

template <typename Container>
void RectZone::Split(Container& out) const {
    out.clear();
    NormalizeIfDirty();
    // ExtractComponent removes what it takes, so it works on a copy and the zone stays whole. Each
    // round takes at least the front rectangle, which ends the loop.
    RectangleList work = m_rectangles;
    while (!work.empty()) {
        out.emplace_back();
        ExtractComponent(work, out.back());
    }
}

void RectZone::SplitIntoComponents(std::list<RectZone>& out) const { Split(out); }
void RectZone::SplitIntoComponents(std::vector<RectZone>& out) const { Split(out); }

// Takes the first rectangle of the list and every rectangle reachable from it
// through shared edges, smallest first.
void RectZone::ExtractComponent(RectangleList& work, RectZone& zone) {
    // The list must not be empty, as the search starts from its front.
    std::set<Rectangle> pending{work.front()}, visited;
    while (!pending.empty()) {
        const Rectangle c = *pending.begin();
        pending.erase(pending.begin());
        visited.insert(c);
        zone.AddRectangle(c);
        // Once removed, c cannot be found again as a neighbour, and what remains in work at the
        // end belongs to other parts.
        work.remove(c);
        bool north, south, west, east;
        for (const Rectangle& r : work)
            if (c.GetTouchingSide(r, north, south, west, east) && !visited.count(r)) pending.insert(r);
    }
}

bool RectZone::IsConnected() const {
    std::vector<RectZone> parts;
    SplitIntoComponents(parts);
    // An empty zone has no parts and so counts as not connected.
    return parts.size() == 1;
}

void RectZone::RemoveRectangleAndSplit(const Rectangle& r, std::vector<RectZone>& out) {
    // The zone itself keeps the remainder; out loses its old contents and receives the separate
    // parts.
    RemoveRectangle(r);
    SplitIntoComponents(out);
}

void RectZone::RemoveRectanglesAndSplit(const RectangleList& rectangles, std::list<RectZone>& out) {
    if (&rectangles == &m_rectangles) return RemoveRectanglesAndSplit(RectangleList(rectangles), out);
    for (const Rectangle& r : rectangles) RemoveRectangle(r);
    SplitIntoComponents(out);
}

// ---- saving

namespace {
void Transfer(Tarnwick::Serializer& s, Rectangle& r) {
    s.ReadWrite16(r.x0);
    s.ReadWrite16(r.z0);
    s.ReadWrite16(r.x1);
    s.ReadWrite16(r.z1);
}
} // namespace

// Reading and writing share one field order, which is the saved format, so moving or adding a
// field breaks existing saves. Writing normalises first and therefore stores a cleared dirty flag.
void RectZone::Serialize(Tarnwick::Serializer& s) {
    if (s.IsWriting()) NormalizeIfDirty();
    s.SerializeByte(m_dirty);

    s.Mark("ListCollection");
    uint32_t count = static_cast<uint32_t>(m_rectangles.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (Rectangle& r : m_rectangles) Transfer(s, r);
    } else {
        // One rectangle takes 8 bytes: four 16-bit coordinates.
        s.RequireCount(count, 8, "zone rectangles");
        m_rectangles.clear();
        for (uint32_t i = 0; i < count; ++i) {
            Rectangle r;
            Transfer(s, r);
            // An inverted rectangle must not get into the list: MergeColumns would neither take
            // nor cut it, and its loop would not end.
            if (!r.HasCells()) {
                s.Refuse("A zone rectangle without cells");
            }
            m_rectangles.push_back(r);
        }
    }
    s.Mark("EndListCollection");
    Transfer(s, m_box);

    // Assignment may have left the sets shared with another zone; fresh ones keep loading from
    // changing that zone.
    if (s.IsReading()) m_cellSets = std::make_shared<CellSets>();
    for (CellSet& cells : *m_cellSets) {
        count = static_cast<uint32_t>(cells.size());
        s.SerializeInt(count);
        if (s.IsWriting()) {
            // Taken by value because set elements are const, while ReadWrite16 may write to its
            // argument.
            for (GridPosition cell : cells) {
                s.ReadWrite16(cell.x);
                s.ReadWrite16(cell.floor);
                s.ReadWrite16(cell.z);
            }
            continue;
        }
        // One cell takes 6 bytes: x, floor and z at 16 bits each.
        s.RequireCount(count, 6, "zone cells");
        for (uint32_t i = 0; i < count; ++i) {
            GridPosition cell;
            s.ReadWrite16(cell.x);
            s.ReadWrite16(cell.floor);
            s.ReadWrite16(cell.z);
            // Cells were written in set order, so the end is the right hint and the insert needs
            // no search.
            cells.insert(cells.end(), cell);
        }
    }
}

// ---- orientation cells

using namespace Orientations;

namespace {
// The convex corners at the ends of each side.
const Orientation SideCorners[4][2] = {{ConvexNorthWest, ConvexNorthEast},
                                       {ConvexSouthWest, ConvexSouthEast},
                                       {ConvexNorthWest, ConvexSouthWest},
                                       {ConvexNorthEast, ConvexSouthEast}};
} // namespace

void RectZone::AddTileCells(const Tile& tile) {
    const GridPoint origin = tile.GetOrigin();
    for (int z = origin.z; z < origin.z + tile.GetDepth(); ++z)
        for (int x = origin.x; x < origin.x + tile.GetWidth(); ++x)
            if (tile.GetCell(GridPoint(int16_t(x), int16_t(z))))
                AddRectangle(Rectangle(int16_t(x), int16_t(z), int16_t(x + 1), int16_t(z + 1)));
}

void RectZone::ClearOrientationCells() {
    for (CellSet& cells : *m_cellSets) cells.clear();
}

// The flags tell which neighbours belong to the zone. Inward corners (both sides present, diagonal
// missing) come before outward ones (both sides and diagonal missing), and those before a plain
// missing side. Within a group the last match wins: midway along a strip one cell deep, running
// west to east, north and south are both missing and the result is South. None comes out only when
// there is no neighbour at all.
Orientation RectZone::ClassifyCell(bool n, bool s, bool w, bool e, bool nw, bool ne, bool sw, bool se) {
    if (n && s && w && e && nw && ne && sw && se) return Inner;
    if (!(n || s || w || e || nw || ne || sw || se)) return None;
    Orientation result = None;
    if (n && w && !nw) result = ConcaveNorthWest;
    if (n && e && !ne) result = ConcaveNorthEast;
    if (s && w && !sw) result = ConcaveSouthWest;
    if (s && e && !se) result = ConcaveSouthEast;
    if (result != None) return result;
    if (!n && !w && !nw) result = ConvexNorthWest;
    if (!n && !e && !ne) result = ConvexNorthEast;
    if (!s && !w && !sw) result = ConvexSouthWest;
    if (!s && !e && !se) result = ConvexSouthEast;
    if (result != None) return result;
    if (!n) result = North;
    if (!s) result = South;
    if (!w) result = West;
    if (!e) result = East;
    return result;
}

void RectZone::ComputeOrientationCells(int16_t floor) {
    // The sets are a snapshot: rectangles added or removed later do not update them.
    ClearOrientationCells();
    CellSets& sets = *m_cellSets;
    auto in = [this](int x, int z) { return ContainsPoint(GridPoint(int16_t(x), int16_t(z))); };
    for (const Rectangle& r : m_rectangles)
        for (int z = r.z0; z < r.z1; ++z)
            for (int x = r.x0; x < r.x1; ++x) {
                const GridPosition cell(int16_t(x), floor, int16_t(z));
                // Cells off the rectangle's edges are known to be inner, which saves eight lookups
                // through the zone.
                if (z != r.z0 && z != r.z1 - 1 && x != r.x0 && x != r.x1 - 1) {
                    sets[Inner].insert(cell);
                    continue;
                }
                Orientation o = ClassifyCell(in(x, z - 1), in(x, z + 1), in(x - 1, z), in(x + 1, z), in(x - 1, z - 1),
                                             in(x + 1, z - 1), in(x - 1, z + 1), in(x + 1, z + 1));
                // A cell with no neighbour at all goes with the inner cells.
                if (o == None) o = Inner;
                sets[size_t(o)].insert(cell);
            }
}

int16_t RectZone::GetOrientationFloor() const {
    // ComputeOrientationCells puts its cells on one floor, so the first cell found speaks for the
    // rest.
    for (const CellSet& cells : *m_cellSets)
        if (!cells.empty()) return cells.begin()->floor;
    return 0;
}

Orientation RectZone::GetCellOrientation(const GridPosition& cell) const {
    for (Orientation o = North; o <= Inner; ++o)
        if (GetCellSet(o).count(cell)) return o;
    return None;
}

// Adds to out without clearing it. An outward corner cell is given to both sides that meet there;
// inward corners are left out.
void RectZone::GetSideCells(CellSet& out, Orientation side) const {
    if (side < North || side > East) return;
    for (Orientation o : {side, SideCorners[side][0], SideCorners[side][1]})
        out.insert(GetCellSet(o).begin(), GetCellSet(o).end());
}

// The distance is squared: offsets 3 and 4 give 25. The starting value also caps it, so a cell 100
// or more away along one axis yields 10000. The floor plays no part.
bool RectZone::GetDistanceToCells(const GridPosition& p, const CellSet& cells, int16_t& distance) {
    distance = 10000;
    for (const GridPosition& c : cells) {
        const int dx = std::abs(p.x - c.x), dz = std::abs(p.z - c.z);
        // Saturated: a far cell must not wrap round to a near one.
        const int16_t d = int16_t(std::min(dx * dx + dz * dz, 32767));
        if (d < distance) distance = d;
    }
    return !cells.empty();
}

bool RectZone::GetDistanceToCorners(const GridPosition& p, int16_t& distance) const {
    distance = 10000;
    bool found = false;
    for (Orientation o = ConvexNorthWest; o <= ConcaveSouthEast; ++o) {
        int16_t d;
        // An empty set leaves d at its starting value, which is no measurement, so it is passed
        // over.
        if (!GetDistanceToCells(p, GetCellSet(o), d)) continue;
        found = true;
        if (d < distance) distance = d;
    }
    return found;
}

// Deepest means the greatest squared distance to the nearest corner cell, and a tie keeps the
// earlier cell. Whether corners exist is the same for the whole zone, so the first cell settles
// it: without corners deepest is set, but the result is false. Measured pairs are appended to
// distances.
bool RectZone::FindDeepestInnerCell(GridPosition& deepest, CellDistances& distances) const {
    const CellSet& inner = GetCellSet(Inner);
    if (inner.empty()) return false;
    int16_t best = 0;
    for (auto it = inner.begin(); it != inner.end(); ++it) {
        int16_t d;
        const bool measured = GetDistanceToCorners(*it, d);
        if (it == inner.begin()) {
            deepest = *it;
            if (!measured) return false;
            best = d;
        } else if (!measured) {
            continue;
        } else if (d > best) {
            deepest = *it;
            best = d;
        }
        distances.emplace_back(*it, d);
    }
    return true;
}

bool RectZone::IsOrientationRun(const GridPoint& from, const GridPoint& to, Orientation side) const {
    if (side < North || side > East) return true;
    const int16_t floor = GetOrientationFloor();
    const bool alongX = IsNorthOrSouth(side);
    const int a = alongX ? from.x : from.z, b = alongX ? to.x : to.z;
    // The line of the point with the smaller position along it.
    const GridPoint& low = b < a ? to : from;
    // North and south sides run along x at a fixed z, west and east sides along z at a fixed x.
    const int line = alongX ? low.z : low.x;
    for (int t = std::min(a, b) + 1; t < std::max(a, b) - 1; ++t) {
        const GridPosition cell =
            alongX ? GridPosition(int16_t(t), floor, int16_t(line)) : GridPosition(int16_t(line), floor, int16_t(t));
        if (GetCellOrientation(cell) != side) return false;
    }
    return true;
}

void RectZone::BuildSideBorders(Orientation side, const CellSet& cells, std::vector<Border>& out) const {
    const int16_t floor = GetOrientationFloor();
    const bool alongX = IsNorthOrSouth(side);
    const GridPoint step = alongX ? GridPoint(1, 0) : GridPoint(0, 1);
    auto along = [alongX](const GridPoint& p) { return alongX ? p.x : p.z; };
    std::map<int16_t, std::vector<Border>> lines;
    for (const GridPosition& c : cells) {
        const GridPoint cell = c.ToPoint();
        const GridPoint next(int16_t(cell.x + step.x), int16_t(cell.z + step.z));
        const int16_t line = alongX ? cell.z : cell.x;
        const int16_t t = along(cell);
        // Borders are grouped by grid line, since cells on different lines cannot join.
        auto found = lines.find(line);
        if (found == lines.end()) {
            lines[line].emplace_back(cell, next, side, floor);
            continue;
        }
        bool joined = false;
        for (Border& b : found->second) {
            // A border's end is one past its last cell: cells 3 to 5 end at 6, and joining cell 6
            // moves the end to 7.
            const GridPoint last(int16_t(b.GetEnd().x - step.x), int16_t(b.GetEnd().z - step.z));
            if (t < along(b.GetStart()) && IsOrientationRun(cell, b.GetStart(), side)) {
                b.SetStartCoordinate(t);
            } else if (t >= along(b.GetEnd()) && IsOrientationRun(last, cell, side)) {
                b.SetEndCoordinate(int16_t(t + 1));
            } else {
                continue;
            }
            joined = true;
            break;
        }
        if (!joined) found->second.emplace_back(cell, next, side, floor);
    }
    // Onto the grid line of the side.
    const GridPoint edge = side == South ? GridPoint(0, 1) : side == East ? GridPoint(1, 0) : GridPoint(0, 0);
    // A cell is addressed by its north-west vertex, so south and east borders move one step
    // outward: cell (3,5) on the south side ends up as (3,6) to (4,6). This waits until joining is
    // done, because the joins compare cell coordinates.
    for (auto& [line, borders] : lines)
        for (Border& b : borders) {
            b.SetStart(GridPoint(int16_t(b.GetStart().x + edge.x), int16_t(b.GetStart().z + edge.z)));
            b.SetEnd(GridPoint(int16_t(b.GetEnd().x + edge.x), int16_t(b.GetEnd().z + edge.z)));
            out.push_back(b);
        }
}

void RectZone::GenerateSideBorders(std::map<Orientation, std::vector<Border>>& out) const {
    for (Orientation side = North; side <= East; ++side) {
        CellSet cells;
        GetSideCells(cells, side);
        // out[side] creates an entry even for a side without cells, and new borders go behind
        // those already there.
        BuildSideBorders(side, cells, out[side]);
    }
}

void RectZone::PaintOrientationCells(const LegoPaintScheme& scheme, ILegoNodeProvider& scene) const {
    for (Orientation o = North; o <= Inner; ++o) {
        // The offset is chosen by orientation, but layer, mode and texture by the group it belongs
        // to.
        const size_t group = size_t(GetOrientationGroup(o));
        // By value, because the offset is added to the cell and the set has to keep the original.
        for (GridPosition cell : GetCellSet(o)) {
            cell += scheme.offset[size_t(o)];
            ILego& lego = scene.GetPartitionNode(cell, scheme.roomLayer[group]);
            ApplyLegoComponent(lego, scheme.mode[group], scheme.tag[group], scheme.subtype[group],
                               scheme.componentType[group], OrientationToCompassIndex(o), scheme.texture[group]);
        }
    }
}

} // namespace Build
