/*
 * Draws a framed column of items and scrolls it by pixels. Adding an item, or a change of limits,
 * font, size or scroll position, leads to LayoutContent, which derives row height, scrollbar range
 * and window height. drawLook turns the scroll position into row places and records in each item
 * the part of it that is on screen. GetItemAtPosition and tooltipOf answer from those records, so
 * they reflect the last drawing. Frame and scrollbar come from a derived class through hooks
 * called in initialiseComponents; until the scrollbar exists, layout does nothing.
 */
#include "WidgetDropDownList.h"
#include <CEGUI/Font.h>
#include <CEGUI/GUIContext.h>
#include "TLColours.h"
#include "TLMetrics.h"
#include "TLText.h"

namespace CEGUI {

WidgetDropDownList::WidgetDropDownList(const String& type, const String& name)
    : Window(type, name), d_scrollbar(nullptr), d_itemHeight(18), d_minVisible(0), d_maxVisible(5) {
    setWindowRenderer(TLLook::RendererName);
}

WidgetDropDownList::~WidgetDropDownList() = default;

void WidgetDropDownList::initialiseComponents() {
    Window::initialiseComponents();
    // The hooks are virtual, so they are called here and not in the constructor, where a derived
    // class's versions can't be reached yet. The frame comes first because its border widths place
    // the scrollbar.
    d_frame = InitialiseFrame();
    d_scrollbar = CreateVertScrollbar();
    d_scrollbar->setAutoWindow(true);
    addChild(d_scrollbar);
    // In CEGUI an empty tooltip text otherwise falls back to the parent's; here empty has to mean
    // none.
    setInheritsTooltipText(false);
    d_scrollbar->setVerticalAlignment(VA_TOP);
    d_scrollbar->setHorizontalAlignment(HA_RIGHT);
    d_scrollbar->setPosition(TLMetrics::AbsolutePoint(-d_frame.getRightWidth(), d_frame.getTopHeight()));
    d_scrollbar->setVisible(false);
    d_scrollbar->subscribeEvent(Scrollbar::EventScrollPositionChanged,
                                Event::Subscriber(&WidgetDropDownList::OnScrollBarMoved, this));
    LayoutContent();
}

void WidgetDropDownList::AddItem(const String& key, const String& text, const String& tooltip, const String& imageset,
                                 const String& image) {
    // An empty image name means no picture and skips the look-up.
    const Image* picture = image.empty() ? nullptr : ImageOf(imageset, image);
    // The index is the item's position, taken before the vector grows. The empty rectangle keeps
    // the item from being hit until it has been drawn. Growth may move the items, so pointers to
    // them don't outlast this call.
    d_items.push_back(
        Item{key, text, tooltip, picture, static_cast<uint32_t>(d_items.size()), d_itemHeight, Rectf(0, 0, 0, 0)});
    LayoutContent();
}

void WidgetDropDownList::Clear() { d_items.clear(); }

void WidgetDropDownList::SetItemHeight(float height) {
    d_itemHeight = height;
    for (Item& item : d_items) item.height = height;
    LayoutContent();
}

void WidgetDropDownList::SetVisibilityLimits(unsigned maximum, unsigned minimum) {
    d_maxVisible = maximum;
    d_minVisible = minimum;
    if (d_scrollbar) d_scrollbar->setVisible(maximum < d_items.size());
    LayoutContent();
}

// With a maximum of 5 and a minimum of 2, eight items give 5 rows, three give 3 and one gives 2,
// which leaves a blank row. The maximum is tested first.
unsigned WidgetDropDownList::getVisibleCount() const {
    const unsigned count = static_cast<unsigned>(d_items.size());
    if (count > d_maxVisible) return d_maxVisible;
    if (count < d_minVisible) return d_minVisible;
    return count;
}

void WidgetDropDownList::LayoutContent() {
    if (!d_scrollbar) return;
    // The rows are a line of the list's font high.
    if (const Font* font = getFont()) {
        // The font's line spacing replaces the height held so far, and the items get a copy so
        // that both agree.
        d_itemHeight = font->getLineSpacing(1.0f);
        for (Item& item : d_items) item.height = d_itemHeight;
    }
    const unsigned visible = getVisibleCount();
    const bool scrolls = visible < d_items.size();
    d_scrollbar->setVisible(scrolls);
    if (scrolls) {
        // Sizes are in pixels: ten items of 18 with five visible make a document of 180, a page of
        // 90 and a step of 18.
        d_scrollbar->setDocumentSize(d_itemHeight * d_items.size());
        d_scrollbar->setPageSize(visible * d_itemHeight);
        d_scrollbar->setStepSize(d_itemHeight);
    } else {
        d_scrollbar->setScrollPosition(0);
    }
    const float height = d_frame.getTopHeight() + d_frame.getBottomHeight() + d_itemHeight * visible;
    // Setting the height can lead to onSized, which calls this method again; the comparison ends
    // that loop once the height is right.
    if (getHeight() != TLMetrics::Absolute(height)) setHeight(TLMetrics::Absolute(height));
    invalidate();
}

bool WidgetDropDownList::OnScrollBarMoved(const EventArgs&) {
    LayoutContent();
    return true;
}

// The inner area is the outer one less the frame's borders, and both layout and drawing build on
// it.
Rectf WidgetDropDownList::getUnclippedInnerRect_impl(bool) const {
    Rectf rect = getUnclippedOuterRect().get();
    rect.d_min.d_x += d_frame.getLeftWidth();
    rect.d_min.d_y += d_frame.getTopHeight();
    rect.d_max.d_x -= d_frame.getRightWidth();
    rect.d_max.d_y -= d_frame.getBottomHeight();
    return rect;
}

void WidgetDropDownList::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    if (!d_scrollbar) return;
    // The scrollbar is 20 pixels wide and follows the inner height, so it is resized before the
    // layout is worked out again.
    d_scrollbar->setSize(TLMetrics::AbsoluteSize(20, getUnclippedInnerRect().get().getHeight()));
    LayoutContent();
}

