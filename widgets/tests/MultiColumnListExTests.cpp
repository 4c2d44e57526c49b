/*
 * Tests the list widgets, above all the multi-column list whose rows can be hidden and shown
 * again. That list is addressed by record ids, which cover hidden rows too, while the CEGUI base
 * class is addressed by the position of displayed rows. The helpers compare both views, and a
 * counting item shows when cells are deleted. A second fixture checks the plain list, the list box
 * and the header segment by their sizes and the quads they draw.
 */
#include <string>
#include <vector>
#include "NullGui.h"
#include "TLListbox.h"
#include "TLListHeaderSegment.h"
#include "TLMultiColumnList.h"
#include "TLMultiColumnListEx.h"

using namespace CEGUI;

namespace {

// A list item that counts its instances, to see who deletes it.
class CountedItem : public ListboxTextItem {
public:
    // Keeps a reference to the counter, which must therefore outlive the item: the destructor
    // still writes to it.
    explicit CountedItem(const String& text, int& alive) : ListboxTextItem(text), d_alive(alive) { ++d_alive; }
    ~CountedItem() override { --d_alive; }

private:
    int& d_alive;
};

class MultiColumnListExTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        list = static_cast<TLMultiColumnListEx*>(Create(TLMultiColumnListEx::WidgetTypeName, "List"));
        Root()->addChild(list);
        list->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 300), UDim(0, 200)));
        // The column ids are 0 and 1. The tests put their cells in column 0 only, so column 1
        // stays empty.
        list->addColumn("Name", 0, UDim(0, 120));
        list->addColumn("Cost", 1, UDim(0, 80));
    }
    // Rows "r0" ... with ids 0 ..., named in their first cell.
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            // An id equal to the number of records appends. With two records, hidden or not, the
            // next row gets id 2 and the text "r2".
            const uint id = list->getRecordCount();
            list->addRow(id);
            // The row is added empty and then given its cell. The list takes ownership of the
            // item, so the tests never delete one.
            list->setRecordItem(new CountedItem("r" + std::to_string(id), alive), id, 0);
        }
    }
    // The first cells of the displayed rows, top to bottom.
    std::vector<std::string> Displayed() const {
        std::vector<std::string> texts;
        for (uint row = 0; row < list->getRowCount(); ++row) {
            // The qualified call skips the override and reads CEGUI's own grid, where row is a
            // display position. Without the qualifier, the same number would be taken as a record
            // id.
            const ListboxItem* item = list->MultiColumnList::getItemAtGridReference(MCLGridRef(row, 0));
            texts.push_back(item ? item->getText().c_str() : "");
        }
        return texts;
    }
    // Every displayed row carries its record's id, in id order.
    void ExpectIdsInOrder() const {
        uint previous = 0;
        for (uint row = 0; row < list->getRowCount(); ++row) {
            const uint id = list->getRowID(row);
            // Guards the lookups below, which throw for an id past the records. ASSERT leaves only
            // this helper, not the test that called it.
            ASSERT_LT(id, list->getRecordCount());
            EXPECT_TRUE(list->isRowVisible(id));
            // The cell found by id must be the very same object as the one found by display
            // position.
            EXPECT_EQ(list->getItemAtGridReference(MCLGridRef(id, 0)),
                      list->MultiColumnList::getItemAtGridReference(MCLGridRef(row, 0)));
            // The first row has nothing before it to compare with. Ids may skip hidden rows, as in
            // 0, 4, but must rise strictly.
            if (row > 0) {
                EXPECT_GT(id, previous);
            }
            previous = id;
        }
    }
    // Looks a cell up by record id, so it works for hidden rows too; "-" stands for an empty cell.
    String Cell(uint id) const {
        const ListboxItem* item = list->getItemAtGridReference(MCLGridRef(id, 0));
        return item ? item->getText() : String("-");
    }

    TLMultiColumnListEx* list = nullptr;
    // The number of CountedItem objects now in existence.
    int alive = 0;
};

TEST_F(MultiColumnListExTest, HiddenRowsComeBackInTheirPlacesWithTheirCells) {
    AddRows(5);
    // Both ends are included: ids 1, 2 and 3 go, and 0 and 4 stay.
    list->HideRows(1, 3);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"r0", "r4"}));
    // Hidden rows are read by id; hiding one again or showing a shown one changes nothing.
    EXPECT_EQ(Cell(2), "r2");
    list->HideRow(2);
    list->ShowRow(4, 0);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"r0", "r4"}));
    list->ShowRows(1, 3);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4"}));
    ExpectIdsInOrder();
    EXPECT_EQ(alive, 5); // nothing deleted on the way
    // With user sorting off, a click on the header can't put the rows out of id order.
    EXPECT_FALSE(list->isUserSortControlEnabled());
}

