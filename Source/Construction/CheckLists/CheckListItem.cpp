#include "Construction/CheckLists/CheckListItem.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

namespace Build {

CheckListItem::CheckListItem(std::string title) : m_title(std::move(title)) {}

void CheckListItem::AddChild(const std::shared_ptr<CheckListItem>& child) {
    if (!child) return;
    child->m_parent = this;
    m_children.push_back(child);
}

CheckListItem* CheckListItem::FindItem(const void* object) {
    if (Matches(object)) return this;
    for (const auto& child : m_children)
        if (CheckListItem* found = child->FindItem(object)) return found;
    return nullptr;
}

bool CheckListItem::Evaluate() {
    bool ok = true;
    for (const auto& child : m_children) ok = child->Evaluate() && ok;
    const bool checkable = IsCheckable();
    const bool result = ok && (!checkable || IsSatisfied());
    m_state = !result ? Crossed : checkable ? Hooked : m_marked ? Marked : Plain;
    if (result && checkable) {
        const Project* project = ProjectManager::GetInstance().GetCurrentProject();
        if (project && project->GetPosition() == 1) OnSatisfiedInFirstProject();
    }
    return result;
}

} // namespace Build
