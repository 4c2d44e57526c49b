/*
 * Checks what a check box draws and how clicks change it. The tests make a box of a chosen height,
 * bring it into a state by setters or pointer input, and then read the drawn quads in their fixed
 * order: the box, the mark if selected, then one quad per glyph of the label.
 */
#include "NullGui.h"
#include "TLCheckbox.h"

using namespace CEGUI;

namespace {

class CheckboxTest : public TambleLookTest::NullGui {
protected:
    TLCheckbox* MakeCheckbox(float height, const String& text) {
        auto* box = static_cast<TLCheckbox*>(Create(TLCheckbox::WidgetTypeName, "Box"));
        Root()->addChild(box);
        box->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 150), UDim(0, height)));
        box->setText(text);
        return box;
    }
    // The width stands for both sides of the box, so the tests rely on a square image.
    static float BoxSize() {
        return TLLook::ImageOf("TambleLook", TLCheckbox::NormalImageName)->getRenderedSize().d_width;
    }
};

TEST_F(CheckboxTest, TheMarkShowsWhileSelectedInEveryStateAndTheLabelStartsBesideTheBox) {
    TLCheckbox* box = MakeCheckbox(30, "Ab");
    const float side = BoxSize();
    // Adding 0.5 and cutting the fraction puts the box on a whole pixel. With a side of 14 the sum
    // is 8 + 0.5, which gives 8.
    const float top = static_cast<float>(static_cast<int>((30 - side) * 0.5f + 0.5f));
    enum State { Normal, Hover, Pushed, Disabled };
    for (State state : {Normal, Hover, Pushed, Disabled}) {
        for (bool selected : {false, true}) {
            box->setSelected(selected);
            box->setEnabled(state != Disabled);
            if (state == Hover || state == Pushed) MoveMouseTo(15, 20);
            if (state == Pushed) Context().injectMouseButtonDown(LeftButton);
            // Taken while the mouse button is still down; after the release the box would no
            // longer be drawn as pushed.
            const std::vector<Rectf> quads = DrawnQuads(box);
            if (state == Pushed) {
                Context().injectMouseButtonUp(LeftButton);
                box->setSelected(selected); // the click toggled it
            }
            // Moves the pointer off the window, so that the next round does not begin in the hover
            // state.
            MoveMouseTo(900, 700);
            const size_t marks = selected ? 1 : 0;
            // The box, the mark if there is one, and the two glyphs of "Ab".
            ASSERT_EQ(quads.size(), 1 + marks + 2) << "state " << state << " selected " << selected;
            EXPECT_EQ(quads[0], Rectf(Vector2f(0, top), Sizef(side, side)));
            if (selected) {
                EXPECT_EQ(quads[1], quads[0]) << "the mark over the box";
            }
            // The label 4 pixels right of the box; glyphs keep their own bearing.
            EXPECT_GE(quads[1 + marks].left(), side + TLCheckbox::LabelPadding);
            EXPECT_LT(quads[1 + marks].left(), side + TLCheckbox::LabelPadding + 3);
        }
    }
}

TEST_F(CheckboxTest, ABoxTallerThanTheWindowStartsAboveItAndALongLabelIsNotWrapped) {
    TLCheckbox* box = MakeCheckbox(10, "A label far too long to fit into the check box window at all");
    const float side = BoxSize();
    const std::vector<Rectf> quads = DrawnQuads(box);
    // int((10 - 14) * 0.5 + 0.5) truncates towards zero.
    EXPECT_EQ(quads[0].top(), static_cast<float>(static_cast<int>((10 - side) * 0.5f + 0.5f)));
    EXPECT_LT(quads[0].top(), 0);
    const float line = box->getFont()->getLineSpacing();
    // The box is not selected, so the glyphs start at index 1. A top in the upper half of the
    // first line rules out a second line.
    for (size_t i = 1; i < quads.size(); ++i) EXPECT_LT(quads[i].top(), line * 0.5f) << "one line";
    EXPECT_GT(quads.back().right(), 150) << "drawn past the edge, where the window clips it";
}

TEST_F(CheckboxTest, LabelColoursAreBlackAndGreyAtTheWindowsAlpha) {
    TLCheckbox* box = MakeCheckbox(30, "A");
    box->setAlpha(0.5f);
    std::vector<Colour> colours = DrawnColours(box);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1], Colour(0, 0, 0, 0.5f));
    box->setEnabled(false);
    colours = DrawnColours(box);
    // Only the label turns grey when disabled. The window's alpha of 0.5 applies to the box and
    // the label alike.
    EXPECT_EQ(colours[1], Colour(0x88 / 255.0f, 0x88 / 255.0f, 0x88 / 255.0f, 0.5f));
    EXPECT_EQ(colours[0], Colour(1, 1, 1, 0.5f)) << "the box in white";
}

TEST_F(CheckboxTest, AClickTogglesTheSelection) {
    TLCheckbox* box = MakeCheckbox(30, "A");
    int changes = 0;
    box->subscribeEvent(ToggleButton::EventSelectStateChanged, [&changes](const EventArgs&) {
        ++changes;
        return true;
    });
    Press(20, 20);
    Release(20, 20);
    EXPECT_TRUE(box->isSelected());
    // Far enough from the first click not to make a double click.
    Press(60, 20);
    Release(60, 20);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(changes, 2);
}

} // namespace
