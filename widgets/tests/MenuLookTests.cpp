/*
 * Tests how menu bars, pop-up menus and their items draw, highlight and size themselves. The
 * fixture builds one small tree for each test: a bar holding one item, that item's pop-up with two
 * items, and a sub-menu under the second of them. The tests read back the quads and colours drawn
 * for a window and rely on their order: with a highlight, the frame's 8 pieces come first, then
 * the background, then an arrow if there is one, then one quad for each glyph.
 */
#include "NullGui.h"
#include "TLMenubar.h"
#include "TLMenubarItem.h"
#include "TLPopupMenu.h"
#include "TLPopupMenuItem.h"

using namespace CEGUI;

namespace {

class MenuLookTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the windows below are created and attached
        // through it.
        NullGui::SetUp();
        bar = static_cast<TLMenubar*>(Create(TLMenubar::WidgetTypeName, "Bar"));
        Root()->addChild(bar);
        bar->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 400), UDim(0, 24)));
        site = static_cast<TLMenubarItem*>(Create(TLMenubarItem::WidgetTypeName, "Site"));
        site->setText("Site");
        bar->addChild(site);
        popup = static_cast<TLPopupMenu*>(Create(TLPopupMenu::WidgetTypeName, "Popup"));
        // CEGUI makes a pop-up menu added to a menu item that item's own pop-up, which
        // openPopupMenu() then opens. The sub-menu is attached to its item in the same way.
        site->addChild(popup);
        hire = AddItem(popup, "Hire");
        orders = AddItem(popup, "Orders");
        sub = static_cast<TLPopupMenu*>(Create(TLPopupMenu::WidgetTypeName, "Sub"));
        orders->addChild(sub);
        AddItem(sub, "Fire");
    }
    // The text serves as the window's name too. Siblings in CEGUI need different names, so two
    // items of one menu can't share a text.
    TLPopupMenuItem* AddItem(Window* menu, const String& text) {
        auto* item = static_cast<TLPopupMenuItem*>(Create(TLPopupMenuItem::WidgetTypeName, text));
        item->setText(text);
        menu->addChild(item);
        return item;
    }

    // These pointers are set in SetUp and only borrowed, since CEGUI's window manager owns the
    // windows.
    TLMenubar* bar = nullptr;
    TLMenubarItem* site = nullptr;
    TLPopupMenu* popup = nullptr;
    TLPopupMenu* sub = nullptr;
    TLPopupMenuItem* hire = nullptr;
    TLPopupMenuItem* orders = nullptr;
};

TEST_F(MenuLookTest, AnItemShowsItsStateHighlightAndItsSubMenuArrow) {
    const std::vector<Rectf> plain = DrawnQuads(site);
    // One quad for each letter of "Site".
    ASSERT_EQ(plain.size(), 4u) << "the text only";
    const Colour white = site->getNormalTextColour();
    EXPECT_EQ(white.getARGB() & 0xFFFFFF, 0xFFFFFFu);

    // Hovered: the frame and the background, then the text.
    MoveMouseTo(site->getUnclippedOuterRect().get().getPosition().d_x + 5, 10);
    std::vector<Colour> colours = DrawnColours(site);
    // Indices 0 to 7 are the frame, 8 is the background and 9 to 12 are the glyphs.
    ASSERT_EQ(colours.size(), 8u + 1 + 4);
    EXPECT_EQ(colours[0].getARGB() & 0xFFFFFF, 0xA7C7FFu);
    EXPECT_EQ(colours[8].getARGB() & 0xFFFFFF, 0xA7C7FFu);

    // Opened: the opened colour while the pointer is elsewhere.
    site->openPopupMenu();
    // Moves the pointer off the item, so that the hover colour can't stand in for the opened one.
    MoveMouseTo(900, 700);
    ASSERT_TRUE(site->isOpened());
    colours = DrawnColours(site);
    ASSERT_EQ(colours.size(), 13u);
    EXPECT_EQ(colours[0], site->getOpenedColour());

    // A pop-up item with a sub-menu shows its black arrow, even unlit; pointing left once open.
    std::vector<Rectf> quads = DrawnQuads(orders);
    colours = DrawnColours(orders);
    // The arrow is quad 0, followed by the six letters of "Orders".
    ASSERT_EQ(quads.size(), 1u + 6);
    const Sizef size = orders->getPixelSize();
    const Sizef arrow = ImageSize("PopupMenuArrowRight");
    // The arrow is centred in a square at the item's right end, whose side is the item's height.
    // For an item of 100 by 20 and an arrow of 8 by 10, the left edge is 100 - 20 + (20 - 8) / 2 =
    // 86 and the top is 5.
    EXPECT_EQ(quads[0], Rectf(Vector2f(size.d_width - size.d_height + (size.d_height - arrow.d_width) * 0.5f,
                                       (size.d_height - arrow.d_height) * 0.5f),
                              arrow));
    EXPECT_EQ(colours[0].getARGB() & 0xFFFFFF, 0u);
    EXPECT_EQ(DrawnQuads(hire).size(), 4u) << "no sub-menu, no arrow";
    orders->openPopupMenu();
    // Frame, background, arrow and six glyphs, 16 in all: an open sub-menu lights its item without
    // the pointer.
    EXPECT_EQ(DrawnQuads(orders).size(), 8u + 1 + 1 + 6);

    // Disabled: no highlight, no arrow, the text in the disabled colour.
    orders->setEnabled(false);
    colours = DrawnColours(orders);
    // Only the glyphs are left, although the sub-menu was opened before, so index 0 is now the
    // first letter.
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_EQ(colours[0], orders->getDisabledTextColour());
}

