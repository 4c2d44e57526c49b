/*
 * Edges are directed grid segments: the way an edge travels along x or z picks a row of offsets
 * that tells which cells lie right and left of its line. TakeRun uses that row to peel runs off a
 * longer segment and to set inside and outside, while Merge joins two edges end to end. The
 * distance queries measure from a point to the line or its ends and cut the fraction off.
 */
#include "Construction/Geometry/OutlineEdge.h"
#include <cmath>
#include <cstdlib>

namespace Build {

namespace {
struct Offsets {
    int stepX, stepZ;   // to the next vertex
    int rightX, rightZ; // the cell on the right of the line, from the vertex
    int leftX, leftZ;   // the cell on the left
};
// By direction: east, west, south, north.
const Offsets DirectionOffsets[4] = {
    {1, 0, 0, 0, 0, -1},
    {-1, 0, -1, -1, -1, 0},
    {0, 1, -1, 0, 0, 0},
    {0, -1, 0, -1, -1, -1},
};

// A segment of no length gives 1 (west), because the comparison includes equality. Once z differs
// x is ignored, so the segment has to follow an axis.
int DirectionOf(int x0, int z0, int x1, int z1) {
    if (z0 == z1) return x0 >= x1 ? 1 : 0;
    return z0 >= z1 ? 3 : 2;
}

int16_t Distance(int64_t dx, int64_t dz) { return int16_t(std::sqrt(float(dx * dx + dz * dz))); }
} // namespace

const ISector* OutlineEdge::SectorGrid::At(int x, int z) const {
    const int width = end.x - origin.x, depth = end.z - origin.z;
    const int col = x - origin.x, row = z - origin.z;
    if (!cells || col < 0 || col >= width || row < 0 || row >= depth) return nullptr;
    return cells[size_t(row) * size_t(width) + size_t(col)];
}

OutlineEdge::OutlineEdge() : OutlineEdge(0, 0, 0, 0) {}

OutlineEdge::OutlineEdge(int16_t x0_, int16_t z0_, int16_t x1_, int16_t z1_)
    : x0(x0_), z0(z0_), x1(x1_), z1(z1_), inside(nullptr), outside(nullptr), doorFlag(false), doorPosition(0) {}

int OutlineEdge::GetDirection() const { return DirectionOf(x0, z0, x1, z1); }

int OutlineEdge::Connects(const OutlineEdge& other) const {
    if (x0 == other.x1 && z0 == other.z1) return 1;
    if (x1 == other.x0 && z1 == other.z0) return 2;
    return 0;
}

// The neighbours are not compared: this edge keeps its own inside and outside after taking over
// the other's far vertex.
bool OutlineEdge::Merge(const OutlineEdge& other) {
    if (GetDirection() != other.GetDirection()) return false;
    if (x0 == other.x1 && z0 == other.z1) {
        x0 = other.x0;
        z0 = other.z0;
        return true;
    }
    if (x1 == other.x0 && z1 == other.z0) {
        x1 = other.x1;
        z1 = other.z1;
        return true;
    }
    return false;
}

// Going east from (0,0) to (5,0) with sectors A A B B B on the left, the first call becomes
// (0,0)-(2,0) and gives true; the second becomes (2,0)-(5,0) and gives false, yet still holds a
// valid run.
bool OutlineEdge::TakeRun(Rectangle& s, const SectorGrid& grid) {
    const Offsets& o = DirectionOffsets[DirectionOf(s.x0, s.z0, s.x1, s.z1)];
    inside = grid.At(s.x0 + o.rightX, s.z0 + o.rightZ);
    outside = grid.At(s.x0 + o.leftX, s.z0 + o.leftZ);
    // The walk ends where the segment does along its axis; a segment of no
    // length has nothing to walk.
    int x = s.x0, z = s.z0;
    auto atEnd = [&] { return o.stepX ? x == s.x1 : z == s.z1; };
    if (!atEnd()) {
        do {
            x += o.stepX;
            z += o.stepZ;
        } while (!atEnd() && grid.At(x + o.leftX, z + o.leftZ) == outside);
    }
    x0 = s.x0;
    z0 = s.z0;
    x1 = int16_t(x);
    z1 = int16_t(z);
    s.x0 = x1;
    s.z0 = z1;
    return s.x0 != s.x1 || s.z0 != s.z1;
}

// Comparing the dot product with the squared length avoids a division. An edge of no length lets
// every point through, which is why GetDistanceTo checks the length first.
bool OutlineEdge::ProjectsWithin(const GridPoint& p) const {
    const int64_t dx = x1 - x0, dz = z1 - z0, vx = p.x - x0, vz = p.z - z0;
    const int64_t along = vx * dx + vz * dz;
    return 0 <= along && along <= dx * dx + dz * dz;
}

int16_t OutlineEdge::GetDistanceTo(const GridPoint& p) const {
    const int dx = x1 - x0, dz = z1 - z0;
    // An edge of no length is its start point.
    if ((dx || dz) && ProjectsWithin(p)) {
        const float length = std::sqrt(float(int64_t(dx) * dx + int64_t(dz) * dz));
        const float nx = float(dz) / length, nz = float(-dx) / length;
        return int16_t(std::abs(int(nx * float(p.x - x0) + nz * float(p.z - z0))));
    }
    const int16_t fromStart = GetDistanceFromStart(p);
    const int16_t fromEnd = Distance(p.x - x1, p.z - z1);
    return fromStart < fromEnd ? fromStart : fromEnd;
}

int16_t OutlineEdge::GetDistanceFromStart(const GridPoint& p) const { return Distance(p.x - x0, p.z - z0); }

int16_t OutlineEdge::GetLength() const { return Distance(x1 - x0, z1 - z0); }

bool OutlineEdge::IsFreeOfOpeningsX(int16_t x) const {
    for (const Rectangle& r : openingRanges)
        if (r.x0 <= x && x <= r.x1) return false;
    return true;
}

bool OutlineEdge::IsFreeOfOpeningsZ(int16_t z) const {
    for (const Rectangle& r : openingRanges)
        if (r.z0 <= z && z <= r.z1) return false;
    return true;
}

// The door and the opening ranges take no part in equality.
bool OutlineEdge::operator==(const OutlineEdge& o) const {
    return x0 == o.x0 && z0 == o.z0 && x1 == o.x1 && z1 == o.z1 && inside == o.inside && outside == o.outside;
}

} // namespace Build
