#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/RectZone.h"

namespace Build {

// The level's site facilities, cranes and landscaping. Of it only the ranges
// of the standing cranes (where no other crane may stand) and the zones of
// the traced landscaping are built.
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

    struct LandscapingArea {
        std::string type;
        RectZone zone;
    };
    // The zone is landscaped as the type of that name.
    void AddLandscapingArea(const std::string& type, const RectZone& zone);
    // Every landscaped zone loses the zone's cells; one left empty goes.
    void RemoveLandscapingInZone(const RectZone& zone);
    const std::list<LandscapingArea>& GetLandscapingAreas() const { return m_landscaping; }

private:
    std::vector<CraneRange> m_cranes;
    std::list<LandscapingArea> m_landscaping;
};

} // namespace Build
