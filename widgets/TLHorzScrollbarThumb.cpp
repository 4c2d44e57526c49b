/*
 * Sets up the shared thumb base for the horizontal axis, passing it the grip image and the width
 * ratio that goes with it.
 */
#include "TLHorzScrollbarThumb.h"

namespace CEGUI {

const char TLHorzScrollbarThumb::WidgetTypeName[] = "TambleLook/HorizontalScrollbarThumb";
const char TLHorzScrollbarThumb::GripperImageName[] = "HorzScrollbarGrip";
const float TLHorzScrollbarThumb::MinimumWidthWithGripRatio = 2.0f;

TLHorzScrollbarThumb::TLHorzScrollbarThumb(const String& type, const String& name)
    : TLScrollbarThumb(type, name, TLAxis::Horizontal, GripperImageName, MinimumWidthWithGripRatio) {}

TLHorzScrollbarThumb::~TLHorzScrollbarThumb() = default;

} // namespace CEGUI
