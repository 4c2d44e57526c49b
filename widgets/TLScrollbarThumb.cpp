/*
 * Draws a scrollbar thumb from imageset pieces: a fill, a frame chosen by the button state, and a
 * gripper in the middle when the thumb is long enough. The constructor looks the images up once;
 * onSized and onAlphaChanged then keep the frames matched to the window, so drawing only reads
 * them. drawLook picks the frame and hands it to drawState, which paints from back to front.
 */
#include "TLScrollbarThumb.h"
#include "TLColours.h"

namespace CEGUI {

const char TLScrollbarThumb::ImagesetName[] = "TambleLook";
const char TLScrollbarThumb::BackgroundImageName[] = "ButtonScrollFill";
const char TLScrollbarThumb::NormalLeftImageName[] = "ButtonScrollLeft";
const char TLScrollbarThumb::NormalRightImageName[] = "ButtonScrollRight";
const char TLScrollbarThumb::NormalTopImageName[] = "ButtonScrollTop";
const char TLScrollbarThumb::NormalBottomImageName[] = "ButtonScrollBottom";
const char TLScrollbarThumb::NormalTopLeftImageName[] = "ButtonScrollTopLeft";
const char TLScrollbarThumb::NormalTopRightImageName[] = "ButtonScrollTopRight";
const char TLScrollbarThumb::NormalBottomLeftImageName[] = "ButtonScrollBottomLeft";
const char TLScrollbarThumb::NormalBottomRightImageName[] = "ButtonScrollBottomRight";
const char TLScrollbarThumb::HoverLeftImageName[] = "ButtonScrollFocusLeft";
const char TLScrollbarThumb::HoverRightImageName[] = "ButtonScrollFocusRight";
const char TLScrollbarThumb::HoverTopImageName[] = "ButtonScrollFocusTop";
const char TLScrollbarThumb::HoverBottomImageName[] = "ButtonScrollFocusBottom";
const char TLScrollbarThumb::HoverTopLeftImageName[] = "ButtonScrollFocusTopLeft";
const char TLScrollbarThumb::HoverTopRightImageName[] = "ButtonScrollFocusTopRight";
const char TLScrollbarThumb::HoverBottomLeftImageName[] = "ButtonScrollFocusBottomLeft";
const char TLScrollbarThumb::HoverBottomRightImageName[] = "ButtonScrollFocusBottomRight";
// The pushed names repeat the hover images, so those two states differ only in their colours.
const char TLScrollbarThumb::PushedLeftImageName[] = "ButtonScrollFocusLeft";
const char TLScrollbarThumb::PushedRightImageName[] = "ButtonScrollFocusRight";
const char TLScrollbarThumb::PushedTopImageName[] = "ButtonScrollFocusTop";
const char TLScrollbarThumb::PushedBottomImageName[] = "ButtonScrollFocusBottom";
const char TLScrollbarThumb::PushedTopLeftImageName[] = "ButtonScrollFocusTopLeft";
const char TLScrollbarThumb::PushedTopRightImageName[] = "ButtonScrollFocusTopRight";
const char TLScrollbarThumb::PushedBottomLeftImageName[] = "ButtonScrollFocusBottomLeft";
const char TLScrollbarThumb::PushedBottomRightImageName[] = "ButtonScrollFocusBottomRight";
const char TLScrollbarThumb::MouseCursorImageName[] = "MouseArrow";
const Colour TLScrollbarThumb::NormalPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLScrollbarThumb::NormalSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
// Hover has a little more green than red and blue, 0xD9 against 0xCF, which tints it; the other
// states have equal parts and stay neutral.
const Colour TLScrollbarThumb::HoverPrimaryColour = TLColours::FromARGB(0x00CFD9CF);
const Colour TLScrollbarThumb::HoverSecondaryColour = TLColours::FromARGB(0x00F2FFF2);
const Colour TLScrollbarThumb::PushedPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLScrollbarThumb::PushedSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLScrollbarThumb::DisabledPrimaryColour = TLColours::FromARGB(0x00999999);
const Colour TLScrollbarThumb::DisabledSecondaryColour = TLColours::FromARGB(0x00999999);

TLScrollbarThumb::TLScrollbarThumb(const String& type, const String& name, TLAxis axis, const char* gripperImageName,
                                   float gripRatio)
    : Thumb(type, name), d_gripper(nullptr), d_axis(axis), d_gripRatio(gripRatio) {
    // The renderer is made by its registered name, so its factory has to be known to CEGUI before
    // a thumb is built.
    setWindowRenderer(TLLook::RendererName);
    d_frames.setImagesOf<TLScrollbarThumb>();
    d_gripper = ImageOf(ImagesetName, gripperImageName);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
}

TLScrollbarThumb::~TLScrollbarThumb() = default;

void TLScrollbarThumb::onSized(ElementEventArgs& e) {
    PushButton::onSized(e);
    // The frames hold a size of their own, and without this they would keep the old one after a
    // resize.
    d_frames.setSize(getPixelSize());
    ++e.handled;
}

void TLScrollbarThumb::onAlphaChanged(WindowEventArgs& e) {
    Thumb::onAlphaChanged(e);
    // The effective alpha includes what is inherited from the parents. Only the frame follows it,
    // as the fill and the gripper are drawn in opaque white.
    d_frames.setAlpha(getEffectiveAlpha());
}

// The disabled thumb draws in its normal frame.
void TLScrollbarThumb::drawLook() { drawState(d_frames.getFrame(TLButtonStateOf(*this))); }

void TLScrollbarThumb::drawState(const TLFrame& frame) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    // The fill stays opaque whatever the state and the window's alpha.
    d_frames.drawFill(buffer, area, TLColours::OpaqueWhite());
    d_frames.drawFrame(buffer, frame, area);
    const Sizef grip = d_gripper->getRenderedSize();
    // Only the length along the scrolling axis counts. With a ratio of 2 and a gripper 8 pixels
    // long, a thumb of 16 shows it and one of 15 does not. It is centred on both axes: 8 pixels in
    // a width of 20 start at 6.
    if (TLAlong(d_axis, area.getSize()) >= d_gripRatio * TLAlong(d_axis, grip))
        d_gripper->render(buffer,
                          Vector2f(area.left() + (area.getWidth() - grip.d_width) * 0.5f,
                                   area.top() + (area.getHeight() - grip.d_height) * 0.5f),
                          nullptr, TLColours::OpaqueWhite());
}

} // namespace CEGUI
