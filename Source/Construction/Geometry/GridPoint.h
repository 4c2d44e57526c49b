#pragma once
#include <cstdint>

namespace Build {

// A cell (or a grid vertex) of one floor of the site: x grows east, z south.
struct GridPoint {
    int16_t x = 0, z = 0;

    GridPoint() = default;
    GridPoint(int16_t x_, int16_t z_) : x(x_), z(z_) {}

    // Lexicographic, x first.
    bool IsAfter(const GridPoint& other) const { return x > other.x || (x == other.x && z > other.z); }
    bool operator<(const GridPoint& other) const { return other.IsAfter(*this); }
    bool operator==(const GridPoint& other) const { return x == other.x && z == other.z; }
    bool operator!=(const GridPoint& other) const { return !(*this == other); }
};

} // namespace Build
