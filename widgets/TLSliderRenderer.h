#pragma once
#include <CEGUI/widgets/Slider.h>
#include "TLScrollbarRenderer.h"

namespace CEGUI {

// The slider asks what the scrollbar asks.
using TLSliderLook = TLThumbTrackLook;

class TLSliderRenderer : public TLThumbTrackRenderer<SliderWindowRenderer> {
public:
    static const char Name[];
    explicit TLSliderRenderer(const String& name) : TLThumbTrackRenderer<SliderWindowRenderer>(name) {}
};

} // namespace CEGUI
