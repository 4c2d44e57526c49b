#include "TLStaticImagery.h"
#include "Static.h"

namespace CEGUI {

void applyStaticImagery(Static& target) {
    const char imageset[] = "TambleLook";
    target.setFrameImages(TLLook::GetImage(imageset, "StaticFrameTopLeft"),
                          TLLook::GetImage(imageset, "StaticFrameTopRight"),
                          TLLook::GetImage(imageset, "StaticFrameBottomLeft"),
                          TLLook::GetImage(imageset, "StaticFrameBottomRight"),
                          TLLook::GetImage(imageset, "StaticFrameLeft"), TLLook::GetImage(imageset, "StaticFrameTop"),
                          TLLook::GetImage(imageset, "StaticFrameRight"),
                          TLLook::GetImage(imageset, "StaticFrameBottom"));
    target.setBackgroundImage(TLLook::GetImage(imageset, "Background"));
    target.setBackgroundColours(ColourRect(Colour(0.875f, 0.875f, 0.875f, 1.0f)));
    target.setFrameEnabled(true);
    target.setBackgroundEnabled(false);
}

} // namespace CEGUI
