#include "NullGui.h"
#include "TLScrollablePane.h"
#include "TLTextItem.h"
#include "TLTextItemEx.h"

using namespace CEGUI;

namespace {

class TextItemTest : public TambleLookTest::NullGui {
protected:
    TLTextItemEx* MakeItem(float height) {
        auto* item = static_cast<TLTextItemEx*>(Create(TLTextItemEx::WidgetTypeName, "Item"));
        Root()->addChild(item);
        item->setArea(UVector2(UDim(0, 20), UDim(0, 20)), USize(UDim(0, 200), UDim(0, height)));
        return item;
    }
    float Spacing() { return Root()->getFont()->getLineSpacing(); }
    // The top of the first glyph drawn.
    // The top of the first glyph drawn, which is aligned to whole pixels.
    float TextTop(Window* item) { return DrawnQuads(item).at(0).top(); }
};

TEST_F(TextItemTest, TheScrollbarShowsOnlyForTextTallerThanTheItem) {
    TLTextItemEx* item = MakeItem(2 * Spacing() + 2);
    Scrollbar* bar = item->getVertScrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getName(), "Item_auto__vertScroll");
    EXPECT_EQ(bar->getType(), "TambleLook/VerticalScrollbar");
    item->setText("One");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(item->getTextRenderArea().getWidth(), 200);

    item->setText("One\nTwo\nThree");
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPixelSize().d_width, TLScrollablePane::ScrollbarThickness);
    EXPECT_EQ(bar->getUnclippedOuterRect().get().left(), 20 + 200 - 23);
    EXPECT_EQ(item->getTextRenderArea().getWidth(), 200 - 23);
    EXPECT_FLOAT_EQ(bar->getDocumentSize(), 3 * Spacing());

    // The position stays when the text grows, and comes back within reach when it shrinks.
    item->setText("One\nTwo\nThree\nFour\nFive");
    bar->setScrollPosition(Spacing());
    item->setText("One\nTwo\nThree\nFour\nFive\nSix");
    EXPECT_FLOAT_EQ(bar->getScrollPosition(), Spacing());
    bar->setScrollPosition(3 * Spacing());
    item->setText("One\nTwo\nThree");
    EXPECT_FLOAT_EQ(bar->getScrollPosition(), 3 * Spacing() - item->getTextRenderArea().getHeight());
    item->setText("One");
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(TextItemTest, TheTextIsAlignedByOneLinesHeightWhateverItsLineCount) {
    TLTextItemEx* item = MakeItem(40);
    struct Case {
        const char* value;
        TextItemEx::VerticalTextAlignment alignment;
    };
    const Case cases[] = {{"Top", TextItemEx::Top},       {"Bottom", TextItemEx::Bottom},
                          {"Middle", TextItemEx::Middle}, {"middle", TextItemEx::Middle},
                          {"Centre", TextItemEx::Middle}, {"", TextItemEx::Middle}};
    for (const Case& c : cases) {
        item->setProperty("VerticalTextAlignment", "Top");
        item->setProperty("VerticalTextAlignment", c.value);
        EXPECT_EQ(item->getVerticalAlignment(), c.alignment) << c.value;
        EXPECT_EQ(item->getProperty("VerticalTextAlignment"), "");
    }
    item->setText("A");
    item->setVerticalAlignment(TextItemEx::Top);
    const float top = TextTop(item);
    const float slack = 40 - Spacing();
    item->setVerticalAlignment(TextItemEx::Middle);
    EXPECT_NEAR(TextTop(item) - top, slack * 0.5f, 1.0f);
    item->setVerticalAlignment(TextItemEx::Bottom);
    EXPECT_NEAR(TextTop(item) - top, slack, 1.0f);
    // Two lines in the middle move down as far as one.
    item->setText("A\nB");
    item->setVerticalAlignment(TextItemEx::Middle);
    EXPECT_NEAR(TextTop(item) - top, slack * 0.5f, 1.0f);
}

TEST_F(TextItemTest, TheWheelScrollsOnlyTextThatDoesNotFit) {
    TLTextItemEx* item = MakeItem(2 * Spacing() + 2);
    item->setText("One\nTwo\nThree\nFour");
    Scrollbar* bar = item->getVertScrollbar();
    MoveMouseTo(60, 30);
    Context().injectMouseWheelChange(-3);
    EXPECT_FLOAT_EQ(bar->getScrollPosition(), 3) << "a pixel per step";
    const float scrolled = TextTop(item);
    Context().injectMouseWheelChange(2);
    EXPECT_FLOAT_EQ(TextTop(item), scrolled + 2);

    item->setText("One");
    const std::vector<Rectf> still = DrawnQuads(item);
    Context().injectMouseWheelChange(-5);
    EXPECT_EQ(DrawnQuads(item), still);
}

TEST_F(TextItemTest, ThePlainTextItemGivesItsTextTheLooksColour) {
    auto* item = static_cast<TLTextItem*>(Create(TLTextItem::WidgetTypeName, "Plain"));
    Root()->addChild(item);
    item->setSize(USize(UDim(0, 100), UDim(0, 20)));
    item->setText("A");
    const std::vector<Colour> colours = DrawnColours(item);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0], Colour(0.76f, 0.8f, 0.862f, 1.0f));
}

} // namespace
