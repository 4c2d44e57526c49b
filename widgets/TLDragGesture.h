#pragma once
#include <CEGUI/UDim.h>
#include <CEGUI/Vector.h>
#include <CEGUI/Window.h>

namespace CEGUI {

// The pointer's side of dragging a window: where the window was grabbed, the
// squared movement summed while the button is held until it passes the
// threshold that starts the drag, the window kept under the pointer, and the
// place it goes back to.
class TLDragGesture {
public:
    // The button went down over the window at a screen position.
    void grab(const Window& window, const Vector2f& pointer);
    // The button went up, or dragging was withdrawn.
    void release();
    bool isHeld() const { return d_held; }
    unsigned getAccumulatedMovement() const { return d_accumulatedMovement; }
    // Adds a move of the held pointer; true when the sum passes the threshold,
    // the window's place kept for putBack.
    bool startsDrag(const Window& window, const Vector2f& moveDelta, unsigned squaredThreshold);
    // The grabbed point of the window under the pointer.
    void follow(Window& window, const Vector2f& pointer) const;
    // The window back where it was when the drag started.
    void putBack(Window& window) const { window.setPosition(d_positionBeforeDrag); }

private:
    Vector2f d_grabOffset{0, 0};
    unsigned d_accumulatedMovement = 0;
    bool d_held = false;
    UVector2 d_positionBeforeDrag;
};

} // namespace CEGUI
