/*
 * Dresses a button in the menu style by giving its base class a frame and a background for each of
 * four states: normal, hover, pushed and disabled. The work is done once, in initialiseComponents;
 * there is no drawing code here, so what appears depends on what is handed over there. The images
 * must be loaded by that time, since a failed lookup throws.
 */
#include "TLMenuButton.h"

namespace CEGUI {

const char TLMenuButton::WidgetTypeName[] = "TambleLook/MenuButton";
const char TLMenuButton::ImagesetName[] = "TambleLook";
const char TLMenuButton::NormalLeftImageName[] = "ButtonMenuNormalLeft";
const char TLMenuButton::NormalRightImageName[] = "ButtonMenuNormalRight";
const char TLMenuButton::NormalFillImageName[] = "ButtonMenuNormalMiddle";
const char TLMenuButton::HoverLeftImageName[] = "ButtonMenuFocusLeft";
const char TLMenuButton::HoverRightImageName[] = "ButtonMenuFocusRight";
const char TLMenuButton::HoverFillImageName[] = "ButtonMenuFocusMiddle";
const char TLMenuButton::PushedLeftImageName[] = "ButtonMenuClickedLeft";
const char TLMenuButton::PushedRightImageName[] = "ButtonMenuClickedRight";
const char TLMenuButton::PushedFillImageName[] = "ButtonMenuClickedMiddle";
// These names are lookup keys and have to match the imageset letter for letter, the spelling
// "Desactived" included.
const char TLMenuButton::DisabledLeftImageName[] = "ButtonMenuDesactivedLeft";
const char TLMenuButton::DisabledRightImageName[] = "ButtonMenuDesactivedRight";
const char TLMenuButton::DisabledFillImageName[] = "ButtonMenuDesactivedMiddle";

const Colour TLMenuButton::NormalTextColour(0.0f, 0.0f, 0.0f, 1.0f);
const Colour TLMenuButton::HoverTextColour(1.0f, 1.0f, 1.0f, 1.0f);
const Colour TLMenuButton::PushedTextColour(0.25f, 0.25f, 0.25f, 1.0f);
const Colour TLMenuButton::DisabledBackgroundColour(0.0f, 0.0f, 0.0f, 0.3f);

TLMenuButton::~TLMenuButton() = default;

namespace {
// A frame of caps only: the left and the right edge, each the full height.
TLFrame Caps(const char* left, const char* right) {
    // The position in the array decides the piece: four corners first, then left, top, right and
    // bottom. The caps therefore belong in slots 4 and 6, and a null entry stands for a piece the
    // frame does not have.
    const char* const names[8] = {nullptr, nullptr, nullptr, nullptr, left, nullptr, right, nullptr};
    return TLFrameOfImages(TLMenuButton::ImagesetName, names);
}
} // namespace

void TLMenuButton::initialiseComponents() {
    // The base class goes first, so that the settings below are the last ones made.
    ButtonEx::initialiseComponents();
    SetNormalFrame(Caps(NormalLeftImageName, NormalRightImageName));
    SetHoverFrame(Caps(HoverLeftImageName, HoverRightImageName));
    SetPushedFrame(Caps(PushedLeftImageName, PushedRightImageName));
    SetDisabledFrame(Caps(DisabledLeftImageName, DisabledRightImageName));
    SetNormalBackground(ImageOf(ImagesetName, NormalFillImageName));
    SetHoverBackground(ImageOf(ImagesetName, HoverFillImageName));
    SetPushedBackground(ImageOf(ImagesetName, PushedFillImageName));
    SetDisabledBackground(ImageOf(ImagesetName, DisabledFillImageName));
    setDisabledColour(DisabledBackgroundColour);
}

} // namespace CEGUI
