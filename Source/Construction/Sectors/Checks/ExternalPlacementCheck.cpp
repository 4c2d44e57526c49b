/*
 * Looks through the fixed sectors of a floor's grid for items of the checked type and asks the
 * building manager which sector lies at each one's corner. One item without a host that has an
 * opening fails the check; no such item at all passes it.
 */
#include "Construction/Sectors/Checks/ExternalPlacementCheck.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build {

namespace {
bool IsOfType(const SectorFixed& fixed, const ISectorInfo& type) {
    return fixed.GetSectorType() && fixed.GetSectorType()->IsSameType(type);
}
} // namespace

bool ExternalPlacementCheck::IsCheckable() const {
    // Returns before Grid() is used, as IsSatisfied also does with the opposite answer.
    if (IsWhole()) return false;
    for (const auto& fixed : Grid()->GetFixedSectors())
        if (fixed && IsOfType(*fixed, GetSectorType())) return true;
    return false;
}

bool ExternalPlacementCheck::IsSatisfied() const {
    if (IsWhole()) return true;
    const auto& manager = BuildingConstruction::BuildingManager::GetInstance();
    for (const auto& fixed : Grid()->GetFixedSectors()) {
        if (!fixed || !IsOfType(*fixed, GetSectorType())) continue;
        const Rectangle footprint = fixed->GetFootprint();
        std::shared_ptr<Sector> host;
        // The lookup fills host, and the order of the test keeps host from being used when nothing
        // was found.
        if (!manager.IsPositionInSector(GridPosition(footprint.x0, Floor(), footprint.z0), host) || !host->HasOpening())
            return false;
    }
    return true;
}

} // namespace Build
