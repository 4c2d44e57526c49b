/*
 * Fills a tree with the project manager's names in their read order and starts the one
 * double-clicked. The node's name carries the project from the tree to StartProject, which asks
 * the engine for the level.
 */
#include "UI/Menu/ScreenProjectTree.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Projects/LevelMetrics.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "TreeView.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

void ScreenProjectTree::Wire() {
    Screen::Wire();
    auto* tree = static_cast<CEGUI::TreeView*>(GetWidget(TreeName));
    AddConnection(tree->subscribeEvent(CEGUI::TreeView::EventLeafItemDoubleClicked, [this](const CEGUI::EventArgs& args) {
        const auto& item = static_cast<const CEGUI::TreeView::ItemEventArgs&>(args);
        if (item.node) StartProject(item.node->GetName().c_str());
        return true;
    }));
    for (const std::string& name : ProjectManager::GetInstance().GetReadOrder())
        tree->GetRootNode()->Add(name, name, nullptr);
}

void ScreenProjectTree::StartProject(const std::string& name) {
    ProjectManager& projects = ProjectManager::GetInstance();
    // Must come first, since RequireCurrentProject below reads it. The project's estate picks the
    // level metrics entry, whose name becomes the requested level.
    projects.SetCurrentProject(name);
    GameEngine& engine = GameEngine::GetInstance();
    engine.SetRequestedLevel(m_menu.GetLevelMetrics().GetEntry(projects.RequireCurrentProject().GetEstate()).name);
    engine.SetNextState(GameEngine::StateLevel);
}

} // namespace Build::Menu
