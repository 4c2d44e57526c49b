/*
 * Fixes the axis, grip image and height ratio with which TLScrollbarThumb does the work.
 */
#include "TLVertScrollbarThumb.h"

namespace CEGUI {

// Must equal this type's row in the module's factory table, letter for letter.
const char TLVertScrollbarThumb::WidgetTypeName[] = "TambleLook/VerticalScrollbarThumb";
const char TLVertScrollbarThumb::GripperImageName[] = "VertScrollbarGrip";
const float TLVertScrollbarThumb::MinimumHeightWithGripRatio = 2.0f;

TLVertScrollbarThumb::TLVertScrollbarThumb(const String& type, const String& name)
    : TLScrollbarThumb(type, name, TLAxis::Vertical, GripperImageName, MinimumHeightWithGripRatio) {}

TLVertScrollbarThumb::~TLVertScrollbarThumb() = default;

} // namespace CEGUI
