/*
 * Draws a push button in its normal, hover, pushed or disabled look and lets it be dragged onto
 * other windows. Each redraw picks the state and goes through drawState, which uses either a frame
 * with a background or a custom image, then adds images and text. For dragging, a mouse press
 * grabs the button, a later move starts the drag and the release ends it through endDrag.
 * setDragging switches the parent's muting, the clipping and the modal state together, so every
 * start needs its matching end.
 */
#include "ButtonEx.h"
#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include "TLColours.h"
#include "TLMetrics.h"
#include "TLSoundification.h"
#include "TLStateFrames.h"
#include "TLText.h"

namespace CEGUI {

namespace ButtonExProperties {

VerticalTextAlignmentProperty::VerticalTextAlignmentProperty()
    : TLProperty(
          "VerticalTextAlignment", "Property to change the text vertical alignment.", "Middle", "ButtonEx",
          [](PropertyReceiver* receiver, const String& value) {
              // Anything other than "Top" or "Middle", a misspelt value included, sets Bottom. The
              // getter below returns an empty string, so the alignment can't be read back through
              // the property.
              const ButtonEx::VerticalTextAlignment alignment = value == "Top"      ? ButtonEx::Top
                                                                : value == "Middle" ? ButtonEx::Middle
                                                                                    : ButtonEx::Bottom;
              static_cast<ButtonEx*>(receiver)->SetVerticalTextAlignment(alignment);
          },
          [](const PropertyReceiver*) { return String(); }) {}

} // namespace ButtonExProperties

const String ButtonEx::EventMyDrag("MyDragEvent");
const String ButtonEx::EventDrop("DropEvent");
const String ButtonEx::EventDropCancel("DropEventCancel");
const unsigned ButtonEx::muiSquaredThreshold = 50;
// One property object serves every button, so the lambdas work on the receiver they are given and
// keep no state.
ButtonExProperties::VerticalTextAlignmentProperty ButtonEx::d_verticalTextAlignmentProperty;

ButtonEx::ButtonEx(const String& type, const String& name)
    : ClassicPushButton(type, name), d_clickSound("clic"), d_dropSound("cloc"), d_cancelSound("meup"),
      d_normalBackground(nullptr), d_hoverBackground(nullptr), d_pushedBackground(nullptr),
      d_disabledBackground(nullptr), d_dragAuthorized(false), d_dragging(false), d_verticalTextAlignment(Middle) {
    addProperty(&d_verticalTextAlignmentProperty);
    // EventDrop is not added here: it belongs to the windows that take drops, and RemoveDropTarget
    // removes it from them.
    addEvent(EventMyDrag);
    addEvent(EventDropCancel);
}

ButtonEx::~ButtonEx() = default;

void ButtonEx::initialiseComponents() {
    ClassicPushButton::initialiseComponents();
    d_dragAuthorized = false;
    d_gesture.release();
    d_dragging = false;
    d_normalBackground = d_hoverBackground = d_pushedBackground = d_disabledBackground = nullptr;
    invalidate();
}

// Sets custom images for the states whose bits are in flags. With prefix "Ok" and flags 5 (1 + 4),
// it looks up "OkNormal" and "OkClicked" and leaves the hover and disabled images as they are.
// Standard imagery goes off first, because drawState uses these images only then.
void ButtonEx::SetStandardizedFrame(const std::string& imageset, const std::string& prefix, int flags) {
    setStandardImageryEnabled(false);
    struct StateImage {
        int flag;
        const char* suffix;
        void (ClassicPushButton::*set)(const TLImageFill*);
    };
    const StateImage states[] = {{1, "Normal", &ClassicPushButton::setNormalImage},
                                 {2, "Focus", &ClassicPushButton::setHoverImage},
                                 {4, "Clicked", &ClassicPushButton::setPushedImage},
                                 {8, "Disabled", &ClassicPushButton::setDisabledImage}};
    for (const StateImage& state : states) {
        if (!(flags & state.flag)) continue;
        TLImageFill image;
        image.setImage(ImageOf(imageset, prefix + state.suffix));
        image.setHorzFormatting(HF_CENTRE_ALIGNED);
        image.setVertFormatting(VF_CENTRE_ALIGNED);
        (this->*state.set)(&image);
    }
}

// Unlike the other frames, this one also sets the inner rectangle, whatever state is shown, so a
// new one needs the full recalculation and not just a redraw.
void ButtonEx::SetNormalFrame(const TLFrame& frame) {
    d_normalFrame = frame;
    d_normalFrame.setSize(getPixelSize());
    // The inner rectangle lies inside the normal frame.
    innerRectChanged();
}

void ButtonEx::SetHoverFrame(const TLFrame& frame) {
    d_hoverFrame = frame;
    d_hoverFrame.setSize(getPixelSize());
    invalidate();
}

void ButtonEx::SetPushedFrame(const TLFrame& frame) {
    d_pushedFrame = frame;
    d_pushedFrame.setSize(getPixelSize());
    invalidate();
}

// The frame is stored without a size; drawStandardImagery sizes its own copy when it draws.
void ButtonEx::SetDisabledFrame(const TLFrame& frame) {
    d_disabledFrame = frame;
    invalidate();
}

// The button does not own the image. With null, the normal state draws no frame either, as
// drawState needs a background for both.
void ButtonEx::SetNormalBackground(const Image* image) {
    d_normalBackground = image;
    invalidate();
}

void ButtonEx::SetHoverBackground(const Image* image) {
    d_hoverBackground = image;
    invalidate();
}

void ButtonEx::SetPushedBackground(const Image* image) {
    d_pushedBackground = image;
    invalidate();
}

void ButtonEx::SetDisabledBackground(const Image* image) {
    d_disabledBackground = image;
    invalidate();
}

void ButtonEx::SetVerticalTextAlignment(VerticalTextAlignment alignment) {
    d_verticalTextAlignment = alignment;
    invalidate();
}

// The inner rectangle leaves room for the frame only while standard imagery is on, so switching it
// changes the area for text and images.
void ButtonEx::setStandardImageryEnabled(bool setting) {
    ClassicPushButton::setStandardImageryEnabled(setting);
    innerRectChanged();
}

// The cached screen areas are dropped first, so that the steps after it work with the new inner
// rectangle.
void ButtonEx::innerRectChanged() {
    notifyScreenAreaChanged(true);
    MyOnSizedInternal();
    invalidate();
}

void ButtonEx::RemoveDropTarget(Window* window) {
    if (window) window->removeEvent(EventDrop);
}

// Takes the normal frame's borders off the outer rectangle. With corner images of 8 by 6, a button
// of 100 by 40 keeps 8 to 92 across and 6 to 34 down. Without a corner image, only the side width
// is taken off there and the height stays whole. Without standard imagery, the whole outer
// rectangle is the inner one.
Rectf ButtonEx::getUnclippedInnerRect_impl(bool skipAllPixelAlignment) const {
    Rectf rect = skipAllPixelAlignment ? getUnclippedOuterRect().getFresh(true) : getUnclippedOuterRect().get();
    if (!isStandardImageryEnabled()) return rect;
    if (const Image* corner = d_normalFrame.getTopLeftImage()) {
        rect.d_min.d_x += TLImageWidth(corner);
        rect.d_min.d_y += TLImageHeight(corner);
    } else {
        rect.d_min.d_x += d_normalFrame.getLeftWidth();
    }
    if (const Image* corner = d_normalFrame.getBottomRightImage()) {
        rect.d_max.d_x -= TLImageWidth(corner);
        rect.d_max.d_y -= TLImageHeight(corner);
    } else {
        rect.d_max.d_x -= d_normalFrame.getRightWidth();
    }
    return rect;
}

Rectf ButtonEx::GetLocalUnclippedInnerRect() const { return ToLocal(*this, getUnclippedInnerRect().get()); }

Rectf ButtonEx::GetLocalInnerRect() const { return ToLocal(*this, getInnerRectClipper()); }

// Runs the full size handling without a change of size, so frames and layout can be brought up to
// date on request.
void ButtonEx::MyOnSized() {
    ElementEventArgs args(this);
    onSized(args);
}

// The base class goes first, so the frames get the size that holds after its own handling.
void ButtonEx::onSized(ElementEventArgs& e) {
    ClassicPushButton::onSized(e);
    const Sizef size = getPixelSize();
    d_normalFrame.setSize(size);
    d_hoverFrame.setSize(size);
    d_pushedFrame.setSize(size);
    MyOnSizedInternal();
}

void ButtonEx::populateRenderCache() {
    if (IsClippedAway(*this)) return;
    switch (TLButtonStateOf(*this)) {
    case TLButtonState::Pushed: return drawPushed();
    case TLButtonState::Hover: return drawHover();
    case TLButtonState::Disabled: return drawDisabled();
    case TLButtonState::Normal: return drawNormal();
    }
}

// The only state that passes false: its custom image may reach beyond the clipped inner rectangle,
// while those of the other states are cut to it.
void ButtonEx::drawNormal() {
    drawState(d_normalFrame, d_normalBackground, getNormalImage(), getNormalTextColour(), false);
}

void ButtonEx::drawHover() { drawState(d_hoverFrame, d_hoverBackground, getHoverImage(), getHoverTextColour(), true); }

void ButtonEx::drawPushed() {
    drawState(d_pushedFrame, d_pushedBackground, getPushedImage(), getPushedTextColour(), true);
}

void ButtonEx::drawDisabled() {
    drawState(d_disabledFrame, d_disabledBackground, getDisabledImage(), getDisabledTextColour(), true);
}

// The order sets what lies on top: frame and background or custom image, then the added images,
// then the text. White as the image colour keeps the image's own colours, and only the alpha fades
// it.
void ButtonEx::drawState(const TLFrame& frame, const Image* background, const TLImageFill* customImage,
                         const Colour& textColour, bool clipCustomImage) {
    GeometryBuffer& buffer = getGeometryBuffer();
    if (isStandardImageryEnabled()) {
        if (background) drawStandardImagery(frame, background);
    } else if (customImage && customImage->getImage()) {
        const Rectf clip = GetLocalInnerRect();
        customImage->draw(buffer, GetLocalUnclippedInnerRect(), clipCustomImage ? &clip : nullptr,
                          TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), getEffectiveAlpha()));
    }
    drawImages(buffer);
    drawText(textColour);
}

