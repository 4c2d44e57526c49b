/*
 * Rebuilds a tree of rule checks from the project's sector types each time the screen is shown.
 * Wire makes the tree wrapper once and must come before Activate, which hangs a fresh rules root
 * on it, adds a branch per fitting type and then creates the nodes.
 */
#include "UI/Menu/ScreenBriefingGamma.h"
#include "Construction/CheckLists/CheckListItem.h"
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "TreeView.h"
#include "UI/CheckLists/CheckListTree.h"
#include "UI/Menu/BriefingButtons.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

ScreenBriefingGamma::ScreenBriefingGamma(Menu& menu) : Screen(menu, true) {}

// Defined here, where CheckListTree is a complete type, as the unique_ptr member needs to delete
// it.
ScreenBriefingGamma::~ScreenBriefingGamma() = default;

void ScreenBriefingGamma::Wire() {
    Screen::Wire();
    m_tree = std::make_unique<CheckListTree>(static_cast<CEGUI::TreeView*>(GetWidget(TreeName)));
    BriefingButtons::Wire(*this, {"SCG_Yes", "ButtonProjectOK", Menu::CinematicScreen},
                          {"SCG_No", "ButtonProjectArrowLeft", Menu::BriefingBetaScreen});
}

void ScreenBriefingGamma::Activate() {
    Screen::Activate();
    const Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    GetWidget("SC_Gamma")->setText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(project.GetName().c_str())));
    CEGUI::TreeView::Node* root = m_tree->GetTree()->GetRootNode();
    // The old rules are cut from the tree before its nodes go, as they live on until the new ones
    // replace them below.
    if (m_rules) m_rules->SetRootNode(nullptr, nullptr);
    root->RemoveAll();
    m_rules = std::make_shared<CheckListItem>();
    m_rules->SetRootNode(m_tree.get(), m_tree->GetRootNode());
    for (const auto& type : project.GetSectorInfos())
        if (!type->IsAlias() && type->GetDefinition().tracable) m_rules->AddChild(type->CreateRuleChecks(-1));
    root->SetOpened(false);
    m_rules->CreateTreeNodes();
}

void ScreenBriefingGamma::Escape() { m_menu.ShowScreen(Menu::BriefingBetaScreen); }

} // namespace Build::Menu
