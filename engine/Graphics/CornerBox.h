/*
 * Keeps a box's two extreme points and works out its corners once, on construction; changing
 * minimum or maximum later leaves the corners as they were.
 */
#pragma once
#include "Graphics/Point3.h"

namespace Tarnwick::Graphics {

// An axis-aligned box with its eight corners spelled out.
struct CornerBox {
    Point3 minimum, maximum;
    Point3 corners[8];

    CornerBox() = default;
    CornerBox(const Point3& mn, const Point3& mx) : minimum(mn), maximum(mx) {
        // Corners 0 to 3 go round the face at minimum z, 4 to 7 round the one at maximum z.
        corners[0] = {mn.x, mn.y, mn.z};
        corners[1] = {mn.x, mx.y, mn.z};
        corners[2] = {mx.x, mx.y, mn.z};
        corners[3] = {mx.x, mn.y, mn.z};
        corners[4] = {mx.x, mx.y, mx.z};
        corners[5] = {mn.x, mx.y, mx.z};
        corners[6] = {mn.x, mn.y, mx.z};
        corners[7] = {mx.x, mn.y, mx.z};
    }
};

} // namespace Tarnwick::Graphics
