#include <string>
#include <vector>
#include "ButtonEx.h"
#include "NullGui.h"
#include "TLSmartButtonNodeItem.h"
#include "TLWindowFactory.h"
#include "TextItem.h"

using namespace CEGUI;

namespace {

// The plain node: it only records what it is told about its children.
class TestNode : public NodeItem {
public:
    static const char WidgetTypeName[];
    TestNode(const String& type, const String& name) : NodeItem(type, name) {}
    void NbChildrenChanged(unsigned count) override { counts.push_back(count); }
    void Layout() { DoLayout(); }
    std::vector<unsigned> counts;
};
const char TestNode::WidgetTypeName[] = "Test/Node";
TL_DECLARE_FACTORY(TestNode);

class NodeItemTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        WindowFactoryManager::getSingleton().addFactory(&factory);
        panel = Create("DefaultWindow", "Panel");
        Root()->addChild(panel);
        panel->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 600), UDim(0, 500)));
    }
    void TearDown() override {
        WindowManager::getSingleton().destroyWindow(panel);
        WindowManager::getSingleton().cleanDeadPool();
        WindowFactoryManager::getSingleton().removeFactory(TestNode::WidgetTypeName);
        NullGui::TearDown();
    }
    template <class T = TestNode>
    T* Make(const String& name, Window* parent, float height, float width = 100) {
        auto* node = static_cast<T*>(Create(T::WidgetTypeName, name));
        node->setSize(USize(UDim(0, width), UDim(0, height)));
        parent->addChild(node);
        return node;
    }
    static float Y(const Window* window) { return window->getPosition().d_y.d_offset; }
    static float X(const Window* window) { return window->getPosition().d_x.d_offset; }
    void Record(NodeItem* node) {
        for (const String* event :
             {&NodeItem::EventTitleSelectedStateChanged, &NodeItem::EventLeafSelectedStateChanged})
            node->subscribeEvent(*event, [this, event](const EventArgs& e) {
                const Window* window = static_cast<const WindowEventArgs&>(e).window;
                log.push_back(std::string(window->getName().c_str()) +
                              (*event == NodeItem::EventLeafSelectedStateChanged ? " leaf" : " title"));
                return true;
            });
    }

    TestNodeFactory factory;
    Window* panel = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(NodeItemTest, ChildNodesStackBelowAboveOrCentredOnTheirNode) {
    struct Case {
        const char* alignment;
        float margin, nodeHeight;
        std::vector<float> heights, ys;
    };
    const Case cases[] = {
        {"Inherit", 0, 25, {20, 30}, {25, 45}}, // a root left at Inherit: below, no gaps
        {"Bottom", 4, 25, {20, 30}, {29, 53}},  // the margin after the node and after each child
        {"Top", 5, 25, {20, 30}, {-60, -35}},   // the last margin ends at the node's top edge
        {"Centre", 0, 100, {20, 30}, {25, 45}}, // centred on the node
        {"Centre", 0, 20, {20, 30}, {0, 20}},   // taller than the node: from its top
    };
    int index = 0;
    for (const Case& c : cases) {
        auto* root = Make("Root" + PropertyHelper<int>::toString(index++), panel, c.nodeHeight);
        root->setProperty("ChildAlignment", c.alignment);
        root->SetChildMargin(c.margin);
        std::vector<TestNode*> children;
        for (float height : c.heights)
            children.push_back(Make(root->getName() + PropertyHelper<float>::toString(height), root, height));
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(X(children[i]), 10) << c.alignment;
            EXPECT_EQ(Y(children[i]), c.ys[i]) << c.alignment << " child " << i;
        }
    }
}

