#include <string>
#include <vector>
#include "NullGui.h"
#include "TLText.h"
#include "TLTooltip.h"

using namespace CEGUI;

namespace {

class TooltipTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        tip = static_cast<TLTooltip*>(Create(TLTooltip::WidgetTypeName, "Tip"));
        for (const char* name : {"Crane", "Truck"}) {
            Window* target = Create("DefaultWindow", name);
            Root()->addChild(target);
            target->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 100), UDim(0, 40)));
            targets.push_back(target);
        }
        targets[0]->setTooltipText("Tower crane");
        targets[1]->setTooltipText("Delivery truck");
    }
    // The text's own size, before the frame goes round it.
    Sizef TextSize() const { return tip->getTextSize_impl(); }

    TLTooltip* tip = nullptr;
    std::vector<Window*> targets;
};

TEST_F(TooltipTest, AForcedTipIsNotRestartedAndAnAwayTipStaysAway) {
    tip->forceDeactivaction();
    EXPECT_FALSE(tip->isVisible());
    tip->forceActivation(targets[0]);
    EXPECT_TRUE(tip->isActive());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getText(), "Tower crane");
    tip->forceActivation(targets[1]);
    EXPECT_EQ(tip->getText(), "Tower crane");
    tip->forceDeactivaction();
    EXPECT_FALSE(tip->isActive());
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(TooltipTest, LongTipsWrapTowardsFiveTimesWiderThanHigh) {
    const Font& font = *tip->getFont();
    tip->setText("Crane");
    EXPECT_EQ(TextSize(), Sizef(font.getTextExtent("Crane"), font.getLineSpacing()));

    const String text = "The tower crane lifts the loads of the masons and carpenters to every floor of the building, "
                        "as long as the wind allows it and a crane driver sits in its cabin";
    tip->setText(text);
    const Sizef size = TextSize();
    EXPECT_GT(size.d_height, font.getLineSpacing() * 1.5f);
    EXPECT_LE(size.d_width / size.d_height, 5.0f);
    EXPECT_LT(size.d_width, font.getTextExtent(text));

    // Texts that do not wrap well end the search all the same.
    for (const char* hard :
         {"Supercalifragilisticexpialidocious-crane-and-truck-and-excavator-and-bulldozer",
          "a bb ccc dddd eeeee ffffff ggggggg hhhhhhhh iiiiiiiii jjjjjjjjjj kkkkkkkkkkk llllllllllll",
          "x y z w v u t s r q p o n m l k j i h g f e d c b a z y x w v u t s r q p o n m l k j"}) {
        tip->setText(hard);
        const Sizef wrapped = TextSize();
        EXPECT_GT(wrapped.d_width, 0.0f) << hard;
        EXPECT_LE(wrapped.d_width, font.getTextExtent(hard)) << hard;
    }
}

TEST_F(TooltipTest, TheTipGrowsToItsFrameAndToTheLinesItsTextNeeds) {
    tip->forceActivation(targets[0]);
    const TLFrame& frame = tip->getFrame();
    const Sizef text = TextSize();
    EXPECT_NEAR(tip->getPixelSize().d_width, text.d_width + frame.getLeftWidth() + frame.getRightWidth(), 1.0f);
    EXPECT_NEAR(tip->getPixelSize().d_height, text.d_height + frame.getTopHeight() + frame.getBottomHeight(), 1.0f);
    // A width too narrow for the words: the tip grows down to the last line.
    tip->setSize(USize(UDim(0, 30), UDim(0, 10)));
    const float inner = tip->getPixelSize().d_width - frame.getLeftWidth() - frame.getRightWidth();
    const float lineSpacing = tip->getFont()->getLineSpacing();
    const size_t lines =
        TLText::GetLineCount(*tip, *tip->getFont(), "Tower crane", inner, TLTextFormatting::WordWrapLeftAligned);
    ASSERT_GT(lines, 1u);
    EXPECT_NEAR(tip->getPixelSize().d_height, lines * lineSpacing + frame.getTopHeight() + frame.getBottomHeight(),
                1.0f);
}

TEST_F(TooltipTest, TheTextTakesItsColourAndTheWindowsAlpha) {
    EXPECT_EQ(tip->getProperty("TextColour"), "00000000");
    tip->setProperty("TextColour", "80FF0000");
    EXPECT_EQ(tip->getTextColour(), Colour(1, 0, 0, 128 / 255.0f));
    tip->forceActivation(targets[0]);
    tip->setAlpha(0.5f);
    const std::vector<Colour> colours = DrawnColours(tip);
    ASSERT_GT(colours.size(), 9u); // frame, middle, glyphs
    const Colour glyph = colours.back();
    EXPECT_EQ(glyph.getRed(), 1.0f);
    EXPECT_EQ(glyph.getGreen(), 0.0f);
    EXPECT_FLOAT_EQ(glyph.getAlpha(), tip->getEffectiveAlpha());
}

} // namespace
