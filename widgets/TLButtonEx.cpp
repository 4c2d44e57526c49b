/*
 * Defines the image names and colours of a framed button and applies them during initialisation.
 * The names are static members that the TLApplyFramedStates template selects by state, so a state
 * needs all nine of them even where it repeats the pictures of another.
 */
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
// Each use defines nine names by joining adjacent literals: with this prefix,
// NormalTopLeftImageName becomes "ButtonNormalTopLeft".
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

// Passing false leaves the button's disabled frame and background as they are, so a look that
// shares this imagery must supply its own if it wants them.
void TLButtonEx::applyStateImagery(ButtonEx& button) { TLApplyFramedStates<TLButtonEx>(button, false); }

void TLButtonEx::initialiseComponents() {
    ButtonEx::initialiseComponents();
    // Runs after the base initialisation, so this look's frames and backgrounds replace any set
    // there. Passing true adds the disabled state that applyStateImagery leaves out.
    TLApplyFramedStates<TLButtonEx>(*this, true);
    setDisabledColour(DisabledBackgroundColour);
}

} // namespace CEGUI
