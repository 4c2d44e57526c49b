#pragma once
#include "TLWindowFactory.h"
#include "ToggleButton.h"

namespace CEGUI {

// The toggle button look: the state's custom image at the left edge, and
// beside it the label when the state has no image of its own.
class TLToggleButton : public TambleLook::ToggleButton {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char NormalImageName[];
    static const char HighlightImageName[];
    static const char SelectMarkImageName[];
    static const float LabelPadding;

    TLToggleButton(const String& type, const String& name) : ToggleButton(type, name) {}
    ~TLToggleButton() override;

protected:
    void drawNormal(float z) override;
    void drawHover(float z) override;
    void drawPushed(float z) override;
    void drawDisabled(float z) override;

private:
    // With the state's own image in use only the image is drawn; otherwise the
    // other image, if any, and the label.
    void drawToggle(const TLImageFill* stateImage, const TLImageFill* inUseImage, const TLImageFill* otherImage,
                    const Colour& textColour);
};

TL_DECLARE_FACTORY(TLToggleButton);

} // namespace CEGUI
