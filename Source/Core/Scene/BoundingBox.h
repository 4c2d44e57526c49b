#pragma once
#include <algorithm>
#include "Tools/Vector.h"

namespace Build {

// A box of the world: a point lies in it when min <= p < max on each axis.
struct BoundingBox {
    using Point = Tarnwick::Vector3D<float>;

    Point minimum;
    Point maximum;

    BoundingBox() = default;
    BoundingBox(const Point& a, const Point& b) { Set(a, b); }

    // Orders the corners, whatever order they come in.
    void Set(const Point& a, const Point& b) {
        minimum = Point(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
        maximum = Point(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    }
    bool Contains(const Point& p) const {
        return minimum.x <= p.x && p.x < maximum.x && minimum.y <= p.y && p.y < maximum.y && minimum.z <= p.z &&
               p.z < maximum.z;
    }
};

} // namespace Build
