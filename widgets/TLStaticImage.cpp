#include "TLStaticImage.h"
#include "TLStaticImagery.h"

namespace CEGUI {

const char TLStaticImage::WidgetTypeName[] = "TambleLook/StaticImage";

TLStaticImage::~TLStaticImage() = default;

void TLStaticImage::initialiseComponents() {
    Window::initialiseComponents();
    applyStaticImagery(*this);
}

void TLStaticImage::populateRenderCache() {
    StaticImage::populateRenderCache();
    if (isFrameEnabled() && !IsClippedAway(*this)) drawFrame();
}

} // namespace CEGUI
