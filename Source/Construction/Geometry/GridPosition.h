#pragma once
#include <cstdint>
#include "Construction/Geometry/GridPoint.h"

namespace Build {

// A cell of the site: x, floor, z. Zone operations use its x and z only.
struct GridPosition {
    int16_t x = 0, floor = 0, z = 0;

    GridPosition() = default;
    GridPosition(int16_t x_, int16_t floor_, int16_t z_) : x(x_), floor(floor_), z(z_) {}

    GridPoint ToPoint() const { return GridPoint(x, z); }

    // Wraps at 16 bits, as block coordinates do.
    GridPosition& operator+=(const GridPosition& offset) {
        x = int16_t(x + offset.x);
        floor = int16_t(floor + offset.floor);
        z = int16_t(z + offset.z);
        return *this;
    }

    // x, then floor, then z: the order of the zones' cell sets.
    bool operator<(const GridPosition& o) const {
        if (x != o.x) return x < o.x;
        if (floor != o.floor) return floor < o.floor;
        return z < o.z;
    }
    bool operator==(const GridPosition& o) const { return x == o.x && floor == o.floor && z == o.z; }
    bool operator!=(const GridPosition& o) const { return !(*this == o); }
};

} // namespace Build
