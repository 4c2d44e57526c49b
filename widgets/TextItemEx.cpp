/*
 * Extends the text item with vertical alignment and a scrollbar for text taller than the window.
 * Changes of size or text go to updateScrollbar, which measures the text and shows, places and
 * sets the bar. Scrolling by bar or wheel only moves the bar's position and invalidates;
 * populateRenderCache then reads that position to shift the text.
 */
#include "TextItemEx.h"
#include <CEGUI/Font.h>
#include <algorithm>
#include "TLMetrics.h"

namespace CEGUI {

namespace TextItemExProperties {

VerticalTextAlignmentProperty::VerticalTextAlignmentProperty()
    : TLProperty(
          "VerticalTextAlignment", "Property to change the text vertical alignment.", "Middle", "TextItemEx",
          [](PropertyReceiver* receiver, const String& value) {
              // Any value other than Top or Bottom selects Middle.
              static_cast<TextItemEx*>(receiver)->setVerticalAlignment(value == "Top"      ? TextItemEx::Top
                                                                       : value == "Bottom" ? TextItemEx::Bottom
                                                                                           : TextItemEx::Middle);
          },
          [](const PropertyReceiver*) { return String(); }) {}

} // namespace TextItemExProperties

// One property object serves all the items; the receiver passed to it tells which item to change.
TextItemExProperties::VerticalTextAlignmentProperty TextItemEx::mverticalalignmentproperty;

// The bar stays null until initialiseComponents, so methods that may run earlier have to test it.
TextItemEx::TextItemEx(const String& type, const String& name)
    : TextItem(type, name), d_vertScrollbar(nullptr), d_verticalAlignment(Middle) {
    addProperty(&mverticalalignmentproperty);
}

TextItemEx::~TextItemEx() = default;

void TextItemEx::initialiseComponents() {
    TextItem::initialiseComponents();
    d_vertScrollbar = CreateVertScrollbar();
    d_vertScrollbar->subscribeEvent(Scrollbar::EventScrollPositionChanged,
                                    Event::Subscriber(&TextItemEx::OnScrollMoved, this));
    addChild(d_vertScrollbar);
}

void TextItemEx::setVerticalAlignment(VerticalTextAlignment alignment) {
    d_verticalAlignment = alignment;
    invalidate();
}

Rectf TextItemEx::getTextRenderArea() const { return getUnclippedInnerRect().get(); }

bool TextItemEx::OnScrollMoved(const EventArgs&) {
    invalidate();
    return true;
}

void TextItemEx::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    updateScrollbar();
}

void TextItemEx::onTextChanged(WindowEventArgs& e) {
    TextItem::onTextChanged(e);
    updateScrollbar();
}

// Shows the bar only when the text is higher than the area. Ten lines of 16 pixels make 160; in an
// area of 100 the bar appears with a range of 0 to 60. At exactly 100 the text fits and the bar
// stays hidden.
void TextItemEx::updateScrollbar() {
    if (!d_vertScrollbar) return;
    const Font* font = getFont();
    const Rectf area = getTextRenderArea();
    const float textHeight = font
                                 ? TLText::GetLineCount(*this, *font, getText(), area.getWidth(), getTextFormatting()) *
                                       font->getLineSpacing()
                                 : 0.0f;
    d_vertScrollbar->setVisible(textHeight > area.getHeight());
    if (d_vertScrollbar->isVisible()) {
        // Placing the bar is no scroll of the text.
        d_vertScrollbar->setMutedState(true);
        const float barWidth = d_vertScrollbar->getPixelSize().d_width;
        TLMetrics::SetAbsolutePosition(*d_vertScrollbar,
                                       Vector2f(getUnclippedInnerRect().get().getWidth() - barWidth, 0.0f));
        TLMetrics::SetAbsoluteSize(*d_vertScrollbar, Sizef(barWidth, area.getHeight()));
        // Document and page size come before the position, because the scrollbar limits a position
        // by the range they give.
        d_vertScrollbar->setDocumentSize(textHeight);
        d_vertScrollbar->setPageSize(area.getHeight());
        // Pulls back a position left over from longer text: 80 becomes 60 when the text is 160
        // high in an area of 100. The difference is positive here, since the bar is visible only
        // for overflowing text.
        d_vertScrollbar->setScrollPosition(
            std::min(d_vertScrollbar->getScrollPosition(), textHeight - area.getHeight()));
        d_vertScrollbar->setMutedState(false);
    }
    invalidate();
}

// A positive wheel change lowers the position and so moves towards the start of the text. The
// event counts as handled even when there is nothing to scroll.
void TextItemEx::onMouseWheel(MouseEventArgs& e) {
    TextItem::onMouseWheel(e);
    // One pixel per wheel step; the bar keeps the position within its range.
    if (d_vertScrollbar) d_vertScrollbar->setScrollPosition(d_vertScrollbar->getScrollPosition() - e.wheelChange);
    ++e.handled;
}

void TextItemEx::populateRenderCache() {
    const Font* font = getFont();
    if (!font || getText().empty() || IsClippedAway(*this)) return;
    const Rectf area = getTextRenderArea();
    // A hidden bar may still hold an old position, so it counts as 0 then.
    const float scroll = d_vertScrollbar && d_vertScrollbar->isVisible() ? d_vertScrollbar->getScrollPosition() : 0.0f;
    // Scrolling moves the whole rectangle up, in coordinates local to the window.
    Rectf rect(0.0f, -scroll, area.getWidth(), area.getHeight() - scroll);
    // One line's height is used whatever the number of lines.
    const float slack = area.getHeight() - font->getLineSpacing();
    // Only the top edge moves. In an area of 100 with a line spacing of 20 the slack is 80, so the
    // text starts 80 lower for Bottom, 40 lower for Middle and unmoved for Top, less the scroll.
    if (d_verticalAlignment == Bottom)
        rect.d_min.d_y += slack;
    else if (d_verticalAlignment == Middle)
        rect.d_min.d_y += slack * 0.5f;
    ColourRect colours(getTextColour());
    colours.modulateAlpha(getEffectiveAlpha());
    TLText::Draw(*this, getGeometryBuffer(), *font, getText(), rect, getTextFormatting(), colours, nullptr);
}

} // namespace CEGUI
