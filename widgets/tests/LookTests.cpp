/*
 * Tests the drawn looks of the button, static image and static text widgets by counting the quads
 * each leaves in its geometry buffer, and the button's click behaviour by simulated mouse input.
 * The fixture builds on a shared GUI base that supplies the context, the root window and window
 * creation. Each test sets up a widget, changes one setting at a time and counts again, so the
 * difference between two counts shows what that setting draws.
 */
#include "NullGui.h"
#include "TLButton.h"
#include "TLStaticImage.h"
#include "TLStaticText.h"

using namespace CEGUI;

namespace {

class LookTest : public TambleLookTest::NullGui {
protected:
    // Forces a fresh draw before reading the buffer. The quad count is the vertex count divided by
    // 6, as a quad is two triangles: 66 vertices are 11 quads.
    size_t Quads(Window* window) {
        Context().markAsDirty();
        window->invalidate();
        Context().draw();
        return window->getGeometryBuffer().getVertexCount() / 6;
    }
    // The area spans x 10 to 130 and y 10 to 40, so a press at (50, 20) lands on the button.
    TLButton* MakeButton(const String& text) {
        auto* button = static_cast<TLButton*>(Create(TLButton::WidgetTypeName, "Button"));
        Root()->addChild(button);
        button->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 120), UDim(0, 30)));
        button->setText(text);
        return button;
    }
};

TEST_F(LookTest, TheButtonDrawsItsBackgroundFrameAndLabel) {
    TLButton* button = MakeButton("Ab");
    EXPECT_EQ(Quads(button), 1u + 8u + 2u); // background, frame, two glyphs

    // Without standard imagery and custom images, only the label.
    button->setStandardImageryEnabled(false);
    EXPECT_EQ(Quads(button), 2u);

    // An arrow button adds its centred arrow image.
    PushButton* arrow = TLButton::CreateArrowButton("Arrow", TLLook::ImageOf("TambleLook", "LargeUpArrow"),
                                                    TLLook::ImageOf("TambleLook", "LargeUpArrow"), false);
    Root()->addChild(arrow);
    arrow->setSize(USize(UDim(0, 20), UDim(0, 20)));
    // Background, frame and the arrow image; the string "Arrow" contributes no glyphs.
    EXPECT_EQ(Quads(arrow), 1u + 8u + 1u);
}

TEST_F(LookTest, AButtonClippedAwayDrawsNothingNotEvenItsText) {
    Window* parent = Create("DefaultWindow", "Parent");
    Root()->addChild(parent);
    parent->setSize(USize(UDim(0, 100), UDim(0, 100)));
    TLButton* button = MakeButton("Ab");
    // A CEGUI window has one parent, so this takes the button from the root, and its area now
    // counts from Parent's corner.
    parent->addChild(button);
    // Parent is 100 pixels wide, so a button starting at 150 lies wholly outside its clip area.
    button->setPosition(UVector2(UDim(0, 150), UDim(0, 10)));
    EXPECT_EQ(Quads(button), 0u);
}

