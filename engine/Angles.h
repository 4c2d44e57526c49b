#pragma once
#include "Graphics/Point3.h"

// Angles between directions, in radians, as the actors' movement uses them.
namespace Tarnwick::Angles {

// From a to b, in [-pi, pi]: negative when a x b points away from the axis.
// Zero when either vector is zero.
float Signed(const Graphics::Point3& a, const Graphics::Point3& b, const Graphics::Point3& axis);
// In [0, pi], and 0 when the vectors are nearly (anti)parallel: the
// magnitude of the cosine at least 0.99.
float Unsigned(const Graphics::Point3& a, const Graphics::Point3& b);
// From (ax, ay) to (bx, by) in the plane, counter-clockwise positive; 0 when
// the magnitude of the cosine is at least 0.99.
float Signed2D(float ax, float ay, float bx, float by);

// v turned by the angle about the axis.
Graphics::Point3 Rotate(const Graphics::Point3& v, const Graphics::Point3& axis, float radians);

} // namespace Tarnwick::Angles
