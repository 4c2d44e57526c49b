#include "UI/Advisors/AdvisorLogistics.h"
#include "Core/Keys/KeyShortcuts.h"

namespace Build {

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorLogistics.
AdvisorLogistics::AdvisorLogistics() : Advisor(Build::AdvisorLogistics) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Logistics);
    Create(WindowName, "Advisors", "AdvisorSmall06");
    Subscribe();
}

AdvisorLogistics::~AdvisorLogistics() = default;

void AdvisorLogistics::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
}

} // namespace Build
