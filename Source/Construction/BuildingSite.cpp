#include "Construction/BuildingSite.h"

namespace Build {

void BuildingSite::AddCraneRange(const GridPoint& cell, int16_t value) { m_cranes.push_back({cell, value}); }

bool BuildingSite::IsInCraneRange(const GridPoint& cell) const {
    for (const CraneRange& crane : m_cranes) {
        const int32_t dx = int32_t(cell.x) - crane.centre.x, dz = int32_t(cell.z) - crane.centre.z;
        if (dx * dx + dz * dz < int32_t(crane.value) * crane.value) return true;
    }
    return false;
}

} // namespace Build
