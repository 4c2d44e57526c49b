/*
 * Lets GoogleTest print rectangles as corner coordinates and grid points and positions as
 * coordinate tuples; it finds these PrintTo overloads by argument-dependent lookup, so they stay
 * in the types' namespace.
 */
#pragma once
#include <ostream>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"

// Readable values in failure messages.
namespace Build {
inline void PrintTo(const Rectangle& r, std::ostream* os) {
    *os << "(" << r.x0 << "," << r.z0 << "," << r.x1 << "," << r.z1 << ")";
}
inline void PrintTo(const GridPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.z << ")"; }
inline void PrintTo(const GridPosition& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.floor << "," << p.z << ")";
}
} // namespace Build
