/*
 * Fixes the shared scrollbar thumb to the horizontal axis, with a grip image and ratio of its own
 * and no drawing code here.
 */
#pragma once
#include "TLScrollbarThumb.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The horizontal scrollbar's thumb.
class TLHorzScrollbarThumb : public TLScrollbarThumb {
public:
    static const char WidgetTypeName[];
    static const char GripperImageName[];
    static const float MinimumWidthWithGripRatio;

    TLHorzScrollbarThumb(const String& type, const String& name);
    ~TLHorzScrollbarThumb() override;
};

TL_DECLARE_FACTORY(TLHorzScrollbarThumb);

} // namespace CEGUI
