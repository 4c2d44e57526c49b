/*
 * Compares the type's total over the building with its definition's need, and decides on which
 * floors a shortfall is reported.
 */
#include "Construction/Sectors/Checks/NeededQuantityCheck.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/ISiteScene.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorCounts.h"
#include "Construction/Sectors/SectorDefinition.h"

namespace Build {

bool NeededQuantityCheck::IsSatisfied() const {
    return GetSectorType().GetCounts().total >= GetSectorType().GetDefinition().neededQuantity;
}

bool NeededQuantityCheck::IsCheckable() const {
    if (IsWhole()) return false;
    if (IsSatisfied()) return true;
    const int16_t top = ISiteScene::Get().GetTopFloor();
    bool later = false;
    // A later floor that takes the type can still make up the shortfall, so the first match ends
    // the search.
    for (int f = Floor() + 1; f <= top && !later; ++f) later = MatchesAffectFloor(int16_t(f));
    if (!later) return true;
    BuildingConstruction::BuildingManager::ZoneList above;
    BuildingConstruction::BuildingManager::GetInstance().CollectFloorZones(int16_t(Floor() + 1), above);
    // Even with such a floor, the check applies while the next floor up has no zones, or a single
    // zone of area 0.
    return above.empty() || (above.size() == 1 && above.front().GetArea() == 0);
}

std::string NeededQuantityCheck::GetText() const {
    return Text("_1632", {{"%number", std::to_string(GetSectorType().GetCounts().total)},
                          {"%required", std::to_string(GetSectorType().GetDefinition().neededQuantity)}});
}

} // namespace Build