void WidgetDropDownList::onFontChanged(WindowEventArgs& e) {
    Window::onFontChanged(e);
    LayoutContent();
}

// Counting the event as handled keeps it from going on to the parent. A positive wheelChange
// lowers the position and brings earlier items into view; CEGUI's scrollbar keeps the value within
// its range.
void WidgetDropDownList::onMouseWheel(MouseEventArgs& e) {
    ++e.handled;
    if (d_scrollbar) d_scrollbar->setScrollPosition(d_scrollbar->getScrollPosition() - e.wheelChange);
}

String WidgetDropDownList::tooltipOf(const Item& item) const {
    if (!item.tooltip.empty()) return item.tooltip;
    const Font* font = getFont();
    // The width compared is that of the part last drawn: a text 150 pixels wide in a rectangle of
    // 120 is returned. An item not on screen has width 0, so its text comes back too.
    if (font && font->getTextExtent(item.text, 1.0f) > item.rect.getWidth()) return item.text;
    return String();
}

void WidgetDropDownList::onMouseMove(MouseEventArgs& e) {
    Window::onMouseMove(e);
    const Item* item = GetItemAtPosition(e.position);
    setTooltipText(item ? tooltipOf(*item) : String());
}

const WidgetDropDownList::Item* WidgetDropDownList::GetItemAtPosition(const Vector2f& point) const {
    // The scrollbar lies over the rows, so it is ruled out before they are searched.
    if (d_scrollbar && d_scrollbar->isVisible() && d_scrollbar->getUnclippedOuterRect().get().isPointInRect(point))
        return nullptr;
    // Items scrolled out of view hold an empty rectangle and are passed over.
    for (const Item& item : d_items)
        if (item.rect.getWidth() > 0 && item.rect.isPointInRect(point)) return &item;
    return nullptr;
}

// Static and free of list state, so the drop-down field can draw its chosen item the same way. The
// text is laid out from the whole row and clipped to the visible part, so a row scrolled halfway
// out shows cut text, not shifted text.
void WidgetDropDownList::drawItem(Window& window, const Item& item, const Rectf& row, const Rectf& clip) {
    const Rectf visible = row.getIntersection(clip);
    if (visible.getWidth() <= 0 || visible.getHeight() <= 0) return;
    const ColourRect white = TLColours::Uniform(Colour(1, 1, 1), window.getEffectiveAlpha());
    if (item.image) item.image->render(window.getGeometryBuffer(), visible, nullptr, white);
    const Font* font = window.getGUIContext().getDefaultFont();
    if (!font || item.text.empty()) return;
    Rectf text = row;
    text.d_min.d_y -= 3;
    TLText::Draw(window, window.getGeometryBuffer(), *font, item.text, text, TLTextFormatting::LeftAligned, white,
                 &visible);
}

void WidgetDropDownList::drawLook() {
    if (IsClippedAway(*this)) return;
    d_frame.setSize(getPixelSize());
    d_frame.setAlpha(getEffectiveAlpha());
    d_frame.draw(getGeometryBuffer(), Vector2f(0, 0), nullptr);
    const Rectf inner = ToLocal(*this, getUnclippedInnerRect().get());
    const Rectf clip = inner.getIntersection(ToLocal(*this, getOuterRectClipper()));
    const Vector2f corner = getUnclippedOuterRect().get().getPosition();
    // With the inner top at 4, a scroll position of 36 and rows of 18, the first row starts at -32
    // and the third at 4.
    float top = inner.top() - (d_scrollbar ? d_scrollbar->getScrollPosition() : 0.0f);
    for (Item& item : d_items) {
        const Rectf row(inner.left(), top, inner.right(), top + d_itemHeight);
        const Rectf visible = row.getIntersection(clip);
        // Drawing works in the window's own pixels, while hit tests use screen points, hence the
        // added corner. Items outside the clip are walked as well, so their old rectangles are
        // replaced by empty ones.
        item.rect = Rectf(visible.getPosition() + corner, visible.getSize());
        drawItem(*this, item, row, clip);
        top += d_itemHeight;
    }
}

} // namespace CEGUI