void ButtonEx::drawStandardImagery(const TLFrame& frame, const Image* background) {
    GeometryBuffer& buffer = getGeometryBuffer();
    const Sizef size = getPixelSize();
    // A copy, because the alpha is multiplied into the colours. Done on the stored frame, a button
    // at alpha 0.5 would be drawn at 0.25 the next time.
    TLFrame sized = frame;
    sized.setSize(size);
    ColourRect colours = frame.getColours();
    colours.modulateAlpha(getEffectiveAlpha());
    sized.setColours(colours);
    sized.draw(buffer, Vector2f(0.0f, 0.0f), nullptr);
    const Rectf inside(frame.getLeftWidth(), frame.getTopHeight(), size.d_width - frame.getRightWidth(),
                       size.d_height - frame.getBottomHeight());
    TLDrawStretched(buffer, background, inside, nullptr,
                    TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), getEffectiveAlpha()));
}

void ButtonEx::drawText(const Colour& colour) {
    const Font* font = getFont();
    if (!font || getText().empty()) return;
    Rectf area = GetLocalUnclippedInnerRect();
    const size_t lines =
        TLText::GetLineCount(*this, *font, getText(), area.getWidth(), TLTextFormatting::WordWrapCentred);
    // The height left over by the wrapped lines. An area 40 high with one line of 16 leaves 24:
    // Middle moves the text down by 12, Bottom by 24, Top not at all. Text taller than the area
    // makes this negative, so Middle and Bottom start above it.
    const float free = area.getHeight() - lines * font->getLineSpacing(1.0f);
    if (d_verticalTextAlignment == Middle)
        area.d_min.d_y += free / 2.0f;
    else if (d_verticalTextAlignment == Bottom)
        area.d_min.d_y += free;
    ColourRect colours(colour);
    colours.modulateAlpha(getEffectiveAlpha());
    TLText::Draw(*this, getGeometryBuffer(), *font, getText(), area, TLTextFormatting::WordWrapCentred, colours,
                 nullptr);
}

