/*
 * Keeps a button's imagery switches and one optional image per state, and sends each draw to the
 * method for the button's current state. The four image properties read and write the same slots
 * as the setters in code, so both ways end in setCustomImage, which copies the image and asks for
 * a redraw. Subclasses supply the state draws and can call drawCustomImage from them.
 */
#include "ClassicPushButton.h"
#include <CEGUI/PropertyHelper.h>
#include "TLProperty.h"
#include "TLStateFrames.h"

namespace CEGUI {

namespace {

// The old push button's state image properties: an image name, empty for none.
template <void (ClassicPushButton::*Set)(const TLImageFill*), const TLImageFill* (ClassicPushButton::*Get)() const>
TLProperty StateImageProperty(const char* name, const char* state) {
    // Set and Get are template arguments, so the lambdas need no captures. The casts hold because
    // only the ClassicPushButton constructor adds these properties.
    return TLProperty(
        name, String("Property to get/set the ") + state + " image for the PushButton widget.", "", "ClassicPushButton",
        [](PropertyReceiver* receiver, const String& value) {
            auto& button = *static_cast<ClassicPushButton*>(receiver);
            if (value.empty()) return (button.*Set)(nullptr);
            TLImageFill image;
            // The fill is a local; passing its address works because the setter copies it before
            // returning.
            image.setImage(PropertyHelper<Image*>::fromString(value));
            (button.*Set)(&image);
        },
        [](const PropertyReceiver* receiver) {
            const TLImageFill* image = (static_cast<const ClassicPushButton*>(receiver)->*Get)();
            return image ? PropertyHelper<Image*>::toString(image->getImage()) : String();
        });
}

TLProperty normalImageProperty =
    StateImageProperty<&ClassicPushButton::setNormalImage, &ClassicPushButton::getNormalImage>("NormalImage", "normal");
TLProperty hoverImageProperty =
    StateImageProperty<&ClassicPushButton::setHoverImage, &ClassicPushButton::getHoverImage>("HoverImage", "hover");
TLProperty pushedImageProperty =
    StateImageProperty<&ClassicPushButton::setPushedImage, &ClassicPushButton::getPushedImage>("PushedImage", "pushed");
TLProperty disabledImageProperty =
    StateImageProperty<&ClassicPushButton::setDisabledImage, &ClassicPushButton::getDisabledImage>("DisabledImage",
                                                                                                   "disabled");

} // namespace

ClassicPushButton::ClassicPushButton(const String& type, const String& name)
    : TLClipRedraw<PushButton>(type, name), d_useStandardImagery(true), d_autoSizeImages(true),
      d_normalColour(0xFFFFFFFF), d_hoverColour(0xFFFFFFFF), d_pushedColour(0xFFFFFFFF), d_disabledColour(0xFF7F7F7F),
      d_textXOffset(0.0f) {
    // The property objects are shared by all buttons and have static lifetime, since the property
    // set keeps only pointers to them.
    for (Property* property : {&normalImageProperty, &hoverImageProperty, &pushedImageProperty, &disabledImageProperty})
        addProperty(property);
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
    // The new copy is made before reset deletes the old one, so an image taken from this very slot
    // may be passed in.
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
    // Works on a copy of the colours: the given alpha replaces the image's own, and the stored
    // image stays as it was.
    colours.setAlpha(alpha);
    Rectf target = area;
    // The top left corner stays put: a 16 by 16 image in a 100 by 30 area is drawn 16 by 16 at
    // that corner.
    if (!d_autoSizeImages && image.getImage()) target.setSize(image.getImage()->getRenderedSize());
    image.draw(getGeometryBuffer(), target, clip, colours);
}

} // namespace CEGUI
