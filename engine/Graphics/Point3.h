#pragma once

namespace Tarnwick::Graphics {

// A position, direction, scale or axis of the 3D world.
struct Point3 {
    float x = 0, y = 0, z = 0;
    Point3() = default;
    Point3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    bool operator==(const Point3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Point3& o) const { return !(*this == o); }
};

} // namespace Tarnwick::Graphics
