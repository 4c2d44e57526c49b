// The tree of a sector type's design rules, for one floor or for the whole
// building: the root, then each check that the type's definition asks for.
#include <list>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/Checks/ConnexionCheck.h"
#include "Construction/Sectors/Checks/ExternalPlacementCheck.h"
#include "Construction/Sectors/Checks/FacadeRatioCheck.h"
#include "Construction/Sectors/Checks/FloorQuantityCheck.h"
#include "Construction/Sectors/Checks/FloorSelectionCheck.h"
#include "Construction/Sectors/Checks/LiftAccessCheck.h"
#include "Construction/Sectors/Checks/MaxAreaCheck.h"
#include "Construction/Sectors/Checks/MaxThicknessCheck.h"
#include "Construction/Sectors/Checks/MinAreaCheck.h"
#include "Construction/Sectors/Checks/MinThicknessCheck.h"
#include "Construction/Sectors/Checks/NeededQuantityCheck.h"
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/Checks/StairsAccessCheck.h"
#include "Construction/Sectors/Checks/VerticalLinkCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

namespace Build {

namespace {
// Bit 15 marks the whole building: it is set in selector -1 and clear in floor 5. Floor numbers
// have to stay below 0x8000 to be told apart from it.
bool IsWhole(int32_t selector) { return (selector & 0x8000) != 0; }

bool Matches(int32_t selector, const ISectorInfo& type) {
    return BuildingConstruction::BuildingManager::GetInstance().MatchesFloorSelection(int16_t(selector & 0xffff),
                                                                                      type.GetDefinition().affectFloor);
}
} // namespace

// Builds the tree from the definition as it is now. Checks that are left out here do not appear
// later by themselves, so a changed definition needs a new tree.
std::shared_ptr<SectorTypeCheck> ISectorInfo::CreateRuleChecks(int32_t selector) {
    auto root = std::make_shared<SectorTypeCheck>(*this, selector);
    // An alias entry gets the bare root, with none of the rules below.
    if (IsAlias()) return root;
    const SectorDefinition& d = GetDefinition();
    const bool whole = IsWhole(selector);
    const bool matches = Matches(selector, *this);
    // Added when the floor does not match, and for the whole building when the type is limited to
    // certain floors. A matching single floor goes without it.
    if (!((!whole || d.affectFloor.empty()) && matches))
        root->AddChild(std::make_shared<FloorSelectionCheck>(*this, selector));
    // On a floor that cannot take the type, the selection check stays the one child; the whole
    // building goes on to the other rules whether it matches or not.
    if (!whole && !matches) return root;
    if (!d.inside && d.external) root->AddChild(std::make_shared<ExternalPlacementCheck>(*this, selector));
    // Bounds are for types of free size. A minimum of 0 and a maximum of -1 mean that there is no
    // bound, so no check is made for them.
    if (!d.IsFixedSize()) {
        if (d.minThickness != 0) root->AddChild(std::make_shared<MinThicknessCheck>(*this, selector));
        if (d.maxThickness != -1) root->AddChild(std::make_shared<MaxThicknessCheck>(*this, selector));
        if (d.minArea != 0) root->AddChild(std::make_shared<MinAreaCheck>(*this, selector));
        if (d.maxArea != -1) root->AddChild(std::make_shared<MaxAreaCheck>(*this, selector));
        if (d.ratioAgainstFacade > 0.0f) root->AddChild(std::make_shared<FacadeRatioCheck>(*this, selector));
        if (d.canBuildOn) {
            root->AddChild(std::make_shared<LiftAccessCheck>(*this, selector));
            root->AddChild(std::make_shared<StairsAccessCheck>(*this, selector));
        }
    } else if (!whole && (d.isStairs || d.isLift)) {
        // Stairs and lifts of fixed size must be present on the floor, which has no meaning for
        // the whole building.
        root->AddChild(std::make_shared<VerticalLinkCheck>(*this, selector));
    }
    AddConnexionChecks(*root, selector);
    bool quantityCheckable = false, floorQuantityCheckable = false;
    if (d.neededQuantity != 0) {
        auto needed = std::make_shared<NeededQuantityCheck>(*this, selector);
        root->AddChild(needed);
        // Asked once, while the tree is built; the mark set on the root below rests on this answer
        // and does not follow later changes.
        quantityCheckable = needed->IsCheckable();
    }
    if (!whole && d.neededQuantityByFloor != 0) {
        auto byFloor = std::make_shared<FloorQuantityCheck>(*this, selector);
        root->AddChild(byFloor);
        floorQuantityCheckable = byFloor->IsCheckable();
    }
    // The root is marked when no quantity rule applies yet but the type has connexions on this
    // floor's tree. A per-floor need rules the mark out, since FloorQuantityCheck is checkable on
    // any floor.
    if (!quantityCheckable && !floorQuantityCheckable && HasConnexions(selector)) root->SetMarked(true);
    return root;
}

// Counts whatever connexions the project returns for the type, mandatory or not, unlike
// AddConnexionChecks.
bool ISectorInfo::HasConnexions(int32_t selector) const {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (IsWhole(selector) || !project) return false;
    std::list<const SectorConnexion*> connexions;
    project->GetConnexions(*this, connexions);
    return !connexions.empty();
}

void ISectorInfo::AddConnexionChecks(CheckListItem& parent, int32_t selector) {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (!project) return;
    std::list<const SectorConnexion*> connexions;
    project->GetConnexions(*this, connexions);
    for (const SectorConnexion* c : connexions) {
        ISectorInfo* b = c->GetSectorB();
        // A connexion gives a check to its A type alone, compared by address, so the tree of its B
        // type does not repeat it. Optional connexions and those without a B type are passed over.
        if (!c->IsMandatory() || !b || &c->GetSectorA() != this) continue;
        // On a single floor both types must be allowed there, as the pair could not be met
        // otherwise.
        if (IsWhole(selector) || (Matches(selector, c->GetSectorA()) && Matches(selector, *b)))
            parent.AddChild(std::make_shared<ConnexionCheck>(*this, selector, *b));
    }
}

} // namespace Build
