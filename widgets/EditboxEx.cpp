#include "EditboxEx.h"

namespace CEGUI {

EditboxEx::EditboxEx(const String& type, const String& name)
    : Editbox(type, name), d_frameEnabled(true), d_normalTextColour(0xFFFFFFFF), d_selectTextColour(0xFF000000),
      d_selectBrushColour(0xFF607FFF), d_inactiveSelectBrushColour(0xFF808080) {
    // Validation strings (the spinner's among them) need a validator.
    if (!d_validator) {
        d_ownValidator = std::make_unique<TLRegexMatcher>();
        setValidator(d_ownValidator.get());
    }
}

EditboxEx::~EditboxEx() = default;

void EditboxEx::setNormalTextColour(const Colour& colour) {
    d_normalTextColour = colour;
    invalidate();
}

void EditboxEx::setSelectedTextColour(const Colour& colour) {
    d_selectTextColour = colour;
    invalidate();
}

void EditboxEx::setNormalSelectBrushColour(const Colour& colour) {
    d_selectBrushColour = colour;
    invalidate();
}

void EditboxEx::setInactiveSelectBrushColour(const Colour& colour) {
    d_inactiveSelectBrushColour = colour;
    invalidate();
}

} // namespace CEGUI
