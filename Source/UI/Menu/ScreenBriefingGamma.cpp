#include "UI/Menu/ScreenBriefingGamma.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "TreeView.h"
#include "UI/Menu/BriefingButtons.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

void ScreenBriefingGamma::Wire() {
    Screen::Wire();
    BriefingButtons::Wire(*this, {"SCG_Yes", "ButtonProjectOK", Menu::CinematicScreen},
                          {"SCG_No", "ButtonProjectArrowLeft", Menu::BriefingBetaScreen});
}

void ScreenBriefingGamma::Activate() {
    Screen::Activate();
    const Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    GetWidget("SC_Gamma")->setText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(project.GetName().c_str())));
    CEGUI::TreeView::Node* root = static_cast<CEGUI::TreeView*>(GetWidget(TreeName))->GetRootNode();
    root->RemoveAll();
    root->SetOpened(false);
}

void ScreenBriefingGamma::Escape() { m_menu.ShowScreen(Menu::BriefingBetaScreen); }

} // namespace Build::Menu
