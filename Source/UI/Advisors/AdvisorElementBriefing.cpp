/*
 * Fills one of three pages of the advisor's details with the current project's data, picked by the
 * element's index when it is selected. The text pages write straight into the advisor's widgets,
 * while the third builds a tree of rule checks that this element keeps alive. That tree is rebuilt
 * at each selection, and the old checks are detached before their nodes go.
 */
#include "UI/Advisors/AdvisorElementBriefing.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Construction/CheckLists/CheckListItem.h"
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "TLMetrics.h"
#include "Text/LocalizedWidgetManager.h"
#include "TreeView.h"
#include "UI/Advisors/Advisor.h"
#include "UI/CheckLists/CheckListTree.h"

namespace Build {

namespace {

CEGUI::String Utf8(const std::string& text) {
    // The cast picks CEGUI's UTF-8 constructor; a plain char pointer would be read one byte per
    // character and garble accented letters.
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

// Rounds to a whole number without separators, so 1249.6 gives "1250"; the buffer has room for the
// largest float, which takes 39 digits.
std::string Whole(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", double(value));
    return text;
}

} // namespace

AdvisorElementBriefing::AdvisorElementBriefing(int32_t index, const std::string& name, const std::string& imageName,
                                               const std::string& detailsLayout, Advisor* advisor)
    : AdvisorElement(name, imageName, detailsLayout, advisor), m_index(index) {}

AdvisorElementBriefing::~AdvisorElementBriefing() {
    // The checks are held by a shared pointer and could outlive this element, so they let go of
    // the tree it owns first.
    if (m_rules) m_rules->SetRootNode(nullptr, nullptr);
}

bool AdvisorElementBriefing::OnSelected(const CEGUI::EventArgs& args) {
    const bool handled = AdvisorElement::OnSelected(args);
    // Without a current project the page stays as the base selection left it; the fills
    // dereference the project unchecked and rely on this test.
    if (!ProjectManager::GetInstance().GetCurrentProject()) return handled;
    switch (m_index) {
    case 0: FillAlpha(); break;
    case 1: FillBeta(); break;
    case 2: FillGamma(); break;
    default: break;
    }
    return handled;
}

void AdvisorElementBriefing::FillAlpha() {
    const Project& project = *ProjectManager::GetInstance().GetCurrentProject();
    GetAdvisor()->GetWidget("SC_Alpha")->setText(Utf8(project.GetName()));
    GetAdvisor()->GetWidget("SCA_Text")->setText(Utf8(project.GetDescription()));
}

void AdvisorElementBriefing::FillBeta() {
    const Project& project = *ProjectManager::GetInstance().GetCurrentProject();
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    Advisor& advisor = *GetAdvisor();
    const CEGUI::String colour =
        CEGUI::PropertyHelper<CEGUI::ColourRect>::toString(CEGUI::ColourRect(CEGUI::Colour(TextColour)));
    for (const char* name : {"SCB_Info_Budget", "SCB_Value_Budget", "SCB_Info_Delay", "SCB_Value_Delay",
                             "SCB_Info_Quality", "SCB_Info_Usage", "SCB_Info_Ecology"})
        advisor.GetWidget(name)->setProperty("TextColours", colour);
    advisor.GetWidget("SC_Beta")->setText(Utf8(project.GetName()));
    advisor.GetWidget("SCB_Info_Budget")
        ->setText(texts.GetTextWithValue("_1654", "%budget", Whole(project.GetBudget())));
    advisor.GetWidget("SCB_Info_Budget")->setProperty("TextColours", colour);
    advisor.GetWidget("SCB_Info_Delay")->setText(texts.GetTextWithValue("_1655", "%months", Whole(project.GetTime())));
    advisor.GetWidget("SCB_Info_Delay")->setProperty("TextColours", colour);
    const auto& quality = project.GetExpectedQuality();
    auto bar = [&](const char* name, int32_t index) {
        // Levels are drawn as fifths of the full width: level 3 gives 0.6. An index outside the
        // project's list counts as level 0, an empty bar.
        const int32_t level = index >= 0 && size_t(index) < quality.size() ? quality[size_t(index)] : 0;
        advisor.GetWidget(name)->setSize(CEGUI::TLMetrics::RelativeSize(float(level) / 5.0f, 1.0f));
    };
    bar("SCB_Value_Quality_Here", 0);
    bar("SCB_Value_Usage_Here", 1);
    // The project itself says which quality entry is its ecology one, unlike the two fixed indices
    // above.
    bar("SCB_Value_Ecology_Here", project.GetEcologyKeyFactor());
}

void AdvisorElementBriefing::FillGamma() {
    const Project& project = *ProjectManager::GetInstance().GetCurrentProject();
    GetAdvisor()->GetWidget("SC_Gamma")->setText(Utf8(project.GetName()));
    auto* view = static_cast<CEGUI::TreeView*>(GetAdvisor()->GetWidget("SCG_Tree"));
    // The wrapper is kept while the advisor returns the same view, and remade once the widget is
    // another one.
    if (!m_tree || m_tree->GetTree() != view) m_tree = std::make_unique<CheckListTree>(view);
    // The previous checks must drop their nodes before RemoveAll clears them from the view.
    if (m_rules) m_rules->SetRootNode(nullptr, nullptr);
    view->GetRootNode()->RemoveAll();
    m_rules = std::make_shared<CheckListItem>();
    m_rules->SetRootNode(m_tree.get(), m_tree->GetRootNode());
    // Aliases and types that cannot be traced get no branch.
    for (const auto& type : project.GetSectorInfos())
        if (!type->IsAlias() && type->GetDefinition().tracable) m_rules->AddChild(type->CreateRuleChecks(-1));
    m_rules->CreateTreeNodes();
}

} // namespace Build
