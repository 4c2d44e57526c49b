/*
 * Tests how TLStaticLayout places its children in the flow, fill, grid and border layouts, how it
 * reads property texts, when it stays still, and how it is dragged onto a target. MakeLayout gives
 * a 200 x 100 layout, and the expected numbers are worked out from its inner area, the margin and
 * the frame edges, relative to the layout's outer corner. The drag tests share a fixture with a
 * source inside a panel and a target elsewhere; their handlers store source and target in a
 * DragRecord. Dragging state is static, so a drag has to end within its test.
 */
#include <map>
#include <vector>
#include "NullGui.h"
#include "TLStaticLayout.h"

using namespace CEGUI;

namespace {

// The inner area of a 200 x 100 layout runs from (L, T) to (200 - R, 100 - B).
class StaticLayoutTest : public TambleLookTest::StaticFrameGui {
protected:
    // A 200 x 100 layout whose frame is on: its inner area starts inside the frame.
    TLStaticLayout* MakeLayout(const String& name, float x = 0, float y = 0) {
        auto* layout = static_cast<TLStaticLayout*>(Create(TLStaticLayout::WidgetTypeName, name));
        Root()->addChild(layout);
        layout->setArea(UVector2(UDim(0, x), UDim(0, y)), USize(UDim(0, 200), UDim(0, 100)));
        return layout;
    }
    Window* AddChild(StaticLayout* layout, const String& name, float width, float height) {
        Window* child = Create("DefaultWindow", name);
        child->setSize(USize(UDim(0, width), UDim(0, height)));
        layout->addChild(child);
        return child;
    }
    // Measured from the parent's outer corner, frame included: a child at the very start of the
    // inner area is at (L, T).
    static Vector2f Position(const Window* child) {
        return child->getUnclippedOuterRect().get().getPosition() -
               child->getParent()->getUnclippedOuterRect().get().getPosition();
    }
    static Sizef Size(const Window* child) { return child->getPixelSize(); }
};

// Macros, so that a failure is reported at the line that uses them. They use child more than once;
// pass a plain expression without side effects.
#define EXPECT_AT(child, x, y)                                                                                         \
    EXPECT_EQ(Position(child), Vector2f(x, y))                                                                         \
        << (child)->getName() << " at " << Position(child).d_x << ", " << Position(child).d_y
#define EXPECT_SIZED(child, w, h)                                                                                      \
    EXPECT_EQ(Size(child), Sizef(w, h)) << (child)->getName() << " sized " << Size(child).d_width << " x "             \
                                        << Size(child).d_height

TEST_F(StaticLayoutTest, FlowRowsSkipHiddenChildrenAndBreakAfterTheChildThatOverflows) {
    TLStaticLayout* layout = MakeLayout("Flow");
    const float right = 200 - R;
    Window* first = AddChild(layout, "First", 50, 20);
    Window* hidden = AddChild(layout, "Hidden", 40, 40);
    hidden->hide();
    Window* wide = AddChild(layout, "Wide", 100, 30);
    // The width is chosen to end 10 pixels past the inner right edge: the child starts at L + 165
    // and is right - (L + 165) + 10 wide.
    Window* overflow = AddChild(layout, "Overflow", right - (L + 5 + 50 + 5 + 100 + 5) + 10, 10);
    Window* next = AddChild(layout, "Next", 30, 10);
    layout->SetMargin(5);
    layout->SetLayout(StaticLayout::FlowLayout);

    EXPECT_AT(first, L + 5, T + 5);
    EXPECT_AT(wide, L + 5 + 50 + 5, T + 5);
    // The overflowing child keeps its place and its full width; the break comes after it, not
    // before.
    EXPECT_AT(overflow, L + 5 + 50 + 5 + 100 + 5, T + 5);
    EXPECT_AT(next, L + 5, T + 5 + 30 + 5); // below the row's tallest child
    EXPECT_SIZED(overflow, right - (L + 5 + 50 + 5 + 100 + 5) + 10, 10);
    EXPECT_EQ(hidden->getHorizontalAlignment(), HA_LEFT);
}

TEST_F(StaticLayoutTest, FillCoversTheInnerAreaAndAMarginTooLargeLeavesNothing) {
    TLStaticLayout* layout = MakeLayout("Fill");
    const float W = 200 - L - R, H = 100 - T - B;
    Window* a = AddChild(layout, "A", 10, 10);
    Window* b = AddChild(layout, "B", 20, 20);
    b->hide();
    layout->SetMargin(4);
    layout->SetLayout(StaticLayout::FillLayout);
    // Unlike in the flow layout, the hidden child is sized as well, and both lie on top of one
    // another.
    for (Window* child : {a, b}) {
        EXPECT_AT(child, L + 4, T + 4);
        EXPECT_SIZED(child, W - 8, H - 8);
    }
    layout->SetMargin(120); // wider than half the area
    EXPECT_SIZED(a, 0, 0);
}

TEST_F(StaticLayoutTest, GridCellsRunRowAfterRowWhateverTheRowCount) {
    TLStaticLayout* layout = MakeLayout("Grid");
    const float W = 200 - L - R, H = 100 - T - B;
    std::vector<Window*> children;
    for (int i = 0; i < 5; ++i) children.push_back(AddChild(layout, "Cell" + PropertyHelper<int>::toString(i), 5, 5));
    layout->SetMargin(2);
    // One row is asked for, yet five children in two columns need three. A cell's height still
    // comes from the one row, so the rest run on below the inner area.
    layout->SetGridSize(1, 2);
    layout->SetLayout(StaticLayout::GridLayout);
    // Two columns have three margins around them, one row has two. The width is rounded down to
    // whole pixels.
    const float cellWidth = std::floor((W - 3 * 2) / 2), cellHeight = H - 2 * 2;
    const float x1 = L + 2, x2 = x1 + 2 + cellWidth, y1 = T + 2, y2 = y1 + 2 + cellHeight, y3 = y2 + 2 + cellHeight;
    EXPECT_AT(children[0], x1, y1);
    EXPECT_AT(children[1], x2, y1);
    EXPECT_AT(children[2], x1, y2);
    EXPECT_AT(children[3], x2, y2);
    EXPECT_AT(children[4], x1, y3);
    EXPECT_SIZED(children[4], cellWidth, cellHeight);

    // Margins wider than the area give empty cells, not huge ones.
    layout->SetMargin(90);
    // Three margins of 90 come to 270, more than the 200 of the whole layout.
    EXPECT_SIZED(children[0], 0, 0);
    // No columns would divide by zero: the grid keeps at least one.
    layout->SetMargin(0);
    layout->SetGridSize(2, 0);
    EXPECT_EQ(layout->GetGridCols(), 1u);
    // With one column the second child starts the second row, and two rows without margins are H /
    // 2 high each, rounded down.
    EXPECT_AT(children[1], L, T + std::floor(H / 2));
}

TEST_F(StaticLayoutTest, BorderSlotsShareTheAreaAndEachAddNeedsItsOwnSlot) {
    TLStaticLayout* layout = MakeLayout("Border");
    const float W = 200 - L - R, H = 100 - T - B, m = 2;
    layout->SetMargin(2);
    layout->SetLayout(StaticLayout::BorderLayout);
    Window* north = Create("DefaultWindow", "North");
    // Only the height of north and south counts, and only the width of west and east; the 1 is
    // replaced by the length of the slot.
    north->setSize(USize(UDim(0, 1), UDim(0, 20)));
    Window* south = Create("DefaultWindow", "South");
    south->setSize(USize(UDim(0, 1), UDim(0, 10)));
    Window* west = Create("DefaultWindow", "West");
    west->setSize(USize(UDim(0, 30), UDim(0, 1)));
    Window* east = Create("DefaultWindow", "East");
    east->setSize(USize(UDim(0, 40), UDim(0, 1)));
    Window* centre = Create("DefaultWindow", "Centre");
    layout->addChildWindowInBorder(north, StaticLayout::NorthBorder);
    layout->addChildWindowInBorder(south, StaticLayout::SouthBorder);
    layout->addChildWindowInBorder(west, StaticLayout::WestBorder);
    layout->addChildWindowInBorder(east, StaticLayout::EastBorder);
    layout->addChildWindowInBorder("Centre", StaticLayout::CenterBorder);

    const float middle = H - (20 + 10 + 2 * m);
    // The margin lies between the slots and not around them, so north touches the inner corner.
    EXPECT_AT(north, L, T);
    EXPECT_SIZED(north, W, 20);
    EXPECT_AT(south, L, T + H - 10);
    EXPECT_SIZED(south, W, 10);
    EXPECT_AT(west, L, T + 20 + m);
    EXPECT_SIZED(west, 30, middle);
    EXPECT_AT(east, L + W - 40, T + 20 + m);
    EXPECT_SIZED(east, 40, middle);
    EXPECT_AT(centre, L + 30 + m, T + 20 + m);
    // Side by side: 30, a margin, the centre, a margin and 40, so the centre gets W - 74.
    EXPECT_SIZED(centre, W - (30 + 2 * m + 40), middle);

    // The current border is used up by one add.
    Window* first = Create("DefaultWindow", "First");
    Window* second = Create("DefaultWindow", "Second");
    layout->removeChild(centre);
    layout->SetCurrentBorder(StaticLayout::CenterBorder);
    layout->addChild(first);
    try {
        layout->addChild(second);
        FAIL() << "added without a border";
    } catch (const StaticLayout::LayoutException& error) {
        EXPECT_EQ(error.getMessage(), "BorderLayout error : trying to add Second  in Border without specified border");
    }
    // The refusal must leave the layout as it was, without the window half attached.
    EXPECT_FALSE(layout->isChild(second));

    layout->SetMargin(200);
    EXPECT_SIZED(first, 0, 0);
}

TEST_F(StaticLayoutTest, PropertyTextsChooseKindsSlotsAndGridSizes) {
    TLStaticLayout* layout = MakeLayout("Props");
    struct GridCase {
        const char* text;
        unsigned rows, columns;
    };
    // A count that is missing, zero, negative or no number becomes 1. The two parts need a space
    // between them, or the columns are not read, as in rows:2cols:5; what follows the second
    // number is ignored.
    const GridCase grids[] = {
        {"rows:2 cols:3", 2, 3},  {"rows:0 cols:3", 1, 3},        {"rows:4", 4, 1}, {"rows:2cols:5", 2, 1}, {"", 1, 1},
        {"rows:-2 cols:x", 1, 1}, {"rows:7 cols:12 more", 7, 12},
    };
    for (const GridCase& grid : grids) {
        // One layout takes all the texts in turn, so rows:4 also shows that the 3 columns set
        // before it are not kept.
        layout->setProperty("GridSize", grid.text);
        EXPECT_EQ(layout->GetGridRows(), grid.rows) << grid.text;
        EXPECT_EQ(layout->GetGridCols(), grid.columns) << grid.text;
    }
    layout->setProperty("Layout", "GridLayout");
    EXPECT_EQ(layout->GetLayout(), StaticLayout::GridLayout);
    // An unknown word picks a fixed fallback and does not keep the value set before: DefaultLayout
    // here, WestBorder for the border and left for the alignment below.
    layout->setProperty("Layout", "Nonsense");
    EXPECT_EQ(layout->GetLayout(), StaticLayout::DefaultLayout);
    layout->setProperty("Border", "SouthBorder");
    EXPECT_EQ(layout->GetCurrentBorder(), StaticLayout::SouthBorder);
    layout->setProperty("Border", "Nonsense");
    EXPECT_EQ(layout->GetCurrentBorder(), StaticLayout::WestBorder);
    layout->setProperty("Margin", "7");
    EXPECT_EQ(layout->GetMargin(), 7u);
    // These properties cannot be read back: the margin is 7 while its text stays 0. Use the
    // getters for the current values.
    EXPECT_EQ(layout->getProperty("Margin"), "0");
    EXPECT_EQ(layout->getProperty("Layout"), "");
    layout->setProperty("FlowLayoutHorizontalAlignment", "Right");
    EXPECT_EQ(layout->GetFlowLayoutHorizontalAlignment(), HA_RIGHT);
    layout->setProperty("FlowLayoutHorizontalAlignment", "Centre");
    EXPECT_EQ(layout->GetFlowLayoutHorizontalAlignment(), HA_LEFT);
}

TEST_F(StaticLayoutTest, AMutedLayoutArrangesOnlyWhenAsked) {
    TLStaticLayout* layout = MakeLayout("Muted");
    Window* child = AddChild(layout, "Child", 10, 10);
    layout->setMutedState(true);
    layout->SetLayout(StaticLayout::FillLayout);
    layout->setSize(USize(UDim(0, 150), UDim(0, 80)));
    AddChild(layout, "Other", 10, 10);
    // Choosing the layout, resizing and adding a child were each a reason to arrange, but the
    // child keeps its 10 x 10.
    EXPECT_SIZED(child, 10, 10);
    // DoLayout works while muted, and takes in the new size and layout kind together.
    layout->DoLayout();
    EXPECT_SIZED(child, 150 - L - R, 80 - T - B);
}

// Layouts added under a hold leave the children's notices of the new drawing
// order to its release: each child hears once, however many were added.
TEST_F(StaticLayoutTest, UnderAHoldTheChildrenHearOfTheDrawingOrderOnceAtTheRelease) {
    Window* parent = Create("DefaultWindow", "Parent");
    Root()->addChild(parent);
    std::map<const Window*, int> heard;
    auto listen = [&heard](Window* window) {
        window->subscribeEvent(Window::EventZOrderChanged, [&heard](const EventArgs& e) {
            ++heard[static_cast<const WindowEventArgs&>(e).window];
            return true;
        });
        return window;
    };
    std::vector<Window*> children;
    for (const char* name : {"A", "B"}) {
        children.push_back(listen(Create(TLStaticLayout::WidgetTypeName, name)));
        parent->addChild(children.back());
    }
    heard.clear();
    {
        StaticLayout::ZOrderNoticeHold hold(*parent);
        for (const char* name : {"C", "D", "E"}) {
            children.push_back(listen(Create(TLStaticLayout::WidgetTypeName, name)));
            parent->addChild(children.back());
        }
        // Elsewhere the notices go as usual.
        Window* other = listen(Create(TLStaticLayout::WidgetTypeName, "Other"));
        Root()->addChild(other);
        EXPECT_EQ(heard[other], 1);
        for (const Window* child : children) EXPECT_EQ(heard[child], 0) << child->getName();
        // The last one added goes before the release: the others still hear.
        Window* gone = Create(TLStaticLayout::WidgetTypeName, "Gone");
        // The release must not touch this window: it is freed while notices are still owed.
        parent->addChild(gone);
        WindowManager::getSingleton().destroyWindow(gone);
        WindowManager::getSingleton().cleanDeadPool();
    }
    // A and B were there before the hold and are told as well, once for all the adds.
    for (const Window* child : children) EXPECT_EQ(heard[child], 1) << child->getName();
    // Gone before what they tell.
    WindowManager::getSingleton().destroyWindow(parent);
    WindowManager::getSingleton().destroyWindow(Root()->getChild("Other"));
    WindowManager::getSingleton().cleanDeadPool();
}

// Records the drag-and-drop events of a layout and of a target window.
struct DragRecord {
    // Each pair is the source and target of one event, in the order they came; the target can be
    // null.
    std::vector<std::pair<Window*, Window*>> drags, drops, cancels;
    bool OnDrag(const EventArgs& e) { return Add(drags, e); }
    bool OnDrop(const EventArgs& e) { return Add(drops, e); }
    bool OnCancel(const EventArgs& e) { return Add(cancels, e); }
    static bool Add(std::vector<std::pair<Window*, Window*>>& list, const EventArgs& e) {
        const auto& args = static_cast<const DragEventArgs&>(e);
        list.emplace_back(args.source, args.target);
        return true;
    }
};

class StaticLayoutDragTest : public StaticLayoutTest {
protected:
    void SetUp() override {
        StaticLayoutTest::SetUp();
        // The panel covers the corner up to (300, 200), the source in it runs from (10, 10) to
        // (110, 60), and the target stands clear of both from (400, 300) to (600, 400).
        panel = Create("DefaultWindow", "Panel");
        panel->setSize(USize(UDim(0, 300), UDim(0, 200)));
        Root()->addChild(panel);
        source = static_cast<TLStaticLayout*>(Create(TLStaticLayout::WidgetTypeName, "Source"));
        panel->addChild(source);
        source->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 100), UDim(0, 50)));
        target = MakeLayout("Target", 400, 300);
        targetChild = AddChild(target, "TargetChild", 50, 50);
        source->SetDragAuthorized(true);
        source->AddDropTarget(target);
        source->subscribeEvent(StaticLayout::EventMyDrag, Event::Subscriber(&DragRecord::OnDrag, &record));
        source->subscribeEvent(StaticLayout::EventDropCancel, Event::Subscriber(&DragRecord::OnCancel, &record));
        target->subscribeEvent(StaticLayout::EventDrop, Event::Subscriber(&DragRecord::OnDrop, &record));
    }
    void StartDrag() {
        // (20, 20) is inside the source, 10 pixels in from its corner both ways. Three moves add
        // up to 75, past the threshold of 50.
        Press(20, 20);
        for (int i = 0; i < 3; ++i) Context().injectMouseMove(4, 3);
    }

    Window* panel = nullptr;
    TLStaticLayout* source = nullptr;
    TLStaticLayout* target = nullptr;
    Window* targetChild = nullptr;
    DragRecord record;
};

