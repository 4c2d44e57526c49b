#include "UI/Advisors/AdvisorVehicles.h"
#include "Core/Keys/KeyShortcuts.h"

namespace Build {

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorVehicles.
AdvisorVehicles::AdvisorVehicles() : Advisor(Build::AdvisorVehicles) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Vehicles);
    Create(WindowName, "Advisors", "AdvisorSmall02");
    Subscribe();
}

AdvisorVehicles::~AdvisorVehicles() = default;

void AdvisorVehicles::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
}

} // namespace Build