TEST_F(NodeItemTest, ANodeAtInheritTakesItsRootsAlignmentAndResizingLaysOutTheWholeTree) {
    auto* root = Make("Root", panel, 20);
    root->SetChildAlignment(NodeItem::Top);
    auto* child = Make("Child", root, 20);
    auto* grandchild = Make("Grandchild", child, 10);
    EXPECT_EQ(child->GetChildAlignment(), NodeItem::Top);
    EXPECT_EQ(Y(grandchild), -10);
    child->SetChildAlignment(NodeItem::Bottom);
    // A grandchild grows: the root lays the tree out again.
    grandchild->setSize(USize(UDim(0, 100), UDim(0, 15)));
    EXPECT_EQ(Y(grandchild), 20);
    EXPECT_EQ(Y(child), -(20 + 0)); // the child is 20 high; its grandchild lies below it
    EXPECT_EQ(root->getProperty("ChildAlignment"), "Top");
    EXPECT_EQ(child->getProperty("ChildAlignment"), "Bottom");
}

TEST_F(NodeItemTest, SelectingANodeOpensItsAncestorsAndClosesTheirSiblingsDeepestFirst) {
    auto* root = Make("Root", panel, 20);
    auto* a = Make("A", root, 20);
    auto* a1 = Make("A1", a, 20);
    auto* a1a = Make("A1a", a1, 20);
    auto* a2 = Make("A2", a, 20);
    auto* b = Make("B", root, 20);
    auto* b1 = Make("B1", b, 20);
    for (NodeItem* node : {static_cast<NodeItem*>(root), static_cast<NodeItem*>(a), static_cast<NodeItem*>(a1),
                           static_cast<NodeItem*>(a1a), static_cast<NodeItem*>(a2), static_cast<NodeItem*>(b),
                           static_cast<NodeItem*>(b1)})
        Record(node);
    // A root's children show; the others wait for their node to be selected.
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a1->isVisible());

    b1->SetSelected(true);
    EXPECT_TRUE(b1->isVisible());
    log.clear();
    a1a->SetSelected(true);
    EXPECT_EQ(log, (Log{"B1 leaf", "B title", "A title", "A1 title", "A1a leaf"}));
    EXPECT_TRUE(a1->isVisible());
    EXPECT_TRUE(a1a->isVisible());
    EXPECT_FALSE(b1->isVisible());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(a2->IsSelected());

    log.clear();
    a1a->SetSelected(true);
    root->SetSelected(true);
    EXPECT_TRUE(log.empty());

    // Multi-selection leaves the siblings alone.
    b->SetMultiSelectionEnabled(true);
    b->SetSelected(true);
    EXPECT_TRUE(a->IsSelected());
    // Unselecting the root closes its subtree, its children still showing.
    root->SetSelected(false);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(a1a->IsSelected());
    EXPECT_TRUE(root->IsSelected());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a1->isVisible());
}

TEST_F(NodeItemTest, AClickSelectsANodeAndNeverUnselectsIt) {
    auto* root = Make("Root", panel, 20);
    root->setPosition(UVector2(UDim(0, 100), UDim(0, 100)));
    auto* child = Make("Child", root, 20);
    child->setClippedByParent(false); // it lies below its parent, as concrete nodes let it
    Record(child);
    Press(150, 130);
    Release(150, 130);
    EXPECT_TRUE(child->IsSelected());
    // A second click (away from the first, or it is a double click).
    Press(160, 135);
    Release(160, 135);
    EXPECT_TRUE(child->IsSelected());
    EXPECT_EQ(log, (Log{"Child leaf"}));
}

