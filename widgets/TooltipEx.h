#pragma once
#include <CEGUI/widgets/Tooltip.h>
#include "TLLook.h"
#include "TLProperty.h"

namespace CEGUI {

namespace TooltipExProperties {

// "TextColour": the text's colour as AARRGGBB; its alpha is never drawn.
class TextColourProperty : public TLProperty {
public:
    TextColourProperty();
};

} // namespace TooltipExProperties

// CEGUI's tooltip with a text colour, operations that show it for a window
// or put it away at once, and a size that wraps long tips into lines until
// they are at most about five times wider than high. CEGUI 0.8's own timing
// still shows and hides it as the mouse hovers.
class TooltipEx : public Tooltip, public TLLook {
public:
    // Trials of a line width before the wrapping gives up.
    static const unsigned MaxWrapTrials;

    TooltipEx(const String& type, const String& name);
    ~TooltipEx() override;

    // Shows the window's tip now, unless the tooltip is already showing.
    void forceActivation(Window* window);
    // Puts the tip away now, unless it is already away.
    void forceDeactivaction();
    bool isActive() const { return d_active; }

    void setTextColour(const Colour& colour);
    const Colour& getTextColour() const { return d_textColour; }

    // The text's size, wrapped towards a width of five times its height.
    Sizef getTextSize_impl() const override;

private:
    // The size of the text wrapped into that many lines, as near as the
    // width search gets.
    Sizef getTextSize(unsigned lines) const;

    Colour d_textColour;
};

} // namespace CEGUI
