#pragma once
#include <CEGUI/widgets/Scrollbar.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's scrollbar asks of its renderer; the scrollbar looks answer.
class TLScrollbarLook {
public:
    virtual ~TLScrollbarLook() = default;
    virtual void updateThumb() = 0;
    virtual float getValueFromThumb() const = 0;
    virtual float getAdjustDirectionFromPoint(const Vector2f& point) const = 0;
};

class TLScrollbarRenderer : public TLLookRenderer<ScrollbarWindowRenderer> {
public:
    static const char Name[];
    explicit TLScrollbarRenderer(const String& name) : TLLookRenderer<ScrollbarWindowRenderer>(name) {}

    void updateThumb() override { look().updateThumb(); }
    float getValueFromThumb() const override { return look().getValueFromThumb(); }
    float getAdjustDirectionFromPoint(const Vector2f& point) const override {
        return look().getAdjustDirectionFromPoint(point);
    }

private:
    TLScrollbarLook& look() const { return dynamic_cast<TLScrollbarLook&>(*d_window); }
};

} // namespace CEGUI
