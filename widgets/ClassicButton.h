#pragma once
#include <CEGUI/widgets/ButtonBase.h>
#include "TLClipRedraw.h"
#include "TLLook.h"
#include "TLStateFrames.h"

namespace CEGUI {

// A CEGUI 0.8 button with what the old button base gave its looks: a label
// colour per state and one draw operation per state, of which drawLook picks
// the one to draw.
template <class Base>
class ClassicButton : public TLClipRedraw<Base>, public TLLook {
public:
    ClassicButton(const String& type, const String& name)
        : TLClipRedraw<Base>(type, name), d_normalColour(0xFFFFFFFF), d_hoverColour(0xFFFFFFFF),
          d_pushedColour(0xFFFFFFFF), d_disabledColour(0xFF7F7F7F) {
        this->setWindowRenderer(TLLook::RendererName);
    }

    void setNormalTextColour(const Colour& value) { setColour(d_normalColour, value); }
    void setHoverTextColour(const Colour& value) { setColour(d_hoverColour, value); }
    void setPushedTextColour(const Colour& value) { setColour(d_pushedColour, value); }
    void setDisabledTextColour(const Colour& value) { setColour(d_disabledColour, value); }
    const Colour& getNormalTextColour() const { return d_normalColour; }
    const Colour& getHoverTextColour() const { return d_hoverColour; }
    const Colour& getPushedTextColour() const { return d_pushedColour; }
    const Colour& getDisabledTextColour() const { return d_disabledColour; }

    void drawLook() override {
        switch (TLButtonStateOf(*this)) {
        case TLButtonState::Pushed: return drawPushed(0.0f);
        case TLButtonState::Hover: return drawHover(0.0f);
        case TLButtonState::Disabled: return drawDisabled(0.0f);
        case TLButtonState::Normal: return drawNormal(0.0f);
        }
    }

protected:
    virtual void drawNormal(float z) = 0;
    virtual void drawHover(float z) = 0;
    virtual void drawPushed(float z) = 0;
    // The old button base drew a disabled button as a normal one.
    virtual void drawDisabled(float z) { drawNormal(z); }

private:
    void setColour(Colour& slot, const Colour& value) {
        slot = value;
        this->invalidate();
    }

    Colour d_normalColour, d_hoverColour, d_pushedColour, d_disabledColour;
};

} // namespace CEGUI
