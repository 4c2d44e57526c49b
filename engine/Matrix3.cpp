/*
 * Rotations come from Rodrigues' formula: the constructor normalises the axis and fills the rows
 * that operator* multiplies with a column vector.
 */
#include "Matrix3.h"
#include <cmath>

namespace Tarnwick {

Matrix3::Matrix3() : m_m{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

Matrix3::Matrix3(const Graphics::Point3& axis, float radians) : Matrix3() {
    float length = axis.Length();
    // Written as "not >" so that a NaN length also keeps the identity.
    if (!(length > 0)) return;
    float x = axis.x / length, y = axis.y / length, z = axis.z / length;
    float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    // A quarter turn about (0, 1, 0) takes (0, 0, 1) to (1, 0, 0).
    m_m[0][0] = t * x * x + c, m_m[0][1] = t * x * y - s * z, m_m[0][2] = t * x * z + s * y;
    m_m[1][0] = t * x * y + s * z, m_m[1][1] = t * y * y + c, m_m[1][2] = t * y * z - s * x;
    m_m[2][0] = t * x * z - s * y, m_m[2][1] = t * y * z + s * x, m_m[2][2] = t * z * z + c;
}

Graphics::Point3 Matrix3::operator*(const Graphics::Point3& v) const {
    return {m_m[0][0] * v.x + m_m[0][1] * v.y + m_m[0][2] * v.z, m_m[1][0] * v.x + m_m[1][1] * v.y + m_m[1][2] * v.z,
            m_m[2][0] * v.x + m_m[2][1] * v.y + m_m[2][2] * v.z};
}

} // namespace Tarnwick
