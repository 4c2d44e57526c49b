/*
 * Sets up the shared scrollbar base for the horizontal axis by handing it the thumb's type, its
 * minimum width and four arrow images.
 */
#include "TLHorzScrollbar.h"

namespace CEGUI {

const char TLHorzScrollbar::WidgetTypeName[] = "TambleLook/HorizontalScrollbar";
const char TLHorzScrollbar::LeftButtonNormalImageName[] = "LargeLeftArrow";
const char TLHorzScrollbar::LeftButtonHighlightImageName[] = "LargeLeftArrow";
const char TLHorzScrollbar::RightButtonNormalImageName[] = "LargeRightArrow";
const char TLHorzScrollbar::RightButtonHighlightImageName[] = "LargeRightArrow";
const float TLHorzScrollbar::MinThumbWidth = 10.0f;
const char* const TLHorzScrollbar::ThumbWidgetType = "TambleLook/HorizontalScrollbarThumb";

// The images go in by position: left normal, left highlight, right normal, right highlight. Both
// states of an arrow name the same image.
TLHorzScrollbar::TLHorzScrollbar(const String& type, const String& name)
    : TLScrollbar(type, name, TLAxis::Horizontal, ThumbWidgetType, MinThumbWidth,
                  {LeftButtonNormalImageName, LeftButtonHighlightImageName, RightButtonNormalImageName,
                   RightButtonHighlightImageName}) {}

TLHorzScrollbar::~TLHorzScrollbar() = default;

} // namespace CEGUI