TEST_F(StaticLayoutDragTest, ADragStartsPastTheThresholdAndDropsOnTheTargetAncestor) {
    Press(20, 20);
    Context().injectMouseMove(4, 3);
    // The movement is a sum of squares: 4 x 4 + 3 x 3 = 25 for each move.
    EXPECT_EQ(source->GetAccumulatedMovement(), 25u);
    Context().injectMouseMove(4, 3);
    EXPECT_EQ(source->GetAccumulatedMovement(), 50u);
    EXPECT_FALSE(source->IsDragging()); // exactly the threshold starts nothing
    Context().injectMouseMove(4, 3);
    ASSERT_TRUE(source->IsDragging());
    EXPECT_TRUE(StaticLayout::IsDraggingOperationInProgress());
    EXPECT_TRUE(panel->isMuted());
    // One drag raises the event twice, with the parent as target and then with none.
    ASSERT_EQ(record.drags.size(), 2u);
    EXPECT_EQ(record.drags[0], (std::pair<Window*, Window*>(source, panel)));
    EXPECT_EQ(record.drags[1], (std::pair<Window*, Window*>(source, nullptr)));

    // The layout follows the cursor, then goes back when it is dropped.
    MoveMouseTo(420, 320);
    // The grip of (10, 10) from the press is kept: 420 - 10 and 320 - 10.
    EXPECT_EQ(source->getUnclippedOuterRect().get().getPosition(), Vector2f(410, 310));
    Release(420, 320);
    ASSERT_EQ(record.drops.size(), 1u);
    // The target reported is the layout registered with AddDropTarget, also when the cursor is
    // over a child inside it.
    EXPECT_EQ(record.drops[0], (std::pair<Window*, Window*>(source, target)));
    EXPECT_TRUE(record.cancels.empty());
    EXPECT_EQ(source->getUnclippedOuterRect().get().getPosition(), Vector2f(10, 10));
    EXPECT_FALSE(panel->isMuted());
    EXPECT_FALSE(StaticLayout::IsDraggingOperationInProgress());
    EXPECT_FALSE(source->isDisabled());
}

