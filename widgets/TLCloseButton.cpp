/*
 * Holds the type name and the destructor; the clipping sits in the class.
 */
#include "TLCloseButton.h"

namespace CEGUI {

const char TLCloseButton::WidgetTypeName[] = "TambleLook/CloseButton";

TLCloseButton::~TLCloseButton() = default;

} // namespace CEGUI
