/*
 * Gives scrollbars a fixed thickness relative to the display and works out the area they leave
 * free. In each direction the minimum and maximum thickness are equal, so a later resize can
 * change only the length.
 */
#include "TLOwnedScrollbars.h"
#include <CEGUI/WindowManager.h>
#include "TLMetrics.h"

namespace CEGUI {

void SetOwnedScrollbarLimits(Scrollbar& bar, bool vertical) {
    if (vertical) {
        bar.setMinSize(TLMetrics::RelativeSize(0.0125f, 0.0f));
        bar.setMaxSize(TLMetrics::RelativeSize(0.0125f, 1.0f));
    } else {
        bar.setMinSize(TLMetrics::RelativeSize(0.0f, 0.016667f));
        bar.setMaxSize(TLMetrics::RelativeSize(1.0f, 0.016667f));
    }
}

Scrollbar* CreateOwnedScrollbar(const String& type, const String& name, bool vertical) {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(type, name));
    SetOwnedScrollbarLimits(*bar, vertical);
    return bar;
}

Rectf AreaBeforeOwnedScrollbars(const Sizef& size, float left, float top, float right, float bottom,
                                const Scrollbar* vertical, const Scrollbar* horizontal) {
    Rectf area(left, top, size.d_width, size.d_height);
    // The condition covers both the null test and the visibility. At a width of 200 and a side of
    // 4, a visible bar 10 wide ends the area at 190, a hidden one at 196.
    area.d_max.d_x -= vertical && vertical->isVisible() ? vertical->getPixelSize().d_width : right;
    area.d_max.d_y -= horizontal && horizontal->isVisible() ? horizontal->getPixelSize().d_height : bottom;
    return area;
}

} // namespace CEGUI
