/*
 * Plain float vector arithmetic by value: the operators return new points, and only += changes its
 * own. Length, Normalised and Distance all come down to Dot through SquaredLength.
 */
#pragma once
#include <cmath>

namespace Tarnwick::Graphics {

// A position, direction, scale or axis of the 3D world.
struct Point3 {
    float x = 0, y = 0, z = 0;
    Point3() = default;
    Point3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    // Compares exactly, without a tolerance: results that differ by rounding are unequal, and a
    // NaN component makes a point unequal even to itself.
    bool operator==(const Point3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Point3& o) const { return !(*this == o); }

    Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Point3 operator-() const { return {-x, -y, -z}; }
    Point3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Point3& operator+=(const Point3& o) { return *this = *this + o; }

    float Dot(const Point3& o) const { return x * o.x + y * o.y + z * o.z; }
    // The order of the operands matters: (1,0,0) with (0,1,0) gives (0,0,1), and swapped it gives
    // (0,0,-1).
    Point3 Cross(const Point3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float SquaredLength() const { return Dot(*this); }
    float Length() const { return std::sqrt(SquaredLength()); }
    // A zero vector stays zero.
    Point3 Normalised() const {
        float length = Length();
        return length > 0 ? *this * (1.0f / length) : *this;
    }
    bool IsZero() const { return x == 0 && y == 0 && z == 0; }
};

inline float Distance(const Point3& a, const Point3& b) { return (a - b).Length(); }

} // namespace Tarnwick::Graphics
