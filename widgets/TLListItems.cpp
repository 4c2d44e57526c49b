/*
 * Walks a list's items from the top, starting from the item area's corner less the scroll
 * positions, and draws those that overlap the area, clipped to it. The list box stops at the first
 * item below the area. The multi-column list goes through its rows and columns as a grid, with row
 * heights from the list and column widths from the header.
 */
#include "TLListItems.h"
#include <CEGUI/CoordConverter.h>
#include <CEGUI/widgets/ListHeader.h>
#include <CEGUI/widgets/Listbox.h>
#include <CEGUI/widgets/ListboxItem.h>
#include <CEGUI/widgets/MultiColumnList.h>
#include <CEGUI/widgets/Scrollbar.h>
#include <algorithm>

namespace CEGUI {
namespace TLListItems {

void DrawListbox(Listbox& list, const Rectf& area) {
    const float alpha = list.getEffectiveAlpha();
    // At least the area's width, so short items still fill the line.
    const float width = std::max(area.getWidth(), list.getWidestItemWidth());
    Vector2f position(area.left() - list.getHorzScrollbar()->getScrollPosition(),
                      area.top() - list.getVertScrollbar()->getScrollPosition());
    for (size_t i = 0; i < list.getItemCount(); ++i) {
        ListboxItem* item = list.getListboxItemFromIndex(i);
        const Rectf rect(position, Sizef(width, item->getPixelSize().d_height));
        // Advanced before the tests below, since a skipped item takes up height too. Scrolled by
        // 30 with items 20 high, the first is skipped and the second shows its lower half.
        position.d_y += rect.getHeight();
        if (rect.bottom() <= area.top()) continue;
        if (rect.top() >= area.bottom()) break;
        const Rectf clip = rect.getIntersection(area);
        item->draw(list.getGeometryBuffer(), rect, alpha, &clip);
    }
}

void DrawMultiColumnList(MultiColumnList& list, const Rectf& area) {
    const ListHeader* header = list.getListHeader();
    const float headerWidth = header->getPixelSize().d_width;
    const float alpha = list.getEffectiveAlpha();
    float y = area.top() - list.getVertScrollbar()->getScrollPosition();
    for (uint row = 0; row < list.getRowCount(); ++row) {
        const float height = list.getHighestRowItemHeight(row);
        float x = area.left() - list.getHorzScrollbar()->getScrollPosition();
        if (y + height > area.top() && y < area.bottom()) {
            for (uint column = 0; column < list.getColumnCount(); ++column) {
                // A column width can have a part relative to the header: 0.25 of a header 400 wide
                // is 100.
                const float width = CoordConverter::asAbsolute(header->getColumnWidth(column), headerWidth);
                // CEGUI's own look-up: by displayed row, not by row id.
                if (ListboxItem* item = list.MultiColumnList::getItemAtGridReference(MCLGridRef(row, column))) {
                    const Rectf rect(x, y, x + width, y + height);
                    const Rectf clip = rect.getIntersection(area);
                    if (clip.getWidth() > 0) item->draw(list.getGeometryBuffer(), rect, alpha, &clip);
                }
                // Empty cells advance x as well, which keeps later cells under their headings.
                x += width;
            }
        }
        y += height;
    }
}

} // namespace TLListItems
} // namespace CEGUI
