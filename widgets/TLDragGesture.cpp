#include "TLDragGesture.h"
#include "TLMetrics.h"

namespace CEGUI {

void TLDragGesture::grab(const Window& window, const Vector2f& pointer) {
    d_grabOffset = pointer - window.getUnclippedOuterRect().get().getPosition();
    d_accumulatedMovement = 0;
    d_held = true;
}

void TLDragGesture::release() {
    d_held = false;
    d_accumulatedMovement = 0;
}

bool TLDragGesture::startsDrag(const Window& window, const Vector2f& moveDelta, unsigned squaredThreshold) {
    const float dx = moveDelta.d_x, dy = moveDelta.d_y;
    d_accumulatedMovement += static_cast<unsigned>(dx * dx + dy * dy);
    if (d_accumulatedMovement <= squaredThreshold) return false;
    d_positionBeforeDrag = window.getPosition();
    return true;
}

void TLDragGesture::follow(Window& window, const Vector2f& pointer) const {
    TLMetrics::SetScreenPosition(window, pointer - d_grabOffset);
}

} // namespace CEGUI
