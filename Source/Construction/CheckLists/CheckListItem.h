#pragma once
#include <memory>
#include <string>
#include <vector>
#include "Construction/CheckLists/ICheckListView.h"

namespace Build {

// One condition of a check list, in a tree: a title, a parent and children,
// and a mark that a satisfied group may show. An item passes when all its
// children pass and it is either not checkable or satisfied; owners derive
// the conditions they check. Once its list has a window, each item has its
// line there, with the icon and text of its last evaluation.
class CheckListItem {
public:
    using Items = std::vector<std::shared_ptr<CheckListItem>>;
    // What the last evaluation found, as the item's icon shows it.
    enum State { NotEvaluated, Hooked, Marked, Plain, Crossed };

    explicit CheckListItem(std::string title = std::string());
    virtual ~CheckListItem() = default;
    CheckListItem(const CheckListItem&) = delete;
    CheckListItem& operator=(const CheckListItem&) = delete;

    virtual bool IsCheckable() const { return false; }
    virtual bool IsSatisfied() const { return true; }
    virtual std::string GetText() const { return m_title; }
    // The player clicked the item, or its owner selected it.
    virtual void OnActivate() {}
    // The group items of the sector rules, which stand for a sector type.
    virtual bool IsGroup() const { return false; }
    // The item stands for the object.
    virtual bool Matches(const void* object) const {
        (void)object;
        return false;
    }
    // An evaluation found it satisfied in the campaign's first project.
    virtual void OnSatisfiedInFirstProject() {}

    // Under an item that has its line, the child's whole subtree gets its lines.
    void AddChild(const std::shared_ptr<CheckListItem>& child);
    // The child goes with its subtree and their lines.
    void RemoveChild(const CheckListItem* child);
    // The lines of this item (under its parent's) and of its subtree, where missing.
    void CreateTreeNodes();
    // The first item of the subtree, itself first, that stands for the object.
    CheckListItem* FindItem(const void* object);
    // Evaluates every child, then itself; true when the item passes.
    bool Evaluate();
    void SetMarked(bool marked) { m_marked = marked; }
    bool IsMarked() const { return m_marked; }

    const Items& GetChildren() const { return m_children; }
    CheckListItem* GetParent() const { return m_parent; }
    State GetState() const { return m_state; }
    const std::string& GetTitle() const { return m_title; }
    CheckListNode* GetNode() const { return m_node; }
    // The root item takes the window's root line; null forgets the window.
    void SetRootNode(ICheckListView* view, CheckListNode* node);

protected:
    void SetTitle(const std::string& title) { m_title = title; }

private:
    void ForgetNodes();

    std::string m_title;
    CheckListNode* m_node = nullptr;
    ICheckListView* m_view = nullptr;
    CheckListItem* m_parent = nullptr;
    Items m_children;
    bool m_marked = false;
    State m_state = NotEvaluated;
};

} // namespace Build
