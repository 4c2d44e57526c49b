/*
 * Asks for at least one stair or lift of the type on each floor up to the uplift floor, that floor
 * included; higher floors are not checked.
 */
#include "Construction/Sectors/Checks/VerticalLinkCheck.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorInfo.h"

namespace Build {

bool VerticalLinkCheck::IsCheckable() const {
    return Floor() <= BuildingConstruction::BuildingManager::GetInstance().GetArchimedeUplift();
}

int16_t VerticalLinkCheck::Count() const { return GetSectorType().GetTarget().GetCount(Floor()); }

std::string VerticalLinkCheck::GetText() const {
    // The fixed "1" repeats the limit in IsSatisfied, so the two must change together.
    return Text("_2096", {{"%number", std::to_string(Count())}, {"%required", "1"}});
}

} // namespace Build