TEST_F(MultiColumnListExTest, RowIdsFollowInsertsInTheMiddleAndRemovals) {
    AddRows(4);
    list->HideRow(2);
    // A row inserted with id 1 moves the later rows up by one, the hidden one too.
    EXPECT_EQ(list->addRow(1), 1u);
    list->setRecordItem(new CountedItem("new", alive), 1, 0);
    EXPECT_EQ(list->getRecordCount(), 5u);
    // "r2" had id 2 and now has id 3, and it is still hidden.
    EXPECT_EQ(Cell(3), "r2");
    EXPECT_FALSE(list->isRowVisible(3));
    list->ShowRows(3, 3);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"r0", "new", "r1", "r2", "r3"}));
    ExpectIdsInOrder();

    // A removal moves the later rows down, displayed or hidden.
    list->HideRow(4);
    // Removes "new". The ids after it drop by one, so the hidden "r3" goes from 4 to 3.
    list->RemoveRow(1);
    EXPECT_EQ(list->getRecordCount(), 4u);
    EXPECT_EQ(Cell(3), "r3");
    EXPECT_FALSE(list->isRowVisible(3));
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"r0", "r1", "r2"}));
    // The second argument is the display position; the current row count places the row after the
    // last one shown.
    list->ShowRow(3, list->getRowCount());
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"r0", "r1", "r2", "r3"}));
    ExpectIdsInOrder();
    // Four items, plus "new", minus "new" when its row was removed.
    EXPECT_EQ(alive, 4);
}

TEST_F(MultiColumnListExTest, TheCellsOfHiddenRowsAreDeletedWithTheirRowOrTheList) {
    AddRows(3);
    list->HideRows(0, 1);
    // Removes "r0", so the hidden "r1" takes over id 0 and "r2" takes id 1.
    list->RemoveRow(0); // hidden: CEGUI's grid is left alone
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"r2"}));
    // A hidden cell replaced goes too.
    list->setRecordItem(new CountedItem("again", alive), 0, 0);
    // The new item raised the count to 3, and deleting the replaced "r1" brought it back to 2.
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(Cell(0), "again");
    // The list pointer must not be used after this. The cells go only when the dead pool is
    // emptied.
    WindowManager::getSingleton().destroyWindow(list);
    WindowManager::getSingleton().cleanDeadPool();
    // One hidden cell, "again", and one displayed cell, "r2", are both gone.
    EXPECT_EQ(alive, 0);
}

TEST_F(MultiColumnListExTest, RowIdsBeyondTheRowsAreRefused) {
    AddRows(2);
    // With two rows, id 2 would still append, but 3 would leave a gap. The other calls need an
    // existing row, so they refuse 2 already.
    EXPECT_THROW(list->addRow(3), InvalidRequestException);
    EXPECT_THROW(list->HideRow(2), InvalidRequestException);
    EXPECT_THROW(list->ShowRow(2, 0), InvalidRequestException);
    EXPECT_THROW(list->RemoveRow(2), InvalidRequestException);
    EXPECT_THROW(list->getItemAtGridReference(MCLGridRef(2, 0)), InvalidRequestException);
    // A null item keeps the refused call from raising the question of who owns it.
    EXPECT_THROW(list->setRecordItem(nullptr, 2, 0), InvalidRequestException);
    EXPECT_EQ(list->getRecordCount(), 2u);
    EXPECT_EQ(list->getRowCount(), 2u);
}

TEST_F(MultiColumnListExTest, ARangeSelectionStartingInAHiddenRowDoesNotThrow) {
    AddRows(3);
    list->setSelectionMode(MultiColumnList::RowMultiple);
    DrawnQuads(list);
    const Rectf area = list->getListRenderArea();
    const float rowHeight = list->getHighestRowItemHeight(0);
    const Vector2f corner = list->getUnclippedOuterRect().get().getPosition();
    // The render area is relative to the window and mouse input to the screen, so the window's
    // corner is added. Half a row height hits the middle of the first row.
    Press(corner.d_x + area.left() + 5, corner.d_y + area.top() + rowHeight * 0.5f);
    Release(corner.d_x + area.left() + 5, corner.d_y + area.top() + rowHeight * 0.5f);
    // The click must have selected "r0", or the range below would not start from the row about to
    // be hidden.
    ASSERT_TRUE(list->getItemAtGridReference(MCLGridRef(0, 0))->isSelected());
    list->HideRow(0);
    // Shift-click on the second row: CEGUI selects from the last item clicked, now hidden.
    Context().injectKeyDown(Key::LeftShift);
    // With "r0" hidden, 1.5 row heights down is the second displayed row, which is id 2.
    Press(corner.d_x + area.left() + 5, corner.d_y + area.top() + rowHeight * 1.5f);
    Context().injectMouseButtonUp(LeftButton);
    Context().injectKeyUp(Key::LeftShift);
    EXPECT_TRUE(list->getItemAtGridReference(MCLGridRef(2, 0))->isSelected());
}

// --- the list looks -------------------------------------------------------------

