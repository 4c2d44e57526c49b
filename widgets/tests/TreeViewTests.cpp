/*
 * Drives a tree view with drawing and injected mouse input and checks what its nodes, events and
 * properties report. SetUp builds a tree of five nodes and subscribes one kind of handler to six
 * events, which writes the event's name and the node's name to a log. Nodes get their rectangles
 * from drawing, so SetUp draws once and PressOn draws again after a press; a test that changes the
 * tree itself has to call Draw before it reads positions. Tests then compare rectangles, hits or
 * the logs with expected values.
 */
#include <string>
#include <vector>
#include "NullGui.h"
#include "TLTreeView.h"

using namespace CEGUI;
using Node = TreeView::Node;

namespace {

// A tree view at (50, 40), 300 x 200, holding
//   Materials          (a title)
//     Bricks
//     Timber           (a title)
//       Oak
//   Staff
class TreeViewTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        tree = static_cast<TLTreeView*>(Create(TLTreeView::WidgetTypeName, "Tree"));
        Root()->addChild(tree);
        tree->setArea(UVector2(UDim(0, 50), UDim(0, 40)), USize(UDim(0, 300), UDim(0, 200)));
        // Double clicks and open state changes are logged beside plain clicks, so comparing the
        // whole log also shows that no unexpected event was fired.
        for (const String* event : {&TreeView::EventLeafItemClicked, &TreeView::EventLeafItemDoubleClicked,
                                    &TreeView::EventTitleItemClicked, &TreeView::EventTitleItemDoubleClicked,
                                    &TreeView::EventTitleOpenStateChanged, &TreeView::EventTitleFocusedItemChanged}) {
            const std::string name = event->c_str();
            // The focus moves with every press: it has a log of its own.
            Log& log = *event == TreeView::EventTitleFocusedItemChanged ? focus : events;
            // The name is copied because it ends with its turn of the loop, while the log is a
            // member of the fixture and can be held by reference.
            tree->subscribeEvent(*event, [&log, name](const EventArgs& e) {
                const Node* node = static_cast<const TreeView::ItemEventArgs&>(e).node;
                // The node is null when the mouse moves off the lines, and the log then says
                // "none".
                log.push_back(name + " " + (node ? node->GetName().c_str() : "none"));
                return true;
            });
        }
        Node* root = tree->GetRootNode();
        materials = root->Add("Materials", "Materials", nullptr);
        bricks = materials->Add("Bricks", "Bricks", nullptr);
        timber = materials->Add("Timber", "Timber", nullptr);
        oak = timber->Add("Oak", "Oak", nullptr);
        staff = root->Add("Staff", "Staff", nullptr);
        Draw();
        // Lines are as high as the font's baseline cut to a whole pixel, so 12.8 would give 12.
        // The expected positions in the tests are multiples of this.
        line = static_cast<float>(static_cast<int>(tree->getFont()->getBaseline()));
    }
    void Draw() { DrawnQuads(tree); }
    // A press on a node's line, at its text or at its marker; presses go round
    // two heights, or CEGUI takes the next one for a double click.
    void PressOn(const Node* node, bool marker) {
        const Rectf& rect = node->getRect();
        // Two pixels in from the left lies on a title's marker, which is 12 wide, and two in from
        // the right lies on the text. Both are worked out before the press, as the redraw may move
        // the node.
        const float x = marker ? rect.left() + 2 : rect.right() - 2;
        // The height switches between 1 and 5 pixels below the top of the rectangle.
        const float y = rect.top() + 1 + (presses++ % 2) * 4;
        Press(x, y);
        Context().injectMouseButtonUp(LeftButton);
        Draw();
    }
    Node* Hit(float x, float y) {
        // GetNodeAt needs somewhere to report a marker hit; callers of Hit only want the node.
        bool onMarker = false;
        return tree->GetRootNode()->GetNodeAt(Vector2f(x, y), onMarker);
    }

    using Log = std::vector<std::string>;
    TLTreeView* tree = nullptr;
    Node *materials = nullptr, *bricks = nullptr, *timber = nullptr, *oak = nullptr, *staff = nullptr;
    float line = 0;
    Log events, focus;
    int presses = 0;
};

