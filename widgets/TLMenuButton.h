/*
 * Declares a button whose look consists only of images and colours passed to its base class. It
 * adds no state of its own, so a derived look can change the appearance by overriding
 * initialiseComponents.
 */
#pragma once
#include "ButtonEx.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The menu button: a left cap, a right cap and a middle fill per state.
class TLMenuButton : public ButtonEx {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char NormalLeftImageName[], NormalRightImageName[], NormalFillImageName[];
    static const char HoverLeftImageName[], HoverRightImageName[], HoverFillImageName[];
    static const char PushedLeftImageName[], PushedRightImageName[], PushedFillImageName[];
    static const char DisabledLeftImageName[], DisabledRightImageName[], DisabledFillImageName[];
    static const Colour NormalTextColour, HoverTextColour, PushedTextColour;
    static const Colour DisabledBackgroundColour;

    TLMenuButton(const String& type, const String& name) : ButtonEx(type, name) {}
    ~TLMenuButton() override;

    // Must run before the button shows the look, as the constructor sets no images.
    void initialiseComponents() override;
};

TL_DECLARE_FACTORY(TLMenuButton);

} // namespace CEGUI
