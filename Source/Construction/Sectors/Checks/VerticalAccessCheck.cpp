/*
 * Tests whether a single stair or lift is linked to all sectors of the type on a floor.
 * IsCheckable asks first whether the project has such an access type at all; IsSatisfied then
 * calls Reaches for the floor itself and, above the excavation's bottom, for the accesses of the
 * floor below.
 */
#include "Construction/Sectors/Checks/VerticalAccessCheck.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

namespace Build {

bool VerticalAccessCheck::IsCheckable() const {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (!project || !FloorHasSectorOfType()) return false;
    for (const auto& type : project->GetSectorInfos()) {
        const SectorDefinition& d = type->GetDefinition();
        if (GetAccessKind() == 0 ? d.isStairs : d.isLift) return true;
    }
    return false;
}

bool VerticalAccessCheck::IsSatisfied() const {
    const int16_t f = Floor();
    if (!Reaches(f, f)) return false;
    try {
        // With the bottom at floor 3, floor 3 is tested against its own accesses alone, while
        // floor 4 must also pass Reaches(3, 4). If nothing can be built, the first result stands.
        if (f > BuildingConstruction::BuildingManager::GetInstance().GetExcavationBottomFloor())
            return Reaches(int16_t(f - 1), f);
    } catch (const BuildingConstruction::NothingConstructible&) {}
    return true;
}

bool VerticalAccessCheck::Reaches(int16_t a, int16_t b) const {
    auto& manager = BuildingConstruction::BuildingManager::GetInstance();
    SectorGrid::FixedSectors accesses;
    // A floor without a grid has no access to offer.
    if (std::shared_ptr<SectorGrid> below = manager.FindSectorGrid(a))
        below->CollectStairsOrLifts(GetAccessKind(), accesses);
    // Both this count and the groups below use the target type's name, so their sizes can be
    // compared.
    const size_t wanted = SectorsOfTypeOnFloor(b).size();
    const std::shared_ptr<SectorGrid> grid = manager.GetSectorGrid(b);
    for (const auto& access : accesses) {
        // A new group for each access, so results do not add up: with three sectors, one stair
        // linked to two and another to the third still fails.
        Sector::SectorSet group;
        // The centre of an access on floor a is looked up in the grid of floor b, at the same spot
        // of the plan.
        grid->CollectLinkedSectors(access->GetCentre().ToPoint(), group, GetSectorType().GetTarget().GetName());
        if (group.size() == wanted) return true;
    }
    return false;
}

} // namespace Build
