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
    setFrameImages(ImageOf(ImagesetName, TopLeftImage), ImageOf(ImagesetName, TopRightImage),
                   ImageOf(ImagesetName, BottomLeftImage), ImageOf(ImagesetName, BottomRightImage),
                   ImageOf(ImagesetName, LeftImage), ImageOf(ImagesetName, TopImage), ImageOf(ImagesetName, RightImage),
                   ImageOf(ImagesetName, BottomImage));
    setFrameEnabled(true);
    setBackgroundImage(ImageOf(ImagesetName, BackgroundImage));
    setBackgroundEnabled(false);
}

} // namespace CEGUI
