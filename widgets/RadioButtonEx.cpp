/*
 * Keeps a selected flag on a button and makes it exclusive among siblings of the same type and
 * group number. Mouse releases and outside callers both end in setSelected(), which stores the
 * flag, deselects the others, fires the change event and asks for a redraw. populateRenderCache()
 * then picks the look from that flag.
 */
#include "RadioButtonEx.h"
#include <CEGUI/GUIContext.h>

namespace CEGUI {

namespace RadioButtonExProperties {

GroupID::GroupID()
    : TLProperty(
          "GroupID", "Property to set a custom group id. Value is an integer", "1234", "RadioButtonEx",
          [](PropertyReceiver* receiver, const String& value) {
              static_cast<RadioButtonEx*>(receiver)->setGroupID(PropertyHelper<int>::fromString(value));
          },
          [](const PropertyReceiver* receiver) {
              return PropertyHelper<int>::toString(static_cast<const RadioButtonEx*>(receiver)->getGroupID());
          }) {}

ManualUnselection::ManualUnselection()
    : TLProperty(
          "ManualUnselection", "Property to enable/disable manual unselection.  Value should be \"True\" or \"False\".",
          "False", "RadioButtonEx",
          [](PropertyReceiver* receiver, const String& value) {
              static_cast<RadioButtonEx*>(receiver)->setManualUnselectionEnabled(
                  PropertyHelper<bool>::fromString(value));
          },
          [](const PropertyReceiver* receiver) {
              return PropertyHelper<bool>::toString(
                  static_cast<const RadioButtonEx*>(receiver)->isManualUnselectionEnabled());
          }) {}

} // namespace RadioButtonExProperties

const String RadioButtonEx::EventNamespace("RadioButtonEx");
const String RadioButtonEx::EventSelectStateChanged("SelectStateChanged");
RadioButtonExProperties::GroupID RadioButtonEx::d_groupIDProperty;
RadioButtonExProperties::ManualUnselection RadioButtonEx::d_manualUnselectionProperty;

RadioButtonEx::RadioButtonEx(const String& type, const String& name)
    : ButtonEx(type, name), d_selected(false), d_manualUnselection(false), d_groupID(1234) {
    d_clickSound = "clank";
    addRadioButtonProperties();
    addRadioButtonEvents();
}

RadioButtonEx::~RadioButtonEx() = default;

void RadioButtonEx::addRadioButtonProperties() {
    addProperty(&d_groupIDProperty);
    addProperty(&d_manualUnselectionProperty);
}

void RadioButtonEx::addRadioButtonEvents() { addEvent(EventSelectStateChanged); }

// Puts the constructor's defaults back, so a group, a selection or a manual unselection setting
// made before this call is lost. The flag is cleared directly, without an event.
void RadioButtonEx::initialiseComponents() {
    ButtonEx::initialiseComponents();
    d_selected = false;
    d_manualUnselection = false;
    d_groupID = 1234;
}

void RadioButtonEx::setSelected(bool selected) {
    // Ends the call for an unchanged state, so handlers hear of real changes alone.
    if (selected == d_selected) return;
    d_selected = selected;
    // The flag is already set here, so handlers run by the others' deselection see this button as
    // selected; their events come before its own. Deselecting skips this branch, which ends the
    // recursion after one level.
    if (selected) deselectOtherButtonsInGroup();
    WindowEventArgs args(this);
    onSelectStateChanged(args);
    invalidate();
}

void RadioButtonEx::SetPushed(bool pushed) { setPushedState(pushed); }

void RadioButtonEx::onSelectStateChanged(WindowEventArgs& e) { fireEvent(EventSelectStateChanged, e, EventNamespace); }

void RadioButtonEx::deselectOtherButtonsInGroup() {
    Window* parent = getParent();
    if (!parent) return;
    for (size_t i = 0; i < parent->getChildCount(); ++i) {
        Window* child = parent->getChildAtIdx(i);
        if (child == this || child->getType() != getType()) continue;
        auto* other = dynamic_cast<RadioButtonEx*>(child);
        if (other && other->isSelected() && other->getGroupID() == d_groupID) other->setSelected(false);
    }
}

// A release over a selected button passes false with manual unselection on; in the other cases it
// passes true, which setSelected() ignores for a button already selected.
void RadioButtonEx::onMouseButtonUp(MouseEventArgs& e) {
    // A dragged button is under the pointer until it is dropped: a drop selects nothing.
    if (e.button == LeftButton && isPushed() && !isDragging()) {
        GUIContext& context = getGUIContext();
        if (Window* sheet = context.getRootWindow())
            // A child that lets the mouse through (a highlight frame over the button) is the button's.
            if (sheet->getTargetChildAtPosition(context.getMouseCursor().getPosition()) == this)
                setSelected(!(d_selected && d_manualUnselection));
        // Counts as handled even when the pointer has left the button and nothing was selected.
        ++e.handled;
    }
    // Comes last, so the tests above read the pushed and dragging states before the base reacts to
    // the release.
    ButtonEx::onMouseButtonUp(e);
}

void RadioButtonEx::populateRenderCache() {
    if (!d_selected) return ButtonEx::populateRenderCache();
    if (IsClippedAway(*this)) return;
    drawPushed();
}

} // namespace CEGUI
