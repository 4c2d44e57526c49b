#pragma once
#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <string>

namespace Build {

class CheckList;
// A line of a check list's tree as its window has it; only the window knows what it is.
struct CheckListNode;

// The window of a check list as the model sees it: a tree of lines, each
// with a text and an icon, a validation button that is enabled or not, and
// the window's visibility. The window reports its clicks to the list
// (CheckList::OnValidationClicked, OnCancelClicked, OnItemClicked).
class ICheckListView {
public:
    // The icons of the lines, from the "Advisors" imageset.
    enum Icon { NoIcon, Hook, Mark, Cross };

    virtual ~ICheckListView() = default;

    virtual CheckListNode* GetRootNode() = 0;
    // A new last child of the node.
    virtual CheckListNode* AddNode(CheckListNode* parent, const std::string& text) = 0;
    // The node goes with its subtree.
    virtual void RemoveNode(CheckListNode* node) = 0;
    virtual void SetNodeText(CheckListNode* node, const std::string& text) = 0;
    virtual void SetNodeIcon(CheckListNode* node, Icon icon) = 0;
    virtual void CloseNode(CheckListNode* node) = 0;
    virtual bool IsNodeSelected(const CheckListNode* node) const = 0;
    // May report the click on the node, as the player's would.
    virtual void SelectNode(CheckListNode* node) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetValidationEnabled(bool enabled) = 0;
};

// How check lists get their windows: the in-game interface makes them once
// its windows exist, and says so. Without a maker lists have no window.
struct CheckListViews {
    std::function<std::unique_ptr<ICheckListView>(CheckList& list)> create;
    // The in-game interface's windows exist: lists build theirs; they are
    // about to go: lists drop theirs.
    boost::signals2::signal<void()> interfaceCreated;
    boost::signals2::signal<void()> interfaceDestroyed;

    static CheckListViews& Get();
};

} // namespace Build
