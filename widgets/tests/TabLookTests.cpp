#include "NullGui.h"
#include "TLTabButton.h"
#include "TLTabControl.h"
#include "TLTabPane.h"

using namespace CEGUI;

namespace {

class TabLookTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        tabs = static_cast<TLTabControl*>(Create(TLTabControl::WidgetTypeName, "Tabs"));
        Root()->addChild(tabs);
        tabs->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 300), UDim(0, 200)));
        tabs->setTabHeight(UDim(0, 30));
    }
    Window* AddTab(const String& name) {
        Window* page = Create("DefaultWindow", name);
        page->setText(name);
        tabs->addChild(page);
        return page;
    }
    TLTabButton* Button(size_t index) {
        return static_cast<TLTabButton*>(
            tabs->getChild(TabControl::TabButtonPaneName)
                ->getChild(TabControl::TabButtonName + tabs->getTabContentsAtIndex(index)->getName()));
    }

    TLTabControl* tabs = nullptr;
};

TEST_F(TabLookTest, TheSelectedTabReachesTheTopAndTheOthersStartLowerWithALowerEdge) {
    AddTab("Site");
    AddTab("Crew");
    TLTabButton* selected = Button(0);
    TLTabButton* other = Button(1);
    ASSERT_TRUE(selected->isSelected());
    EXPECT_EQ(selected->getType(), "TambleLook/TabButton");
    const size_t glyphs = 4;

    std::vector<Rectf> quads = DrawnQuads(selected);
    ASSERT_EQ(quads.size(), 6u + glyphs) << "six pieces: no lower row";
    EXPECT_EQ(quads[0].top(), 0);
    quads = DrawnQuads(other);
    ASSERT_EQ(quads.size(), 9u + glyphs) << "nine pieces";
    EXPECT_EQ(quads[0].top(), 3);
    const float height = other->getPixelSize().d_height;
    EXPECT_EQ(quads[8].bottom(), height) << "the lower edge along the bottom";
    // The middle runs from white to grey.
    std::vector<Colour> colours = DrawnColours(other);
    EXPECT_EQ(colours[4], Colour(1, 1, 1, 1));

    // Hovered, an unselected tab takes the selected pieces and keeps its drop.
    const Rectf rect = other->getUnclippedOuterRect().get();
    MoveMouseTo(rect.left() + 5, rect.top() + 10);
    quads = DrawnQuads(other);
    ASSERT_EQ(quads.size(), 6u + glyphs);
    EXPECT_EQ(quads[0].top(), 3);
    EXPECT_FLOAT_EQ(quads[3].bottom(), height) << "its middle reaches the bottom";

    // Hovering the selected tab changes nothing.
    const std::vector<Rectf> unhovered = DrawnQuads(selected);
    const Rectf selectedRect = selected->getUnclippedOuterRect().get();
    MoveMouseTo(selectedRect.left() + 5, selectedRect.top() + 10);
    EXPECT_EQ(DrawnQuads(selected), unhovered);
}

TEST_F(TabLookTest, TheFillerSpansThePaneAndThenStartsAfterTheLastTab) {
    const float fillerHeight = ImageSize(TLTabControl::FillerImageName).d_height;
    EXPECT_EQ(tabs->getFillerArea(), Rectf(Vector2f(0, 30 - fillerHeight), Sizef(300, fillerHeight)));
    AddTab("Site");
    AddTab("Crew");
    const float right = Button(1)->getUnclippedOuterRect().get().right();
    EXPECT_EQ(tabs->getFillerArea(), Rectf(Vector2f(right, 30 - fillerHeight), Sizef(300 - right, fillerHeight)));
    const std::vector<Rectf> quads = DrawnQuads(tabs);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0], tabs->getFillerArea());

    // The pane below the tabs, of the module's type; a click on a tab selects it.
    Window* pane = tabs->getChild(TabControl::ContentPaneName);
    EXPECT_EQ(pane->getType(), "TambleLook/TabPane");
    EXPECT_EQ(pane->getUnclippedOuterRect().get(), Rectf(0, 30, 300, 200));
    const Rectf crew = Button(1)->getUnclippedOuterRect().get();
    Press(crew.left() + 5, crew.top() + 10);
    Release(crew.left() + 5, crew.top() + 10);
    EXPECT_EQ(tabs->getSelectedTabIndex(), 1u);
    EXPECT_TRUE(tabs->getTabContentsAtIndex(1)->isVisible());
    EXPECT_FALSE(tabs->getTabContentsAtIndex(0)->isVisible());
}

TEST_F(TabLookTest, ThePaneIsDrawnFromSixPieces) {
    auto* pane = static_cast<TLTabPane*>(Create(TLTabPane::WidgetTypeName, "Pane"));
    Root()->addChild(pane);
    pane->setSize(USize(UDim(0, 200), UDim(0, 100)));
    const float lw = ImageSize("TabPaneLeft").d_width, rw = ImageSize("TabPaneRight").d_width;
    const float lh = ImageSize("TabPaneLower").d_height;
    const std::vector<Rectf> quads = DrawnQuads(pane);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[2], Rectf(Vector2f(lw, 0), Sizef(200 - lw - rw, 100 - lh))) << "the middle";
    EXPECT_EQ(quads[5], Rectf(Vector2f(200 - rw, 100 - lh), Sizef(rw, lh))) << "the lower right";
    const std::vector<Colour> colours = DrawnColours(pane);
    EXPECT_NEAR(colours[2].getBlue(), 0.9451f, 0.002f) << "warm white";
}

} // namespace
