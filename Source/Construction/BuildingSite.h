#pragma once
#include <cstdint>
#include <vector>
#include "Construction/Geometry/GridPoint.h"

namespace Build {

// The level's site facilities, cranes and landscaping. Of it only the ranges
// of the standing cranes are built: where no other crane may stand.
class BuildingSite {
public:
    struct CraneRange {
        GridPoint centre;
        int16_t value;
    };

    // A crane stands at the cell; no other may stand closer than the value.
    void AddCraneRange(const GridPoint& cell, int16_t value);
    // The cell lies strictly within the value of a standing crane.
    bool IsInCraneRange(const GridPoint& cell) const;
    const std::vector<CraneRange>& GetCraneRanges() const { return m_cranes; }

private:
    std::vector<CraneRange> m_cranes;
};

} // namespace Build
