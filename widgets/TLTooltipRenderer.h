#pragma once
#include <CEGUI/widgets/Tooltip.h>
#include "TLLook.h"

namespace CEGUI {

// CEGUI's tooltip sizes itself through its renderer: the tooltip's own rule answers.
class TLTooltipRenderer : public TLLookRenderer<TooltipWindowRenderer> {
public:
    static const char Name[];
    explicit TLTooltipRenderer(const String& name) : TLLookRenderer<TooltipWindowRenderer>(name) {}
    Sizef getTextSize() const override { return static_cast<const Tooltip*>(d_window)->getTextSize_impl(); }
};

} // namespace CEGUI
