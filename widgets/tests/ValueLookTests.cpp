/*
 * Checks a slider, a spinner and a progress bar by the rectangles they draw, the places of their
 * child windows and the values they give back. Make puts a widget at the root's top left corner,
 * so positions inside it are also the mouse positions to press. Expected sizes are mostly taken
 * from the images at run time, and drawn quads are told apart by their order.
 */
#include "NullGui.h"
#include "TLProgressBar.h"
#include "TLSlider.h"
#include "TLSliderThumb.h"
#include "TLSpinner.h"

using namespace CEGUI;

namespace {

class ValueLookTest : public TambleLookTest::NullGui {
protected:
    template <class T>
    T* Make(const char* type, float width, float height) {
        // The type also serves as the window's name, so a test can make one widget of a type under
        // the root. The cast is unchecked: T has to fit the type passed in.
        auto* window = static_cast<T*>(Create(type, type));
        Root()->addChild(window);
        window->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, width), UDim(0, height)));
        return window;
    }
};

TEST_F(ValueLookTest, TickSpacingAndCount) {
    struct Case {
        float travel, maximum, step, frequency, width;
        int spacing, count;
    };
    const Case cases[] = {
        {180, 100, 20, 5, 200, 180, 2},    // int(180 / 100 * 20 * 5 + 0.5)
        {180, 100, 1, 5, 200, 9, 23},      // 9 rounded from 9.0
        {180, 100, 1, 0.5f, 200, 1, 201},  // 0.9 rounds to 1
        {180, 100, 0.1f, 1, 200, 0, 1},    // 0.18 rounds to 0: a single tick
        {-20, 100, 20, 5, 0, 0, 1},        // a thumb wider than the slider
        {180, 0, 20, 5, 200, 0, 1},        // no range: a single tick, no division by zero
        {180, 1e-30f, 20, 5, 200, 201, 1}, // far wider than the track
    };
    for (const Case& c : cases) {
        // The spacing is limited to one pixel more than the width. In the last case the plain
        // result would be about 1.8e34, too large for an int, and 201 is given instead.
        const int spacing = TLSlider::tickSpacing(c.travel, c.maximum, c.step, c.frequency, c.width);
        EXPECT_EQ(spacing, c.spacing) << c.travel << " " << c.maximum << " " << c.step << " " << c.frequency;
        // The count is the whole spacings that fit in the width, plus one: 200 / 9 gives 22, so 23
        // ticks. A spacing of 0 gives one tick without dividing.
        EXPECT_EQ(TLSlider::tickCount(spacing, c.width), c.count) << c.travel << " " << c.maximum;
    }
}

TEST_F(ValueLookTest, TheSliderDrawsItsTrackAtTheThumbsMiddleAndItsTicksAboveTheThumb) {
    auto* slider = Make<TLSlider>(TLSlider::WidgetTypeName, 200, 30);
    // A thumb of known size makes the positions below plain numbers: 180 pixels of travel, with
    // the first tick at half the thumb's width.
    slider->getThumb()->setSize(USize(UDim(0, 20), UDim(0, 9)));
    slider->setMaxValue(100);
    slider->setClickStep(20);
    const std::vector<Rectf> quads = DrawnQuads(slider);
    const float tick = ImageSize("SliderTick").d_height;
    // The three pieces of the track are drawn first. The spacing is 180, as in the first case
    // above, so two ticks follow.
    ASSERT_EQ(quads.size(), 3u + 2u);
    // 4.5 rounds up: the track starts 5 pixels above the bottom.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(quads[i].top(), 25) << i;
    EXPECT_EQ(quads[0].left(), 0);
    EXPECT_EQ(quads[2].right(), 200);
    // Ticks end at the thumb's top edge, 30 - 9 = 21, and stand at 10 and 190, where the thumb's
    // middle is at either end.
    EXPECT_EQ(quads[3].getPosition(), Vector2f(10, 21 - tick));
    EXPECT_EQ(quads[4].getPosition(), Vector2f(190, 21 - tick));
    // A frequency of 0 leaves the ticks out altogether, even the single one that tickCount would
    // give.
    slider->setTickFrequency(0);
    EXPECT_EQ(DrawnQuads(slider).size(), 3u);
}

TEST_F(ValueLookTest, TheThumbRidesTheBottomEdgeAndGivesTheValueBack) {
    auto* slider = Make<TLSlider>(TLSlider::WidgetTypeName, 210, 30);
    const Sizef thumb = ImageSize(TLSliderThumb::NormalImageName);
    EXPECT_EQ(slider->getThumb()->getPixelSize(), thumb);
    slider->setMaxValue(50);
    slider->setCurrentValue(20);
    // The thumb's left edge moves over the width less the thumb, and a value of 20 out of 50 lies
    // two fifths along it.
    const float travel = 210 - thumb.d_width;
    const Rectf rect = slider->getThumb()->getUnclippedOuterRect().get();
    EXPECT_FLOAT_EQ(rect.left(), travel / 50 * 20);
    EXPECT_FLOAT_EQ(rect.bottom(), 30);
    EXPECT_FLOAT_EQ(slider->getValueFromThumb(), 20);
    // CEGUI's default step is kept: only one of at most 0.001 becomes 20.
    EXPECT_FLOAT_EQ(slider->getClickStep(), 0.01f);
    slider->setClickStep(5);
    Press(200, 20); // right of the thumb: a step up
    Release(200, 20);
    EXPECT_FLOAT_EQ(slider->getCurrentValue(), 25);
    // Dragged to the far end, the thumb gives the maximum.
    const float grab = slider->getThumb()->getUnclippedOuterRect().get().left() + 2;
    // The thumb is gripped 2 pixels inside its left edge, since a press beside it would make a
    // step instead of a drag.
    Press(grab, 20);
    MoveMouseTo(grab + 500, 20);
    Release(grab + 500, 20);
    // The mouse went far beyond the slider, but the value stops at the maximum.
    EXPECT_FLOAT_EQ(slider->getCurrentValue(), 50);
    slider->setMaxValue(0);
    // With no range the thumb rests at the left end, and no division by the maximum may spoil its
    // position.
    EXPECT_EQ(slider->getThumb()->getUnclippedOuterRect().get().left(), 0);
}

