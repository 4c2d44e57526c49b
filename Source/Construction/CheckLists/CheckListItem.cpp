/*
 * Evaluates a tree of conditions from the leaves up and mirrors each result in a view line. Items
 * hold plain pointers to the view, their node and their parent, while parents share ownership of
 * their children. Lines are made from the top down, since a child's line hangs under its parent's,
 * and items without lines are evaluated all the same.
 */
#include "Construction/CheckLists/CheckListItem.h"
#include <algorithm>
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"

namespace Build {

CheckListViews& CheckListViews::Get() {
    static CheckListViews views;
    return views;
}

CheckListItem::CheckListItem(std::string title) : m_title(std::move(title)) {}

void CheckListItem::AddChild(const std::shared_ptr<CheckListItem>& child) {
    if (!child) return;
    child->m_parent = this;
    m_children.push_back(child);
    if (m_node) child->CreateTreeNodes();
}

void CheckListItem::RemoveChild(const CheckListItem* child) {
    auto found = std::find_if(m_children.begin(), m_children.end(),
                              [child](const std::shared_ptr<CheckListItem>& c) { return c.get() == child; });
    if (found == m_children.end()) return;
    // The view needs the node, so the line goes before ForgetNodes clears the pointers.
    if ((*found)->m_node && (*found)->m_view) (*found)->m_view->RemoveNode((*found)->m_node);
    (*found)->ForgetNodes();
    (*found)->m_parent = nullptr;
    m_children.erase(found);
}

void CheckListItem::CreateTreeNodes() {
    if (!m_node && m_parent && m_parent->m_node && m_parent->m_view) {
        m_view = m_parent->m_view;
        m_node = m_view->AddNode(m_parent->m_node, GetText());
    }
    for (const auto& child : m_children) child->CreateTreeNodes();
}

void CheckListItem::SetRootNode(ICheckListView* view, CheckListNode* node) {
    ForgetNodes();
    m_view = view;
    m_node = node;
}

void CheckListItem::ForgetNodes() {
    m_node = nullptr;
    m_view = nullptr;
    for (const auto& child : m_children) child->ForgetNodes();
}

CheckListItem* CheckListItem::FindItem(const void* object) {
    if (Matches(object)) return this;
    for (const auto& child : m_children)
        if (CheckListItem* found = child->FindItem(object)) return found;
    return nullptr;
}

bool CheckListItem::Evaluate() {
    bool ok = true;
    // The call stands left of && so that a failed sibling does not stop later children from being
    // evaluated and redrawn.
    for (const auto& child : m_children) ok = child->Evaluate() && ok;
    const bool checkable = IsCheckable();
    const bool result = ok && (!checkable || IsSatisfied());
    // A failing child crosses its parent too: a non-checkable group whose children give true and
    // false becomes Crossed, and with both true it becomes Marked or Plain, depending on m_marked.
    m_state = !result ? Crossed : checkable ? Hooked : m_marked ? Marked : Plain;
    if (m_node && m_view) {
        // Indexed by State, so the order must follow the enum.
        static const ICheckListView::Icon Icons[] = {ICheckListView::NoIcon, ICheckListView::Hook, ICheckListView::Mark,
                                                     ICheckListView::NoIcon, ICheckListView::Cross};
        m_view->SetNodeIcon(m_node, Icons[m_state]);
        m_view->SetNodeText(m_node, GetText());
    }
    // Runs at every passing evaluation, not just the first.
    if (result && checkable) {
        const Project* project = ProjectManager::GetInstance().GetCurrentProject();
        if (project && project->GetPosition() == 1) OnSatisfiedInFirstProject();
    }
    return result;
}

} // namespace Build
