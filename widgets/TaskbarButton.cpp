/*
 * Turns a radio button into one that a second click deselects, and reports each mouse release
 * after any toggle, so listeners read the new state.
 */
#include "TaskbarButton.h"
#include <CEGUI/GUIContext.h>
#include "TLLook.h"

namespace CEGUI {

const String TaskbarButton::EventExplicitlyClicked("ExplicitlyClicked");

TaskbarButton::TaskbarButton(const String& type, const String& name) : RadioButton(type, name) {
    addEvent(EventExplicitlyClicked);
    setWindowRenderer(TLLook::RendererName);
}

void TaskbarButton::onMouseButtonUp(MouseEventArgs& e) {
    if (e.button == LeftButton && isPushed()) {
        const Window* sheet = getGUIContext().getRootWindow();
        // A press that is released elsewhere, or over a window covering the button, leaves the
        // selection alone.
        if (sheet && sheet->getTargetChildAtPosition(getGUIContext().getMouseCursor().getPosition()) == this) {
            setSelected(!isSelected());
            ++e.handled;
        }
    }
    fireEvent(EventExplicitlyClicked, e, EventNamespace);
    // The button's own release, without the radio button's selection.
    ButtonBase::onMouseButtonUp(e);
}

} // namespace CEGUI
