/*
 * Hands the current project's quality detail tree to the details' tree view on selection. Without
 * a project the tree handed over is empty, and without a tree view nothing is shown; either way
 * the event counts as handled.
 */
#include "UI/Advisors/AdvisorElementQualityOverview.h"
#include <CEGUI/CEGUI.h>
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/TextTree.h"
#include "TreeView.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Interface/EndGameWindow.h"

namespace Build {

bool AdvisorElementQualityOverview::OnSelected(const CEGUI::EventArgs&) {
    auto* view = dynamic_cast<CEGUI::TreeView*>(GetAdvisor()->GetWidget(TreeSuffix));
    if (!view) return true;
    TextTree tree;
    if (const Project* project = ProjectManager::GetInstance().GetCurrentProject()) project->BuildQualityDetailTree(tree);
    EndGameWindow::ShowTree(tree, *view);
    return true;
}

} // namespace Build
