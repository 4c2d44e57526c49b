#pragma once
#include "Construction/CheckLists/ICheckListView.h"

namespace CEGUI {
class TreeView;
} // namespace CEGUI

namespace Build {

// The lines of a check list's items in a tree view: each item's line is a
// node of the tree, with the "Advisors" icon of its last evaluation. On its
// own it is a tree that only shows items (the briefing's rules), with no
// window to show or validation to enable.
class CheckListTree : public ICheckListView {
public:
    explicit CheckListTree(CEGUI::TreeView* tree = nullptr) : m_tree(tree) {}

    CheckListNode* GetRootNode() override;
    CheckListNode* AddNode(CheckListNode* parent, const std::string& text) override;
    void RemoveNode(CheckListNode* node) override;
    void SetNodeText(CheckListNode* node, const std::string& text) override;
    void SetNodeIcon(CheckListNode* node, Icon icon) override;
    void CloseNode(CheckListNode* node) override;
    bool IsNodeSelected(const CheckListNode* node) const override;
    void SelectNode(CheckListNode* node) override;
    void SetVisible(bool) override {}
    void SetValidationEnabled(bool) override {}

    CEGUI::TreeView* GetTree() const { return m_tree; }

protected:
    CEGUI::TreeView* m_tree;
};

} // namespace Build