// Taking the permission away in the middle of a drag ends it as a cancelled one, with the button
// back in its place.
void ButtonEx::SetDragAuthorized(bool authorized) {
    d_dragAuthorized = authorized;
    if (!authorized) {
        d_gesture.release();
        if (d_dragging) endDrag(false);
    }
}

// While dragged, the button is free of its parent's clipping, so it stays visible outside it, and
// modal, so it gets the input. The same call with false undoes all of this; a button without a
// parent skips the muting.
void ButtonEx::setDragging(bool dragging) {
    Window* parent = getParent();
    d_dragging = dragging;
    if (parent) parent->setMutedState(dragging);
    setClippedByParent(!dragging);
    setModalState(dragging);
}

void ButtonEx::endDrag(bool drop) {
    // The button is put back and its drag state undone before any event is fired, so handlers find
    // it at rest.
    d_gesture.putBack(*this);
    setDragging(false);
    if (!drop) {
        DragEventArgs args(this, nullptr);
        fireEvent(EventDropCancel, args, "");
        return;
    }
    // Looked for once the button is back in its place, so that it is not in the way.
    const bool taken =
        d_dropTargets.dropAt(*this, getGUIContext().getMouseCursor().getPosition(), EventDrop, EventDropCancel);
    // Only a real drop gets here: a cancelled drag has returned above, without a sound and without
    // enabling the button.
    TLSoundification::GetInstance().PlaySound(this, taken ? d_dropSound : d_cancelSound);
    setEnabled(true);
}

