#include "TLSliderThumb.h"
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLStateFrames.h"

namespace CEGUI {

const char TLSliderThumb::WidgetTypeName[] = "TambleLook/SliderThumb";
const char TLSliderThumb::ImagesetName[] = "TambleLook";
const char TLSliderThumb::NormalImageName[] = "SliderThumbNormal";
const char TLSliderThumb::HighlightImageName[] = "SliderThumbHover";
const char TLSliderThumb::MouseCursorImageName[] = "MouseEsWeCursor";

TLSliderThumb::TLSliderThumb(const String& type, const String& name)
    : Thumb(type, name), d_normalImage(ImageOf(ImagesetName, NormalImageName)),
      d_hoverImage(ImageOf(ImagesetName, HighlightImageName)) {
    setWindowRenderer(TLLook::RendererName);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
}

TLSliderThumb::~TLSliderThumb() = default;

void TLSliderThumb::drawLook() {
    switch (TLButtonStateOf(*this)) {
    case TLButtonState::Pushed: return drawPushed(0.0f);
    case TLButtonState::Hover: return drawHover(0.0f);
    case TLButtonState::Disabled: return drawDisabled(0.0f);
    case TLButtonState::Normal: return drawNormal(0.0f);
    }
}

void TLSliderThumb::drawNormal(float) { drawImage(d_normalImage, 1.0f); }
void TLSliderThumb::drawHover(float) { drawImage(d_hoverImage, 1.0f); }
void TLSliderThumb::drawPushed(float) { drawImage(d_hoverImage, 1.0f); }
void TLSliderThumb::drawDisabled(float) { drawImage(d_normalImage, 0.5f); }

void TLSliderThumb::drawImage(const Image* image, float shade) {
    if (IsClippedAway(*this)) return;
    TLDrawStretched(getGeometryBuffer(), image, Rectf(Vector2f(0.0f, 0.0f), getPixelSize()), nullptr,
                    TLColours::Uniform(Colour(shade, shade, shade), getEffectiveAlpha()));
}

} // namespace CEGUI
