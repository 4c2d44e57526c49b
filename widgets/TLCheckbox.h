#pragma once
#include <CEGUI/widgets/ToggleButton.h>
#include "ClassicButton.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The check box look, on CEGUI 0.8's toggle button (0.8 has no check box of
// its own): the box at the left, the check mark over it while selected, the
// label to its right.
class TLCheckbox : public ClassicButton<ToggleButton> {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char NormalImageName[];
    static const char HighlightImageName[];
    static const char CheckMarkImageName[];
    static const float LabelPadding;
    static const Colour EnabledTextLabelColour;
    static const Colour DisabledTextLabelColour;

    TLCheckbox(const String& type, const String& name);
    ~TLCheckbox() override;

protected:
    void drawNormal(float z) override;
    void drawHover(float z) override;
    void drawPushed(float z) override;
    void drawDisabled(float z) override;

private:
    void drawState(const Image* box, const Colour& textColour);

    const Image* d_normalImage;
    const Image* d_hoverImage;
    const Image* d_checkMarkImage;
};

TL_DECLARE_FACTORY(TLCheckbox);

} // namespace CEGUI
