#include "TLStaticText.h"
#include "TLOwnedScrollbars.h"
#include "TLStaticImagery.h"

namespace CEGUI {

const char TLStaticText::WidgetTypeName[] = "TambleLook/StaticText";
const char TLStaticText::HorzScrollbarTypeName[] = "TambleLook/HorizontalScrollbar";
const char TLStaticText::VertScrollbarTypeName[] = "TambleLook/VerticalScrollbar";

TLStaticText::~TLStaticText() = default;

void TLStaticText::initialiseComponents() {
    StaticText::initialiseComponents();
    applyStaticImagery(*this);
    setTextColours(ColourRect(Colour(0.76f, 0.8f, 0.862f, 1.0f)));
}

Scrollbar* TLStaticText::createVertScrollbar(const String& name) const {
    return CreateOwnedScrollbar(VertScrollbarTypeName, name, true);
}

Scrollbar* TLStaticText::createHorzScrollbar(const String& name) const {
    return CreateOwnedScrollbar(HorzScrollbarTypeName, name, false);
}

} // namespace CEGUI
