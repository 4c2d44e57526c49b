#include "TLStaticImagery.h"
#include "Static.h"

namespace CEGUI {

void applyStaticImagery(Static& target) {
    const char imageset[] = "TambleLook";
    target.setFrameImages(
        TLLook::ImageOf(imageset, "StaticFrameTopLeft"), TLLook::ImageOf(imageset, "StaticFrameTopRight"),
        TLLook::ImageOf(imageset, "StaticFrameBottomLeft"), TLLook::ImageOf(imageset, "StaticFrameBottomRight"),
        TLLook::ImageOf(imageset, "StaticFrameLeft"), TLLook::ImageOf(imageset, "StaticFrameTop"),
        TLLook::ImageOf(imageset, "StaticFrameRight"), TLLook::ImageOf(imageset, "StaticFrameBottom"));
    target.setBackgroundImage(TLLook::ImageOf(imageset, "Background"));
    target.setBackgroundColours(ColourRect(Colour(0.875f, 0.875f, 0.875f, 1.0f)));
    target.setFrameEnabled(true);
    target.setBackgroundEnabled(false);
}

} // namespace CEGUI
