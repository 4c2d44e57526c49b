/*
 * Compares the facade ratio of each sector of the type on the floor with the minimum in the type's
 * definition. A floor out of range or a NothingConstructible error fails the check, while a floor
 * without such sectors passes.
 */
#include "Construction/Sectors/Checks/FacadeRatioCheck.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

bool FacadeRatioCheck::IsSatisfied() const {
    const float required = GetSectorType().GetDefinition().ratioAgainstFacade;
    try {
        if (!IsFloorInRange()) return false;
        for (const auto& sector : SectorsOfTypeOnFloor(Floor()))
            if (sector->GetFacadeRatio() < required) return false;
    } catch (const BuildingConstruction::NothingConstructible&) {
        return false;
    }
    return true;
}

std::string FacadeRatioCheck::GetText() const {
    // The cast drops the fraction: 0.125 shows as 12.
    const auto percent = uint16_t(GetSectorType().GetDefinition().ratioAgainstFacade * 100.0f);
    return Text("_1642", {{"%percent", std::to_string(percent)}});
}

} // namespace Build