// The indent is 15 pixels for a level below the root's children: Materials starts at 50, Bricks at
// 65 and Oak at 80.
TEST_F(TreeViewTest, LinesStackDownTheViewAndEachLevelIsIndentedButTheRootsChildren) {
    const float left = 50, top = 40;
    const struct {
        const Node* node;
        float x;
        int row;
    } rows[] = {
        {materials, left, 0}, {bricks, left + 15, 1}, {timber, left + 15, 2}, {oak, left + 30, 3}, {staff, left, 4}};
    for (const auto& row : rows) {
        const Rectf& rect = row.node->getRect();
        EXPECT_EQ(rect.left(), row.x) << row.node->GetName();
        // A rectangle leaves out the top 3 pixels of its line. With lines of 12, Bricks in row 1
        // would reach from 55 to 64.
        EXPECT_EQ(rect.top(), top + row.row * line + 3) << row.node->GetName();
        EXPECT_EQ(rect.bottom(), top + (row.row + 1) * line) << row.node->GetName();
        // The right edge must lie beyond the marker's width, which shows that the text was
        // measured too.
        EXPECT_GT(rect.right(), rect.left() + row.node->GetIconWidth()) << row.node->GetName();
    }
    EXPECT_EQ(materials->GetIconWidth(), 12u); // the marker's width
    // The pane's content: the lines, and one more line spacing.
    const Rectf content = tree->getScrollablePane()->getContentPaneArea();
    EXPECT_EQ(content.getHeight(), 5 * line + tree->getFont()->getLineSpacing());

    // A fixed node height is given to every node.
    tree->setProperty("PixelNodeHeight", "20");
    Draw();
    EXPECT_EQ(oak->GetPixelHeight(), 20u);
    // Oak is in row 3, so its rectangle runs from 40 + 60 + 3 = 103 to 40 + 80 = 120.
    EXPECT_EQ(oak->getRect().top(), top + 3 * 20 + 3);
    EXPECT_EQ(oak->getRect().bottom(), top + 4 * 20);
    // A node added later takes the fixed height at once, without a draw in between.
    EXPECT_EQ(oak->Add("Acorn", "Acorn", nullptr)->GetPixelHeight(), 20u);
}

TEST_F(TreeViewTest, AnEmptyTreeDrawsNothingAndIsOneLineHigh) {
    tree->GetRootNode()->RemoveAll();
    EXPECT_TRUE(DrawnQuads(tree).empty());
    // With no lines left the content has no width, but it keeps the one extra line spacing.
    EXPECT_EQ(tree->getScrollablePane()->getContentPaneArea(), Rectf(0, 0, 0, tree->getFont()->getLineSpacing()));
}

