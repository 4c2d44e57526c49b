/*
 * Measures angles between directions from a clamped cosine, and takes the sign, where one is
 * wanted, from the cross product. Lengths are divided out, so the inputs need not be normalised.
 */
#include "Angles.h"
#include <algorithm>
#include <cmath>
#include "Matrix3.h"

namespace Tarnwick::Angles {

using Graphics::Point3;

namespace {
// The cosine of the angle, clamped so that rounding cannot take acos out of its domain.
bool Cosine(const Point3& a, const Point3& b, float& cosine) {
    float la = a.Length(), lb = b.Length();
    // Written as a negated comparison so that a NaN length is refused along with zero.
    if (!(la > 0) || !(lb > 0)) return false;
    cosine = std::clamp(a.Dot(b) / (la * lb), -1.0f, 1.0f);
    return true;
}
} // namespace

float Signed(const Point3& a, const Point3& b, const Point3& axis) {
    float cosine = 1;
    if (!Cosine(a, b, cosine)) return 0;
    float angle = std::acos(cosine);
    return a.Cross(b).Dot(axis) < 0 ? -angle : angle;
}

float Unsigned(const Point3& a, const Point3& b) {
    float cosine = 1;
    // The cut-off applies at both ends, about 0.14 radians wide: opposite vectors give 0 here, not
    // pi, whereas Signed gives pi.
    if (!Cosine(a, b, cosine) || std::fabs(cosine) >= 0.99f) return 0;
    return std::acos(cosine);
}

float Signed2D(float ax, float ay, float bx, float by) {
    float la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
    if (!(la > 0) || !(lb > 0)) return 0;
    float cosine = std::clamp((ax * bx + ay * by) / (la * lb), -1.0f, 1.0f);
    if (std::fabs(cosine) >= 0.99f) return 0;
    float angle = std::acos(cosine);
    return ax * by - ay * bx < 0 ? -angle : angle;
}

Point3 Rotate(const Point3& v, const Point3& axis, float radians) { return Matrix3(axis, radians) * v; }

} // namespace Tarnwick::Angles
