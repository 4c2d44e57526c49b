/*
 * Draws a window with an optional frame and an optional background image. The frame takes space
 * from the inner rectangle, so changes to its presence or images go through innerRectChanged(),
 * which lays out the children again; colours and background need just a redraw. Drawing combines
 * the stored colours with the window's effective alpha and fits the background inside the frame.
 */
#include "Static.h"
#include <CEGUI/PropertyHelper.h>
#include "TLProperty.h"
#include "TLImageFill.h"

namespace CEGUI {

Static::Static(const String& type, const String& name)
    : TLClipRedraw<Window>(type, name), d_frameEnabled(false), d_frameColours(Colour(1.0f, 1.0f, 1.0f, 1.0f)),
      d_backgroundEnabled(false), d_background(nullptr), d_backgroundColours(Colour(1.0f, 1.0f, 1.0f, 1.0f)) {
    // Function-local statics: built when the first Static is created and shared by all later ones.
    // addProperty() keeps their addresses, so they must not become plain locals.
    static TLProperty frameEnabled("FrameEnabled", "Property to get/set the state of the frame enabled setting.",
                                   PropertyHelper<bool>::toString(false), "Static",
                                   &TLProperty::SetAs<Static, bool, &Static::setFrameEnabled>,
                                   &TLProperty::GetAs<Static, bool, &Static::isFrameEnabled>);
    static TLProperty backgroundEnabled("BackgroundEnabled",
                                        "Property to get/set the state of the background enabled setting.",
                                        PropertyHelper<bool>::toString(false), "Static",
                                        &TLProperty::SetAs<Static, bool, &Static::setBackgroundEnabled>,
                                        &TLProperty::GetAs<Static, bool, &Static::isBackgroundEnabled>);
    static TLProperty frameColours("FrameColours", "Property to get/set the frame colours.",
                                   PropertyHelper<ColourRect>::toString(ColourRect(Colour(1, 1, 1, 1))), "Static",
                                   &TLProperty::SetAs<Static, ColourRect, &Static::setFrameColours>,
                                   &TLProperty::GetAs<Static, ColourRect, &Static::getFrameColours>);
    static TLProperty backgroundColours("BackgroundColours", "Property to get/set the background colours.",
                                        PropertyHelper<ColourRect>::toString(ColourRect(Colour(1, 1, 1, 1))), "Static",
                                        &TLProperty::SetAs<Static, ColourRect, &Static::setBackgroundColours>,
                                        &TLProperty::GetAs<Static, ColourRect, &Static::getBackgroundColours>);
    static TLProperty backgroundImage("BackgroundImage", "Property to get/set the background image.", "", "Static",
                                      &TLProperty::SetAs<Static, Image*, &Static::setBackgroundImage>,
                                      &TLProperty::GetAs<Static, Image*, &Static::getBackgroundImage>);
    for (Property* property : {&frameEnabled, &backgroundEnabled, &frameColours, &backgroundColours, &backgroundImage})
        addProperty(property);
    setWindowRenderer(TLLook::RendererName);
}

void Static::setFrameEnabled(bool setting) {
    // An unchanged setting skips the layout of the children.
    if (d_frameEnabled == setting) return;
    d_frameEnabled = setting;
    innerRectChanged();
}

void Static::setFrameImages(const Image* topLeft, const Image* topRight, const Image* bottomLeft,
                            const Image* bottomRight, const Image* left, const Image* top, const Image* right,
                            const Image* bottom) {
    d_frame.setImages(topLeft, topRight, bottomLeft, bottomRight, left, top, right, bottom);
    // New images can have other widths, which moves the inner rectangle even though the enabled
    // flag is the same.
    innerRectChanged();
}

void Static::setFrameColours(const ColourRect& colours) {
    d_frameColours = colours;
    invalidate();
}

void Static::setBackgroundEnabled(bool setting) {
    d_backgroundEnabled = setting;
    invalidate();
}

// Keeps the pointer alone, so the image must stay alive while it is set. Null shows no background,
// whatever the enabled flag says.
void Static::setBackgroundImage(const Image* image) {
    d_background = image;
    invalidate();
}

void Static::setBackgroundColours(const ColourRect& colours) {
    d_backgroundColours = colours;
    invalidate();
}

void Static::innerRectChanged() {
    // The children's client area moves with the frame.
    notifyScreenAreaChanged(true);
    // Follows the notification above, which makes CEGUI drop the cached rectangles; laid out
    // earlier, the children would be placed by the old inner area.
    performChildWindowLayout();
    invalidate();
}

// Shrinks the outer rectangle by the frame's edges. An outer area from (0, 0) to (200, 100) with
// edges 8 wide and 6 high gives (8, 6) to (192, 94). A disabled frame takes nothing, even with
// images set.
Rectf Static::getUnclippedInnerRect_impl(bool skipAllPixelAlignment) const {
    // The flag asks for a freshly computed rectangle without pixel alignment; otherwise the cached
    // one will do.
    Rectf rect = skipAllPixelAlignment ? getUnclippedOuterRect().getFresh(true) : getUnclippedOuterRect().get();
    if (d_frameEnabled) {
        rect.d_min.d_x += d_frame.getLeftWidth();
        rect.d_min.d_y += d_frame.getTopHeight();
        rect.d_max.d_x -= d_frame.getRightWidth();
        rect.d_max.d_y -= d_frame.getBottomHeight();
    }
    return rect;
}

// Converts to the window's own coordinates, the ones drawFrame() uses when it draws at (0, 0).
Rectf Static::getLocalInnerRect() const { return ToLocal(*this, getUnclippedInnerRect().get()); }

void Static::onSized(ElementEventArgs& e) {
    Window::onSized(e);
    d_frame.setSize(getPixelSize());
}

// Alpha is worked into the colours at drawing time, so geometry drawn earlier still has the old
// value.
void Static::onAlphaChanged(WindowEventArgs& e) {
    Window::onAlphaChanged(e);
    invalidate();
}

void Static::drawFrame() {
    // Works on copies. Applied to the member, an alpha of 0.5 would multiply again on each redraw:
    // 0.5, then 0.25.
    ColourRect colours = d_frameColours;
    colours.modulateAlpha(getEffectiveAlpha());
    TLFrame frame = d_frame;
    frame.setSize(getPixelSize());
    frame.setColours(colours);
    frame.draw(getGeometryBuffer(), Vector2f(0.0f, 0.0f), nullptr);
}

void Static::populateRenderCache() {
    if (IsClippedAway(*this)) return;
    if (d_frameEnabled) drawFrame();
    // The background comes after the frame and covers the inner rectangle, which is the whole
    // window when the frame is off.
    if (d_backgroundEnabled && d_background) {
        ColourRect colours = d_backgroundColours;
        colours.modulateAlpha(getEffectiveAlpha());
        TLDrawStretched(getGeometryBuffer(), d_background, getLocalInnerRect(), nullptr, colours);
    }
}

} // namespace CEGUI
