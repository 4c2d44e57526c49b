#pragma once
#include <algorithm>
#include <cstdint>
#include <list>
#include "Construction/Geometry/GridPoint.h"

namespace Build {

// Cells x0 <= x < x1, z0 <= z < z1 of one floor. Coordinates are 16-bit; areas
// and other products are taken in 32 bits so that large sites do not wrap.
// The sector code also carries a segment in a rectangle: its end points are
// (x0, z0) and (x1, z1).
struct Rectangle {
    int16_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;

    Rectangle() = default;
    Rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) : x0(left), z0(top), x1(right), z1(bottom) {}

    int16_t GetWidth() const { return int16_t(x1 - x0); }
    int16_t GetDepth() const { return int16_t(z1 - z0); }
    int32_t GetArea() const { return int32_t(GetWidth()) * GetDepth(); }
    // Positive width and depth.
    bool HasCells() const { return x0 < x1 && z0 < z1; }
    bool HoldsCell(int x, int z) const { return x0 <= x && x < x1 && z0 <= z && z < z1; }

    // The two share at least one cell.
    bool Overlaps(const Rectangle& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
    // Touch along a boundary segment of positive length, without overlapping.
    bool SharesEdge(const Rectangle& o) const;
    // The same test, telling on which side of this rectangle the other lies;
    // sides are tried west, east, north, south and only the first is set.
    bool GetTouchingSide(const Rectangle& o, bool& north, bool& south, bool& west, bool& east) const;
    bool OverlapsOrTouches(const Rectangle& o) const;
    // Appends the parts of this rectangle outside `other`: the top and bottom
    // strips across the whole width, then the left and right pieces beside the overlap.
    void Subtract(const Rectangle& other, std::list<Rectangle>& out) const;

    GridPoint GetCentre() const;
    // Grows to hold `o` as well.
    void Extend(const Rectangle& o) {
        x0 = std::min(x0, o.x0);
        z0 = std::min(z0, o.z0);
        x1 = std::max(x1, o.x1);
        z1 = std::max(z1, o.z1);
    }
    // The overlap, or (0, 0, 0, 0) when they share no cell.
    Rectangle Intersection(const Rectangle& o) const;

    // Where a point lies: 3 x row + column, columns 1 to 3 west to east and rows
    // 0 to 2 north to south; 5 is strictly inside, points on the edge lines are outside.
    int GetRegion(int px, int pz) const;
    // Whether a segment crosses this rectangle's outline; a segment wholly inside does not.
    bool IntersectsSegment(const Rectangle& segment) const;

    // Segment tests, ends included.
    bool SegmentContainsPoint(int px, int pz) const;
    bool Intersects(const Rectangle& otherSegment) const;

    // (x0, z0, x1, z1) in lexicographic order.
    bool operator<(const Rectangle& o) const;
    bool operator==(const Rectangle& o) const { return x0 == o.x0 && z0 == o.z0 && x1 == o.x1 && z1 == o.z1; }
    bool operator!=(const Rectangle& o) const { return !(*this == o); }
};

} // namespace Build
