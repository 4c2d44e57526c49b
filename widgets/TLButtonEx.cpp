#include "TLButtonEx.h"

namespace CEGUI {

const char TLButtonEx::WidgetTypeName[] = "TambleLook/ButtonEx";
const char TLButtonEx::ImagesetName[] = "TambleLook";

// Hover and disabled draw the normal images; pushed has its own.
#define TL_BUTTONEX_STATE_NAMES(State, Prefix)                                                                         \
    const char TLButtonEx::State##LeftImageName[] = Prefix "Left";                                                     \
    const char TLButtonEx::State##RightImageName[] = Prefix "Right";                                                   \
    const char TLButtonEx::State##TopImageName[] = Prefix "Top";                                                       \
    const char TLButtonEx::State##BottomImageName[] = Prefix "Bottom";                                                 \
    const char TLButtonEx::State##TopLeftImageName[] = Prefix "TopLeft";                                               \
    const char TLButtonEx::State##TopRightImageName[] = Prefix "TopRight";                                             \
    const char TLButtonEx::State##BottomLeftImageName[] = Prefix "BottomLeft";                                         \
    const char TLButtonEx::State##BottomRightImageName[] = Prefix "BottomRight";                                       \
    const char TLButtonEx::State##FillImageName[] = Prefix "Fill"
TL_BUTTONEX_STATE_NAMES(Normal, "ButtonNormal");
TL_BUTTONEX_STATE_NAMES(Hover, "ButtonNormal");
TL_BUTTONEX_STATE_NAMES(Pushed, "ButtonPushed");
TL_BUTTONEX_STATE_NAMES(Disabled, "ButtonNormal");
#undef TL_BUTTONEX_STATE_NAMES

const Colour TLButtonEx::NormalTextColour(0.0f, 0.0f, 0.0f, 1.0f);
const Colour TLButtonEx::HoverTextColour(1.0f, 1.0f, 1.0f, 1.0f);
const Colour TLButtonEx::PushedTextColour(0.25f, 0.25f, 0.25f, 1.0f);
const Colour TLButtonEx::DisabledTextColour(0.25f, 0.25f, 0.25f, 1.0f);
const Colour TLButtonEx::DisabledBackgroundColour(1.0f, 1.0f, 1.0f, 1.0f);

TLButtonEx::~TLButtonEx() = default;

void TLButtonEx::applyStateImagery(ButtonEx& button) {
    const char* const normal[8] = TL_FRAMED_STATE_FRAME_NAMES(TLButtonEx, Normal);
    const char* const hover[8] = TL_FRAMED_STATE_FRAME_NAMES(TLButtonEx, Hover);
    const char* const pushed[8] = TL_FRAMED_STATE_FRAME_NAMES(TLButtonEx, Pushed);
    button.SetNormalFrame(TLFrameOfImages(ImagesetName, normal));
    button.SetHoverFrame(TLFrameOfImages(ImagesetName, hover));
    button.SetPushedFrame(TLFrameOfImages(ImagesetName, pushed));
    button.SetNormalBackground(ImageOf(ImagesetName, NormalFillImageName));
    button.SetHoverBackground(ImageOf(ImagesetName, HoverFillImageName));
    button.SetPushedBackground(ImageOf(ImagesetName, PushedFillImageName));
}

void TLButtonEx::initialiseComponents() {
    ButtonEx::initialiseComponents();
    applyStateImagery(*this);
    const char* const disabled[8] = TL_FRAMED_STATE_FRAME_NAMES(TLButtonEx, Disabled);
    SetDisabledFrame(TLFrameOfImages(ImagesetName, disabled));
    SetDisabledBackground(ImageOf(ImagesetName, DisabledFillImageName));
    setDisabledColour(DisabledBackgroundColour);
}

} // namespace CEGUI