TEST_F(NodeItemTest, ChildrenAreFoundByIndexAndInsertedAmongOtherWindows) {
    auto* root = Make("Root", panel, 20);
    auto* first = Make("First", root, 10);
    auto* second = Make("Second", root, 10);
    Window* decoration = Create("DefaultWindow", "Decoration");
    root->addChild(decoration);
    EXPECT_EQ(root->GetNbChildren(), 3u); // every child window but a button
    EXPECT_EQ(root->GetChildAtIdx(1), second);
    EXPECT_EQ(root->GetChildAtIdx(2), nullptr);
    EXPECT_EQ(root->GetChildIndex(second), 1u);
    EXPECT_EQ(root->GetChildIndex(root), 2u); // not a child: the count of child nodes
    EXPECT_FALSE(root->IsLeaf());
    EXPECT_TRUE(first->IsLeaf());
    EXPECT_EQ(second->GetRoot(), root);

    // Inserted at the first window: the nodes from there on come back after it; the
    // other window, once it is at the position, stays there.
    auto* inserted = static_cast<TestNode*>(Create(TestNode::WidgetTypeName, "Inserted"));
    inserted->setSize(USize(UDim(0, 100), UDim(0, 10)));
    root->AddNodeAtIndex(inserted, 0);
    EXPECT_EQ(root->GetChildAtIdx(0), inserted);
    EXPECT_EQ(root->GetChildAtIdx(1), first);
    EXPECT_EQ(root->GetChildAtIdx(2), second);
    EXPECT_EQ(Y(first), 30);

    root->counts.clear();
    root->RemoveChildAtIdx(0);
    EXPECT_FALSE(root->isChild(inserted));
    root->RemoveChild(decoration);
    EXPECT_EQ(root->counts, (std::vector<unsigned>{3, 2}));
    EXPECT_EQ(Y(second), 30); // laid out again
    root->RemoveAllNodeItems();
    EXPECT_TRUE(root->IsLeaf());
    WindowManager::getSingleton().destroyWindow(inserted);
    WindowManager::getSingleton().destroyWindow(decoration);
    WindowManager::getSingleton().destroyWindow(first);
    WindowManager::getSingleton().destroyWindow(second);
}

TEST_F(NodeItemTest, PropertiesSetTheLayoutAndReadBackEmptyButTheAlignment) {
    auto* root = Make("Root", panel, 20);
    EXPECT_EQ(root->getProperty("ChildAlignment"), "Bottom"); // a root left at Inherit
    root->setProperty("ChildAlignment", "Center");            // not a name of the table
    EXPECT_EQ(root->GetChildAlignment(), NodeItem::Bottom);
    root->setProperty("ChildAlignment", "Centre");
    EXPECT_EQ(root->GetChildAlignment(), NodeItem::Centre);
    root->setProperty("ChildIndentation", "12.5");
    root->setProperty("ChildMargin", "3");
    root->setProperty("MultiSelectionEnabled", "True");
    EXPECT_FLOAT_EQ(root->GetChildIndentation(), 12.5f);
    EXPECT_FLOAT_EQ(root->GetChildMargin(), 3);
    EXPECT_TRUE(root->isMultiSelectionEnabled());
    for (const char* name : {"ChildIndentation", "ChildMargin", "MultiSelectionEnabled"})
        EXPECT_EQ(root->getProperty(name), "") << name;
}

// The smart node: a button that toggles the node, icons per state, a child count and the resize.
class SmartNodeTest : public NodeItemTest {
protected:
    void SetUp() override {
        NodeItemTest::SetUp();
        root = Make<TLSmartButtonNodeItem>("Root", panel, 20);
        node = Make<TLSmartButtonNodeItem>("Node", root, 20);
        node->SetOpenedImage(nullptr);
        closedIcon = MakeImage("Closed", 10, 10);
        openIcon = MakeImage("Open", 10, 10);
        node->SetNormalIcon(false, closedIcon, MultiImage::Left);
        node->SetNormalIcon(true, openIcon, MultiImage::Right);
    }
    void Frame() { Context().injectTimePulse(0.02f); }
    const Image* ShownIcon() const { return node->GetButton()->GetImage(0); }

    TLSmartButtonNodeItem* root = nullptr;
    TLSmartButtonNodeItem* node = nullptr;
    const Image* closedIcon = nullptr;
    const Image* openIcon = nullptr;
};

