#include "TLHorzScrollbarThumb.h"
#include "TLColours.h"
#include "TLImageFill.h"

namespace CEGUI {

const char TLHorzScrollbarThumb::WidgetTypeName[] = "TambleLook/HorizontalScrollbarThumb";
const char TLHorzScrollbarThumb::ImagesetName[] = "TambleLook";
const char TLHorzScrollbarThumb::BackgroundImageName[] = "ButtonScrollFill";
const char TLHorzScrollbarThumb::NormalLeftImageName[] = "ButtonScrollLeft";
const char TLHorzScrollbarThumb::NormalRightImageName[] = "ButtonScrollRight";
const char TLHorzScrollbarThumb::NormalTopImageName[] = "ButtonScrollTop";
const char TLHorzScrollbarThumb::NormalBottomImageName[] = "ButtonScrollBottom";
const char TLHorzScrollbarThumb::NormalTopLeftImageName[] = "ButtonScrollTopLeft";
const char TLHorzScrollbarThumb::NormalTopRightImageName[] = "ButtonScrollTopRight";
const char TLHorzScrollbarThumb::NormalBottomLeftImageName[] = "ButtonScrollBottomLeft";
const char TLHorzScrollbarThumb::NormalBottomRightImageName[] = "ButtonScrollBottomRight";
const char TLHorzScrollbarThumb::HoverLeftImageName[] = "ButtonScrollFocusLeft";
const char TLHorzScrollbarThumb::HoverRightImageName[] = "ButtonScrollFocusRight";
const char TLHorzScrollbarThumb::HoverTopImageName[] = "ButtonScrollFocusTop";
const char TLHorzScrollbarThumb::HoverBottomImageName[] = "ButtonScrollFocusBottom";
const char TLHorzScrollbarThumb::HoverTopLeftImageName[] = "ButtonScrollFocusTopLeft";
const char TLHorzScrollbarThumb::HoverTopRightImageName[] = "ButtonScrollFocusTopRight";
const char TLHorzScrollbarThumb::HoverBottomLeftImageName[] = "ButtonScrollFocusBottomLeft";
const char TLHorzScrollbarThumb::HoverBottomRightImageName[] = "ButtonScrollFocusBottomRight";
const char TLHorzScrollbarThumb::PushedLeftImageName[] = "ButtonScrollFocusLeft";
const char TLHorzScrollbarThumb::PushedRightImageName[] = "ButtonScrollFocusRight";
const char TLHorzScrollbarThumb::PushedTopImageName[] = "ButtonScrollFocusTop";
const char TLHorzScrollbarThumb::PushedBottomImageName[] = "ButtonScrollFocusBottom";
const char TLHorzScrollbarThumb::PushedTopLeftImageName[] = "ButtonScrollFocusTopLeft";
const char TLHorzScrollbarThumb::PushedTopRightImageName[] = "ButtonScrollFocusTopRight";
const char TLHorzScrollbarThumb::PushedBottomLeftImageName[] = "ButtonScrollFocusBottomLeft";
const char TLHorzScrollbarThumb::PushedBottomRightImageName[] = "ButtonScrollFocusBottomRight";
const char TLHorzScrollbarThumb::GripperImageName[] = "HorzScrollbarGrip";
const char TLHorzScrollbarThumb::MouseCursorImageName[] = "MouseArrow";
const float TLHorzScrollbarThumb::MinimumWidthWithGripRatio = 2.0f;
const Colour TLHorzScrollbarThumb::NormalPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLHorzScrollbarThumb::NormalSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLHorzScrollbarThumb::HoverPrimaryColour = TLColours::FromARGB(0x00CFD9CF);
const Colour TLHorzScrollbarThumb::HoverSecondaryColour = TLColours::FromARGB(0x00F2FFF2);
const Colour TLHorzScrollbarThumb::PushedPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLHorzScrollbarThumb::PushedSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLHorzScrollbarThumb::DisabledPrimaryColour = TLColours::FromARGB(0x00999999);
const Colour TLHorzScrollbarThumb::DisabledSecondaryColour = TLColours::FromARGB(0x00999999);

TLHorzScrollbarThumb::TLHorzScrollbarThumb(const String& type, const String& name)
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

TLHorzScrollbarThumb::~TLHorzScrollbarThumb() = default;

void TLHorzScrollbarThumb::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, NormalLeftImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, NormalRightImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, NormalTopImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, NormalBottomImageName));
}

void TLHorzScrollbarThumb::onSized(ElementEventArgs& e) {
    PushButton::onSized(e);
    const Sizef size = getPixelSize();
    d_normalFrame.setSize(size);
    d_hoverFrame.setSize(size);
    d_pushedFrame.setSize(size);
    ++e.handled;
}

void TLHorzScrollbarThumb::onAlphaChanged(WindowEventArgs& e) {
    Thumb::onAlphaChanged(e);
    const float alpha = getEffectiveAlpha();
    d_normalFrame.setAlpha(alpha);
    d_hoverFrame.setAlpha(alpha);
    d_pushedFrame.setAlpha(alpha);
}

void TLHorzScrollbarThumb::drawLook() {
    if (isPushed())
        drawPushed(0.0f);
    else if (isHovering())
        drawHover(0.0f);
    else if (isDisabled())
        drawDisabled(0.0f);
    else
        drawNormal(0.0f);
}

void TLHorzScrollbarThumb::drawNormal(float) { drawState(d_normalFrame); }
void TLHorzScrollbarThumb::drawHover(float) { drawState(d_hoverFrame); }
void TLHorzScrollbarThumb::drawPushed(float) { drawState(d_pushedFrame); }
void TLHorzScrollbarThumb::drawDisabled(float) { drawState(d_normalFrame); }

void TLHorzScrollbarThumb::drawState(const TLFrame& frame) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    // The fill stays opaque whatever the state and the window's alpha.
    const Rectf inner(area.left() + d_leftWidth, area.top() + d_topHeight, area.right() - d_rightWidth,
                      area.bottom() - d_bottomHeight);
    TLDrawStretched(buffer, d_background, inner, nullptr, TLColours::OpaqueWhite());
    frame.draw(buffer, area.getPosition(), nullptr);
    const Sizef grip = d_gripper->getRenderedSize();
    if (area.getWidth() >= MinimumWidthWithGripRatio * grip.d_width)
        d_gripper->render(buffer,
                          Vector2f(area.left() + (area.getWidth() - grip.d_width) * 0.5f,
                                   area.top() + (area.getHeight() - grip.d_height) * 0.5f),
                          nullptr, TLColours::OpaqueWhite());
}

} // namespace CEGUI
