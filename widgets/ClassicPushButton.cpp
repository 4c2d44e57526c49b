#include "ClassicPushButton.h"
#include "TLStateFrames.h"

namespace CEGUI {

ClassicPushButton::ClassicPushButton(const String& type, const String& name)
    : PushButton(type, name), d_useStandardImagery(true), d_autoSizeImages(true), d_normalColour(0xFFFFFFFF),
      d_hoverColour(0xFFFFFFFF), d_pushedColour(0xFFFFFFFF), d_disabledColour(0xFF7F7F7F), d_textXOffset(0.0f) {
    setWindowRenderer(TLLook::RendererName);
}

void ClassicPushButton::setStandardImageryEnabled(bool setting) {
    d_useStandardImagery = setting;
    invalidate();
}

void ClassicPushButton::setCustomImageryAutoSized(bool setting) {
    d_autoSizeImages = setting;
    invalidate();
}

void ClassicPushButton::setCustomImage(std::unique_ptr<TLImageFill>& slot, const TLImageFill* image) {
    slot.reset(image ? new TLImageFill(*image) : nullptr);
    invalidate();
}

void ClassicPushButton::drawLook() {
    switch (TLButtonStateOf(*this)) {
    case TLButtonState::Pushed: return drawPushed(0.0f);
    case TLButtonState::Hover: return drawHover(0.0f);
    case TLButtonState::Disabled: return drawDisabled(0.0f);
    case TLButtonState::Normal: return drawNormal(0.0f);
    }
}

void ClassicPushButton::drawCustomImage(const TLImageFill& image, const Rectf& area, float alpha, const Rectf* clip) {
    ColourRect colours = image.getColours();
    colours.setAlpha(alpha);
    Rectf target = area;
    if (!d_autoSizeImages && image.getImage()) target.setSize(image.getImage()->getRenderedSize());
    image.draw(getGeometryBuffer(), target, clip, colours);
}

} // namespace CEGUI
