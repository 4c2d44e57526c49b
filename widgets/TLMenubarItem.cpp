/*
 * Draws a menu bar entry from back to front: the state highlight first, then the text.
 */
#include "TLMenubarItem.h"

namespace CEGUI {

const char TLMenubarItem::WidgetTypeName[] = "TambleLook/MenubarItem";

TLMenubarItem::TLMenubarItem(const String& type, const String& name) : ClassicMenuItem(type, name) {
    TLMenuItemHighlight::applyColours(*this);
    setTextFormatting(TLTextFormatting::Centred);
}

TLMenubarItem::~TLMenubarItem() = default;

void TLMenubarItem::drawSelf(float z) {
    drawBackground(z);
    // Chosen before the base class draws, as it is the base class that puts out the text.
    useTextColour(isDisabled() ? getDisabledTextColour() : getNormalTextColour());
    ClassicMenuItem::drawSelf(z);
}

void TLMenubarItem::drawBackground(float) {
    // A disabled entry gets no highlight, even under the pointer.
    if (IsClippedAway(*this) || isDisabled()) return;
    d_highlight.draw(*this);
}

} // namespace CEGUI
