#pragma once
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Construction/CheckLists/CheckListItem.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The conditions the player must meet before confirming a step of the
// building, as a tree under an untitled root, and what runs on the
// confirmation. Its window (made by the in-game interface once it exists, or
// at the first Update) shows each item's line with its icon, enables its
// validation button exactly while every item holds, and its cancel button
// leaves the input mode. The list is saved by its name; its items are made
// again by their owners.
class CheckList {
public:
    static constexpr const char* TitleTextId = "_1629";
    static constexpr const char* SecondTextId = "_1630";
    static constexpr int LeftButton = 0;

    // Builds its window once the interface says its windows exist.
    explicit CheckList(std::string name);
    CheckList(const CheckList&) = delete;
    CheckList& operator=(const CheckList&) = delete;
    virtual ~CheckList();

    virtual std::string GetTitleTextId() const { return TitleTextId; }
    virtual std::string GetSecondTextId() const { return SecondTextId; }

    void AddItem(const std::shared_ptr<CheckListItem>& item) { m_root->AddChild(item); }
    std::shared_ptr<CheckListItem> GetRootItem() const { return m_root; }
    // Kept for the list's lifetime; the returned connection cuts it sooner.
    boost::signals2::connection ConnectConfirm(const std::function<void()>& confirm);
    // Without a window the wish waits for it.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }
    // Builds the window when missing, evaluates the tree; the validation is
    // allowed exactly when it passes.
    bool Update();
    bool IsValidationEnabled() const { return m_validationEnabled; }
    // The first item, root first and depth first, that stands for the object
    // becomes the selected one and is activated, once; nothing when it already is.
    void SelectItem(const void* object);
    // Every group item, top-level or inside another group, that stands for the object goes.
    void RemoveGroups(const void* object);
    CheckListItem* GetSelectedItem() const { return m_selected; }
    // The validation, when the last Update allowed it.
    void Confirm();

    // ---- what the window reports
    void OnValidationClicked(int button);
    // Leaves the input mode.
    void OnCancelClicked(int button);
    // The clicked line's child indices from the root's child down: that item
    // is activated; a path that fits no item is ignored.
    void OnItemClicked(const std::vector<int>& path);

    const std::string& GetName() const { return m_name; }
    bool HasWindow() const { return m_view != nullptr; }
    ICheckListView* GetView() const { return m_view.get(); }

    // "CheckList", the name, "EndCheckList".
    void Serialize(Tarnwick::Serializer& serializer);

private:
    void CreateWindow();
    void DropWindow();

    boost::signals2::signal<void()> m_confirmed;
    std::string m_name;
    std::unique_ptr<ICheckListView> m_view;
    std::shared_ptr<CheckListItem> m_root;
    boost::signals2::scoped_connection m_interfaceCreated;
    boost::signals2::scoped_connection m_interfaceDestroyed;
    std::vector<boost::signals2::scoped_connection> m_connections;
    CheckListItem* m_selected = nullptr;
    bool m_visible = false;
    bool m_validationEnabled = false;
    // A selection in progress, and whether the window's click activated the item.
    bool m_selecting = false;
    bool m_activatedBySelection = false;
};

} // namespace Build
