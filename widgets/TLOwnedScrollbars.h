#pragma once
#include <CEGUI/Rect.h>
#include <CEGUI/Size.h>
#include <CEGUI/String.h>
#include <CEGUI/widgets/Scrollbar.h>

namespace CEGUI {

// The bars that the list, edit and static text looks own.

// Their size limits, relative to the display.
void SetOwnedScrollbarLimits(Scrollbar& bar, bool vertical);
// A bar of the given window type with those limits.
Scrollbar* CreateOwnedScrollbar(const String& type, const String& name, bool vertical);
// What lies inside a frame's sides of a window of the given size, ending at a
// visible bar in place of the right or the bottom side; no bar counts as hidden.
Rectf AreaBeforeOwnedScrollbars(const Sizef& size, float left, float top, float right, float bottom,
                                const Scrollbar* vertical, const Scrollbar* horizontal);

} // namespace CEGUI
