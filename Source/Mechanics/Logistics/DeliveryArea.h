#pragma once
#include "Tools/Vector.h"

namespace Build {

// The site's delivery area. A stand-in until logistics places it: it only
// keeps its two access points, the world corners of the entry lane (heights
// 0), which the path finder splits out of the ground.
class DeliveryArea {
public:
    using Point = Tarnwick::Vector3D<float>;
    DeliveryArea(const Point& first, const Point& second) : m_access{first, second} {}
    const Point& GetFirstAccessPoint() const { return m_access[0]; }
    const Point& GetSecondAccessPoint() const { return m_access[1]; }

private:
    Point m_access[2];
};

} // namespace Build
