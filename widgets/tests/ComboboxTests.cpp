/*
 * Checks how a combobox lays out its edit line, button and drop-down list, and how the list
 * behaves when it is open. The tests reach the three child windows by their fixed names, and the
 * combobox itself draws nothing. One test opens the list and picks an item by pointer input alone,
 * at positions worked out from the children's rectangles; the others compare sizes and areas with
 * the font and the frame images.
 */
#include "NullGui.h"
#include "TLComboDropList.h"
#include "TLCombobox.h"

using namespace CEGUI;

namespace {

class ComboboxTest : public TambleLookTest::NullGui {
protected:
    TLCombobox* MakeCombobox(float height) {
        // The name is fixed, so a test that wants a second combobox under the root must first
        // destroy the one it has.
        auto* combo = static_cast<TLCombobox*>(Create(TLCombobox::WidgetTypeName, "Combo"));
        Root()->addChild(combo);
        combo->setArea(UVector2(UDim(0, 100), UDim(0, 100)), USize(UDim(0, 200), UDim(0, height)));
        return combo;
    }
    static Rectf Local(const Window* child) {
        const Vector2f origin = child->getParent()->getUnclippedOuterRect().get().getPosition();
        const Rectf rect = child->getUnclippedOuterRect().get();
        return Rectf(rect.getPosition() - origin, rect.getSize());
    }
};

TEST_F(ComboboxTest, TheEditLineAndTheButtonTakeOneAndAHalfLineSpacings) {
    const float line = 1.5f * Root()->getFont()->getLineSpacing();
    struct Case {
        float height;
        float listHeight; // relative
    };
    // The list gets what the edit line leaves, as a share of the whole height. With a line of 30,
    // for example, a height of 150 would leave 1 - 30 / 150 = 0.8. At height 0 no share can be
    // worked out, so the list keeps the full 1 and starts at 0.
    const Case cases[] = {
        {150, 1 - line / 150},
        {line, 0}, // no room left for the list
        {0, 1},    // no height to divide by
    };
    for (const Case& c : cases) {
        TLCombobox* combo = MakeCombobox(c.height);
        EXPECT_FLOAT_EQ(combo->getEditLineHeight(), line);
        Window* button = combo->getChild(Combobox::ButtonName);
        Window* editbox = combo->getChild(Combobox::EditboxName);
        Window* list = combo->getChild(Combobox::DropListName);
        EXPECT_EQ(button->getType(), "TambleLook/Button");
        EXPECT_EQ(editbox->getType(), "TambleLook/Editbox");
        EXPECT_EQ(list->getType(), "TambleLook/ComboDropList");
        // The button is a square as high as the edit line and sits at the right end; the edit box
        // takes the remaining width.
        EXPECT_EQ(button->getSize(), USize(UDim(0, line), UDim(0, line))) << c.height;
        EXPECT_EQ(button->getPosition(), UVector2(UDim(0, 200 - line), UDim(0, 0)));
        EXPECT_EQ(editbox->getSize(), USize(UDim(0, 200 - line), UDim(0, line)));
        // A height such as 1.5 line spacings can be a fraction, while the window is sized in whole
        // pixels. The position is compared with that size; the small tolerance two lines below
        // covers the difference for the list's height.
        const float height = combo->getPixelSize().d_height; // in whole pixels
        EXPECT_FLOAT_EQ(list->getPosition().d_y.d_scale, height > 0 ? line / height : 0) << c.height;
        EXPECT_NEAR(list->getSize().d_height.d_scale, c.listHeight, 0.002f) << c.height;
        EXPECT_TRUE(button->isAlwaysOnTop());
        EXPECT_EQ(DrawnQuads(combo).size(), 0u) << "it draws through its children";
        WindowManager::getSingleton().destroyWindow(combo);
        // Empties the dead pool as well, so that the old window is really gone before the next
        // round reuses its name.
        WindowManager::getSingleton().cleanDeadPool();
    }
}

TEST_F(ComboboxTest, TheDropListOpensOutsideItsParentAndTakesTheChoice) {
    Window* parent = Create("DefaultWindow", "Parent");
    Root()->addChild(parent);
    // Only 40 pixels high, against 160 for the combobox, so the open list reaches beyond the
    // parent's bottom edge.
    parent->setArea(UVector2(UDim(0, 100), UDim(0, 100)), USize(UDim(0, 200), UDim(0, 40)));
    TLCombobox* combo = MakeCombobox(160);
    parent->addChild(combo);
    combo->setPosition(UVector2(UDim(0, 0), UDim(0, 0)));
    // The items delete themselves with their list by default, so the test does not free them.
    for (const char* text : {"Sand", "Gravel", "Cement"}) combo->addItem(new ListboxTextItem(text));
    auto* list = static_cast<TLComboDropList*>(combo->getChild(Combobox::DropListName));
    EXPECT_FALSE(list->isClippedByParent());
    const Rectf button = combo->getChild(Combobox::ButtonName)->getUnclippedOuterRect().get();
    Press(button.left() + 3, button.top() + 3);
    ASSERT_TRUE(combo->isDropDownListVisible());
    // Drawn below the parent's bottom edge: the frame, background and three items.
    const Rectf clip = list->getOuterRectClipper();
    EXPECT_GT(clip.bottom(), parent->getUnclippedOuterRect().get().bottom());
    const std::vector<Rectf> quads = DrawnQuads(list);
    // One background, eight frame pieces and at least one quad for each of the three items.
    EXPECT_GE(quads.size(), 1u + 8 + 3);
    // The middle of the second item.
    const float itemHeight = combo->getListboxItemFromIndex(0)->getPixelSize().d_height;
    // The first item spans 0 to 1 item heights and the second 1 to 2, so 1.5 hits the middle of
    // "Gravel". The render area is relative to the list, so the list's screen position is added.
    const Vector2f item = list->getUnclippedOuterRect().get().getPosition() +
                          Vector2f(10, list->getListRenderArea().top() + 1.5f * itemHeight);
    // The press that opened the list is finished over the button first; the choice is then a click
    // of its own on the item.
    Release(button.left() + 3, button.top() + 3);
    Press(item.d_x, item.d_y);
    Release(item.d_x, item.d_y);
    EXPECT_EQ(combo->getText(), "Gravel");
    EXPECT_FALSE(combo->isDropDownListVisible());
}

TEST_F(ComboboxTest, TheListAreaEndsAtTheFrameOrAtAVisibleBar) {
    TLCombobox* combo = MakeCombobox(120);
    auto* list = static_cast<TLComboDropList*>(combo->getChild(Combobox::DropListName));
    const Sizef size = list->getPixelSize();
    const Rectf edges = FrameEdges("StaticFrame");
    // Without a bar, each side of the area lies inside the frame by that side's own thickness.
    EXPECT_EQ(list->getListRenderArea(),
              Rectf(edges.left(), edges.top(), size.d_width - edges.right(), size.d_height - edges.bottom()));
    list->setShowVertScrollbar(true);
    Scrollbar* bar = list->getVertScrollbar();
    ASSERT_TRUE(bar->isVisible());
    // A visible bar replaces the right frame edge as the limit: its width is subtracted from the
    // list's, and the edge is not subtracted as well.
    EXPECT_FLOAT_EQ(list->getListRenderArea().right(), size.d_width - bar->getPixelSize().d_width);
}

} // namespace
