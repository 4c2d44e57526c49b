#pragma once
#include <CEGUI/widgets/MenuItem.h>
#include "TLClipRedraw.h"
#include "TLItemEntryRenderer.h"
#include "TLText.h"

namespace CEGUI {

// CEGUI 0.8's menu item with what the old one had as a text item and the
// looks draw with: the text's colour, formatting and horizontal offset, and
// the colours of its states.
class ClassicMenuItem : public TLClipRedraw<MenuItem>, public TLLook, public TLItemEntryLook {
public:
    ClassicMenuItem(const String& type, const String& name);

    void setTextColour(const Colour& colour);
    const Colour& getTextColour() const { return d_textColour; }
    void setTextFormatting(TLTextFormatting formatting);
    TLTextFormatting getTextFormatting() const { return d_textFormatting; }
    // Pixels between the item's left edge and its text.
    void setTextXOffset(float offset);
    float getTextXOffset() const { return d_textXOffset; }

    void setHoverColour(const Colour& colour) { setColour(d_hoverColour, colour); }
    void setPushedColour(const Colour& colour) { setColour(d_pushedColour, colour); }
    void setOpenedColour(const Colour& colour) { setColour(d_openedColour, colour); }
    void setNormalTextColour(const Colour& colour) { setColour(d_normalTextColour, colour); }
    void setDisabledTextColour(const Colour& colour) { setColour(d_disabledTextColour, colour); }
    const Colour& getHoverColour() const { return d_hoverColour; }
    const Colour& getPushedColour() const { return d_pushedColour; }
    const Colour& getOpenedColour() const { return d_openedColour; }
    const Colour& getNormalTextColour() const { return d_normalTextColour; }
    const Colour& getDisabledTextColour() const { return d_disabledTextColour; }

    // One line of the text after its offset.
    Sizef getItemPixelSize() const override;
    void drawLook() override { drawSelf(0.0f); }

protected:
    using Window::drawSelf;
    // The text, at its offset, in the text colour at the window's alpha.
    virtual void drawSelf(float z);
    // Chooses the text colour for the draw under way, which needs no redraw of its own.
    void useTextColour(const Colour& colour) { d_textColour = colour; }

private:
    void setColour(Colour& slot, const Colour& colour);

    Colour d_textColour;
    TLTextFormatting d_textFormatting;
    float d_textXOffset;
    Colour d_hoverColour;
    Colour d_pushedColour;
    Colour d_openedColour;
    Colour d_normalTextColour;
    Colour d_disabledTextColour;
};

} // namespace CEGUI
