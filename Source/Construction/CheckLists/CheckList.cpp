/*
 * Keeps a tree of conditions apart from the window that displays it, so the window may come and go
 * while the tree, the visibility and the last verdict stay. Update evaluates the tree and stores
 * the verdict; Confirm tests that stored value and evaluates nothing itself. Clicks reported by
 * the window and selections made by code both end in OnActivate on the item.
 */
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Building/SiteServices.h"
#include "Serializer.h"

namespace Build {

CheckList::CheckList(std::string name) : m_name(std::move(name)), m_root(std::make_shared<CheckListItem>()) {
    m_interfaceCreated = CheckListViews::Get().interfaceCreated.connect([this] { CreateWindow(); });
    m_interfaceDestroyed = CheckListViews::Get().interfaceDestroyed.connect([this] { DropWindow(); });
}

CheckList::~CheckList() {
    // Cut first, so that no interface signal can rebuild the window during teardown. The root is
    // shared and may outlive the list, so DropWindow also clears the items' view pointers.
    m_interfaceCreated.disconnect();
    m_interfaceDestroyed.disconnect();
    DropWindow();
}

// The lines go with the window, before the items.
void CheckList::DropWindow() {
    m_root->SetRootNode(nullptr, nullptr);
    m_view.reset();
}

void CheckList::CreateWindow() {
    if (m_view || !CheckListViews::Get().create) return;
    m_view = CheckListViews::Get().create(*this);
    if (!m_view) return;
    m_view->SetVisible(m_visible);
    // The root must have its node first, because CreateTreeNodes adds a line only under a parent
    // that has one.
    m_root->SetRootNode(m_view.get(), m_view->GetRootNode());
    m_root->CreateTreeNodes();
    m_view->CloseNode(m_view->GetRootNode());
    m_view->SetValidationEnabled(m_validationEnabled);
}

boost::signals2::connection CheckList::ConnectConfirm(const std::function<void()>& confirm) {
    boost::signals2::connection connection = m_confirmed.connect(confirm);
    m_connections.emplace_back(connection);
    return connection;
}

void CheckList::SetVisible(bool visible) {
    m_visible = visible;
    if (m_view) m_view->SetVisible(visible);
}

bool CheckList::Update() {
    CreateWindow();
    m_validationEnabled = m_root->Evaluate();
    if (m_view) m_view->SetValidationEnabled(m_validationEnabled);
    return m_validationEnabled;
}

void CheckList::SelectItem(const void* object) {
    CheckListItem* item = m_root->FindItem(object);
    if (!item) return;
    // With a line, the window decides whether the item is already selected; without one,
    // m_selected does.
    if (m_view && item->GetNode() ? m_view->IsNodeSelected(item->GetNode()) : item == m_selected) return;
    m_selected = item;
    m_activatedBySelection = false;
    if (m_view && item->GetNode()) {
        // The window reports the selection as a click, which activates the item.
        m_selecting = true;
        m_view->SelectNode(item->GetNode());
        m_selecting = false;
    }
    // Covers an item without a line and a window that did not report the click during SelectNode.
    if (!m_activatedBySelection) item->OnActivate();
}

namespace {
void RemoveGroupsUnder(CheckListItem& parent, const void* object) {
    std::vector<const CheckListItem*> gone;
    for (const auto& child : parent.GetChildren()) {
        if (!child->IsGroup()) continue;
        if (child->Matches(object))
            gone.push_back(child.get());
        else
            RemoveGroupsUnder(*child, object);
    }
    // Removal waits until the loop ends, since erasing would invalidate the iteration over the
    // children.
    for (const CheckListItem* item : gone) parent.RemoveChild(item);
}
} // namespace

void CheckList::RemoveGroups(const void* object) {
    if (m_selected) {
        // Clears the pointer before the removal can free the item, which may lie at any depth
        // below the matching group.
        for (CheckListItem* item = m_selected; item; item = item->GetParent())
            if (item->IsGroup() && item->Matches(object)) m_selected = nullptr;
    }
    RemoveGroupsUnder(*m_root, object);
}

void CheckList::Confirm() {
    if (m_validationEnabled) m_confirmed();
}

void CheckList::OnValidationClicked(int button) {
    if (button == LeftButton) Confirm();
}

void CheckList::OnCancelClicked(int button) {
    if (button == LeftButton) SiteServices::Run(SiteServices::Get().quitMode);
}

// For example, {1, 0} walks to the root's second child and then to that item's first child; an
// empty path activates the root itself.
void CheckList::OnItemClicked(const std::vector<int>& path) {
    CheckListItem* item = m_root.get();
    for (int index : path) {
        if (index < 0 || size_t(index) >= item->GetChildren().size()) return;
        item = item->GetChildren()[size_t(index)].get();
    }
    if (m_selecting) m_activatedBySelection = true;
    m_selected = item;
    item->OnActivate();
}

void CheckList::Serialize(Tarnwick::Serializer& s) {
    s.Mark("CheckList");
    s.ReadWriteString(m_name);
    s.Mark("EndCheckList");
}

} // namespace Build
