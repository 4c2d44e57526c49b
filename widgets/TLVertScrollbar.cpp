/*
 * Sets up TLScrollbar as a vertical bar by passing it the axis, the thumb's type and least height,
 * and the arrow images.
 */
#include "TLVertScrollbar.h"

namespace CEGUI {

const char TLVertScrollbar::WidgetTypeName[] = "TambleLook/VerticalScrollbar";
const char TLVertScrollbar::UpButtonNormalImageName[] = "LargeUpArrow";
// Both states name the same image, here and for the down button.
const char TLVertScrollbar::UpButtonHighlightImageName[] = "LargeUpArrow";
const char TLVertScrollbar::DownButtonNormalImageName[] = "LargeDownArrow";
const char TLVertScrollbar::DownButtonHighlightImageName[] = "LargeDownArrow";
const float TLVertScrollbar::MinThumbHeight = 10.0f;
const char* const TLVertScrollbar::ThumbWidgetType = "TambleLook/VerticalScrollbarThumb";

// The image names are told apart by position, so their order must be kept.
TLVertScrollbar::TLVertScrollbar(const String& type, const String& name)
    : TLScrollbar(type, name, TLAxis::Vertical, ThumbWidgetType, MinThumbHeight,
                  {UpButtonNormalImageName, UpButtonHighlightImageName, DownButtonNormalImageName,
                   DownButtonHighlightImageName}) {}

TLVertScrollbar::~TLVertScrollbar() = default;

} // namespace CEGUI
