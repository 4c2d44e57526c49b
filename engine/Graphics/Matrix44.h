#pragma once

namespace Tarnwick::Graphics {

// A 4x4 transform laid out as Ogre's: m[row][column], column vectors, the
// translation in the last column. Saved as its sixteen floats, row 0 first.
struct Matrix44 {
    float m[4][4] = {};

    Matrix44() = default;
    Matrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
             float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

    static Matrix44 Identity() { return Matrix44(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); }

    Matrix44 operator*(const Matrix44& b) const {
        Matrix44 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += m[i][k] * b.m[k][j];
                r.m[i][j] = s;
            }
        return r;
    }
    bool operator==(const Matrix44& o) const {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (m[i][j] != o.m[i][j]) return false;
        return true;
    }
};

} // namespace Tarnwick::Graphics
