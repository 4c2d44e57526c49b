/*
 * Shows the chosen item in a field with a button and opens a list of items below it. Clicks on the
 * field or the button toggle the list; a click on an item stores its index, fires the selection
 * event and closes the list, and losing activation closes it too. The items live in the list, and
 * this widget keeps just an index into them, with -1 for none. Selecting from code or adding the
 * first item changes the choice without firing the event.
 */
#include "WidgetDropDownListbox.h"
#include <CEGUI/GUIContext.h>
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLMetrics.h"

namespace CEGUI {

// Handlers that subscribe by name need this string, which differs from the constant's name.
const String WidgetDropDownListbox::EventSelectionChanged("SelectedWidgetChanged");
const int WidgetDropDownListbox::NoSelection = -1;

WidgetDropDownListbox::WidgetDropDownListbox(const String& type, const String& name)
    : Window(type, name), d_fieldFill(nullptr), d_button(nullptr), d_list(nullptr), d_selected(NoSelection) {
    setWindowRenderer(TLLook::RendererName);
    subscribeEvent(Window::EventMouseClick, Event::Subscriber(&WidgetDropDownListbox::OnClick, this));
    subscribeEvent(Window::EventDeactivated, Event::Subscriber(&WidgetDropDownListbox::HideDropList, this));
}

WidgetDropDownListbox::~WidgetDropDownListbox() = default;

void WidgetDropDownListbox::initialiseComponents() {
    Window::initialiseComponents();
    d_frame = InitialiseFrame();
    d_button = CreateDropDownButton();
    d_button->setAutoWindow(true);
    d_button->subscribeEvent(PushButton::EventClicked, Event::Subscriber(&WidgetDropDownListbox::OnClick, this));
    addChild(d_button);
    d_list = CreateDropDownList();
    d_list->setAutoWindow(true);
    // The list sits below the widget's own rectangle, so clipping by the parent would hide it.
    d_list->setClippedByParent(false);
    d_list->setAlwaysOnTop(true);
    d_list->setVisible(false);
    // Keeps an item without a tooltip from showing the field's one.
    d_list->setInheritsTooltipText(false);
    d_list->subscribeEvent(Window::EventMouseClick, Event::Subscriber(&WidgetDropDownListbox::OnListClicked, this));
    addChild(d_list);
    addEvent(EventSelectionChanged);
}

void WidgetDropDownListbox::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    if (!d_button || !d_list) return;
    const Sizef size = getPixelSize();
    // Equal minimum and maximum sizes pin the button at 25 pixels. At a width of 200 the button
    // starts at 175, and frame and list are 175 wide, with the list's top at the widget's lower
    // edge.
    const USize button = TLMetrics::AbsoluteSize(25, size.d_height);
    d_button->setMinSize(button);
    d_button->setMaxSize(button);
    d_button->setArea(TLMetrics::AbsolutePoint(size.d_width - 25, 0), button);
    d_frame.setSize(Sizef(size.d_width - 25, size.d_height));
    d_list->setWidth(TLMetrics::Absolute(size.d_width - 25));
    d_list->setPosition(TLMetrics::AbsolutePoint(0, size.d_height));
}

bool WidgetDropDownListbox::ShowDropList(const EventArgs&) {
    d_list->setAlwaysOnTop(true);
    // Made visible before activation, because CEGUI doesn't activate a hidden window.
    d_list->setVisible(true);
    d_list->activate();
    invalidate();
    return true;
}

bool WidgetDropDownListbox::HideDropList(const EventArgs&) {
    // The constructor already subscribes this handler to deactivation, so it can be called before
    // the list exists.
    if (!d_list) return true;
    d_list->setAlwaysOnTop(false);
    d_list->setVisible(false);
    invalidate();
    return true;
}

bool WidgetDropDownListbox::OnClick(const EventArgs& e) {
    return d_list->isVisible() ? HideDropList(e) : ShowDropList(e);
}

bool WidgetDropDownListbox::OnListClicked(const EventArgs& e) {
    // The cursor position is in screen coordinates, as are the rectangles the list recorded. A
    // click that hits no item leaves the list open and the choice as it was.
    const WidgetDropDownList::Item* item = d_list->GetItemAtPosition(getGUIContext().getMouseCursor().getPosition());
    if (!item) {
        setTooltipText("");
        return true;
    }
    // The index is stored before the event fires, so a handler that calls GetSelectedItem gets the
    // new item. The item pointer isn't used after the event, since a handler that adds or clears
    // items would invalidate it. Choosing the same item again fires the event as well.
    d_selected = static_cast<int>(item->index);
    setTooltipText(d_list->tooltipOf(*item));
    WindowEventArgs args(this);
    fireEvent(EventSelectionChanged, args, "");
    HideDropList(e);
    return true;
}

void WidgetDropDownListbox::AddItem(const String& key, const String& text, const String& tooltip,
                                    const String& imageset, const String& image) {
    // Read before the add, when an empty list still counts 0. The first item becomes the choice,
    // also after a Clear.
    const bool first = d_list->GetItemCount() == 0;
    d_list->AddItem(key, text, tooltip, imageset, image);
    if (first) d_selected = 0;
    invalidate();
}

void WidgetDropDownListbox::Clear() {
    d_selected = NoSelection;
    d_list->Clear();
    invalidate();
}

size_t WidgetDropDownListbox::GetItemCount() const { return d_list->GetItemCount(); }

void WidgetDropDownListbox::SetVisibilityLimits(unsigned maximum, unsigned minimum) {
    d_list->SetVisibilityLimits(maximum, minimum);
}

void WidgetDropDownListbox::SetSelectedItem(size_t index) {
    // GetItem throws std::out_of_range for a bad index, before the current choice has been
    // touched.
    const WidgetDropDownList::Item& item = d_list->GetItem(index);
    d_selected = static_cast<int>(index);
    setTooltipText(d_list->tooltipOf(item));
    invalidate();
}

// The pointer leads into the list's vector, so it holds only until items are added or cleared.
// Null stands for no choice or an index beyond the items.
const WidgetDropDownList::Item* WidgetDropDownListbox::GetSelectedItem() const {
    if (d_selected == NoSelection || static_cast<size_t>(d_selected) >= d_list->GetItemCount()) return nullptr;
    return &d_list->GetItem(static_cast<size_t>(d_selected));
}

void WidgetDropDownListbox::drawLook() {
    const Rectf pixels = getOuterRectClipper();
    if (pixels.getWidth() <= 0 || pixels.getHeight() <= 0) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    d_frame.setAlpha(getEffectiveAlpha());
    d_frame.draw(buffer, Vector2f(0, 0), nullptr);
    const Sizef size = getPixelSize();
    // The field is what remains inside the borders and left of the button: at 200 by 24 with
    // borders of 3 it runs from 3 to 172 across and from 3 to 21 down.
    const Rectf field(d_frame.getLeftWidth(), d_frame.getTopHeight(), size.d_width - d_frame.getRightWidth() - 25,
                      size.d_height - d_frame.getBottomHeight());
    // The fill is optional and is drawn before the item, which therefore appears on top of it.
    if (d_fieldFill)
        TLDrawStretched(buffer, d_fieldFill, field, nullptr, TLColours::Uniform(d_fieldColour, getEffectiveAlpha()));
    if (const WidgetDropDownList::Item* item = GetSelectedItem())
        WidgetDropDownList::drawItem(*this, *item, field, field.getIntersection(ToLocal(*this, pixels)));
}

} // namespace CEGUI