TEST_F(SmartNodeTest, ASelectedNodeGrowsInEqualStepsAndShowsItsOpenIconFromHalfWay) {
    node->SetAbsoluteSize(Sizef(100, 20), false);
    node->SetAbsoluteSize(Sizef(100, 60), true);
    node->setProperty("ResizeStepNumber", "4");
    Frame();
    EXPECT_EQ(ShownIcon(), closedIcon);
    node->SetSelected(true);
    const float heights[] = {30, 40, 50, 60, 60};
    const Image* icons[] = {closedIcon, openIcon, openIcon, openIcon, openIcon};
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        EXPECT_EQ(node->getPixelSize().d_height, heights[frame]) << "frame " << frame;
        EXPECT_EQ(ShownIcon(), icons[frame]) << "frame " << frame;
    }
    EXPECT_EQ(node->GetButton()->GetImageEntries().front().alignment, MultiImage::Right);
    EXPECT_EQ(node->GetButton()->getPixelSize(), Sizef(100, 60));
    // Unselected, a hidden node takes its size at once.
    root->hide();
    node->SetSelected(false);
    EXPECT_EQ(node->getPixelSize(), Sizef(100, 20));
}

TEST_F(SmartNodeTest, WithoutStoredSizesANodeKeepsItsSizeAndItsIconIsNotScaled) {
    node->SetSelected(true);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(node->getPixelSize(), Sizef(100, 20));
    // The scale divides by the shown state's size: none is stored, so the icon keeps its own.
    EXPECT_FLOAT_EQ(node->GetIconScale(), 1.0f);
    ASSERT_EQ(node->GetButton()->GetImageCount(), 1u);
    EXPECT_FLOAT_EQ(node->GetButton()->GetImageEntries().front().scale, 1.0f);
    // With sizes, the button against the shown state's size: half-way to 200 x 40, three quarters.
    node->SetSelected(false);
    node->SetAbsoluteSize(Sizef(100, 20), false);
    node->SetAbsoluteSize(Sizef(200, 40), true);
    node->SetResizeStepNumber(2);
    node->SetSelected(true);
    Frame();
    ASSERT_EQ(node->getPixelSize(), Sizef(150, 30));
    EXPECT_FLOAT_EQ(node->GetIconScale(), 0.75f);
    EXPECT_FLOAT_EQ(node->GetButton()->GetImageEntries().front().scale, 0.75f);
}

TEST_F(SmartNodeTest, TheButtonTogglesTheNodeAndHoverCanOnlySelectIt) {
    const Vector2f at = node->getUnclippedOuterRect().get().getPosition() + Vector2f(40, 10);
    // Only the button counts as the node.
    EXPECT_TRUE(node->isHit(at));
    EXPECT_FALSE(node->isHit(at + Vector2f(0, 20)));
    Press(at.d_x, at.d_y);
    Release(at.d_x, at.d_y);
    EXPECT_TRUE(node->IsSelected());
    Press(at.d_x + 10, at.d_y);
    Release(at.d_x + 10, at.d_y);
    EXPECT_FALSE(node->IsSelected());

    node->setProperty("HoverSelectionEnabled", "True");
    MoveMouseTo(300, 300);
    MoveMouseTo(at.d_x + 20, at.d_y);
    EXPECT_TRUE(node->IsSelected());
    MoveMouseTo(300, 300);
    EXPECT_TRUE(node->IsSelected());
}

TEST_F(SmartNodeTest, RemovingTheLastChildUnselectsTheNodeAndTheCountFollowsTheChildren) {
    auto* child = Make<TLSmartButtonNodeItem>("Child", node, 20);
    auto* other = Make<TLSmartButtonNodeItem>("Other", node, 20);
    node->setProperty("DisplayNbChildrenEnable", "True");
    node->SetSelected(true);
    Frame();
    EXPECT_EQ(node->GetTextItem()->getText(), "2");
    EXPECT_TRUE(node->GetTextItem()->isVisible());
    EXPECT_EQ(node->GetNbChildren(), 2u); // the button is not counted
    node->RemoveChild(child);
    EXPECT_TRUE(node->IsSelected());
    node->RemoveChildAtIdx(0);
    EXPECT_FALSE(node->IsSelected());
    EXPECT_EQ(node->GetTextItem()->getText(), "");
    WindowManager::getSingleton().destroyWindow(child);
    WindowManager::getSingleton().destroyWindow(other);
}

