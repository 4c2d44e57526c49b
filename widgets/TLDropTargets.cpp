#include "TLDropTargets.h"
#include <CEGUI/GUIContext.h>
#include "DragEventArgs.h"

namespace CEGUI {

void TLDropTargets::add(Window* window) {
    if (!window || contains(window)) return;
    d_targets[window] = window->subscribeEvent(Window::EventDestructionStarted,
                                               Event::Subscriber(&TLDropTargets::onTargetDestroyed, this));
}

void TLDropTargets::clear() {
    for (auto& target : d_targets) target.second->disconnect();
    d_targets.clear();
}

Window* TLDropTargets::findFrom(Window* window) const {
    for (Window* candidate = window; candidate; candidate = candidate->getParent())
        if (contains(candidate)) return candidate;
    return nullptr;
}

bool TLDropTargets::dropAt(Window& source, const Vector2f& position, const String& dropEvent,
                           const String& cancelEvent) const {
    Window* under = nullptr;
    if (Window* sheet = source.getGUIContext().getRootWindow()) under = sheet->getChildAtPosition(position);
    if (Window* target = findFrom(under)) {
        DragEventArgs args(&source, target);
        target->fireEvent(dropEvent, args, "");
        return true;
    }
    DragEventArgs args(&source, nullptr);
    source.fireEvent(cancelEvent, args, "");
    return false;
}

bool TLDropTargets::onTargetDestroyed(const EventArgs& e) {
    // CEGUI is firing the event: the connection goes with the window's events.
    d_targets.erase(static_cast<const WindowEventArgs&>(e).window);
    return true;
}

} // namespace CEGUI
