#pragma once
#include <set>
#include <utility>
#include "Construction/Geometry/RectZone.h"

// A zone as the set of the cells it covers, to compare zones whatever their rectangles.
namespace ZoneCells {

using Cells = std::set<std::pair<int, int>>;

inline Cells CellsOf(const Build::RectZone& zone) {
    Cells cells;
    for (const Build::Rectangle& r : zone.GetRectangles())
        for (int x = r.x0; x < r.x1; ++x)
            for (int z = r.z0; z < r.z1; ++z) cells.insert({x, z});
    return cells;
}

} // namespace ZoneCells
