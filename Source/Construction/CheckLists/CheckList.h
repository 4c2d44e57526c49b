#pragma once
#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Construction/CheckLists/CheckListItem.h"

namespace Build {

// The conditions the player must meet before confirming a step of the
// building, as a tree under an untitled root, and what runs on the
// confirmation. A stand-in until check lists have their window: it is
// evaluated, shown or hidden and selected like one, and confirmed through
// Confirm (the mode's Confirm key), its validation allowed once every item holds.
class CheckList {
public:
    explicit CheckList(std::string name);
    CheckList(const CheckList&) = delete;
    CheckList& operator=(const CheckList&) = delete;
    ~CheckList();

    void AddItem(const std::shared_ptr<CheckListItem>& item) { m_root->AddChild(item); }
    std::shared_ptr<CheckListItem> GetRootItem() const { return m_root; }
    // Kept for the list's lifetime; the returned connection cuts it sooner.
    boost::signals2::connection ConnectConfirm(const std::function<void()>& confirm);
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    // Evaluates the tree; the validation is allowed exactly when it passes.
    bool Update();
    bool IsValidationEnabled() const { return m_validationEnabled; }
    // The first item, root first and depth first, that stands for the object
    // becomes the selected one and is activated; nothing when it already is.
    void SelectItem(const void* object);
    CheckListItem* GetSelectedItem() const { return m_selected; }
    // The validation, when the last Update allowed it.
    void Confirm();

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
    std::shared_ptr<CheckListItem> m_root;
    boost::signals2::signal<void()> m_confirmed;
    std::vector<boost::signals2::scoped_connection> m_connections;
    CheckListItem* m_selected = nullptr;
    bool m_visible = false;
    bool m_validationEnabled = false;
};

} // namespace Build
