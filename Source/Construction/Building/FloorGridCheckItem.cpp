/*
 * Answers whether sectors fill a floor, looking its grid up again at every query, so sector
 * changes show without any notice to the item.
 */
#include "Construction/Building/FloorGridCheckItem.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/Checks/SectorRuleCheck.h"
#include "Construction/Sectors/SectorGrid.h"

namespace Build::BuildingConstruction {

bool FloorGridCheckItem::IsSatisfied() const {
    const std::shared_ptr<SectorGrid> grid = BuildingManager::GetInstance().FindSectorGrid(m_floor);
    // The null test must come first.
    return grid && grid->GetInteriorArea() == grid->GetFloorArea();
}

std::string FloorGridCheckItem::GetText() const { return SectorRuleCheck::Text(TextId); }

} // namespace Build::BuildingConstruction
