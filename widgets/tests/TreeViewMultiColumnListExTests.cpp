/*
 * Checks a tree view joined to a multi-column list, in which a node's general index is also the id
 * of its row. Add puts a node into the tree and then writes its name into the row of that index.
 * ExpectRowsFollowTheTree afterwards walks the tree and compares it with the list, so a test
 * changes the tree and calls it to see whether indices, visibility and order still agree. The
 * remaining tests look at line heights, the placing of the list beside the lines, and the
 * ownership of cell items.
 */
#include <functional>
#include <string>
#include <vector>
#include "NullGui.h"
#include "TLTreeViewMultiColumnListEx.h"

using namespace CEGUI;
using NodeIndex = TreeViewMultiColumnListEx::NodeIndex;

namespace {

// A list item of a fixed height.
class TallItem : public ListboxTextItem {
public:
    TallItem(const String& text, float height) : ListboxTextItem(text), d_height(height) {}
    Sizef getPixelSize() const override { return Sizef(40, d_height); }

private:
    float d_height;
};

class TreeListTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        tree = static_cast<TLTreeViewMultiColumnListEx*>(Create(TLTreeViewMultiColumnListEx::WidgetTypeName, "Plan"));
        Root()->addChild(tree);
        tree->setArea(UVector2(UDim(0, 20), UDim(0, 20)), USize(UDim(0, 600), UDim(0, 400)));
        tree->AddColumn("Name", 0, 120);
        tree->AddColumn("Cost", 1, 80);
        // The static casts here and in Add are unchecked, so they hold only while this widget
        // makes its nodes as NodeIndex.
        root = static_cast<NodeIndex*>(tree->GetRootNode());
    }
    // Adds a node whose row names it.
    NodeIndex* Add(NodeIndex* parent, const std::string& name) {
        NodeIndex* node = static_cast<NodeIndex*>(parent->Add(name, name, nullptr));
        // The index is read after the insertion because it says which row the node has just been
        // given. A node put in before others takes over an index that a later node had until then.
        tree->SetValue(name, static_cast<uint>(node->GetGeneralIndex()), 0);
        return node;
    }
    // Walks the tree in pre-order: every node's index is its place, its row
    // names it and shows exactly while every ancestor is open; the displayed
    // rows are the shown nodes, in order.
    void ExpectRowsFollowTheTree() {
        int expected = 0;
        std::vector<std::string> shown;
        // A std::function is used because the lambda calls itself. The flag carries down whether
        // the ancestors so far are open, so a node below a closed title stays hidden even if its
        // own parent is open.
        std::function<void(const TreeView::Node&, bool)> walk = [&](const TreeView::Node& node, bool visible) {
            for (const auto& child : node.GetChildren()) {
                const auto& index = static_cast<const NodeIndex&>(*child);
                const std::string name = index.GetName().c_str();
                EXPECT_EQ(index.GetGeneralIndex(), expected) << name;
                // The counter moves on before the children are walked, which gives a first child
                // its parent's index plus one.
                const uint id = static_cast<uint>(expected++);
                EXPECT_EQ(tree->GetValue(id, 0), name.c_str());
                EXPECT_EQ(tree->getList()->isRowVisible(id), visible) << name;
                if (visible) shown.push_back(name);
                walk(index, visible && index.IsOpened());
            }
        };
        walk(*root, true);
        // The walk only looks up rows that have a node, so this count is what catches a row left
        // behind by a removed node.
        EXPECT_EQ(tree->getList()->getRecordCount(), static_cast<uint>(expected));
        std::vector<std::string> displayed;
        // The qualified call takes the base class's lookup, where the row is a position among the
        // displayed rows. With row 1 hidden, position 1 is the row with id 2.
        for (uint row = 0; row < tree->GetRowCount(); ++row)
            displayed.push_back(
                tree->getList()->MultiColumnList::getItemAtGridReference(MCLGridRef(row, 0))->getText().c_str());
        EXPECT_EQ(displayed, shown);
    }

    TLTreeViewMultiColumnListEx* tree = nullptr;
    NodeIndex* root = nullptr;
};

// The indices come out as Crews 0, Masons 1, Carpenters 2, Machines 3 and Crane 4. The root has no
// row, hence its -1.
TEST_F(TreeListTest, ATreeBuiltInPreOrderNumbersItsNodesAndRowsAlike) {
    NodeIndex* crews = Add(root, "Crews");
    Add(crews, "Masons");
    Add(crews, "Carpenters");
    NodeIndex* machines = Add(root, "Machines");
    Add(machines, "Crane");
    EXPECT_EQ(root->GetGeneralIndex(), -1);
    EXPECT_EQ(machines->GetGeneralIndex(), 3);
    ExpectRowsFollowTheTree();
}

TEST_F(TreeListTest, ClosingATitleHidesItsDescendantsRowsAndOpeningShowsThemInPlace) {
    NodeIndex* crews = Add(root, "Crews");
    NodeIndex* masons = Add(crews, "Masons");
    Add(masons, "Apprentices");
    Add(crews, "Carpenters");
    Add(root, "Machines");
    crews->SetOpened(false);
    // Crews is 0 and Machines 4, so ids 1 to 3 are the descendants at both levels, and two rows
    // remain on display.
    for (uint id : {1u, 2u, 3u}) EXPECT_FALSE(tree->getList()->isRowVisible(id));
    EXPECT_EQ(tree->GetRowCount(), 2u);
    EXPECT_EQ(tree->GetValue(2, 0), "Apprentices"); // hidden rows are still read
    ExpectRowsFollowTheTree();
    crews->SetOpened(true);
    EXPECT_EQ(tree->GetRowCount(), 5u);
    ExpectRowsFollowTheTree();
}

