/*
 * Pins down the geometry and the mouse handling of the horizontal and vertical scrollbars, in
 * pixels computed from the frame edges L, T, R and B. A bar has a square arrow button at either
 * end and the slide between them; the thumb's length stands for the page and its offset for the
 * scroll position. The tests set document size, page size and position and compare the thumb's
 * rectangle, or go the other way, work the thumb with the mouse and read the position back.
 */
#include "NullGui.h"
#include "TLHorzScrollbar.h"
#include "TLHorzScrollbarThumb.h"
#include "TLVertScrollbar.h"

using namespace CEGUI;

namespace {

// The bars' frame edges: L, T, R and B.
class ScrollbarTest : public TambleLookTest::StaticFrameGui {
protected:
    // The bar stands at the root's top left corner, so screen points passed to Press and positions
    // within the bar are the same numbers.
    template <class Bar>
    Bar* MakeBar(const char* type, float width, float height) {
        auto* bar = static_cast<Bar*>(Create(type, "Bar"));
        Root()->addChild(bar);
        bar->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, width), UDim(0, height)));
        return bar;
    }
    static Rectf Local(const Window* child) {
        const Vector2f origin = child->getParent()->getUnclippedOuterRect().get().getPosition();
        const Rectf rect = child->getUnclippedOuterRect().get();
        return Rectf(rect.getPosition() - origin, rect.getSize());
    }
};

TEST_F(ScrollbarTest, ArrowButtonsAreSquaresAsHighAsTheBarWithoutItsSideFrames) {
    // With equal edges a bar that took the wrong side's thickness would still pass.
    ASSERT_TRUE(L != R && T != B && L != T) << "the test atlas gives each side its own thickness";
    auto* bar = MakeBar<TLHorzScrollbar>(TLHorzScrollbar::WidgetTypeName, 300, 30);
    // Even along the horizontal bar the square is the height less the left and right edges.
    const float side = 30 - L - R;
    EXPECT_EQ(Local(bar->getDecreaseButton()), Rectf(Vector2f(L, T), Sizef(side, side)));
    EXPECT_EQ(Local(bar->getIncreaseButton()), Rectf(Vector2f(300 - side - R, T), Sizef(side, side)));

    auto* vertical = static_cast<TLVertScrollbar*>(Create(TLVertScrollbar::WidgetTypeName, "Vertical"));
    Root()->addChild(vertical);
    vertical->setSize(USize(UDim(0, 20), UDim(0, 200)));
    const float vside = 20 - L - R;
    EXPECT_EQ(Local(vertical->getDecreaseButton()), Rectf(Vector2f(L, T), Sizef(vside, vside)));
    EXPECT_EQ(Local(vertical->getIncreaseButton()), Rectf(Vector2f(L, 200 - vside - B), Sizef(vside, vside)));
}

TEST_F(ScrollbarTest, TheThumbShowsThePageAndItsPositionTheScrollPosition) {
    // The slide begins where the first button ends: L for the frame plus the button's side.
    const float button = 30 - L - R, start = button + L;
    struct Case {
        float slide, document, page, position;
        float length, x;
    };
    // The length is slide x page / document, the offset travel x position / (document - page).
    // Second case: 200 x 250 / 1000 = 50, travel 150, and 375 of 750 gives 75. Third: the true
    // length is 2, so travel is 198, while the thumb is drawn 10 long and passes the slide's end
    // by 8.
    const Case cases[] = {
        {200, 100, 200, 0, 200, start},        // document within its page: the whole slide
        {200, 1000, 250, 375, 50, start + 75}, // a quarter of the document, half way
        {200, 1000, 10, 990, 10, start + 198}, // drawn at the minimum, travel kept at 198
        {-20, 1000, 100, 0, 10, start},        // bar shorter than its buttons: no slide
    };
    for (const Case& c : cases) {
        // Both ends count as start, L included, so the slide comes out at exactly c.slide.
        auto* bar = MakeBar<TLHorzScrollbar>(TLHorzScrollbar::WidgetTypeName, c.slide + 2 * start, 30);
        bar->setDocumentSize(c.document);
        bar->setPageSize(c.page);
        bar->setScrollPosition(c.position);
        const Rectf thumb = Local(bar->getThumb());
        EXPECT_FLOAT_EQ(thumb.getWidth(), c.length) << c.document << "/" << c.page;
        EXPECT_FLOAT_EQ(thumb.left(), c.x) << c.document << "/" << c.page;
        EXPECT_FLOAT_EQ(thumb.getHeight(), button);
        EXPECT_FLOAT_EQ(thumb.top(), T);
        // Frees the name Bar under the root for the next round.
        WindowManager::getSingleton().destroyWindow(bar);
    }
}

