/*
 * Small value types for two and three coordinates, with exact equality and an ordering by x, then
 * y, then z, which lets them serve as keys in ordered containers.
 */
#pragma once
#include <cmath>

namespace Tarnwick {

// A point or size on the site grid.
template <typename T>
struct Vector {
    T x{}, y{};
    Vector() = default;
    Vector(T x_, T y_) : x(x_), y(y_) {}
    bool operator==(const Vector& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector& o) const { return !(*this == o); }
    bool operator<(const Vector& o) const { return x < o.x || (x == o.x && y < o.y); }
};

// A block position (x, floor, z) for shorts; a 3D vector for floats.
template <typename T>
struct Vector3D {
    T x{}, y{}, z{};
    Vector3D() = default;
    Vector3D(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vector3D& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3D& o) const { return !(*this == o); }
    bool operator<(const Vector3D& o) const {
        if (x != o.x) return x < o.x;
        if (y != o.y) return y < o.y;
        return z < o.z;
    }
    Vector3D CrossProduct(const Vector3D& o) const {
        return Vector3D(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    // The vector must not be zero, since its length is the divisor. (3, 0, 4) has length 5 and
    // becomes (0.6, 0, 0.8); with an integer T the casts would drop those fractions.
    void Normalize() {
        float length = std::sqrt(float(x * x + y * y + z * z));
        x = T(x / length);
        y = T(y / length);
        z = T(z / length);
    }
};

} // namespace Tarnwick
