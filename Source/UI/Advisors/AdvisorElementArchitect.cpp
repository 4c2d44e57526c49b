#include "UI/Advisors/AdvisorElementArchitect.h"
#include "Construction/Architect.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/Option.h"
#include "Serializer.h"
#include "UI/Advisors/AdvisorArchitect.h"

namespace Build {

AdvisorElementArchitect::AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                                                 class AdvisorArchitect* advisor)
    : AdvisorElementArchitect(kind, name, imageName, BuildChoiceLayout, advisor) {}

AdvisorElementArchitect::AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                                                 const std::string& detailsLayout, class AdvisorArchitect* advisor)
    : AdvisorElement(name, imageName, detailsLayout, advisor), m_architectAdvisor(advisor), m_kind(kind) {}

void AdvisorElementArchitect::BuildChoiceRows() {
    m_architectAdvisor->ClearBuildChoiceRows();
    Architect* architect = m_architectAdvisor->GetArchitect();
    if (m_choiceSet.empty() || !architect || !architect->HasChoiceSet(m_choiceSet)) return;
    const ChoiceSet& set = architect->GetChoiceSetByName(m_choiceSet);
    m_architectAdvisor->SetCurrentChoiceSet(set.GetId());
    for (const Option& option : set.GetOptions()) m_architectAdvisor->AddBuildChoiceRow(option, set.IsLocked());
}

bool AdvisorElementArchitect::OnSelected(const CEGUI::EventArgs& args) {
    const bool handled = AdvisorElement::OnSelected(args);
    BuildChoiceRows();
    return handled;
}

void AdvisorElementArchitect::Serialize(Tarnwick::Serializer& s) {
    AdvisorElement::Serialize(s);
    s.Mark("AdvisorElementArchitect");
    s.ReadWriteString(m_choiceSet);
    s.Mark("EndAdvisorElementArchitect");
}

} // namespace Build
