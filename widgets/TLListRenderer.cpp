/*
 * Sizes a list box to its items by adding whatever surrounds the item area to the extent of the
 * items.
 */
#include "TLListRenderer.h"
#include "TLMetrics.h"

namespace CEGUI {

void TLListboxRenderer::resizeListToContent(bool fitWidth, bool fitHeight) const {
    auto* list = static_cast<Listbox*>(d_window);
    const Sizef outer = list->getPixelSize();
    const Rectf area = getListRenderArea();
    // Measured before either dimension changes: with an outer width of 200 and an item area of 180
    // it is 20, so a widest item of 150 gives a list 170 wide.
    const Sizef around(outer.d_width - area.getWidth(), outer.d_height - area.getHeight());
    if (fitWidth) list->setWidth(TLMetrics::Absolute(list->getWidestItemWidth() + around.d_width));
    if (fitHeight) list->setHeight(TLMetrics::Absolute(list->getTotalItemsHeight() + around.d_height));
}

} // namespace CEGUI