TEST_F(StaticLayoutDragTest, ADropElsewhereIsCancelled) {
    StartDrag();
    Release(700, 50);
    EXPECT_TRUE(record.drops.empty());
    ASSERT_EQ(record.cancels.size(), 1u);
    EXPECT_EQ(record.cancels[0], (std::pair<Window*, Window*>(source, nullptr)));
    EXPECT_EQ(source->getUnclippedOuterRect().get().getPosition(), Vector2f(10, 10));
}

TEST_F(StaticLayoutDragTest, ALayoutThatDiesMidDragGivesItsParentItsEventsBack) {
    StartDrag();
    // Without this the check for an unmuted panel below would prove nothing.
    ASSERT_TRUE(panel->isMuted());
    WindowManager::getSingleton().destroyWindow(source);
    WindowManager::getSingleton().cleanDeadPool();
    EXPECT_FALSE(panel->isMuted());
    EXPECT_FALSE(StaticLayout::IsDraggingOperationInProgress());
    EXPECT_EQ(StaticLayout::GetDraggedLayout(), nullptr);
    EXPECT_EQ(Context().getModalWindow(), nullptr);
}

TEST_F(StaticLayoutDragTest, ADestroyedTargetIsNoLongerATarget) {
    EXPECT_TRUE(source->IsDropTarget(target));
    WindowManager::getSingleton().destroyWindow(target);
    // The pool is not emptied yet, so the window is forgotten when it is destroyed, not when it is
    // freed; the pointer can still be passed.
    EXPECT_FALSE(source->IsDropTarget(target));
    StartDrag();
    Release(420, 320);
    EXPECT_TRUE(record.drops.empty());
    EXPECT_EQ(record.cancels.size(), 1u);
}

TEST_F(StaticLayoutDragTest, AWithdrawnDropEventIsNotHeardButStillCountsAsATarget) {
    source->RemoveDropTarget(target);
    StartDrag();
    Release(420, 320);
    EXPECT_TRUE(record.drops.empty());
    // The release over the former target raises neither event, so a listener for both hears
    // nothing of the drag's end.
    EXPECT_TRUE(record.cancels.empty());
}

} // namespace