TEST_F(MenuLookTest, MenusSizeToTheirContentAndTheirFrame) {
    // The frame's thickness is read from its images, so the expected sizes follow the imageset.
    const float L = ImageSize("PopupMenuFrameLeft").d_width, R = ImageSize("PopupMenuFrameRight").d_width;
    const float T = ImageSize("PopupMenuFrameTop").d_height, B = ImageSize("PopupMenuFrameBottom").d_height;
    popup->sizeToContent();
    // The width is that of the widest item. The height adds up both items and the single gap
    // between them.
    const Sizef content(std::max(hire->getItemPixelSize().d_width, orders->getItemPixelSize().d_width),
                        hire->getItemPixelSize().d_height + orders->getItemPixelSize().d_height +
                            popup->getItemSpacing());
    // Windows are sized in whole pixels.
    EXPECT_NEAR(popup->getPixelSize().d_width, content.d_width + L + R, 0.5f);
    EXPECT_NEAR(popup->getPixelSize().d_height, content.d_height + T + B, 0.5f);
    // Built from the pop-up's actual pixel size, already rounded, so this comparison can be exact.
    EXPECT_EQ(popup->getItemRenderArea(), Rectf(Vector2f(L, T), popup->getPixelSize() - Sizef(L + R, T + B)));
    // The items lie inside the frame.
    EXPECT_EQ(hire->getUnclippedOuterRect().get().getPosition() - popup->getUnclippedOuterRect().get().getPosition(),
              Vector2f(L, T));

    // A pop-up item is as wide as its text after its offset, and the right arrow, sub-menu or not.
    EXPECT_FLOAT_EQ(hire->getItemPixelSize().d_width,
                    hire->getFont()->getTextExtent("Hire") + 20 + ImageSize("PopupMenuArrowRight").d_width);
    // The bar has no frame, so its items may use the whole window.
    EXPECT_EQ(bar->getItemRenderArea(), Rectf(0, 0, 400, 24));
    bar->sizeToContent();
    // Site is the bar's only item, so the bar shrinks to exactly that item, within rounding.
    EXPECT_NEAR(bar->getPixelSize().d_width, site->getItemPixelSize().d_width, 0.5f);
    EXPECT_NEAR(bar->getPixelSize().d_height, site->getItemPixelSize().d_height, 0.5f);
}

TEST_F(MenuLookTest, ThePopupsGradientRunsAcrossItsFrameAndItsBackground) {
    popup->sizeToContent();
    // No item has opened the pop-up here, so the test shows it itself before reading what it
    // draws.
    popup->show();
    const std::vector<Colour> colours = DrawnColours(popup);
    ASSERT_EQ(colours.size(), 8u + 1);
    // The background's corner takes the colour of the menu's gradient at that point.
    const std::vector<Rectf> quads = DrawnQuads(popup);
    const Vector2f corner(ImageSize("PopupMenuFrameLeft").d_width, ImageSize("PopupMenuFrameTop").d_height);
    EXPECT_EQ(quads[8].getPosition(), corner);
    const Sizef size = popup->getPixelSize();
    // The gradient is sampled by fractions of the whole menu, not of the background. With a menu
    // of 100 by 50 and a frame 5 thick, the point is (0.05, 0.1).
    const Colour expected =
        popup->getBackgroundColours().getColourAtPoint(corner.d_x / size.d_width, corner.d_y / size.d_height);
    // The tolerance is smaller than one step of an 8-bit colour channel, 1/255 or about 0.0039.
    EXPECT_NEAR(colours[8].getBlue(), expected.getBlue(), 0.002f);
    EXPECT_NEAR(colours[8].getRed(), expected.getRed(), 0.002f);
    EXPECT_EQ(colours[0], popup->getBackgroundColours().d_top_left) << "the frame: the whole gradient";
    EXPECT_EQ(DrawnQuads(bar).size(), 1u + 0) << "the bar draws its background only";
}

} // namespace
