/*
 * Draws a menu item's text and reports the size the item needs, both from the same font and text
 * offset. The setters call invalidate(), so a changed value shows at the next draw.
 */
#include "ClassicMenuItem.h"
#include <CEGUI/Font.h>
#include "TLColours.h"

namespace CEGUI {

ClassicMenuItem::ClassicMenuItem(const String& type, const String& name)
    : TLClipRedraw<MenuItem>(type, name), d_textColour(0xFFFFFFFF), d_textFormatting(TLTextFormatting::LeftAligned),
      d_textXOffset(0.0f), d_hoverColour(0xFF7FA7DF), d_pushedColour(0xFF5F87BF), d_openedColour(0xFF4F6F9F),
      d_normalTextColour(0xFFFFFFFF), d_disabledTextColour(0xFF7F7F7F) {
    setWindowRenderer(TLItemEntryRenderer::Name);
}

void ClassicMenuItem::setTextColour(const Colour& colour) {
    d_textColour = colour;
    invalidate();
}

void ClassicMenuItem::setTextFormatting(TLTextFormatting formatting) {
    d_textFormatting = formatting;
    invalidate();
}

void ClassicMenuItem::setTextXOffset(float offset) {
    d_textXOffset = offset;
    invalidate();
}

void ClassicMenuItem::setColour(Colour& slot, const Colour& colour) {
    slot = colour;
    invalidate();
}

// Text 60 pixels wide with an offset of 8 asks for 68 pixels by one line spacing; without a font
// the item asks for no room.
Sizef ClassicMenuItem::getItemPixelSize() const {
    const Font* font = getFont();
    if (!font) return Sizef(0.0f, 0.0f);
    return Sizef(font->getTextExtent(getText()) + d_textXOffset, font->getLineSpacing());
}

void ClassicMenuItem::drawSelf(float) {
    const Font* font = getFont();
    if (!font || getText().empty() || IsClippedAway(*this)) return;
    Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    // Only the left edge moves: in an item 100 wide, an offset of 8 leaves 8 to 100 for the
    // formatting.
    area.d_min.d_x += d_textXOffset;
    TLText::Draw(*this, getGeometryBuffer(), *font, getText(), area, d_textFormatting,
                 TLColours::Uniform(d_textColour, getEffectiveAlpha()), nullptr);
}

} // namespace CEGUI