TEST_F(ScrollbarTest, TheValueOfTheThumbAndTheDirectionOfATrackClick) {
    const float start = 30 - L - R + L;
    auto* bar = MakeBar<TLHorzScrollbar>(TLHorzScrollbar::WidgetTypeName, 200 + 2 * start, 30);
    bar->setDocumentSize(1000);
    bar->setPageSize(250);
    bar->setScrollPosition(375);
    EXPECT_FLOAT_EQ(bar->getValueFromThumb(), 375);

    const Rectf thumb = bar->getThumb()->getUnclippedOuterRect().get();
    EXPECT_EQ(bar->getAdjustDirectionFromPoint(Vector2f(thumb.left() - 1, 10)), -1);
    // Both edges count as the thumb itself and give 0.
    EXPECT_EQ(bar->getAdjustDirectionFromPoint(Vector2f(thumb.left(), 10)), 0);
    EXPECT_EQ(bar->getAdjustDirectionFromPoint(Vector2f(thumb.right(), 10)), 0);
    EXPECT_EQ(bar->getAdjustDirectionFromPoint(Vector2f(thumb.right() + 1, 10)), 1);

    // Clicking the track moves by a page towards the click.
    Press(thumb.right() + 20, 10);
    Release(thumb.right() + 20, 10);
    // 375 plus one page of 250; the maximum is 1000 - 250 = 750.
    EXPECT_FLOAT_EQ(bar->getScrollPosition(), 625);

    // With no room to travel the value is 0.
    bar->setPageSize(1000);
    EXPECT_FLOAT_EQ(bar->getValueFromThumb(), 0);
}

TEST_F(ScrollbarTest, DraggingTheThumbScrollsWithinItsRange) {
    const float start = 30 - L - R + L;
    auto* bar = MakeBar<TLHorzScrollbar>(TLHorzScrollbar::WidgetTypeName, 200 + 2 * start, 30);
    bar->setDocumentSize(1000);
    bar->setPageSize(250);
    const Rectf thumb = bar->getThumb()->getUnclippedOuterRect().get();
    Press(thumb.left() + 5, 15);
    MoveMouseTo(thumb.left() + 5 + 60, 15);
    // The thumb is 50 long and has 150 of travel for 750 of scrolling, so 60 pixels make 300.
    EXPECT_NEAR(bar->getScrollPosition(), 60 * 750.0f / 150, 0.5f);
    MoveMouseTo(thumb.left() + 500, 15); // stops at the end of its travel
    Release(thumb.left() + 500, 15);
    EXPECT_NEAR(bar->getScrollPosition(), 750, 0.5f);
    EXPECT_NEAR(Local(bar->getThumb()).right(), start + 200, 0.5f);
}

TEST_F(ScrollbarTest, TheVerticalBarDoesTheSameAlongItsHeight) {
    // The button's side still comes from L and R, but the slide now begins after T.
    const float button = 30 - L - R, start = button + T;
    auto* bar = MakeBar<TLVertScrollbar>(TLVertScrollbar::WidgetTypeName, 30, 200 + 2 * start);
    bar->setDocumentSize(1000);
    bar->setPageSize(250);
    bar->setScrollPosition(375);
    const Rectf thumb = Local(bar->getThumb());
    EXPECT_FLOAT_EQ(thumb.getHeight(), 50);
    EXPECT_FLOAT_EQ(thumb.top(), start + 75);
    EXPECT_FLOAT_EQ(thumb.left(), L);
    EXPECT_FLOAT_EQ(bar->getValueFromThumb(), 375);
    const Rectf screen = bar->getThumb()->getUnclippedOuterRect().get();
    EXPECT_EQ(bar->getAdjustDirectionFromPoint(Vector2f(10, screen.top() - 1)), -1);
    EXPECT_EQ(bar->getAdjustDirectionFromPoint(Vector2f(10, screen.bottom() + 1)), 1);
}

// Quads drawn by a window at the last frame.
size_t Quads(Window* window) { return window->getGeometryBuffer().getVertexCount() / 6; }

TEST_F(ScrollbarTest, TheGripperShowsOnceTheThumbIsTwiceAsLong) {
    auto* thumb = static_cast<TLHorzScrollbarThumb*>(Create(TLHorzScrollbarThumb::WidgetTypeName, "Thumb"));
    Root()->addChild(thumb);
    const float grip = TLLook::ImageOf("TambleLook", TLHorzScrollbarThumb::GripperImageName)->getRenderedSize().d_width;
    thumb->setSize(USize(UDim(0, 2 * grip - 1), UDim(0, 20)));
    // Drawing fills the geometry buffer the quads are counted in, so a draw must follow the
    // resize.
    Context().draw();
    const size_t without = Quads(thumb);
    thumb->setSize(USize(UDim(0, 2 * grip), UDim(0, 20)));
    Context().draw();
    EXPECT_EQ(Quads(thumb), without + 1);
    EXPECT_EQ(without, 9u); // fill and the eight frame pieces
}

} // namespace
