#pragma once
#include <CEGUI/Rect.h>

namespace CEGUI {

class Listbox;
class MultiColumnList;

// The items of CEGUI's lists, drawn into the list's buffer as its old looks
// drew them: scrolled by the list's bars and clipped to the item area (in the
// window's own pixels).
namespace TLListItems {

void DrawListbox(Listbox& list, const Rectf& area);
// The displayed rows, one under the other, each cell as wide as its column.
void DrawMultiColumnList(MultiColumnList& list, const Rectf& area);

} // namespace TLListItems
} // namespace CEGUI
