#include "TLVertScrollbarThumb.h"
#include "TLColours.h"
#include "TLImageFill.h"

namespace CEGUI {

const char TLVertScrollbarThumb::WidgetTypeName[] = "TambleLook/VerticalScrollbarThumb";
const char TLVertScrollbarThumb::ImagesetName[] = "TambleLook";
const char TLVertScrollbarThumb::BackgroundImageName[] = "ButtonScrollFill";
const char TLVertScrollbarThumb::NormalLeftImageName[] = "ButtonScrollLeft";
const char TLVertScrollbarThumb::NormalRightImageName[] = "ButtonScrollRight";
const char TLVertScrollbarThumb::NormalTopImageName[] = "ButtonScrollTop";
const char TLVertScrollbarThumb::NormalBottomImageName[] = "ButtonScrollBottom";
const char TLVertScrollbarThumb::NormalTopLeftImageName[] = "ButtonScrollTopLeft";
const char TLVertScrollbarThumb::NormalTopRightImageName[] = "ButtonScrollTopRight";
const char TLVertScrollbarThumb::NormalBottomLeftImageName[] = "ButtonScrollBottomLeft";
const char TLVertScrollbarThumb::NormalBottomRightImageName[] = "ButtonScrollBottomRight";
const char TLVertScrollbarThumb::HoverLeftImageName[] = "ButtonScrollFocusLeft";
const char TLVertScrollbarThumb::HoverRightImageName[] = "ButtonScrollFocusRight";
const char TLVertScrollbarThumb::HoverTopImageName[] = "ButtonScrollFocusTop";
const char TLVertScrollbarThumb::HoverBottomImageName[] = "ButtonScrollFocusBottom";
const char TLVertScrollbarThumb::HoverTopLeftImageName[] = "ButtonScrollFocusTopLeft";
const char TLVertScrollbarThumb::HoverTopRightImageName[] = "ButtonScrollFocusTopRight";
const char TLVertScrollbarThumb::HoverBottomLeftImageName[] = "ButtonScrollFocusBottomLeft";
const char TLVertScrollbarThumb::HoverBottomRightImageName[] = "ButtonScrollFocusBottomRight";
const char TLVertScrollbarThumb::PushedLeftImageName[] = "ButtonScrollFocusLeft";
const char TLVertScrollbarThumb::PushedRightImageName[] = "ButtonScrollFocusRight";
const char TLVertScrollbarThumb::PushedTopImageName[] = "ButtonScrollFocusTop";
const char TLVertScrollbarThumb::PushedBottomImageName[] = "ButtonScrollFocusBottom";
const char TLVertScrollbarThumb::PushedTopLeftImageName[] = "ButtonScrollFocusTopLeft";
const char TLVertScrollbarThumb::PushedTopRightImageName[] = "ButtonScrollFocusTopRight";
const char TLVertScrollbarThumb::PushedBottomLeftImageName[] = "ButtonScrollFocusBottomLeft";
const char TLVertScrollbarThumb::PushedBottomRightImageName[] = "ButtonScrollFocusBottomRight";
const char TLVertScrollbarThumb::GripperImageName[] = "VertScrollbarGrip";
const char TLVertScrollbarThumb::MouseCursorImageName[] = "MouseArrow";
const float TLVertScrollbarThumb::MinimumHeightWithGripRatio = 2.0f;
const Colour TLVertScrollbarThumb::NormalPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLVertScrollbarThumb::NormalSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLVertScrollbarThumb::HoverPrimaryColour = TLColours::FromARGB(0x00CFD9CF);
const Colour TLVertScrollbarThumb::HoverSecondaryColour = TLColours::FromARGB(0x00F2FFF2);
const Colour TLVertScrollbarThumb::PushedPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLVertScrollbarThumb::PushedSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLVertScrollbarThumb::DisabledPrimaryColour = TLColours::FromARGB(0x00999999);
const Colour TLVertScrollbarThumb::DisabledSecondaryColour = TLColours::FromARGB(0x00999999);

TLVertScrollbarThumb::TLVertScrollbarThumb(const String& type, const String& name)
    : Thumb(type, name), d_leftWidth(0), d_topHeight(0), d_rightWidth(0), d_bottomHeight(0), d_background(nullptr),
      d_gripper(nullptr) {
    setWindowRenderer(TLLook::RendererName);
    storeFrameSizes();
    d_normalFrame.setImages(ImageOf(ImagesetName, NormalTopLeftImageName),
                            ImageOf(ImagesetName, NormalTopRightImageName),
                            ImageOf(ImagesetName, NormalBottomLeftImageName),
                            ImageOf(ImagesetName, NormalBottomRightImageName),
                            ImageOf(ImagesetName, NormalLeftImageName), ImageOf(ImagesetName, NormalTopImageName),
                            ImageOf(ImagesetName, NormalRightImageName),
                            ImageOf(ImagesetName, NormalBottomImageName));
    d_hoverFrame.setImages(ImageOf(ImagesetName, HoverTopLeftImageName),
                           ImageOf(ImagesetName, HoverTopRightImageName),
                           ImageOf(ImagesetName, HoverBottomLeftImageName),
                           ImageOf(ImagesetName, HoverBottomRightImageName),
                           ImageOf(ImagesetName, HoverLeftImageName), ImageOf(ImagesetName, HoverTopImageName),
                           ImageOf(ImagesetName, HoverRightImageName), ImageOf(ImagesetName, HoverBottomImageName));
    d_pushedFrame.setImages(ImageOf(ImagesetName, PushedTopLeftImageName),
                            ImageOf(ImagesetName, PushedTopRightImageName),
                            ImageOf(ImagesetName, PushedBottomLeftImageName),
                            ImageOf(ImagesetName, PushedBottomRightImageName),
                            ImageOf(ImagesetName, PushedLeftImageName), ImageOf(ImagesetName, PushedTopImageName),
                            ImageOf(ImagesetName, PushedRightImageName),
                            ImageOf(ImagesetName, PushedBottomImageName));
    d_background = ImageOf(ImagesetName, BackgroundImageName);
    d_gripper = ImageOf(ImagesetName, GripperImageName);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
}

TLVertScrollbarThumb::~TLVertScrollbarThumb() = default;

void TLVertScrollbarThumb::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, NormalLeftImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, NormalRightImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, NormalTopImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, NormalBottomImageName));
}

