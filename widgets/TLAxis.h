#pragma once
#include <CEGUI/Size.h>
#include <CEGUI/Vector.h>

namespace CEGUI {

// The axis a scrollbar runs along; its looks are written once for both.
enum class TLAxis { Horizontal, Vertical };

inline float TLAlong(TLAxis axis, const Sizef& size) {
    return axis == TLAxis::Horizontal ? size.d_width : size.d_height;
}
inline float TLAcross(TLAxis axis, const Sizef& size) {
    return axis == TLAxis::Horizontal ? size.d_height : size.d_width;
}
inline float TLAlong(TLAxis axis, const Vector2f& point) { return axis == TLAxis::Horizontal ? point.d_x : point.d_y; }
// A size or point from its lengths along and across the axis.
inline Sizef TLSizeOf(TLAxis axis, float along, float across) {
    return axis == TLAxis::Horizontal ? Sizef(along, across) : Sizef(across, along);
}
inline Vector2f TLPointOf(TLAxis axis, float along, float across) {
    return axis == TLAxis::Horizontal ? Vector2f(along, across) : Vector2f(across, along);
}

} // namespace CEGUI
