/*
 * Exercises a drop-down list box together with the list it opens: filling and clearing, selecting
 * by code and by mouse, the size of the open list, and tooltips. A counter subscribed to the
 * selection event tells choices made by the user from changes made by code. Mouse tests first open
 * the list and draw it, then take the item rectangles from the list and click or hover inside
 * them.
 */
#include <string>
#include <vector>
#include "NullGui.h"
#include "TLWidgetDropDownList.h"
#include "TLWidgetDropDownListbox.h"

using namespace CEGUI;

namespace {

// A drop-down list box at (100, 100), 200 x 24.
class DropDownTest : public TambleLookTest::NullGui {
protected:
    // The handler captures the fixture and counts each event; returning true marks the event as
    // handled.
    void SetUp() override {
        NullGui::SetUp();
        box = static_cast<TLWidgetDropDownListbox*>(Create(TLWidgetDropDownListbox::WidgetTypeName, "Crews"));
        Root()->addChild(box);
        box->setArea(UVector2(UDim(0, 100), UDim(0, 100)), USize(UDim(0, 200), UDim(0, 24)));
        box->subscribeEvent(WidgetDropDownListbox::EventSelectionChanged, [this](const EventArgs&) {
            ++changes;
            return true;
        });
    }
    // Keys run from "k0" on every call, so a test that fills twice clears the box in between to
    // keep them unique.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            box->AddItem("k" + n, "Crew " + n, "", "", "");
        }
    }
    // Opens the list with a click on the field and draws it.
    void Open() {
        // The point is 50 pixels into the field and 12 down, half of its height of 24. Tests read
        // the item rectangles only after the drawing made here.
        Press(150, 112);
        Release(150, 112);
        DrawnQuads(box->getDropList());
    }
    void ClickAt(const Vector2f& point) {
        Press(point.d_x, point.d_y);
        Release(point.d_x, point.d_y);
    }

    TLWidgetDropDownListbox* box = nullptr;
    int changes = 0;
};

TEST_F(DropDownTest, TheFirstItemIsSelectedAndClearingLeavesNoSelection) {
    EXPECT_EQ(box->GetSelectedItem(), nullptr);
    Fill(3);
    ASSERT_NE(box->GetSelectedItem(), nullptr);
    EXPECT_EQ(box->GetSelectedItem()->key, "k0");
    box->Clear();
    EXPECT_EQ(box->GetSelectedItem(), nullptr);
    EXPECT_EQ(box->getSelectedIndex(), WidgetDropDownListbox::NoSelection);
    // Neither the automatic choice of the first item nor its loss through Clear counts as a change
    // by the user.
    EXPECT_EQ(changes, 0);
}

TEST_F(DropDownTest, SelectionsBeyondAByteReachTheirOwnItem) {
    Fill(300);
    // 127 and 128 lie on either side of the signed byte limit, 255 and 256 on either side of the
    // unsigned one, and 299 is the last item. An index cut to a byte would turn 256 into 0 and
    // select "k0".
    const size_t cases[] = {127, 128, 255, 256, 299};
    for (size_t index : cases) {
        box->SetSelectedItem(index);
        ASSERT_NE(box->GetSelectedItem(), nullptr) << index;
        EXPECT_EQ(box->GetSelectedItem()->key, "k" + std::to_string(index));
    }
    // 300 is one past the end. The refused call must leave the earlier selection of 299 in place.
    EXPECT_THROW(box->SetSelectedItem(300), std::out_of_range);
    EXPECT_EQ(box->GetSelectedItem()->key, "k299");
    EXPECT_EQ(changes, 0); // selecting by code fires nothing
}

TEST_F(DropDownTest, TheOpenListShowsItsRowsWithinItsLimits) {
    WidgetDropDownList* list = box->getDropList();
    const float row = list->getItemHeight();
    const TLFrame frame = TLDropDownFrame();
    const struct {
        int items;
        unsigned rows;
        bool scrolls;
    } cases[] = {{3, 3, false}, {7, 5, true}};
    // Three items get three rows and no bar. Seven items are held to five rows, and the bar's
    // document is then as high as all seven.
    for (const auto& c : cases) {
        box->Clear();
        Fill(c.items);
        EXPECT_EQ(list->getVisibleCount(), c.rows);
        EXPECT_EQ(list->getScrollbar()->isVisible(), c.scrolls);
        EXPECT_NEAR(list->getPixelSize().d_height, frame.getTopHeight() + frame.getBottomHeight() + row * c.rows, 0.5f);
        if (c.scrolls) {
            EXPECT_FLOAT_EQ(list->getScrollbar()->getDocumentSize(), row * c.items);
        }
    }
    // Below the field, as wide as the field.
    EXPECT_EQ(list->getUnclippedOuterRect().get().getPosition(), Vector2f(100, 124));
    EXPECT_EQ(list->getPixelSize().d_width, 175);
}

TEST_F(DropDownTest, ChoosingAnItemFiresOnceAndClosesTheList) {
    Fill(3);
    WidgetDropDownList* list = box->getDropList();
    Open();
    ASSERT_TRUE(list->isVisible());
    // Beside the items: the list stays open, the tooltip goes.
    box->setTooltipText("old");
    // One pixel below the inner area, so the click lands on the list but on no item.
    const Rectf inner = list->getUnclippedInnerRect().get();
    ClickAt(Vector2f(inner.left() + 20, inner.bottom() + 1));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(box->getTooltipText(), "");
    EXPECT_EQ(changes, 0);

    // Index 1 is the second item, "k1". Choosing it differs from the automatic first selection, so
    // one press and release must give one event.
    const Rectf second = list->GetItem(1).rect;
    ClickAt(Vector2f(second.left() + 20, second.top() + 4));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->GetSelectedItem()->key, "k1");
}

TEST_F(DropDownTest, ATextWiderThanItsRowIsItsTooltip) {
    box->AddItem("short", "Masons", "", "", "");
    box->AddItem("long", "Carpenters, joiners and every other wood worker on the site", "", "", "");
    box->AddItem("own", "Roofers", "Roofs and gutters", "", "");
    WidgetDropDownList* list = box->getDropList();
    Open();
    // A text that fits has no tooltip, one that is too wide shows itself, and an item with its own
    // tooltip shows that even though its text is short.
    const char* const expected[] = {"", "Carpenters, joiners and every other wood worker on the site",
                                    "Roofs and gutters"};
    for (size_t i = 0; i < 3; ++i) {
        const Rectf rect = list->GetItem(i).rect;
        MoveMouseTo(rect.left() + 10 + i, rect.top() + 4);
        EXPECT_EQ(list->getTooltipText(), expected[i]) << i;
    }
}

} // namespace
