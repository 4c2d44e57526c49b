#pragma once
#include <CEGUI/widgets/Slider.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's slider asks of its renderer; the slider look answers.
class TLSliderLook {
public:
    virtual ~TLSliderLook() = default;
    virtual void updateThumb() = 0;
    virtual float getValueFromThumb() const = 0;
    virtual float getAdjustDirectionFromPoint(const Vector2f& point) const = 0;
};

class TLSliderRenderer : public TLLookRenderer<SliderWindowRenderer> {
public:
    static const char Name[];
    explicit TLSliderRenderer(const String& name) : TLLookRenderer<SliderWindowRenderer>(name) {}
    void updateThumb() override { look().updateThumb(); }
    float getValueFromThumb() const override { return look().getValueFromThumb(); }
    float getAdjustDirectionFromPoint(const Vector2f& point) const override {
        return look().getAdjustDirectionFromPoint(point);
    }

private:
    TLSliderLook& look() const { return dynamic_cast<TLSliderLook&>(*d_window); }
};

} // namespace CEGUI