TEST_F(LookTest, TheButtonsStatesAndColours) {
    TLButton* button = MakeButton("Go");
    // The mask drops the alpha byte and compares red, green and blue only.
    EXPECT_EQ(button->getNormalTextColour().getARGB() & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(button->getDisabledTextColour().getARGB() & 0xFFFFFF, 0x888888u);
    // Hover and pushed share their frame images; disabled draws the normal frame.
    EXPECT_EQ(button->getHoverFrame().getTopLeftImage(), button->getPushedFrame().getTopLeftImage());
    EXPECT_NE(button->getHoverFrame().getTopLeftImage(), button->getNormalFrame().getTopLeftImage());
    EXPECT_EQ(button->getNormalFrame().getSize(), Sizef(120, 30));
    button->setAlpha(0.5f);
    // The frame is fetched again after the change, and its colours carry the window's alpha.
    EXPECT_FLOAT_EQ(button->getNormalFrame().getColours().d_top_left.getAlpha(), 0.5f);
}

TEST_F(LookTest, TheButtonKeepsCEGUIsPushButtonBehaviour) {
    TLButton* button = MakeButton("Go");
    int clicks = 0;
    button->subscribeEvent(PushButton::EventClicked, [&clicks](const EventArgs&) {
        ++clicks;
        return true;
    });
    Press(50, 20);
    EXPECT_TRUE(button->isPushed());
    Release(50, 20);
    EXPECT_EQ(clicks, 1);
    Press(50, 20);
    Release(500, 500); // released elsewhere: no click
    EXPECT_EQ(clicks, 1);
}

TEST_F(LookTest, StaticLooksTakeTheStaticFrame) {
    auto* image = static_cast<TLStaticImage*>(Create(TLStaticImage::WidgetTypeName, "Image"));
    Root()->addChild(image);
    image->setSize(USize(UDim(0, 100), UDim(0, 60)));
    EXPECT_TRUE(image->isFrameEnabled());
    EXPECT_FALSE(image->isBackgroundEnabled());
    EXPECT_EQ(image->getFrame().getLeftImage(), TLLook::ImageOf("TambleLook", "StaticFrameLeft"));
    // The frame is drawn once more over the image, which is there or not.
    EXPECT_EQ(Quads(image), 8u + 8u);
    image->setProperty("Image", "TambleLook/LargeUpArrow");
    // The image sits between the two frame passes: 8 + 1 + 8 = 17.
    EXPECT_EQ(Quads(image), 8u + 1u + 8u);
    // Colours alone add no quad while the background is disabled; enabling it makes 18.
    image->setBackgroundColours(ColourRect(Colour(1, 0, 0, 1)));
    EXPECT_EQ(Quads(image), 17u);
    image->setBackgroundEnabled(true);
    EXPECT_EQ(Quads(image), 18u);

    auto* text = static_cast<TLStaticText*>(Create(TLStaticText::WidgetTypeName, "Text"));
    EXPECT_EQ(text->getTextColours().d_top_left, Colour(0.76f, 0.8f, 0.862f, 1.0f));
    EXPECT_TRUE(text->isFrameEnabled());
    // The look's bars come only to a text whose scrolling is enabled, each bar on its own.
    EXPECT_EQ(text->getVertScrollbar(), nullptr);
    EXPECT_EQ(text->getHorzScrollbar(), nullptr);
    text->setProperty("VertScrollbar", "True");
    ASSERT_NE(text->getVertScrollbar(), nullptr);
    EXPECT_EQ(text->getVertScrollbar()->getType(), TLStaticText::VertScrollbarTypeName);
    EXPECT_EQ(text->getHorzScrollbar(), nullptr);
}

// Word wrapping makes long text grow in height, so the vertical bar is the one that reacts. The
// bar's expected width is 0.0125 * 1024 = 12.8, and the tolerance of 0.5 admits the whole-pixel
// 13.
TEST_F(LookTest, StaticTextShowsItsScrollbarOnlyForTextThatDoesNotFit) {
    auto* text = static_cast<TLStaticText*>(Create(TLStaticText::WidgetTypeName, "Text"));
    Root()->addChild(text);
    text->setSize(USize(UDim(0, 200), UDim(0, 60)));
    text->setProperty("HorzFormatting", "WordWrapLeftAligned");
    // Needed before the checks below, since the bar's pointer stays null until scrolling is
    // enabled.
    text->setProperty("VertScrollbar", "True");
    text->setText("One short line");
    EXPECT_FALSE(text->getVertScrollbar()->isVisible());
    text->setText("A long text that wraps over many lines, far more lines than the static text can show at once, "
                  "so that its vertical scrollbar has to come out and let the player read the rest of it.");
    EXPECT_TRUE(text->getVertScrollbar()->isVisible());
    // The bar is as thin as its limit relative to the display allows.
    EXPECT_NEAR(text->getVertScrollbar()->getPixelSize().d_width, 0.0125f * 1024, 0.5f); // pixel-aligned
}

} // namespace
