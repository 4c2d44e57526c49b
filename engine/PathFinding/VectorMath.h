#pragma once

namespace Tarnwick {
namespace PathFinding {
namespace VectorMath {

// Segments are four floats (x0, y0, x1, y1) in a plane. False when either has
// zero length; true when they cross or touch (an end point on the other
// segment counts); collinear segments answer true when they overlap or touch.
bool SegmentsIntersect(const float* a, const float* b);

} // namespace VectorMath
} // namespace PathFinding
} // namespace Tarnwick
