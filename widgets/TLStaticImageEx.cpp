#include "TLStaticImageEx.h"

namespace CEGUI {

const char TLStaticImageEx::WidgetTypeName[] = "TambleLook/StaticImageEx";

TLStaticImageEx::~TLStaticImageEx() = default;

} // namespace CEGUI