TEST_F(TreeListTest, RowsStayWithTheirNodesAfterInsertsBeforeThemAndRemovals) {
    NodeIndex* crews = Add(root, "Crews");
    Add(crews, "Masons");
    NodeIndex* machines = Add(root, "Machines");
    Add(machines, "Crane");
    NodeIndex* staff = Add(root, "Staff");
    machines->SetOpened(false);
    // Inserts before later nodes, under an open and under a closed title.
    Add(crews, "Carpenters");
    // Carpenters takes index 2, which moves Machines, Crane and Staff from 2, 3 and 4 to 3, 4 and
    // 5.
    ExpectRowsFollowTheTree();
    Add(machines, "Excavator");
    // Excavator comes after Crane at index 5 and pushes Staff to 6. Its row has to start hidden
    // because its title is closed.
    EXPECT_FALSE(tree->getList()->isRowVisible(5));
    ExpectRowsFollowTheTree();
    Add(staff, "Foreman");
    machines->SetOpened(true);
    ExpectRowsFollowTheTree();

    // A title goes with its descendants' rows, first or last among its siblings.
    EXPECT_TRUE(root->Remove(String("Crews")));
    ExpectRowsFollowTheTree();
    // Crews took rows 0 to 2 with it, so Staff drops from 6 to 3, behind Machines, Crane and
    // Excavator.
    EXPECT_EQ(staff->GetGeneralIndex(), 3);
    // So does a node removed through the tree view.
    EXPECT_TRUE(tree->RemoveNode(machines->GetChild("Crane")));
    ExpectRowsFollowTheTree();
    // Excavator is now the only child of Machines. The unsigned argument picks removal by
    // position, and a position past the end returns false.
    EXPECT_TRUE(machines->Remove(0u));
    EXPECT_FALSE(machines->Remove(5u));
    root->RemoveAll();
    EXPECT_EQ(tree->getList()->getRecordCount(), 0u);
    EXPECT_EQ(tree->GetRowCount(), 0u);
}

TEST_F(TreeListTest, TreeLinesTakeTheListsRowHeight) {
    // Ten rows of 18.3 pixels, 183 in all: lines of 18.
    NodeIndex* first = nullptr;
    for (int i = 0; i < 10; ++i) {
        NodeIndex* node = static_cast<NodeIndex*>(root->Add("n" + std::to_string(i), "Node", nullptr));
        tree->getList()->setRecordItem(new TallItem("x", 18.3f), static_cast<uint>(i), 0);
        if (!first) first = node;
    }
    // The height is checked after a draw, since drawing is when the nodes take it from the list.
    DrawnQuads(tree);
    EXPECT_EQ(first->GetPixelHeight(), 18u);
    const NodeIndex* second = static_cast<NodeIndex*>(root->GetChild(1));
    EXPECT_EQ(second->getRect().bottom() - first->getRect().bottom(), 18.0f);
    // Without rows a line is as high as the font makes it, not a division by zero.
    root->RemoveAll();
    NodeIndex* alone = static_cast<NodeIndex*>(root->Add("alone", "Alone", nullptr));
    // The list still has a record for the node, but none on display, so there is no row height to
    // share out.
    tree->getList()->HideRow(0);
    DrawnQuads(tree);
    EXPECT_EQ(alone->GetPixelHeight(), 0u);
    EXPECT_GT(alone->getRect().getHeight(), 0.0f);
}

TEST_F(TreeListTest, TheListStandsRightOfTheTreesLinesAndTheWidgetSpansBoth) {
    NodeIndex* crews = Add(root, "Crews");
    Add(crews, "Carpenters and joiners");
    // Several frames are run so that the positions are compared once the layout has settled.
    for (int frame = 0; frame < 3; ++frame) {
        Context().injectTimePulse(0.02f);
        DrawnQuads(tree);
    }
    const float lines = tree->getScrollablePane()->getContentPaneArea().getWidth();
    EXPECT_GT(lines, 100.0f);
    const Rectf list = tree->getList()->getUnclippedOuterRect().get();
    const Rectf own = tree->getUnclippedOuterRect().get();
    EXPECT_EQ(list.left() - own.left(), static_cast<float>(static_cast<int>(lines + 30)));
    EXPECT_EQ(list.getHeight(), own.getHeight());
    EXPECT_EQ(own.right(), list.right());
}

TEST_F(TreeListTest, ValuesKeepTheUserDataAndTheListOwnsTheirItems) {
    int data = 7;
    // The node is added without the Add helper, so column 0 of its row stays empty for the check
    // further down.
    NodeIndex* node = static_cast<NodeIndex*>(root->Add("Crews", "Crews", &data));
    EXPECT_EQ(node->GetData(), &data);
    tree->SetValue("1200", 0, 1);
    const ListboxItem* item = tree->getList()->getItemAtGridReference(MCLGridRef(0, 1));
    ASSERT_NE(item, nullptr);
    // An auto-deleted item is deleted by the list when it is replaced or its row goes, so the
    // pointer must not be used after the next SetValue.
    EXPECT_TRUE(item->isAutoDeleted());
    EXPECT_EQ(tree->GetValue(0, 1), "1200");
    tree->SetValue("1300", 0, 1); // the first item is the list's to delete
    EXPECT_EQ(tree->GetValue(0, 1), "1300");
    EXPECT_EQ(tree->GetValue(0, 0), "");
    // The only row has id 0, and writing to id 1 throws instead of adding a row.
    EXPECT_THROW(tree->SetValue("x", 1, 0), InvalidRequestException);
}

} // namespace
