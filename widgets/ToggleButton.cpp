/*
 * Adds a selected state to a push button and flips it when a left press is released over the
 * button. The mouse handler goes through setSelected, which stores the new state before it fires
 * the change event, so a handler reads the new value.
 */
#include "ToggleButton.h"
#include <CEGUI/GUIContext.h>

namespace CEGUI {
namespace TambleLook {

const String ToggleButton::EventSelectedStateChanged("ToggleSelChnged");

ToggleButton::ToggleButton(const String& type, const String& name) : ClassicPushButton(type, name), d_selected(false) {
    addToggleButtonEvents();
}

void ToggleButton::addToggleButtonEvents() { addEvent(EventSelectedStateChanged); }

void ToggleButton::setSelected(bool selected) {
    if (selected == d_selected) return;
    d_selected = selected;
    WindowEventArgs args(this);
    fireEvent(EventSelectedStateChanged, args, "");
    invalidate();
}

void ToggleButton::SetPushed(bool pushed) { setPushedState(pushed); }

void ToggleButton::onMouseButtonUp(MouseEventArgs& e) {
    // Tested before the base handler runs, so that it sees the state the press left.
    if (e.button == LeftButton && isPushed()) {
        // Only a release over the button itself toggles it.
        GUIContext& context = getGUIContext();
        if (Window* sheet = context.getRootWindow())
            if (sheet->getChildAtPosition(context.getMouseCursor().getPosition()) == this) setSelected(!d_selected);
        ++e.handled;
    }
    ClassicPushButton::onMouseButtonUp(e);
}

} // namespace TambleLook
} // namespace CEGUI
