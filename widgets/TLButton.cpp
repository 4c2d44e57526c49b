/*
 * Draws a push button in four states and builds the arrow buttons used by other looks. Each state
 * function passes its frame, fill colours, image and label colour to drawState, which does all the
 * drawing. The frames get their size and alpha from the event handlers rather than from drawState,
 * so those handlers must keep them in step with the window.
 */
#include "TLButton.h"
#include "TLColours.h"
#include "TLText.h"

namespace CEGUI {

const char TLButton::WidgetTypeName[] = "TambleLook/Button";
const char TLButton::ImagesetName[] = "TambleLook";
const char TLButton::BackgroundImageName[] = "ButtonArrowFill";
const char TLButton::MouseCursorImageName[] = "MouseArrow";
const char TLButton::NormalLeftImageName[] = "ButtonArrowLeft";
const char TLButton::NormalRightImageName[] = "ButtonArrowRight";
const char TLButton::NormalTopImageName[] = "ButtonArrowTop";
const char TLButton::NormalBottomImageName[] = "ButtonArrowBottom";
const char TLButton::NormalTopLeftImageName[] = "ButtonArrowTopLeft";
const char TLButton::NormalTopRightImageName[] = "ButtonArrowTopRight";
const char TLButton::NormalBottomLeftImageName[] = "ButtonArrowBottomLeft";
const char TLButton::NormalBottomRightImageName[] = "ButtonArrowBottomRight";
const char TLButton::HoverLeftImageName[] = "ButtonArrowFocusLeft";
const char TLButton::HoverRightImageName[] = "ButtonArrowFocusRight";
const char TLButton::HoverTopImageName[] = "ButtonArrowFocusTop";
const char TLButton::HoverBottomImageName[] = "ButtonArrowFocusBottom";
const char TLButton::HoverTopLeftImageName[] = "ButtonArrowFocusTopLeft";
const char TLButton::HoverTopRightImageName[] = "ButtonArrowFocusTopRight";
const char TLButton::HoverBottomLeftImageName[] = "ButtonArrowFocusBottomLeft";
const char TLButton::HoverBottomRightImageName[] = "ButtonArrowFocusBottomRight";
// Pushed repeats the hover image names, so these two states differ in their fill colours and not
// in their frame pieces.
const char TLButton::PushedLeftImageName[] = "ButtonArrowFocusLeft";
const char TLButton::PushedRightImageName[] = "ButtonArrowFocusRight";
const char TLButton::PushedTopImageName[] = "ButtonArrowFocusTop";
const char TLButton::PushedBottomImageName[] = "ButtonArrowFocusBottom";
const char TLButton::PushedTopLeftImageName[] = "ButtonArrowFocusTopLeft";
const char TLButton::PushedTopRightImageName[] = "ButtonArrowFocusTopRight";
const char TLButton::PushedBottomLeftImageName[] = "ButtonArrowFocusBottomLeft";
const char TLButton::PushedBottomRightImageName[] = "ButtonArrowFocusBottomRight";

// These values leave the top byte at 00. The opacity comes from the window's effective alpha,
// which drawState passes along with the colours.
const Colour TLButton::NormalPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLButton::NormalSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLButton::HoverPrimaryColour = TLColours::FromARGB(0x00CFD9CF);
const Colour TLButton::HoverSecondaryColour = TLColours::FromARGB(0x00F2FFF2);
const Colour TLButton::PushedPrimaryColour = TLColours::FromARGB(0x00AFAFAF);
const Colour TLButton::PushedSecondaryColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLButton::DisabledPrimaryColour = TLColours::FromARGB(0x00999999);
const Colour TLButton::DisabledSecondaryColour = TLColours::FromARGB(0x00999999);
const Colour TLButton::EnabledTextLabelColour = TLColours::FromARGB(0x00000000);
const Colour TLButton::DisabledTextLabelColour = TLColours::FromARGB(0x00888888);

// The label colours go in through the setters and are read back at each draw, so a button can be
// given other colours later. The three enabled states start out alike.
TLButton::TLButton(const String& type, const String& name) : ClassicPushButton(type, name) {
    d_frames.setImagesOf<TLButton>();
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    setNormalTextColour(EnabledTextLabelColour);
    setHoverTextColour(EnabledTextLabelColour);
    setPushedTextColour(EnabledTextLabelColour);
    setDisabledTextColour(DisabledTextLabelColour);
}

TLButton::~TLButton() = default;

void TLButton::onSized(ElementEventArgs& e) {
    PushButton::onSized(e);
    // drawState doesn't pass a size to the frames, so a resize has to reach them here.
    d_frames.setSize(getPixelSize());
    ++e.handled;
}

void TLButton::onAlphaChanged(WindowEventArgs& e) {
    Window::onAlphaChanged(e);
    // The effective alpha includes what is inherited from parents, so it is used here instead of
    // the window's own value.
    d_frames.setAlpha(getEffectiveAlpha());
}

void TLButton::drawNormal(float) {
    drawState(getNormalFrame(), NormalPrimaryColour, NormalSecondaryColour, getNormalImage(), getNormalTextColour());
}

void TLButton::drawHover(float) {
    drawState(getHoverFrame(), HoverPrimaryColour, HoverSecondaryColour, getHoverImage(), getHoverTextColour());
}

void TLButton::drawPushed(float) {
    drawState(getPushedFrame(), PushedPrimaryColour, PushedSecondaryColour, getPushedImage(), getPushedTextColour());
}

// There is no separate disabled frame: the normal one is used, and the fill colours, image and
// label set the state apart.
void TLButton::drawDisabled(float) {
    drawState(getNormalFrame(), DisabledPrimaryColour, DisabledSecondaryColour, getDisabledImage(),
              getDisabledTextColour());
}

// Paints from back to front: fill, frame, custom image, label. Changing the order would let the
// fill cover what should lie above it. A null customImage means that the state has none.
void TLButton::drawState(const TLFrame& frame, const Colour& primary, const Colour& secondary,
                         const TLImageFill* customImage, const Colour& textColour) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    const float alpha = getEffectiveAlpha();

