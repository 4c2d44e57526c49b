#include "UI/Advisors/AdvisorBuildingSite.h"
#include "Core/Keys/KeyShortcuts.h"

namespace Build {

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorBuildingSite.
AdvisorBuildingSite::AdvisorBuildingSite() : Advisor(Build::AdvisorBuildingSite) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Building_Site);
    Create(WindowName, "Advisors", "AdvisorSmall04");
    Subscribe();
}

AdvisorBuildingSite::~AdvisorBuildingSite() = default;

void AdvisorBuildingSite::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
}

} // namespace Build
