/*
 * Tests the check list against a fake window that stores its lines in a map. Items form a tree;
 * Update works out from it the icon of each line and whether the list may be confirmed, and passes
 * both to the view. Clicks travel the other way, as a path of child indices that the list resolves
 * to an item. The function that makes views is global state, so each test first creates a Windows
 * object, which swaps in the fake and restores the old one when it goes.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>
#include "Construction/Building/SiteServices.h"
#include "Construction/CheckLists/CheckList.h"

using namespace Build;

namespace {
// A window of plain lines: each keeps its parent, text and icon; selecting a
// line reports it as a click, as the tree view does.
class FakeView : public ICheckListView {
public:
    struct Line {
        CheckListNode* parent = nullptr;
        std::string text;
        Icon icon = NoIcon;
        std::vector<CheckListNode*> children;
    };
    // The root needs its line from the start, since AddNode looks its parent up with at(), which
    // throws for an unknown node.
    explicit FakeView(CheckList& list) : list(list) { lines[Root()]; }
    static CheckListNode* Root() { return reinterpret_cast<CheckListNode*>(1); }

    CheckListNode* GetRootNode() override { return Root(); }
    CheckListNode* AddNode(CheckListNode* parent, const std::string& text) override {
        // Nodes are made-up addresses used as map keys and not dereferenced. The root is 1, so the
        // first line made gets 2 and the next 3, and none collides with the root or null.
        CheckListNode* node = reinterpret_cast<CheckListNode*>(++made + 1);
        lines[node] = Line{parent, text, NoIcon, {}};
        lines.at(parent).children.push_back(node);
        return node;
    }
    void RemoveNode(CheckListNode* node) override {
        // Loops over a copy, because each inner call erases the child from the very vector being
        // walked. The node's own line goes last, as it is still needed to find the parent.
        for (CheckListNode* child : std::vector<CheckListNode*>(lines.at(node).children)) RemoveNode(child);
        auto& siblings = lines.at(lines.at(node).parent).children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
        lines.erase(node);
    }
    void SetNodeText(CheckListNode* node, const std::string& text) override { lines.at(node).text = text; }
    void SetNodeIcon(CheckListNode* node, Icon icon) override { lines.at(node).icon = icon; }
    void CloseNode(CheckListNode*) override { ++closed; }
    bool IsNodeSelected(const CheckListNode* node) const override { return node == selected; }
    void SelectNode(CheckListNode* node) override {
        // Set before the click is reported, so that a list asking IsNodeSelected during the
        // callback already gets the new answer.
        selected = node;
        list.OnItemClicked(Path(node));
    }
    void SetVisible(bool v) override { visibility.push_back(v); }
    void SetValidationEnabled(bool enabled) override { validation = enabled; }

    // The child indices from the root down, as the window computes them.
    std::vector<int> Path(CheckListNode* node) const {
        // Climbs from the node to the root and puts each index in front, so the result reads from
        // the top down. For the first child of the first child of the second top line it gives {1,
        // 0, 0}; for the root it is empty.
        std::vector<int> path;
        while (node != Root()) {
            const auto& siblings = lines.at(lines.at(node).parent).children;
            path.insert(path.begin(), int(std::find(siblings.begin(), siblings.end(), node) - siblings.begin()));
            node = lines.at(node).parent;
        }
        return path;
    }

    CheckList& list;
    std::map<CheckListNode*, Line> lines;
    CheckListNode* selected = nullptr;
    std::vector<bool> visibility;
    bool validation = false;
    int closed = 0;
    intptr_t made = 0;
};

struct Condition : CheckListItem {
    explicit Condition(bool satisfied, const char* title = "condition", bool checkable = true)
        : CheckListItem(title), satisfied(satisfied), checkable(checkable) {}
    bool IsCheckable() const override { return checkable; }
    bool IsSatisfied() const override { return satisfied; }
    void OnActivate() override { ++activations; }
    // An item stands for itself here, so SelectItem finds it by its own address and any other
    // pointer finds nothing.
    bool Matches(const void* object) const override { return object == this; }
    bool satisfied, checkable;
    int activations = 0;
};

// Lists made while it lives get fake windows; the views' maker is put back after.
struct Windows {
    Windows() : saved(CheckListViews::Get().create) {
        // Ownership goes to the caller with the returned pointer; the map keeps a bare one for the
        // tests to look through, good only while that view lives. The lambda captures this object,
        // which is why the destructor has to put the old maker back.
        CheckListViews::Get().create = [this](CheckList& list) {
            auto view = std::make_unique<FakeView>(list);
            views[&list] = view.get();
            return view;
        };
    }
    ~Windows() { CheckListViews::Get().create = saved; }
    std::function<std::unique_ptr<ICheckListView>(CheckList&)> saved;
    std::map<CheckList*, FakeView*> views;
};
} // namespace

TEST(CheckListTest, IconsFollowTheItemsAndTheValidationWaitsForEveryOne) {
    Windows windows;
    CheckList empty("empty");
    EXPECT_TRUE(empty.Update()); // no item: nothing to wait for
    EXPECT_TRUE(windows.views.at(&empty)->validation);

    CheckList list("list");
    // The group is satisfied in itself but cannot be checked, so its icon depends on its children:
    // one unsatisfied child, b, is enough to give it a cross.
    auto group = std::make_shared<Condition>(true, "group", false);
    auto a = std::make_shared<Condition>(true, "a"), b = std::make_shared<Condition>(false, "b");
    group->AddChild(a);
    group->AddChild(b);
    list.AddItem(group);
    EXPECT_FALSE(list.Update());
    FakeView& view = *windows.views.at(&list);
    EXPECT_FALSE(view.validation);
    struct Case {
        const std::shared_ptr<Condition>& item;
        ICheckListView::Icon icon;
    };
    for (const Case& c :
         {Case{group, ICheckListView::Cross}, Case{a, ICheckListView::Hook}, Case{b, ICheckListView::Cross}})
        EXPECT_EQ(view.lines.at(c.item->GetNode()).icon, c.icon) << c.item->GetTitle();
    EXPECT_EQ(view.lines.at(b->GetNode()).text, "b");
    b->satisfied = true;
    EXPECT_TRUE(list.Update());
    EXPECT_TRUE(view.validation);
    EXPECT_EQ(view.lines.at(group->GetNode()).icon, ICheckListView::NoIcon); // a satisfied group shows nothing
    group->SetMarked(true);
    list.Update();
    EXPECT_EQ(view.lines.at(group->GetNode()).icon, ICheckListView::Mark);

    // Confirmed only while allowed and by the left button.
    int confirmed = 0;
    list.ConnectConfirm([&confirmed] { ++confirmed; });
    list.OnValidationClicked(1);
    EXPECT_EQ(confirmed, 0);
    list.OnValidationClicked(CheckList::LeftButton);
    EXPECT_EQ(confirmed, 1);
    // The click below comes with the right button, but the Update has withdrawn the permission, so
    // the count stays at 1.
    b->satisfied = false;
    list.Update();
    list.OnValidationClicked(CheckList::LeftButton);
    EXPECT_EQ(confirmed, 1);
}

TEST(CheckListTest, TheWindowComesWithTheInterfaceAndTakesTheVisibilityAskedBefore) {
    Windows windows;
    CheckList list("list");
    list.AddItem(std::make_shared<Condition>(true));
    list.SetVisible(true);
    // Adding items and asking for visibility do not make a window. The request is kept and handed
    // over once when the interface appears, hence the single true below.
    EXPECT_FALSE(list.HasWindow());
    CheckListViews::Get().interfaceCreated();
    ASSERT_TRUE(list.HasWindow());
    FakeView& view = *windows.views.at(&list);
    EXPECT_EQ(view.visibility, std::vector<bool>{true});
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(view.lines.size(), 2u);
    const size_t made = windows.views.size();
    CheckListViews::Get().interfaceCreated(); // one window only
    EXPECT_EQ(windows.views.size(), made);
}

TEST(CheckListTest, ASubtreeAddedUnderAShownListGetsEveryLineAndClicksFindTheirItem) {
    Windows windows;
    CheckList list("list");
    list.AddItem(std::make_shared<Condition>(true, "first"));
    list.Update();
    FakeView& view = *windows.views.at(&list);
    auto group = std::make_shared<Condition>(true, "group", false);
    auto inner = std::make_shared<Condition>(false, "inner"), deeper = std::make_shared<Condition>(true, "deeper");
    inner->AddChild(deeper);
    group->AddChild(inner);
    list.AddItem(group);
    ASSERT_NE(deeper->GetNode(), nullptr);
    EXPECT_EQ(view.lines.at(deeper->GetNode()).parent, inner->GetNode());
    list.Update();
    EXPECT_EQ(view.lines.at(deeper->GetNode()).icon, ICheckListView::Hook);

    // The path is {1, 0, 0}: group is the second top line, inner its first child and deeper the
    // first below that. Only the item at the end of the path is activated.
    list.OnItemClicked(view.Path(deeper->GetNode()));
    EXPECT_EQ(deeper->activations, 1);
    // Paths that fit no item change nothing.
    for (const std::vector<int>& path : {std::vector<int>{5}, std::vector<int>{1, 0, 3}, std::vector<int>{-1}})
        list.OnItemClicked(path);
    // The paths tried were an index past the two top lines, one past inner's single child, and a
    // negative one.
    EXPECT_EQ(deeper->activations, 1);
    EXPECT_EQ(inner->activations, 0);
}

TEST(CheckListTest, SelectingAnItemActivatesItOnceAndNotAgainWhileSelected) {
    Windows windows;
    Build::SiteServices saved = SiteServices::Get();
    int quits = 0;
    SiteServices::Get().quitMode = [&quits] { ++quits; };
    for (bool withWindow : {true, false}) {
        // The second pass has no maker and therefore no window. With a window, the fake reports a
        // selection back as a click; without one, the list has to activate the item itself, and
        // the count must be 1 either way.
        CheckListViews::Get().create = withWindow ? CheckListViews::Get().create : nullptr;
        CheckList list("list");
        auto a = std::make_shared<Condition>(true, "a"), b = std::make_shared<Condition>(true, "b");
        list.AddItem(a);
        list.AddItem(b);
        list.Update();
        list.SelectItem(b.get());
        EXPECT_EQ(b->activations, 1) << withWindow;
        list.SelectItem(b.get());
        EXPECT_EQ(b->activations, 1) << withWindow;
        EXPECT_EQ(list.GetSelectedItem(), b.get());
        list.SelectItem(&quits); // no item stands for it
        EXPECT_EQ(list.GetSelectedItem(), b.get());
        list.OnCancelClicked(2);
        list.OnCancelClicked(CheckList::LeftButton);
    }
    // One per pass: button 2 is ignored and the left button quits.
    EXPECT_EQ(quits, 2);
    // The lambda refers to the local counter, so leaving it installed would let a later call reach
    // a dead variable.
    SiteServices::Get() = saved;
}

TEST(CheckListTest, ATypesGroupsLeaveTheListWithTheirLinesWhereverTheyStand) {
    Windows windows;
    struct Group : Condition {
        explicit Group(const void* key) : Condition(true, "group", false), key(key) {}
        bool IsGroup() const override { return true; }
        bool Matches(const void* object) const override { return object == key; }
        const void* key;
    };
    // Just the addresses matter; they serve as the keys that groups are matched by.
    int hall = 0, office = 0;
    CheckList list("list");
    auto halls = std::make_shared<Group>(&hall), offices = std::make_shared<Group>(&office);
    auto inner = std::make_shared<Group>(&hall);
    inner->AddChild(std::make_shared<Condition>(false));
    offices->AddChild(inner);
    list.AddItem(halls);
    list.AddItem(offices);
    list.Update();
    FakeView& view = *windows.views.at(&list);
    // The five are the root, halls, offices, the hall group nested in offices, and its condition.
    // Removing by the hall key takes out halls and the nested group with its child. That child was
    // the one unsatisfied item, so the final Update succeeds.
    ASSERT_EQ(view.lines.size(), 5u);
    EXPECT_FALSE(list.Update());
    list.RemoveGroups(&hall);
    ASSERT_EQ(list.GetRootItem()->GetChildren().size(), 1u);
    EXPECT_EQ(list.GetRootItem()->GetChildren()[0], offices);
    EXPECT_TRUE(offices->GetChildren().empty());
    EXPECT_EQ(view.lines.size(), 2u); // the root's and the offices'
    EXPECT_TRUE(list.Update());
}
