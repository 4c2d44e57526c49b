/*
 * Draws an item's text in one colour and formatting; the setters store a value and invalidate, and
 * drawLook uses it at the next redraw.
 */
#include "TextItem.h"
#include <CEGUI/Font.h>

namespace CEGUI {

TextItem::TextItem(const String& type, const String& name)
    : ItemEntry(type, name), d_textColour(1.0f, 1.0f, 1.0f, 1.0f), d_textFormatting(TLTextFormatting::LeftAligned) {
    setWindowRenderer(TLItemEntryRenderer::Name);
}

void TextItem::setTextColour(const Colour& colour) {
    d_textColour = colour;
    invalidate();
}

void TextItem::setTextFormatting(TLTextFormatting formatting) {
    d_textFormatting = formatting;
    invalidate();
}

// The width is that of the whole text unwrapped. Without a font the size is zero.
Sizef TextItem::getItemPixelSize() const {
    const Font* font = getFont();
    if (!font) return Sizef(0, 0);
    return Sizef(font->getTextExtent(getText()), font->getLineSpacing());
}

void TextItem::drawLook() {
    const Font* font = getFont();
    if (!font || getText().empty() || IsClippedAway(*this)) return;
    ColourRect colours(d_textColour);
    // Fades a copy with the window, leaving the stored colour as it was set.
    colours.modulateAlpha(getEffectiveAlpha());
    TLText::Draw(*this, getGeometryBuffer(), *font, getText(), Rectf(Vector2f(0, 0), getPixelSize()), d_textFormatting,
                 colours, nullptr);
}

} // namespace CEGUI
