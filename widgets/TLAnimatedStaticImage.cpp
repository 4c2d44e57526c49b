/*
 * Gives the animated image its static look: imagery is applied after the base has initialised, and
 * an enabled frame is drawn after the base's own output unless the window is clipped away.
 */
#include "TLAnimatedStaticImage.h"
#include "TLStaticImagery.h"

namespace CEGUI {

const char TLAnimatedStaticImage::WidgetTypeName[] = "TambleLook/AnimatedStaticImage";

TLAnimatedStaticImage::~TLAnimatedStaticImage() = default;

void TLAnimatedStaticImage::initialiseComponents() {
    AnimatedStaticImage::initialiseComponents();
    applyStaticImagery(*this);
}

void TLAnimatedStaticImage::populateRenderCache() {
    AnimatedStaticImage::populateRenderCache();
    if (isFrameEnabled() && !IsClippedAway(*this)) drawFrame();
}

} // namespace CEGUI
