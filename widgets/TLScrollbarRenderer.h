#pragma once
#include <CEGUI/widgets/Scrollbar.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's scrollbars and sliders ask of their renderer: where the thumb
// goes, the value it stands for and the way a click beside it steps; the
// scrollbar and slider looks answer.
class TLThumbTrackLook {
public:
    virtual ~TLThumbTrackLook() = default;
    virtual void updateThumb() = 0;
    virtual float getValueFromThumb() const = 0;
    virtual float getAdjustDirectionFromPoint(const Vector2f& point) const = 0;
};

template <class Base>
class TLThumbTrackRenderer : public TLLookRenderer<Base> {
public:
    explicit TLThumbTrackRenderer(const String& name) : TLLookRenderer<Base>(name) {}

    void updateThumb() override { look().updateThumb(); }
    float getValueFromThumb() const override { return look().getValueFromThumb(); }
    float getAdjustDirectionFromPoint(const Vector2f& point) const override {
        return look().getAdjustDirectionFromPoint(point);
    }

private:
    TLThumbTrackLook& look() const { return dynamic_cast<TLThumbTrackLook&>(*this->d_window); }
};

using TLScrollbarLook = TLThumbTrackLook;

class TLScrollbarRenderer : public TLThumbTrackRenderer<ScrollbarWindowRenderer> {
public:
    static const char Name[];
    explicit TLScrollbarRenderer(const String& name) : TLThumbTrackRenderer<ScrollbarWindowRenderer>(name) {}
};

} // namespace CEGUI
