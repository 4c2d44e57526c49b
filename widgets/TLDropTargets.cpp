#include "TLDropTargets.h"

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

bool TLDropTargets::onTargetDestroyed(const EventArgs& e) {
    // CEGUI is firing the event: the connection goes with the window's events.
    d_targets.erase(static_cast<const WindowEventArgs&>(e).window);
    return true;
}

} // namespace CEGUI