void TLVertScrollbarThumb::onSized(ElementEventArgs& e) {
    PushButton::onSized(e);
    const Sizef size = getPixelSize();
    d_normalFrame.setSize(size);
    d_hoverFrame.setSize(size);
    d_pushedFrame.setSize(size);
    ++e.handled;
}

void TLVertScrollbarThumb::onAlphaChanged(WindowEventArgs& e) {
    Thumb::onAlphaChanged(e);
    const float alpha = getEffectiveAlpha();
    d_normalFrame.setAlpha(alpha);
    d_hoverFrame.setAlpha(alpha);
    d_pushedFrame.setAlpha(alpha);
}

void TLVertScrollbarThumb::drawLook() {
    if (isPushed())
        drawPushed(0.0f);
    else if (isHovering())
        drawHover(0.0f);
    else if (isDisabled())
        drawDisabled(0.0f);
    else
        drawNormal(0.0f);
}

void TLVertScrollbarThumb::drawNormal(float) { drawState(d_normalFrame); }
void TLVertScrollbarThumb::drawHover(float) { drawState(d_hoverFrame); }
void TLVertScrollbarThumb::drawPushed(float) { drawState(d_pushedFrame); }
void TLVertScrollbarThumb::drawDisabled(float) { drawState(d_normalFrame); }

void TLVertScrollbarThumb::drawState(const TLFrame& frame) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    // The fill stays opaque whatever the state and the window's alpha.
    const Rectf inner(area.left() + d_leftWidth, area.top() + d_topHeight, area.right() - d_rightWidth,
                      area.bottom() - d_bottomHeight);
    TLDrawStretched(buffer, d_background, inner, nullptr, TLColours::OpaqueWhite());
    frame.draw(buffer, area.getPosition(), nullptr);
    const Sizef grip = d_gripper->getRenderedSize();
    if (area.getHeight() >= MinimumHeightWithGripRatio * grip.d_height)
        d_gripper->render(buffer,
                          Vector2f(area.left() + (area.getWidth() - grip.d_width) * 0.5f,
                                   area.top() + (area.getHeight() - grip.d_height) * 0.5f),
                          nullptr, TLColours::OpaqueWhite());
}

} // namespace CEGUI
