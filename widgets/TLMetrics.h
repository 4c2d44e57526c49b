#pragma once
#include <CEGUI/CoordConverter.h>
#include <CEGUI/UDim.h>
#include <CEGUI/Window.h>

namespace CEGUI {

// The one place where the old absolute and relative metrics become UDims:
// absolute values are pure pixel offsets, relative values pure fractions of
// the reference window's size.
namespace TLMetrics {

inline UDim Absolute(float pixels) { return UDim(0.0f, pixels); }
inline UDim Relative(float fraction) { return UDim(fraction, 0.0f); }

inline UVector2 AbsolutePoint(float x, float y) { return UVector2(Absolute(x), Absolute(y)); }
inline UVector2 AbsolutePoint(const Vector2f& point) { return AbsolutePoint(point.d_x, point.d_y); }
inline USize AbsoluteSize(float width, float height) { return USize(Absolute(width), Absolute(height)); }
inline USize AbsoluteSize(const Sizef& size) { return AbsoluteSize(size.d_width, size.d_height); }
inline UVector2 RelativePoint(float x, float y) { return UVector2(Relative(x), Relative(y)); }
inline USize RelativeSize(float width, float height) { return USize(Relative(width), Relative(height)); }

// A pixel length as a fraction of a reference length (0 when the reference is empty).
inline float ToRelative(float pixels, float reference) { return reference != 0.0f ? pixels / reference : 0.0f; }
inline float ToRelativeX(const Window& reference, float pixels) {
    return ToRelative(pixels, reference.getPixelSize().d_width);
}
inline float ToRelativeY(const Window& reference, float pixels) {
    return ToRelative(pixels, reference.getPixelSize().d_height);
}
inline Sizef ToRelative(const Window& reference, const Sizef& pixels) {
    return Sizef(ToRelativeX(reference, pixels.d_width), ToRelativeY(reference, pixels.d_height));
}
inline Vector2f ToRelative(const Window& reference, const Vector2f& pixels) {
    return Vector2f(ToRelativeX(reference, pixels.d_x), ToRelativeY(reference, pixels.d_y));
}

// Pixel size of a window and its position in its parent's pixels.
inline Sizef GetAbsoluteSize(const Window& window) { return window.getPixelSize(); }
inline Vector2f GetAbsolutePosition(const Window& window) {
    return CoordConverter::asAbsolute(window.getPosition(), window.getParentPixelSize());
}
inline void SetAbsolutePosition(Window& window, const Vector2f& position) {
    window.setPosition(AbsolutePoint(position));
}
inline void SetAbsoluteSize(Window& window, const Sizef& size) { window.setSize(AbsoluteSize(size)); }

// Moves a window so that its top-left corner is at a screen point, whatever
// its alignment and metrics: by the distance to the point, in pixels.
inline void SetScreenPosition(Window& window, const Vector2f& screenTopLeft) {
    const Vector2f delta = screenTopLeft - window.getUnclippedOuterRect().get().getPosition();
    window.setPosition(window.getPosition() + AbsolutePoint(delta));
}

} // namespace TLMetrics
} // namespace CEGUI