    if (isStandardImageryEnabled()) {
        d_frames.drawFill(buffer, area, TLColours::State(primary, secondary, alpha));
        d_frames.drawFrame(buffer, frame, area);
    }
    // Stands outside the test above, so a button with standard imagery switched off can still show
    // its own image.
    if (customImage) drawCustomImage(*customImage, area, alpha, nullptr);

    const Font* font = getFont();
    if (!font || getText().empty()) return;
    Rectf textArea = area;
    textArea.d_min.d_y += TLText::CentredLineOffset(area.getHeight(), *font);
    // The offset is a fraction of the width, rounded by adding 0.5 and cutting: 0.1 of 200 gives
    // 20. Only the left edge moves, so the centred label shifts by half of that, 10 pixels.
    textArea.d_min.d_x += static_cast<float>(static_cast<int>(area.getWidth() * getTextXOffset() + 0.5f));
    TLText::Draw(*this, buffer, *font, getText(), textArea, TLTextFormatting::Centred,
                 TLColours::Uniform(textColour, alpha), nullptr);
}

// The button comes back without a parent, so the caller has to attach it.
PushButton* TLButton::CreateArrowButton(const String& name, const Image* normalArrow, const Image* highlightArrow,
                                        bool alwaysOnTop) {
    // The cast holds only while this type name is registered to a class derived from
    // ClassicPushButton, and the registration must come before the first call.
    auto* button = static_cast<ClassicPushButton*>(WindowManager::getSingleton().createWindow(WidgetTypeName, name));
    button->setStandardImageryEnabled(true);
    button->setCustomImageryAutoSized(true);
    // Passing false leaves the button's setting untouched rather than clearing it.
    if (alwaysOnTop) button->setAlwaysOnTop(true);
    TLImageFill arrow;
    arrow.setHorzFormatting(HF_CENTRE_ALIGNED);
    arrow.setVertFormatting(VF_CENTRE_ALIGNED);
    arrow.setImage(normalArrow);
    button->setNormalImage(&arrow);
    button->setDisabledImage(&arrow);
    // The same fill object now takes the highlight image, so the normal and disabled images must
    // be set before this line and the hover and pushed ones after it.
    arrow.setImage(highlightArrow);
    button->setHoverImage(&arrow);
    button->setPushedImage(&arrow);
    return button;
}

} // namespace CEGUI
