/*
 * Compares the number of sectors on the checked floor with the per-floor need of the type's
 * definition; state and text both read Count().
 */
#include "Construction/Sectors/Checks/FloorQuantityCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorInfo.h"

namespace Build {

// GetTarget() makes an entry that stands for another type count that type's sectors.
int16_t FloorQuantityCheck::Count() const { return GetSectorType().GetTarget().GetCount(Floor()); }

bool FloorQuantityCheck::IsSatisfied() const {
    return Count() >= GetSectorType().GetDefinition().neededQuantityByFloor;
}

std::string FloorQuantityCheck::GetText() const {
    return Text("_2096", {{"%number", std::to_string(Count())},
                          {"%required", std::to_string(GetSectorType().GetDefinition().neededQuantityByFloor)}});
}

} // namespace Build
