#include "TLStaticText.h"
#include "TLMetrics.h"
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

void SetOwnedScrollbarLimits(Scrollbar& bar, bool vertical) {
    if (vertical) {
        bar.setMinSize(TLMetrics::RelativeSize(0.0125f, 0.0f));
        bar.setMaxSize(TLMetrics::RelativeSize(0.0125f, 1.0f));
    } else {
        bar.setMinSize(TLMetrics::RelativeSize(0.0f, 0.016667f));
        bar.setMaxSize(TLMetrics::RelativeSize(1.0f, 0.016667f));
    }
}

Scrollbar* TLStaticText::createVertScrollbar(const String& name) const {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(VertScrollbarTypeName, name));
    SetOwnedScrollbarLimits(*bar, true);
    return bar;
}

Scrollbar* TLStaticText::createHorzScrollbar(const String& name) const {
    auto* bar = static_cast<Scrollbar*>(WindowManager::getSingleton().createWindow(HorzScrollbarTypeName, name));
    SetOwnedScrollbarLimits(*bar, false);
    return bar;
}

} // namespace CEGUI
