#pragma once
#include <CEGUI/Event.h>
#include <CEGUI/Window.h>
#include <map>

namespace CEGUI {

// The windows on which a dragged widget may be dropped. The windows are only
// compared, never used; a window leaves the set when it is destroyed, so that
// a later window at the same address is not taken for a target.
class TLDropTargets {
public:
    TLDropTargets() = default;
    TLDropTargets(const TLDropTargets&) = delete;
    TLDropTargets& operator=(const TLDropTargets&) = delete;
    ~TLDropTargets() { clear(); }

    // A window already there, or none, adds nothing.
    void add(Window* window);
    void clear();
    bool contains(const Window* window) const { return d_targets.count(const_cast<Window*>(window)) != 0; }
    size_t size() const { return d_targets.size(); }
    // The first of the window and its ancestors, nearest first, that is a target; null when none is.
    Window* findFrom(Window* window) const;
    // Ends a drag of the source at a screen position: the drop event, with the
    // source and the target, on the target found from the window there on the
    // source's root window; else the cancel event on the source. True when a
    // target was found.
    bool dropAt(Window& source, const Vector2f& position, const String& dropEvent, const String& cancelEvent) const;

private:
    bool onTargetDestroyed(const EventArgs& e);

    std::map<Window*, Event::Connection> d_targets;
};

} // namespace CEGUI
