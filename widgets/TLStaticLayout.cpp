#include "TLStaticLayout.h"

namespace CEGUI {

const char TLStaticLayout::WidgetTypeName[] = "TambleLook/StaticLayout";
const char TLStaticLayout::ImagesetName[] = "TambleLook";
const char TLStaticLayout::TopLeftImage[] = "StaticFrameTopLeft";
const char TLStaticLayout::TopImage[] = "StaticFrameTop";
const char TLStaticLayout::TopRightImage[] = "StaticFrameTopRight";
const char TLStaticLayout::LeftImage[] = "StaticFrameLeft";
const char TLStaticLayout::RightImage[] = "StaticFrameRight";
const char TLStaticLayout::BottomLeftImage[] = "StaticFrameBottomLeft";
const char TLStaticLayout::BottomImage[] = "StaticFrameBottom";
const char TLStaticLayout::BottomRightImage[] = "StaticFrameBottomRight";
const char TLStaticLayout::BackgroundImage[] = "StaticFrameFill";

TLStaticLayout::~TLStaticLayout() = default;

void TLStaticLayout::initialiseComponents() {
    StaticLayout::initialiseComponents();
    setFrameImages(GetImage(ImagesetName, TopLeftImage), GetImage(ImagesetName, TopRightImage),
                   GetImage(ImagesetName, BottomLeftImage), GetImage(ImagesetName, BottomRightImage),
                   GetImage(ImagesetName, LeftImage), GetImage(ImagesetName, TopImage),
                   GetImage(ImagesetName, RightImage), GetImage(ImagesetName, BottomImage));
    setFrameEnabled(true);
    setBackgroundImage(GetImage(ImagesetName, BackgroundImage));
    setBackgroundEnabled(false);
}

} // namespace CEGUI
