/*
 * Gives a radio button the state imagery and the disabled colour of TLButtonEx, once its base
 * class has set up its components.
 */
#include "TLRadioButton.h"
#include "TLButtonEx.h"

namespace CEGUI {

const char TLRadioButton::WidgetTypeName[] = "TambleLook/RadioButton";
const char TLRadioButton::ImagesetName[] = "TambleLook";
const char TLRadioButton::NormalImageName[] = "LiftMiddleNormal";
const char TLRadioButton::FocusImageName[] = "LiftMiddleFocus";
const char TLRadioButton::SelectedImageName[] = "LiftMiddlePushed";
const float TLRadioButton::LabelPadding = 4.0f;

TLRadioButton::~TLRadioButton() = default;

void TLRadioButton::initialiseComponents() {
    RadioButtonEx::initialiseComponents();
    // Shared with the extended button, so a change to that function alters this look too.
    TLButtonEx::applyStateImagery(*this);
    setDisabledColour(TLButtonEx::DisabledBackgroundColour);
}

} // namespace CEGUI
