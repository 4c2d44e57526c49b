/*
 * Does the geometry behind the cell sets: which cells two rectangles share, whether they touch,
 * what is left when one is cut from another, and where segments meet. The cell tests treat a
 * rectangle as half-open, so far edges belong to the neighbour, while the segment tests read the
 * same four numbers as two end points, both included. IntersectsSegment ties the parts together:
 * GetRegion places both ends, EdgesToTest picks the edges that can decide, and Intersects tests
 * the segment against them.
 */
#include "Construction/Geometry/Rectangle.h"
#include <algorithm>

namespace Build {

namespace {
// Strict on both ends, so ranges that only meet do not overlap: 0 to 3 and 3 to 5 fail on 3 < 3.
bool RangesOverlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

// Differences of 16-bit coordinates reach 65535, and their product would overflow 32 bits.
int64_t Cross(int64_t ax, int64_t az, int64_t bx, int64_t bz) { return ax * bz - az * bx; }

// Zero, a point on the line itself, is on neither side, which lets touching ends count as a
// meeting.
bool SameSide(int64_t a, int64_t b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// p within the box spanned by a and b, ends included.
bool Between(int px, int pz, int ax, int az, int bx, int bz) {
    return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(az, bz) <= pz && pz <= std::max(az, bz);
}

enum Edge { Top = 1, Bottom = 2, Left = 4, Right = 8 };

// The edges that decide a crossing for the regions of the two ends; -1 for
// "always", 0 for "never". Each row tests at least every edge through which
// the segment can leave, or every edge through which it can enter.
int EdgesToTest(int low, int high) {
    // The key needs low <= high. Key 24, from north to west, tests only the left edge: the segment
    // either cuts the corner through it or misses. Pairs that share an outer row or column, and 55
    // with both ends inside, fall to 0.
    switch (low * 10 + high) {
    case 15: return -1;
    case 16: return Top | Right;
    case 18: return Left | Bottom;
    case 19: return Top | Right | Bottom;
    case 24: return Left;
    case 25: return -1;
    case 26: return Right;
    case 27: return Top | Right;
    case 28: return -1;
    case 29: return Bottom | Right;
    case 34: return Left;
    case 35: return -1;
    case 37: return Bottom | Left;
    case 38: return Bottom | Right;
    case 45: return -1;
    case 46: return -1;
    case 48: return Bottom;
    case 49: return Bottom | Right;
    case 56:
    case 57:
    case 58:
    case 59: return -1;
    case 67: return Bottom | Left;
    case 68: return Bottom;
    default: return 0;
    }
}
} // namespace

bool Rectangle::SharesEdge(const Rectangle& o) const {
    // The overlap on the other axis must have positive length, so rectangles meeting at a corner
    // fail here.
    if ((x0 == o.x1 || x1 == o.x0) && RangesOverlap(z0, z1, o.z0, o.z1)) return true;
    return (z0 == o.z1 || z1 == o.z0) && RangesOverlap(x0, x1, o.x0, o.x1);
}

bool Rectangle::GetTouchingSide(const Rectangle& o, bool& north, bool& south, bool& west, bool& east) const {
    north = south = west = east = false;
    const bool zOverlap = RangesOverlap(z0, z1, o.z0, o.z1);
    const bool xOverlap = RangesOverlap(x0, x1, o.x0, o.x1);
    if (x0 == o.x1 && zOverlap) return west = true;
    if (x1 == o.x0 && zOverlap) return east = true;
    if (z0 == o.z1 && xOverlap) return north = true;
    if (z1 == o.z0 && xOverlap) return south = true;
    return false;
}

bool Rectangle::OverlapsOrTouches(const Rectangle& o) const {
    bool north, south, west, east;
    return Overlaps(o) || GetTouchingSide(o, north, south, west, east);
}

void Rectangle::Subtract(const Rectangle& other, std::list<Rectangle>& out) const {
    // Matters for equal rectangles without cells: Overlaps reports them as apart, and the next
    // test would append a copy.
    if (*this == other) return;
    if (!Overlaps(other)) {
        out.push_back(*this);
        return;
    }
    // Cutting (1, 1, 3, 3) out of (0, 0, 4, 4) gives (0, 0, 4, 1), (0, 3, 4, 4), (0, 1, 1, 3) and
    // (3, 1, 4, 3): 12 cells, none twice, because the side pieces keep to the rows of the overlap.
    const Rectangle i = Intersection(other);
    if (z0 < i.z0) out.emplace_back(x0, z0, x1, i.z0);
    if (i.z1 < z1) out.emplace_back(x0, i.z1, x1, z1);
    if (x0 < i.x0) out.emplace_back(x0, i.z0, i.x0, i.z1);
    if (i.x1 < x1) out.emplace_back(i.x1, i.z0, x1, i.z1);
}

GridPoint Rectangle::GetCentre() const { return GridPoint(int16_t((x0 + x1) / 2), int16_t((z0 + z1) / 2)); }

Rectangle Rectangle::Intersection(const Rectangle& o) const {
    if (!Overlaps(o)) return Rectangle();
    return Rectangle(std::max(x0, o.x0), std::max(z0, o.z0), std::min(x1, o.x1), std::min(z1, o.z1));
}

int Rectangle::GetRegion(int px, int pz) const {
    const int column = px <= x0 ? 1 : px >= x1 ? 3 : 2;
    const int row = pz <= z0 ? 0 : pz >= z1 ? 2 : 1;
    return 3 * row + column;
}

bool Rectangle::IntersectsSegment(const Rectangle& segment) const {
    // Sorting the two regions makes the answer independent of the segment's direction. The edges
    // are passed as rectangles of no width or depth, that is, as segments, and grazing a corner of
    // a tested edge counts as crossing.
    const int a = GetRegion(segment.x0, segment.z0), b = GetRegion(segment.x1, segment.z1);
    const int edges = EdgesToTest(std::min(a, b), std::max(a, b));
    if (edges <= 0) return edges < 0;
    return ((edges & Top) && segment.Intersects(Rectangle(x0, z0, x1, z0))) ||
           ((edges & Bottom) && segment.Intersects(Rectangle(x0, z1, x1, z1))) ||
           ((edges & Left) && segment.Intersects(Rectangle(x0, z0, x0, z1))) ||
           ((edges & Right) && segment.Intersects(Rectangle(x1, z0, x1, z1)));
}

bool Rectangle::SegmentContainsPoint(int px, int pz) const {
    // Handled apart because the slope below divides by x0 - x1.
    if (x0 == x1) return px == x0 && std::min(z0, z1) <= pz && pz <= std::max(z0, z1);
    // The segments of the sector code run along x or along z: an integer slope serves.
    const int slope = (z0 - z1) / (x0 - x1);
    const int offset = z1 - x1 * slope;
    return px * slope + offset == pz && std::min(x0, x1) <= px && px <= std::max(x0, x1);
}

bool Rectangle::Intersects(const Rectangle& o) const {
    // A segment of no length meets nothing, not even a segment that runs through it.
    if ((x0 == x1 && z0 == z1) || (o.x0 == o.x1 && o.z0 == o.z1)) return false;
    const int64_t ox = o.x1 - o.x0, oz = o.z1 - o.z0, tx = x1 - x0, tz = z1 - z0;
    // d1 and d2 tell on which side of the other segment's line this one's ends lie, d3 and d4 the
    // reverse. For (0, 2)-(4, 2) against (4, 0)-(4, 4) they are 16, 0, -8 and 8: neither pair is
    // on one side, so the two meet.
    const int64_t d1 = Cross(ox, oz, x0 - o.x0, z0 - o.z0), d2 = Cross(ox, oz, x1 - o.x0, z1 - o.z0);
    const int64_t d3 = Cross(tx, tz, o.x0 - x0, o.z0 - z0), d4 = Cross(tx, tz, o.x1 - x0, o.z1 - z0);
    if (d1 != 0 && SameSide(d1, d2)) return false;
    // On one common line the signs say nothing, so the segments meet when an end of either lies
    // within the other.
    if (d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0)
        return Between(x0, z0, o.x0, o.z0, o.x1, o.z1) || Between(x1, z1, o.x0, o.z0, o.x1, o.z1) ||
               Between(o.x0, o.z0, x0, z0, x1, z1) || Between(o.x1, o.z1, x0, z0, x1, z1);
    return !SameSide(d3, d4);
}

bool Rectangle::operator<(const Rectangle& o) const {
    if (x0 != o.x0) return x0 < o.x0;
    if (z0 != o.z0) return z0 < o.z0;
    if (x1 != o.x1) return x1 < o.x1;
    return z1 < o.z1;
}

} // namespace Build
