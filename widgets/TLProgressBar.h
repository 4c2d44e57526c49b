#pragma once
#include <CEGUI/widgets/ProgressBar.h>
#include "TLFrame.h"
#include "TLLook.h"
#include "TLProperty.h"
#include "TLWindowFactory.h"

namespace CEGUI {

namespace TLProgressBarProperties {

// "ImageLeft", "ImageMiddle", "ImageRight": the fill pieces, as CEGUI's image
// text; they read back as empty text.
class ImageLeft : public TLProperty {
public:
    ImageLeft();
};
class ImageMiddle : public TLProperty {
public:
    ImageMiddle();
};
class ImageRight : public TLProperty {
public:
    ImageRight();
};

} // namespace TLProgressBarProperties

// The progress bar look: a framed container whose fill is drawn from a left,
// a middle and a right piece that layouts can choose.
class TLProgressBar : public ProgressBar, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftFrameImageName[], TopRightFrameImageName[], BottomLeftFrameImageName[],
        BottomRightFrameImageName[], LeftFrameImageName[], RightFrameImageName[], TopFrameImageName[],
        BottomFrameImageName[];
    static const char BackgroundImageName[];
    static const char MouseCursorImageName[];
    static const unsigned ContainerLayer, ProgressLayer;
    static const Colour ContainerBackgroundColour;
    static const Colour DefaultProgressColour;

    TLProgressBar(const String& type, const String& name);
    ~TLProgressBar() override;

    // Replace a fill piece; no redraw is requested.
    void setImageLeft(const Image* image) { d_leftImage = image; }
    void setImageMiddle(const Image* image) { d_middleImage = image; }
    void setImageRight(const Image* image) { d_rightImage = image; }
    const Image* getImageLeft() const { return d_leftImage; }
    const Image* getImageMiddle() const { return d_middleImage; }
    const Image* getImageRight() const { return d_rightImage; }

    void drawLook() override { drawSelf(0.0f); }

protected:
    void storeFrameSizes();
    void onSized(ElementEventArgs& e) override;
    void onAlphaChanged(WindowEventArgs& e) override;
    using Window::drawSelf;
    void drawSelf(float z);

private:
    static TLProgressBarProperties::ImageLeft d_imageLeft;
    static TLProgressBarProperties::ImageMiddle d_imageMiddle;
    static TLProgressBarProperties::ImageRight d_imageRight;

    const Image* d_background;
    TLFrame d_frame;
    float d_leftWidth;
    float d_topHeight;
    float d_rightWidth;
    float d_bottomHeight;
    Colour d_progressColour;
    const Image* d_leftImage;
    const Image* d_middleImage;
    const Image* d_rightImage;
};

TL_DECLARE_FACTORY(TLProgressBar);

} // namespace CEGUI