TEST_F(ValueLookTest, TheSpinnerPutsItsButtonsOneAboveTheOtherRightOfItsEditBox) {
    auto* spinner = Make<TLSpinner>(TLSpinner::WidgetTypeName, 100, 30);
    const float button = 1.5f * ImageSize("LargeDownArrow").d_width;
    EXPECT_FLOAT_EQ(spinner->getButtonWidth(), button);
    // The buttons take their width first and the edit box gets the rest; the two buttons share the
    // height equally.
    EXPECT_EQ(spinner->getChild(Spinner::EditboxName)->getUnclippedOuterRect().get(), Rectf(0, 0, 100 - button, 30));
    EXPECT_EQ(spinner->getChild(Spinner::IncreaseButtonName)->getUnclippedOuterRect().get(),
              Rectf(100 - button, 0, 100, 15));
    EXPECT_EQ(spinner->getChild(Spinner::DecreaseButtonName)->getUnclippedOuterRect().get(),
              Rectf(100 - button, 15, 100, 30));
    spinner->setSize(USize(UDim(0, 160), UDim(0, 40)));
    // A new size lays the children out again: half of 40 puts the lower button at 20, while the
    // button width stays the same.
    EXPECT_EQ(spinner->getChild(Spinner::DecreaseButtonName)->getUnclippedOuterRect().get(),
              Rectf(160 - button, 20, 160, 40));
    EXPECT_EQ(spinner->getChild(Spinner::EditboxName)->getType(), "TambleLook/Editbox");
    EXPECT_EQ(DrawnQuads(spinner).size(), 0u) << "it draws through its children";

    // CEGUI's spinner behaviour on the module's children.
    spinner->setCurrentValue(5);
    EXPECT_EQ(spinner->getChild(Spinner::EditboxName)->getText(), "5");
    // The point is 2 pixels inside the right edge and in the upper half, so it meets the increase
    // button and adds one to 5.
    Press(158, 5);
    Release(158, 5);
    EXPECT_EQ(spinner->getCurrentValue(), 6);
    spinner->getChild(Spinner::EditboxName)->setText("12");
    // Text put into the edit box becomes the value, so the link works in both directions.
    EXPECT_EQ(spinner->getCurrentValue(), 12);
}

TEST_F(ValueLookTest, TheProgressFillsTheInnerWidthFromItsThreePieces) {
    const float L = ImageSize("StaticFrameLeft").d_width, R = ImageSize("StaticFrameRight").d_width;
    // The frame's sides are added to 101 so that the inner width is odd, and half of it needs
    // rounding.
    auto* bar = Make<TLProgressBar>(TLProgressBar::WidgetTypeName, 101 + L + R, 20);
    bar->setProperty("ImageLeft", "TambleLook/SliderTrackLeft");
    bar->setProperty("ImageRight", "TambleLook/SliderTrackRight");
    bar->setProperty("ImageMiddle", "TambleLook/Background");
    const float l = ImageSize("SliderTrackLeft").d_width, r = ImageSize("SliderTrackRight").d_width;
    EXPECT_EQ(bar->getProperty("ImageLeft"), "") << "the pieces read back as empty text";
    EXPECT_EQ(bar->getImageLeft(), TLLook::ImageOf("TambleLook", "SliderTrackLeft"));

    bar->setProgress(0.5f);
    std::vector<Rectf> quads = DrawnQuads(bar);
    // Frame, background, left, middle and right pieces.
    ASSERT_EQ(quads.size(), 8u + 1 + 3);
    EXPECT_EQ(quads[8], Rectf(L, quads[8].top(), L + 101, quads[8].bottom()));
    EXPECT_FLOAT_EQ(quads[9].left(), L);
    EXPECT_FLOAT_EQ(quads[9].right(), L + l);
    EXPECT_FLOAT_EQ(quads[10].left(), L + l);
    // The end pieces lie inside the filled 51 pixels, so the middle one gets what is left between
    // them.
    EXPECT_FLOAT_EQ(quads[10].right(), L + 51 - r) << "51 pixels for 50.5";
    EXPECT_FLOAT_EQ(quads[11].right(), L + 51);

    // At no progress the end pieces are still drawn at the start; the middle one has no width.
    bar->setProgress(0);
    quads = DrawnQuads(bar);
    // The middle piece is gone from the list, so index 10 is now the right one.
    ASSERT_EQ(quads.size(), 8u + 1 + 2);
    EXPECT_EQ(quads[9].left(), L);
    // The right piece ends where the progress ends, so at 0 it lies to the left of the inner area,
    // over the frame.
    EXPECT_EQ(quads[10].right(), L);
}

} // namespace