TEST_F(SmartNodeTest, IconAndSizeValuesNameTheirStateAndAlignment) {
    node->setProperty("NormalIcon", "TambleLook/AdvisorArrow selected:True imageAlignment:BottomRight");
    node->setProperty("HoverIcon", "TambleLook/NavigatePoint selected:False");
    node->setProperty("SmartAbsoluteSize", "w:100 h:40 selected:True");
    EXPECT_EQ(node->getProperty("NormalIcon"), "");
    node->SetSelected(true);
    Frame();
    const MultiImage::ImageEntry& entry = node->GetButton()->GetImageEntries().front();
    EXPECT_EQ(entry.image, TLLook::ImageOf("TambleLook", "AdvisorArrow"));
    EXPECT_EQ(entry.alignment, MultiImage::BottomRight);
    EXPECT_EQ(node->getPixelSize(), Sizef(100, 40));

    // The hover icon was given without an alignment: none.
    node->SetSelected(false);
    node->setProperty("SmartAbsoluteSize", "w:100 h:20 selected:False");
    Frame();
    const Vector2f at = node->getUnclippedOuterRect().get().getPosition() + Vector2f(40, 10);
    MoveMouseTo(at.d_x, at.d_y);
    Frame();
    EXPECT_EQ(node->GetButton()->GetImageEntries().front().image, TLLook::ImageOf("TambleLook", "NavigatePoint"));
    EXPECT_EQ(node->GetButton()->GetImageEntries().front().alignment, MultiImage::None);

    // A colour written with its "0x" keeps its alpha.
    node->setProperty("TextColor", "0xFF112233");
    EXPECT_EQ(node->GetButton()->getNormalTextColour(), Colour(0xFF112233));
}

TEST_F(SmartNodeTest, TheLookWidensASelectedNodeForItsArrowAndClipsNodesToTheirContainer) {
    const Image* arrow = TLLook::ImageOf("TambleLook", "AdvisorArrow");
    node->SetOpenedImage(arrow);
    const float w = arrow->getRenderedSize().d_width;
    node->SetSelected(true);
    EXPECT_EQ(node->getPixelSize().d_width, 100 + w);
    EXPECT_EQ(node->GetButton()->getPixelSize().d_width, 100);
    const std::vector<Rectf> quads = DrawnQuads(node);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].left(), 100);

    // Growing between stored sizes, the arrow slides in with the width; when both
    // states are as wide, it stays at the edge rather than dividing by nothing.
    const struct {
        float unselectedWidth, frames, x;
    } slides[] = {{60, 1, 80 - w * 20 / (40 + w)}, {60, 4, 100}, {100 + w, 4, 100}};
    for (const auto& slide : slides) {
        node->SetSelected(false);
        node->SetAbsoluteSize(Sizef(slide.unselectedWidth, 20), false);
        node->SetAbsoluteSize(Sizef(100, 20), true);
        node->SetResizeStepNumber(2);
        node->SetSelected(true);
        for (int frame = 0; frame < slide.frames; ++frame) Frame();
        const std::vector<Rectf> arrow = DrawnQuads(node);
        ASSERT_EQ(arrow.size(), 1u);
        EXPECT_NEAR(arrow[0].left(), slide.x, 0.5f)
            << slide.unselectedWidth << " after " << slide.frames; // whole pixels
    }

    // A child node below the container's edge is clipped by it, not by its parent node.
    panel->setSize(USize(UDim(0, 600), UDim(0, 50)));
    auto* child = Make<TLSmartButtonNodeItem>("Child", node, 20);
    EXPECT_EQ(child->getUnclippedOuterRect().get().top(), 40);
    EXPECT_EQ(child->getOuterRectClipper().bottom(), 50);
    EXPECT_FALSE(child->isHit(Vector2f(50, 55)));
    EXPECT_TRUE(child->isHit(Vector2f(50, 45)));
    WindowManager::getSingleton().destroyWindow(child);
}

} // namespace