void ButtonEx::onMouseButtonDown(MouseEventArgs& e) {
    ClassicPushButton::onMouseButtonDown(e);
    // This only notes the grip; the button stays where it is until onMouseMove finds that the
    // mouse has gone far enough.
    if (d_dragAuthorized) d_gesture.grab(*this, e.position);
}

void ButtonEx::onMouseMove(MouseEventArgs& e) {
    ClassicPushButton::onMouseMove(e);
    if (!d_dragAuthorized || !d_gesture.isHeld()) return;
    if (d_dragging) {
        d_gesture.follow(*this, e.position);
    } else if (d_gesture.startsDrag(*this, e.moveDelta, muiSquaredThreshold)) {
        // Set before the event, so handlers see a button already being dragged. The move that
        // starts the drag does not shift it; following begins with the next one.
        setDragging(true);
        DragEventArgs args(this, nullptr);
        fireEvent(EventMyDrag, args, "");
    }
}

void ButtonEx::onMouseButtonUp(MouseEventArgs& e) {
    d_gesture.release();
    // Noted before endDrag, which clears d_dragging, because the click sound below depends on it:
    // a drop has already played its own sound.
    const bool dropped = d_dragAuthorized && d_dragging;
    if (dropped) endDrag(true);
    ClassicPushButton::onMouseButtonUp(e);
    if (!dropped && e.button == LeftButton) TLSoundification::GetInstance().PlaySound(this, d_clickSound);
}

// Uses setDragging and not endDrag, so no cancel event is fired from a button that is going away.
// It runs before the base class's handling.
void ButtonEx::onDestructionStarted(WindowEventArgs& e) {
    // A button that dies while it is dragged gives its parent its events back.
    if (d_dragging) setDragging(false);
    ClassicPushButton::onDestructionStarted(e);
}

} // namespace CEGUI
