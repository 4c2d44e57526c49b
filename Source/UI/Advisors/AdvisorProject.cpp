#include "UI/Advisors/AdvisorProject.h"
#include "Core/Keys/KeyShortcuts.h"

namespace Build {

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorProject.
AdvisorProject::AdvisorProject() : Advisor(Build::AdvisorProject) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Project);
    Create(WindowName, "Advisors", "AdvisorSmall05");
    Subscribe();
}

AdvisorProject::~AdvisorProject() = default;

void AdvisorProject::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
}

} // namespace Build
