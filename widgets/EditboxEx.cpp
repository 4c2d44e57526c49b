#include "EditboxEx.h"

namespace CEGUI {

EditboxEx::EditboxEx(const String& type, const String& name)
    : Editbox(type, name), TLSelectionColours(0xFFFFFFFF, 0xFF000000, 0xFF607FFF, 0xFF808080), d_frameEnabled(true) {
    // Validation strings (the spinner's among them) need a validator.
    if (!d_validator) {
        d_ownValidator = std::make_unique<TLRegexMatcher>();
        setValidator(d_ownValidator.get());
    }
}

EditboxEx::~EditboxEx() = default;

} // namespace CEGUI
