#include "Construction/BuildingSite.h"
#include <iterator>

namespace Build {

void BuildingSite::AddCraneRange(const GridPoint& cell, int16_t value) { m_cranes.push_back({cell, value}); }

bool BuildingSite::IsInCraneRange(const GridPoint& cell) const {
    for (const CraneRange& crane : m_cranes) {
        const int32_t dx = int32_t(cell.x) - crane.centre.x, dz = int32_t(cell.z) - crane.centre.z;
        if (dx * dx + dz * dz < int32_t(crane.value) * crane.value) return true;
    }
    return false;
}

void BuildingSite::AddLandscapingArea(const std::string& type, const RectZone& zone) {
    m_landscaping.push_back({type, RectZone(zone)});
}

void BuildingSite::RemoveLandscapingInZone(const RectZone& zone) {
    for (auto area = m_landscaping.begin(); area != m_landscaping.end();) {
        area->zone.RemoveZone(zone);
        area->zone.Normalize();
        area = area->zone.IsEmpty() ? m_landscaping.erase(area) : std::next(area);
    }
}

} // namespace Build
