#pragma once
#include "Graphics/Point3.h"

namespace Tarnwick {

// A 3x3 rotation, built from an axis and an angle in radians.
class Matrix3 {
public:
    // The identity.
    Matrix3();
    // The axis need not be of unit length; a zero axis gives the identity.
    Matrix3(const Graphics::Point3& axis, float radians);

    Graphics::Point3 operator*(const Graphics::Point3& v) const;
    float At(int row, int column) const { return m_m[row][column]; }

private:
    float m_m[3][3];
};

} // namespace Tarnwick
