/*
 * Draws progress as a fill that grows from the left inside a framed container. The constructor
 * chooses the images, measures the frame's sides and registers the three image properties, through
 * which a layout can replace the fill pieces. Size and alpha changes are passed on to the frame as
 * they happen, while the background and the fill are worked out anew from the window's size,
 * progress and alpha whenever drawLook calls drawSelf.
 */
#include "TLProgressBar.h"
#include "TLColours.h"
#include "TLImageFill.h"

namespace CEGUI {

const char TLProgressBar::WidgetTypeName[] = "TambleLook/ProgressBar";
const char TLProgressBar::ImagesetName[] = "TambleLook";
const char TLProgressBar::TopLeftFrameImageName[] = "StaticFrameTopLeft";
const char TLProgressBar::TopRightFrameImageName[] = "StaticFrameTopRight";
const char TLProgressBar::BottomLeftFrameImageName[] = "StaticFrameBottomLeft";
const char TLProgressBar::BottomRightFrameImageName[] = "StaticFrameBottomRight";
const char TLProgressBar::LeftFrameImageName[] = "StaticFrameLeft";
const char TLProgressBar::RightFrameImageName[] = "StaticFrameRight";
const char TLProgressBar::TopFrameImageName[] = "StaticFrameTop";
const char TLProgressBar::BottomFrameImageName[] = "StaticFrameBottom";
const char TLProgressBar::BackgroundImageName[] = "Background";
const char TLProgressBar::MouseCursorImageName[] = "MouseArrow";
const unsigned TLProgressBar::ContainerLayer = 0;
const unsigned TLProgressBar::ProgressLayer = 1;
const Colour TLProgressBar::ContainerBackgroundColour = TLColours::FromARGB(0x00DFDFDF);
const Colour TLProgressBar::DefaultProgressColour = TLColours::FromARGB(0x002222FF);

namespace TLProgressBarProperties {

// Setting the property turns its text into an image pointer and passes that to the bar's setter.
// SetAs casts the receiver to TLProgressBar without a check, so the property must only be added to
// such a bar.
ImageLeft::ImageLeft()
    : TLProperty("ImageLeft", "", "", "TLProgressBar", &SetAs<TLProgressBar, Image*, &TLProgressBar::setImageLeft>,
                 &ReadsEmpty) {}
ImageMiddle::ImageMiddle()
    : TLProperty("ImageMiddle", "", "", "TLProgressBar", &SetAs<TLProgressBar, Image*, &TLProgressBar::setImageMiddle>,
                 &ReadsEmpty) {}
ImageRight::ImageRight()
    : TLProperty("ImageRight", "", "", "TLProgressBar", &SetAs<TLProgressBar, Image*, &TLProgressBar::setImageRight>,
                 &ReadsEmpty) {}

} // namespace TLProgressBarProperties

// One instance of each property serves every bar. They hold no value of their own; the image goes
// to the bar that is passed as the receiver.
TLProgressBarProperties::ImageLeft TLProgressBar::d_imageLeft;
TLProgressBarProperties::ImageMiddle TLProgressBar::d_imageMiddle;
TLProgressBarProperties::ImageRight TLProgressBar::d_imageRight;

TLProgressBar::TLProgressBar(const String& type, const String& name)
    : ProgressBar(type, name), d_background(nullptr), d_leftWidth(0), d_topHeight(0), d_rightWidth(0),
      d_bottomHeight(0), d_progressColour(DefaultProgressColour), d_leftImage(nullptr), d_middleImage(nullptr),
      d_rightImage(nullptr) {
    setWindowRenderer(TLLook::RendererName);
    const char* const frameNames[8] = {TopLeftFrameImageName,     TopRightFrameImageName, BottomLeftFrameImageName,
                                       BottomRightFrameImageName, LeftFrameImageName,     TopFrameImageName,
                                       RightFrameImageName,       BottomFrameImageName};
    d_frame = TLFrameOfImages(ImagesetName, frameNames);
    d_background = ImageOf(ImagesetName, BackgroundImageName);
    // Until a layout sets other images, all three fill pieces use the background image.
    d_leftImage = d_middleImage = d_rightImage = d_background;
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    storeFrameSizes();
    for (Property* property : std::initializer_list<Property*>{&d_imageLeft, &d_imageMiddle, &d_imageRight})
        addProperty(property);
}

TLProgressBar::~TLProgressBar() = default;

// Measures the side images, not the corners. drawSelf insets the container by these sizes, so they
// have to be measured again if the side images ever change.
void TLProgressBar::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftFrameImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightFrameImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopFrameImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomFrameImageName));
}

void TLProgressBar::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    // The frame keeps its own size and drawSelf passes it only a position, so a resize has to be
    // handed on here.
    d_frame.setSize(getPixelSize());
    ++e.handled;
}

void TLProgressBar::onAlphaChanged(WindowEventArgs& e) {
    Window::onAlphaChanged(e);
    // The frame also keeps its own alpha; the background and the fill take theirs from drawSelf
    // instead.
    d_frame.setAlpha(getEffectiveAlpha());
}

void TLProgressBar::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    d_frame.draw(buffer, area.getPosition(), nullptr);
    const Rectf inner(area.left() + d_leftWidth, area.top() + d_topHeight, area.right() - d_rightWidth,
                      area.bottom() - d_bottomHeight);
    const ColourRect colours = TLColours::Uniform(ContainerBackgroundColour, getEffectiveAlpha());
    // Drawn ahead of the fill pieces, which lie over it.
    TLDrawStretched(buffer, d_background, inner, nullptr, colours);

    // Adding a half before cutting off the fraction rounds the fill to whole pixels: an inner
    // width of 100 gives 50 at a progress of 0.504 and 26 at 0.256.
    const float fill = static_cast<float>(static_cast<int>(inner.getWidth() * getProgress() + 0.5f));
    const float left = inner.left(), right = inner.left() + fill;
    const float l = TLImageWidth(d_leftImage), r = TLImageWidth(d_rightImage);
    // At a small progress the end pieces overlap and the middle one has no width.
    TLDrawStretched(buffer, d_leftImage, Rectf(left, inner.top(), left + l, inner.bottom()), nullptr, colours);
    TLDrawStretched(buffer, d_middleImage, Rectf(left + l, inner.top(), right - r, inner.bottom()), nullptr, colours);
    TLDrawStretched(buffer, d_rightImage, Rectf(right - r, inner.top(), right, inner.bottom()), nullptr, colours);
}

} // namespace CEGUI
