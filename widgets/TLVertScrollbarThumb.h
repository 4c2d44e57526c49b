/*
 * Gives TLScrollbarThumb its vertical form; the factory macro reads WidgetTypeName, so that member
 * has to stay public.
 */
#pragma once
#include "TLScrollbarThumb.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The vertical scrollbar's thumb.
class TLVertScrollbarThumb : public TLScrollbarThumb {
public:
    static const char WidgetTypeName[];
    static const char GripperImageName[];
    static const float MinimumHeightWithGripRatio;

    TLVertScrollbarThumb(const String& type, const String& name);
    ~TLVertScrollbarThumb() override;
};

TL_DECLARE_FACTORY(TLVertScrollbarThumb);

} // namespace CEGUI
