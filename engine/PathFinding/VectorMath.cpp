#include "PathFinding/VectorMath.h"
#include <algorithm>

namespace Tarnwick {
namespace PathFinding {
namespace VectorMath {

namespace {
// Sign of the turn p -> q -> r. Orientation tests need no division, so
// parallel and collinear segments are as safe as any others.
int Turn(double px, double py, double qx, double qy, double rx, double ry) {
    double cross = (qx - px) * (ry - py) - (qy - py) * (rx - px);
    return (cross > 0) - (cross < 0);
}
// r, collinear with p -> q, lies within the box of p and q.
bool Within(double px, double py, double qx, double qy, double rx, double ry) {
    return std::min(px, qx) <= rx && rx <= std::max(px, qx) && std::min(py, qy) <= ry && ry <= std::max(py, qy);
}
} // namespace

bool SegmentsIntersect(const float* a, const float* b) {
    double ax0 = a[0], ay0 = a[1], ax1 = a[2], ay1 = a[3];
    double bx0 = b[0], by0 = b[1], bx1 = b[2], by1 = b[3];
    if ((ax0 == ax1 && ay0 == ay1) || (bx0 == bx1 && by0 == by1)) return false;
    int d1 = Turn(ax0, ay0, ax1, ay1, bx0, by0);
    int d2 = Turn(ax0, ay0, ax1, ay1, bx1, by1);
    int d3 = Turn(bx0, by0, bx1, by1, ax0, ay0);
    int d4 = Turn(bx0, by0, bx1, by1, ax1, ay1);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && Within(ax0, ay0, ax1, ay1, bx0, by0)) return true;
    if (d2 == 0 && Within(ax0, ay0, ax1, ay1, bx1, by1)) return true;
    if (d3 == 0 && Within(bx0, by0, bx1, by1, ax0, ay0)) return true;
    if (d4 == 0 && Within(bx0, by0, bx1, by1, ax1, ay1)) return true;
    return false;
}

} // namespace VectorMath
} // namespace PathFinding
} // namespace Tarnwick