TEST_F(TreeViewTest, HitAreasStartThreePixelsBelowALinesTopAndIncludeTheirEdges) {
    const float top = 40 + line; // the second line, Bricks
    // Both edges count as hits, so a line's bottom pixel belongs to it and the next two to nobody.
    // With lines of 12, y = 52 is still Materials, 53 and 54 hit nothing, and 55 to 64 are Bricks.
    const struct {
        float x, y;
        const Node* hit;
    } cases[] = {
        {100, top, materials}, // the first line's bottom edge
        {100, top + 1, nullptr},
        {100, top + 2, nullptr},
        {80, top + 3, bricks},
        {65, top + 3, bricks}, // its left edge
        {64, top + 3, nullptr},
        {bricks->getRect().right(), top + line, bricks},
        {bricks->getRect().right() + 1, top + line, nullptr},
        {10, 10, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(Hit(c.x, c.y), c.hit) << c.x << ", " << c.y;

    bool onMarker = false;
    // The marker's right edge is included as well: it spans 50 to 62, so 62 is on it and 63 is
    // not.
    tree->GetRootNode()->GetNodeAt(Vector2f(50 + 12, 40 + 5), onMarker);
    EXPECT_TRUE(onMarker);
    // The flag is still true from the call before, so this also shows that GetNodeAt resets it.
    tree->GetRootNode()->GetNodeAt(Vector2f(50 + 13, 40 + 5), onMarker);
    EXPECT_FALSE(onMarker);
    // This is as far into the line as a marker would be, but Bricks has no children.
    tree->GetRootNode()->GetNodeAt(Vector2f(65 + 2, top + 5), onMarker);
    EXPECT_FALSE(onMarker) << "a leaf has no marker to click";
}

TEST_F(TreeViewTest, AClickOnATitlesMarkerClosesItsSubtreeBeforeItIsReportedClicked) {
    PressOn(materials, true);
    // Timber closes along with Materials, yet only the title that was clicked reports a change of
    // state.
    EXPECT_EQ(events, (Log{"TreeViewTitleStateChanged Materials", "TreeViewTitleItemClicked Materials"}));
    EXPECT_FALSE(materials->IsOpened());
    EXPECT_FALSE(timber->IsOpened());
    EXPECT_TRUE(materials->IsSelected());
    EXPECT_EQ(tree->GetSelectedNode(), materials);
    // Hidden lines take no hits; the next title moves up.
    EXPECT_EQ(Hit(60, 40 + line + 5), staff);
    // This is the fourth line, where Oak stood before the subtree closed; only two lines are left
    // now.
    Node* hidden = Hit(80, 40 + 3 * line + 5);
    // The message is evaluated only if the check fails, so a null node is not dereferenced here.
    EXPECT_EQ(hidden, nullptr) << hidden->GetName();

    // The text only selects; a leaf reports itself.
    events.clear();
    PressOn(materials, false);
    EXPECT_EQ(events, (Log{"TreeViewTitleItemClicked Materials"}));
    PressOn(staff, false);
    // The log was last cleared before the press on the text, so it holds both clicks.
    EXPECT_EQ(events, (Log{"TreeViewTitleItemClicked Materials", "TreeViewLeafItemClicked Staff"}));
    // Selecting Staff also deselects the node that was selected before.
    EXPECT_FALSE(materials->IsSelected());
    EXPECT_EQ(tree->GetSelectedNode(), staff);

    // Opening again opens the whole subtree.
    PressOn(materials, true);
    EXPECT_TRUE(timber->IsOpened());
    // The redraw in PressOn has given Oak its place back, and x = 85 lies 5 pixels inside its left
    // edge of 80.
    EXPECT_EQ(Hit(85, oak->getRect().top()), oak);
}

TEST_F(TreeViewTest, ADoubleClickIsReportedWithoutTouchingTheSelection) {
    const Rectf& rect = bricks->getRect();
    // PressOn is not used because it changes the height between presses. Here the second press
    // falls on the same spot at once, which makes it a double click.
    Press(rect.right() - 2, rect.top() + 2);
    Context().injectMouseButtonUp(LeftButton);
    Context().injectMouseButtonDown(LeftButton);
    Context().injectMouseButtonUp(LeftButton);
    // The second press is reported as a double click only, not as another click before it.
    EXPECT_EQ(events, (Log{"TreeViewLeafItemClicked Bricks", "TreeViewLeafItemDoubleClicked Bricks"}));
    EXPECT_TRUE(bricks->IsSelected());
}

TEST_F(TreeViewTest, TheNodeUnderTheMouseIsReportedOnceAndBecomesTheTooltip) {
    const Vector2f overStaff = staff->getRect().getPosition() + Vector2f(20, 2);
    MoveMouseTo(overStaff.d_x, overStaff.d_y);
    EXPECT_TRUE(staff->isHovered());
    // A move within the same line adds nothing to the focus log, which is compared next.
    MoveMouseTo(overStaff.d_x + 1, overStaff.d_y);
    EXPECT_EQ(focus, (Log{"TreeViewFocusedItemChanged Staff"}));
    EXPECT_EQ(tree->getTooltipText(), "Staff");
    EXPECT_EQ(tree->getScrollablePane()->getTooltipText(), "Staff");

    // Off the lines: no node, no tooltip.
    MoveMouseTo(300, 200);
    EXPECT_EQ(focus, (Log{"TreeViewFocusedItemChanged Staff", "TreeViewFocusedItemChanged none"}));
    EXPECT_EQ(tree->getTooltipText(), "");
    EXPECT_EQ(tree->getScrollablePane()->getTooltipText(), "");

    // Leaving the window clears the hovering but not the focus.
    MoveMouseTo(overStaff.d_x, overStaff.d_y);
    // The point lies outside the view, which ends at 350 across and 240 down.
    MoveMouseTo(600, 500);
    EXPECT_FALSE(staff->isHovered());
    EXPECT_EQ(tree->getFocusedNode(), staff);
    MoveMouseTo(overStaff.d_x, overStaff.d_y);
    // The three entries are Staff, none and Staff. Coming back to Staff adds no fourth, because it
    // was still the focused node while the mouse was outside.
    EXPECT_EQ(focus.size(), 3u);
    EXPECT_TRUE(events.empty());
}

TEST_F(TreeViewTest, SelectionByNodeOrNameReportsAClickOfTheNodesKind) {
    tree->SetSelectionByNode(timber);
    tree->SetSelectionByName("Oak");
    // An unknown name and a null node are ignored: they neither clear the selection nor fire an
    // event.
    tree->SetSelectionByName("Nobody");
    tree->SetSelectionByNode(nullptr);
    EXPECT_EQ(events, (Log{"TreeViewTitleItemClicked Timber", "TreeViewLeafItemClicked Oak"}));
    EXPECT_FALSE(timber->IsSelected());
    EXPECT_EQ(tree->GetSelectedNode(), oak);
    // A null start searches the whole tree, whereas a given node limits the search to what is
    // below it, so Staff is not found from Materials.
    EXPECT_EQ(tree->GetNodeForName("Oak", nullptr), oak);
    EXPECT_EQ(tree->GetNodeForName("Staff", materials), nullptr);
}

TEST_F(TreeViewTest, TheRootCannotBeClosedButItsChildrenAre) {
    Node* root = tree->GetRootNode();
    root->SetOpened(false);
    // The root stays open, as its children would otherwise have no way to be shown. Closing it
    // still closes the titles below at both levels.
    EXPECT_TRUE(root->IsOpened());
    EXPECT_FALSE(materials->IsOpened());
    EXPECT_FALSE(timber->IsOpened());
    // Whether a node shows depends on its ancestors, not on itself: Materials is closed but its
    // parent is open, while Oak sits below two closed titles.
    EXPECT_TRUE(materials->isVisible());
    EXPECT_FALSE(oak->isVisible());
}

TEST_F(TreeViewTest, TheChildCursorWalksTheDirectChildrenAndThrowsAtTheEnds) {
    // GetFirstChild also sets the cursor that the calls below move, so it has to come before them.
    EXPECT_EQ(materials->GetFirstChild(), bricks);
    EXPECT_FALSE(materials->HasPreviousChild());
    EXPECT_TRUE(materials->HasNextChild());
    EXPECT_EQ(materials->GetNextChild(), timber);
    EXPECT_FALSE(materials->HasNextChild());
    try {
        materials->GetNextChild();
        FAIL() << "walked past the last child";
    } catch (const TreeView::OutOfBound& error) {
        EXPECT_STREQ(error.what(), "outOfBounds exception : no more child for the current treeNode");
    }
    // The failed step left the cursor on Timber, so one step back gives Bricks.
    EXPECT_EQ(materials->GetPreviousChild(), bricks);
    try {
        materials->GetPreviousChild();
        FAIL() << "walked before the first child";
    } catch (const TreeView::OutOfBound& error) {
        EXPECT_STREQ(error.what(), "outOfBounds exception : no child before the current node");
    }
    EXPECT_EQ(materials->GetLastChild(), timber);
    // Without children the first child is null; only stepping past an end throws.
    EXPECT_EQ(oak->GetFirstChild(), nullptr);
    EXPECT_FALSE(oak->HasPreviousChild());

    EXPECT_EQ(materials->GetChild(1), timber);
    // Lookup by position returns null out of range on either side, unlike the cursor.
    EXPECT_EQ(materials->GetChild(2), nullptr);
    EXPECT_EQ(materials->GetChild(-1), nullptr);
    EXPECT_EQ(materials->GetChild("Bricks"), bricks);
    EXPECT_EQ(materials->GetChild("Oak"), nullptr); // not a direct child
    EXPECT_EQ(materials->GetChildIndex(timber), 1);
    EXPECT_EQ(materials->GetChildIndex(oak), -1);
    EXPECT_EQ(tree->GetRootNode()->GetNbDescendants(), 5);
    // The root has depth 0, which makes Materials 1, Timber 2 and Oak 3.
    EXPECT_EQ(oak->GetDepth(), 3);
    EXPECT_EQ(oak->GetParent(), timber);

    // Taking away the child under the cursor leaves the cursor off the list.
    materials->GetChild("Bricks");
    EXPECT_TRUE(materials->Remove("Bricks"));
    // Timber is still in the list, but the cursor no longer points at a child, so there is no next
    // one until GetFirstChild sets it again.
    EXPECT_FALSE(materials->HasNextChild());
    EXPECT_EQ(materials->GetFirstChild(), timber);
}

TEST_F(TreeViewTest, RemovalsFindTheirNodeAnywhereBelowTheRoot) {
    // Removal by name goes down through the levels: Oak is two levels below the root's own
    // children. A second try finds nothing and returns false.
    EXPECT_TRUE(tree->GetRootNode()->Remove("Oak"));
    // A title that loses its last child counts as a leaf again.
    EXPECT_TRUE(timber->IsLeaf());
    EXPECT_FALSE(tree->GetRootNode()->Remove("Oak"));
    EXPECT_TRUE(tree->RemoveNode(timber));
    // The root is refused, and the tree stays as it was.
    EXPECT_FALSE(tree->RemoveNode(tree->GetRootNode()));
    EXPECT_EQ(materials->GetNbChildren(), 1);
    Draw();
    EXPECT_EQ(Hit(60, staff->getRect().top()), staff);
    // Materials and Bricks remain above Staff, which puts it in row 2.
    EXPECT_EQ(staff->getRect().top(), 40 + 2 * line + 3);
}

TEST_F(TreeViewTest, PropertiesReadAndWriteColoursAndHeightsButNotTheTitleFont) {
    EXPECT_EQ(tree->GetPixelIndent(), 15u);
    const struct {
        const char* name;
        const char* value;
        // Reading back through the getter shows that the text of a property reached the colour it
        // names, and not that of another state.
        const Colour& (TreeView::*get)() const;
    } colours[] = {
        {"NormalTitleTextColour", "FFFFFFFF", &TreeView::GetNormalTitleTextColour},
        {"HoverTitleTextColour", "FFFF00FF", &TreeView::GetHoverTitleTextColour},
        {"SelectedTitleTextColour", "FFFFFF00", &TreeView::GetSelectedTitleTextColour},
        {"NormalLeafTextColour", "FFFFFFFF", &TreeView::GetNormalLeafTextColour},
        {"HoverLeafTextColour", "FFFF00FF", &TreeView::GetHoverLeafTextColour},
        {"SelectedLeafTextColour", "FFFFFF00", &TreeView::GetSelectedLeafTextColour},
    };
    for (const auto& c : colours) {
        EXPECT_EQ(tree->getProperty(c.name), c.value) << c.name;
        // The digits are alpha, red, green and blue, so alpha is 80 and red is 10, in hexadecimal.
        tree->setProperty(c.name, "80102030");
        EXPECT_EQ((tree->*c.get)(), Colour(0x80102030)) << c.name;
    }
    // Selected wins over hovered.
    EXPECT_EQ(tree->GetColour(true, true, true), &tree->GetSelectedLeafTextColour());
    EXPECT_EQ(tree->GetColour(false, false, true), &tree->GetHoverTitleTextColour());

    tree->setProperty("PixelIndent", "20");
    EXPECT_EQ(tree->GetPixelIndent(), 20u);
    EXPECT_EQ(tree->getProperty("TitleFont"), ""); // the window uses the default font
    tree->setProperty("TitleFont", "TambleLook-10");
    // The font that was set is seen through the getter, as the property reads back empty even now.
    EXPECT_EQ(tree->GetTitleFont(), &FontManager::getSingleton().get("TambleLook-10"));
    EXPECT_EQ(tree->getProperty("TitleFont"), "");
    tree->setFont("TambleLook-10");
    EXPECT_EQ(tree->getProperty("TitleFont"), "");
    EXPECT_THROW(tree->setProperty("TitleFont", "Nonexistent"), UnknownObjectException);
}

TEST_F(TreeViewTest, TheWheelScrollsTheViewByATenthOfItsDocument) {
    // With 30 more lines the content is taller than the 200 pixels of the view, which the vertical
    // scrollbar needs in order to show.
    for (int i = 0; i < 30; ++i) staff->Add("Worker" + PropertyHelper<int>::toString(i), "Worker", nullptr);
    Draw();
    Draw(); // the bars are laid out
    ScrollablePane* pane = tree->getScrollablePane();
    ASSERT_TRUE(pane->getVertScrollbar()->isVisible());
    MoveMouseTo(100, 100);
    Context().injectMouseWheelChange(1);
    // The scroll position is a fraction of the content's height, not a number of pixels.
    EXPECT_FLOAT_EQ(pane->getVerticalScrollPosition(), 0.1f);
    Draw();
    // The lines move up by a tenth of the content.
    EXPECT_NEAR(materials->getRect().top(), 40 + 3 - 0.1f * pane->getContentPaneArea().getHeight(), 0.01f);
    // The scrollbar keeps its own mouse.
    const Rectf bar = pane->getVertScrollbar()->getUnclippedOuterRect().get();
    Window* under = Context().getRootWindow()->getTargetChildAtPosition(bar.getPosition() + Vector2f(5, 40));
    // The point may lie on the scrollbar itself or on one of its parts, so a window that has the
    // bar among its ancestors passes too.
    EXPECT_TRUE(under == pane->getVertScrollbar() || under->isAncestor(pane->getVertScrollbar()));
}

} // namespace