class ListLookTest : public TambleLookTest::NullGui {};

TEST_F(ListLookTest, TheLastColumnMakesRoomForTheVerticalScrollbar) {
    auto* list = static_cast<TLMultiColumnList*>(Create(TLMultiColumnList::WidgetTypeName, "Plain"));
    Root()->addChild(list);
    list->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 300), UDim(0, 120)));
    // Without columns, nothing to narrow.
    list->getVertScrollbar()->show();
    // Showing and hiding the bar must also work while there is no last column to resize.
    list->getVertScrollbar()->hide();
    list->addColumn("Name", 0, UDim(0, 100));
    list->addColumn("Cost", 1, UDim(0, 100));
    Scrollbar* bar = list->getVertScrollbar();
    ASSERT_FALSE(bar->isVisible());
    // Twenty rows don't fit in a height of 120, so the vertical bar comes out.
    for (int i = 0; i < 20; ++i) list->addRow(new ListboxTextItem("Row " + PropertyHelper<int>::toString(i)), 0, i);
    ASSERT_TRUE(bar->isVisible());
    // The last column gives up the bar's width and 5 pixels more. A bar 13 wide would leave 100 -
    // 18 = 82.
    const float narrowed = 100 - (bar->getPixelSize().d_width + 5);
    EXPECT_FLOAT_EQ(list->getColumnHeaderWidth(1).d_offset, narrowed);
    EXPECT_FLOAT_EQ(list->getColumnHeaderWidth(0).d_offset, 100);
    // Emptying the list hides the bar, and the last column gets its full width back.
    list->resetList();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FLOAT_EQ(list->getColumnHeaderWidth(1).d_offset, 100);
}

TEST_F(ListLookTest, AListBoxTakesItsBackgroundFromItsProperty) {
    auto* list = static_cast<TLListbox*>(Create(TLListbox::WidgetTypeName, "Box"));
    Root()->addChild(list);
    list->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 200), UDim(0, 100)));
    EXPECT_EQ(list->getBackgroundImage(), TLLook::ImageOf("TambleLook", "Background"));
    list->setProperty("BackgroundImage", "TambleLook/TooltipMiddle");
    EXPECT_EQ(list->getProperty("BackgroundImage"), "TambleLook/TooltipMiddle");
    // The background starts inside the frame: the first quad drawn.
    const std::vector<Rectf> quads = DrawnQuads(list);
    // Stops here if nothing was drawn, since the next check reads the first quad.
    ASSERT_FALSE(quads.empty());
    const TLFrame& frame = list->getFrame();
    // The right and bottom edges are the window's size of 200 by 100 less the frame's thickness on
    // those sides.
    EXPECT_EQ(quads[0], Rectf(frame.getLeftWidth(), frame.getTopHeight(), 200 - frame.getRightWidth(),
                              100 - frame.getBottomHeight()));
    list->addItem(new ListboxTextItem("Bricks"));
    EXPECT_GT(DrawnQuads(list).size(), quads.size()); // the item's glyphs
}

TEST_F(ListLookTest, AHeaderSegmentPutsItsTextAfterItsSortArrow) {
    auto* segment = static_cast<TLListHeaderSegment*>(Create(TLListHeaderSegment::WidgetTypeName, "Segment"));
    Root()->addChild(segment);
    segment->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 120), UDim(0, 24)));
    segment->setText("W");
    const float arrow = TLLook::ImageOf("TambleLook", "SmallUpArrow")->getRenderedSize().d_width;
    // Uses at(), so a missing glyph throws instead of reading past the end.
    const auto textLeft = [&](const std::vector<Rectf>& quads, size_t glyph) { return quads.at(glyph).left(); };
    // Unsorted: the backdrop, the splitter, the frame's 8 pieces, then the glyph.
    std::vector<Rectf> quads = DrawnQuads(segment);
    // 1 + 1 + 8 + 1, which puts the glyph at index 10.
    ASSERT_EQ(quads.size(), 11u);
    EXPECT_EQ(quads[1].right(), 120); // the splitter at the right edge
    const float unsorted = textLeft(quads, 10);
    segment->setSortDirection(ListHeaderSegment::Ascending);
    quads = DrawnQuads(segment);
    // The sort arrow comes before the text, so it takes index 10 and the glyph moves to 11.
    ASSERT_EQ(quads.size(), 12u);
    const float arrowLeft = quads[10].left();
    // The arrow is indented by half its width. Adding 0.5 and truncating rounds to the nearest
    // pixel: an arrow 9 wide starts at 5.
    EXPECT_EQ(arrowLeft, static_cast<int>(0.5f * arrow + 0.5f));
    // The text moves by the indent plus the arrow itself, rounded the same way: 14 pixels for an
    // arrow 9 wide.
    EXPECT_EQ(textLeft(quads, 11) - unsorted, static_cast<int>(1.5f * arrow + 0.5f));
}

} // namespace
