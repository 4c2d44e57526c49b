/*
 * Runs a member test of Sector, handed over by the derived check, on the floor's sectors of the
 * type, and fails at the first one that breaks the bound. The text comes from the derived check's
 * id, with a number of the definition put in.
 */
#include "Construction/Sectors/Checks/SectorBoundCheck.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Mechanics/Projects/ProjectManager.h"

namespace Build {

bool SectorBoundCheck::IsSatisfied() const {
    try {
        // The range is tested before any sector is collected, so a floor outside the building asks
        // for no grid.
        if (!IsFloorInRange() || ProjectManager::GetInstance().GetMode() == ProjectManager::FreeMode) return true;
        for (const auto& sector : SectorsOfTypeOnFloor(Floor()))
            if (!((*sector).*m_test)()) return false;
    } catch (const BuildingConstruction::NothingConstructible&) {}
    // Also reached when the floor has no sector of the type, or when nothing can be built.
    return true;
}

std::string SectorBoundCheck::GetText() const {
    const SectorDefinition& d = GetSectorType().GetDefinition();
    // The ratio becomes a whole percentage by truncation: 0.25 reads 25, and 0.255 also reads 25.
    const Value values[] = {{"%minthickness", std::to_string(d.minThickness)},
                            {"%maxthickness", std::to_string(d.maxThickness)},
                            {"%maxarea", std::to_string(d.maxArea)},
                            {"%minarea", std::to_string(d.minArea)},
                            {"%percent", std::to_string(int(d.ratioAgainstFacade * 100.0f))}};
    // Only the first placeholder the text holds is filled.
    const std::string plain = Text(GetTextId());
    // First means first in the list above, not in the text: a text with both %minarea and %maxarea
    // gets %maxarea filled.
    for (const Value& v : values)
        if (plain.find(v.placeholder) != std::string::npos) return Text(GetTextId(), {v});
    return plain;
}

} // namespace Build
