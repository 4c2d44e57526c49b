/*
 * Runs a TLScrollablePane through the room its bars take, the bars' place in the drawing order and
 * its subscriptions to its children. MakePane attaches a pane to the root and then sizes it in
 * pixels, while AddContent sizes a child before the pane takes it, so the pane can measure it on
 * arrival. The expected rectangles are in the pane's own pixels.
 */
#include "NullGui.h"
#include "TLScrollablePane.h"

using namespace CEGUI;

namespace {

class ScrollablePaneTest : public TambleLookTest::NullGui {
protected:
    TLScrollablePane* MakePane(float width, float height) {
        auto* pane = static_cast<TLScrollablePane*>(Create(TLScrollablePane::WidgetTypeName, "Pane"));
        Root()->addChild(pane);
        pane->setSize(USize(UDim(0, width), UDim(0, height)));
        return pane;
    }
    Window* AddContent(TLScrollablePane* pane, const String& name, float width, float height) {
        Window* child = Create("DefaultWindow", name);
        child->setSize(USize(UDim(0, width), UDim(0, height)));
        pane->addChild(child);
        return child;
    }
};

TEST_F(ScrollablePaneTest, BarsStay23PixelsThickAndNarrowTheViewableArea) {
    TLScrollablePane* pane = MakePane(300, 200);
    EXPECT_FALSE(pane->GetVertScrollBar()->isVisible());
    EXPECT_EQ(pane->getViewableArea(), Rectf(0, 0, 300, 200));

    // Each bar takes 23 from the pane's 300 x 200, which leaves 277 x 177. The vertical bar keeps
    // the full height and the horizontal one stops where it begins.
    AddContent(pane, "Content", 600, 500); // needs both bars
    ASSERT_TRUE(pane->GetVertScrollBar()->isVisible());
    ASSERT_TRUE(pane->GetHorzScrollBar()->isVisible());
    EXPECT_EQ(pane->getViewableArea(), Rectf(0, 0, 277, 177));
    EXPECT_EQ(pane->GetVertScrollBar()->getPixelSize(), Sizef(23, 200));
    EXPECT_EQ(pane->GetHorzScrollBar()->getPixelSize(), Sizef(277, 23));

    pane->setSize(USize(UDim(0, 900), UDim(0, 700)));
    AddContent(pane, "Larger", 2000, 2000);
    EXPECT_EQ(pane->GetVertScrollBar()->getPixelSize().d_width, 23);
    EXPECT_EQ(pane->GetHorzScrollBar()->getPixelSize().d_height, 23);
}

TEST_F(ScrollablePaneTest, TheBarsGoBelowAContentChildThatIsAlwaysOnTop) {
    TLScrollablePane* pane = MakePane(300, 200);
    Window* first = AddContent(pane, "First", 50, 50);
    Window* second = AddContent(pane, "Second", 50, 50);
    first->setAlwaysOnTop(true);
    EXPECT_FALSE(pane->GetVertScrollBar()->isAlwaysOnTop());
    EXPECT_FALSE(pane->GetHorzScrollBar()->isAlwaysOnTop());
    first->setAlwaysOnTop(false);
    EXPECT_TRUE(pane->GetVertScrollBar()->isAlwaysOnTop());
    // The last change of any child decides.
    first->setAlwaysOnTop(true);
    // First stays on top throughout. Second goes on and off again, and that last change alone puts
    // the bars back on top.
    second->setAlwaysOnTop(true);
    second->setAlwaysOnTop(false);
    EXPECT_TRUE(pane->GetHorzScrollBar()->isAlwaysOnTop());
}

TEST_F(ScrollablePaneTest, OneSubscriptionPerContentChildAndNoneForTheAutoWindows) {
    TLScrollablePane* pane = MakePane(300, 200);
    EXPECT_EQ(pane->GetSubscriptionCount(), 0u); // its own bars and container are "__auto_" windows
    Window* child = AddContent(pane, "Child", 50, 50);
    Window* autoChild = Create("DefaultWindow", "Pane__auto_extra__");
    autoChild->setAutoWindow(true);
    pane->addChild(autoChild);
    EXPECT_EQ(pane->GetSubscriptionCount(), 1u);

    pane->removeChild(child);
    EXPECT_EQ(pane->GetSubscriptionCount(), 0u);
    pane->addChild(child);
    // Adding a child the pane already has must not subscribe twice.
    pane->addChild(child);
    EXPECT_EQ(pane->GetSubscriptionCount(), 1u);
    child->setAlwaysOnTop(true);
    EXPECT_FALSE(pane->GetVertScrollBar()->isAlwaysOnTop());

    // A child that outlives its pane does not call back into it.
    pane->removeChild(child);
    pane->addChild(child);
    // The root takes the child over, so destroying the pane spares it. Once the dead pool is
    // emptied, a leftover subscription would make the last line call into freed memory.
    Root()->addChild(child);
    WindowManager::getSingleton().destroyWindow(pane);
    WindowManager::getSingleton().cleanDeadPool();
    child->setAlwaysOnTop(false);
}

} // namespace
