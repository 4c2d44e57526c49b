/*
 * Runs a scrollbar of either direction with one set of formulas, in which TLAlong and TLAcross
 * pick the coordinate that d_axis calls for. Layout places the two end buttons first and then
 * calls updateThumb, which turns document size, page size and scroll position into the thumb's
 * length and place. getValueFromThumb goes the other way while the thumb is dragged. Both measure
 * from slideStart, so a change to the track must be made in both. The frame sides measured in the
 * constructor feed the layout as well as the track.
 */
#include "TLScrollbar.h"
#include "TLButton.h"
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLScrollbar::ImagesetName[] = "TambleLook";
const char TLScrollbar::TopLeftFrameImageName[] = "StaticFrameTopLeft";
const char TLScrollbar::TopRightFrameImageName[] = "StaticFrameTopRight";
const char TLScrollbar::BottomLeftFrameImageName[] = "StaticFrameBottomLeft";
const char TLScrollbar::BottomRightFrameImageName[] = "StaticFrameBottomRight";
const char TLScrollbar::LeftFrameImageName[] = "StaticFrameLeft";
const char TLScrollbar::RightFrameImageName[] = "StaticFrameRight";
const char TLScrollbar::TopFrameImageName[] = "StaticFrameTop";
const char TLScrollbar::BottomFrameImageName[] = "StaticFrameBottom";
const char TLScrollbar::BackgroundImageName[] = "Background";
const char TLScrollbar::MouseCursorImageName[] = "MouseArrow";
const Colour TLScrollbar::BackgroundColour = TLColours::FromARGB(0x00DFDFDF);
const char* const TLScrollbar::IncreaseButtonWidgetType = TLButton::WidgetTypeName;
const char* const TLScrollbar::DecreaseButtonWidgetType = TLButton::WidgetTypeName;

// The axis, the thumb's window type, its least length and the arrow images are what sets one kind
// of bar apart from another; the frame and the background are common to all.
TLScrollbar::TLScrollbar(const String& type, const String& name, TLAxis axis, const char* thumbWidgetType,
                         float minThumbLength, const ArrowImages& arrows)
    : Scrollbar(type, name), d_axis(axis), d_thumbWidgetType(thumbWidgetType), d_minThumbLength(minThumbLength),
      d_arrows(arrows), d_background(nullptr), d_leftWidth(0), d_topHeight(0), d_rightWidth(0), d_bottomHeight(0) {
    setWindowRenderer(TLScrollbarRenderer::Name);
    d_frame.setImages(ImageOf(ImagesetName, TopLeftFrameImageName), ImageOf(ImagesetName, TopRightFrameImageName),
                      ImageOf(ImagesetName, BottomLeftFrameImageName), ImageOf(ImagesetName, BottomRightFrameImageName),
                      ImageOf(ImagesetName, LeftFrameImageName), ImageOf(ImagesetName, TopFrameImageName),
                      ImageOf(ImagesetName, RightFrameImageName), ImageOf(ImagesetName, BottomFrameImageName));
    d_background = ImageOf(ImagesetName, BackgroundImageName);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    storeFrameSizes();
}

TLScrollbar::~TLScrollbar() = default;

// Measured from the side images. The layout and slideStart use these sizes, so they must be known
// before the first layout.
void TLScrollbar::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftFrameImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightFrameImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopFrameImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomFrameImageName));
}

void TLScrollbar::initialiseComponents() {
    // The base call looks these parts up by name, so they are added first; the layout after it
    // needs all three.
    AddComponents(*this, {createDecreaseButton(DecreaseButtonName), createIncreaseButton(IncreaseButtonName),
                          createThumb(ThumbName)});
    Scrollbar::initialiseComponents();
    performChildWindowLayout();
}

PushButton* TLScrollbar::createIncreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, d_arrows.increaseNormal),
                                       ImageOf(ImagesetName, d_arrows.increaseHighlight), true);
}

PushButton* TLScrollbar::createDecreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, d_arrows.decreaseNormal),
                                       ImageOf(ImagesetName, d_arrows.decreaseHighlight), true);
}

Thumb* TLScrollbar::createThumb(const String& name) const {
    auto* thumb = static_cast<Thumb*>(WindowManager::getSingleton().createWindow(d_thumbWidgetType, name));
    // The thumb is freed along the bar's axis only, which is the axis that updateThumb gives a
    // range.
    if (d_axis == TLAxis::Horizontal)
        thumb->setHorzFree(true);
    else
        thumb->setVertFree(true);
    return thumb;
}

void TLScrollbar::performChildWindowLayout(bool nonclient_sized_hint, bool client_sized_hint) {
    // Goes first because CEGUI works out the window's own pixel size in it, and everything below
    // is derived from that size.
    Scrollbar::performChildWindowLayout(nonclient_sized_hint, client_sized_hint);
    // Layout can run before initialiseComponents has added the parts; until then there is nothing
    // to place.
    if (!isChild(ThumbName)) return;
    const Sizef size = getPixelSize();
    // The buttons are square, as thick as the bar without its left and right frame widths.
    const float side = TLAcross(d_axis, size) - d_leftWidth - d_rightWidth;
    // The frame side beyond the increase button, and the one beside it across the bar.
    const float endFrame = d_axis == TLAxis::Horizontal ? d_rightWidth : d_bottomHeight;
    const float acrossFrame = d_axis == TLAxis::Horizontal ? d_topHeight : d_leftWidth;
    // The same pixel length becomes two different fractions, one of the bar's width and one of its
    // height, which keeps the buttons square.
    const Sizef buttonSize = TLMetrics::ToRelative(*this, Sizef(side, side));
    PushButton* decrease = getDecreaseButton();
    PushButton* increase = getIncreaseButton();
    decrease->setSize(TLMetrics::RelativeSize(buttonSize.d_width, buttonSize.d_height));
    increase->setSize(TLMetrics::RelativeSize(buttonSize.d_width, buttonSize.d_height));
    const Vector2f decreasePosition = TLMetrics::ToRelative(*this, Vector2f(d_leftWidth, d_topHeight));
    // A vertical bar 200 long and 23 thick with sides of 2 gets buttons of 19, and the increase
    // button starts at 200 - 19 - 2 = 179.
    const Vector2f increasePosition =
        TLMetrics::ToRelative(*this, TLPointOf(d_axis, TLAlong(d_axis, size) - side - endFrame, acrossFrame));
    decrease->setPosition(TLMetrics::RelativePoint(decreasePosition.d_x, decreasePosition.d_y));
    increase->setPosition(TLMetrics::RelativePoint(increasePosition.d_x, increasePosition.d_y));
    // Comes last, as the thumb's track and thickness are read from the buttons just sized.
    updateThumb();
}

// Where the thumb's track begins: past the near frame side and the decrease button, so 2 + 19 = 21
// for a vertical bar with a top side of 2 and a button of 19.
float TLScrollbar::slideStart() const {
    return TLAlong(d_axis, getDecreaseButton()->getPixelSize()) +
           (d_axis == TLAxis::Horizontal ? d_leftWidth : d_topHeight);
}

// Places the thumb for the current document, page and position. On a bar 200 long with a start of
// 20 the track is 160. A document of 400 with a page of 100 gives a length of 100 * 160 / 400 = 40
// and a travel of 120. Position 150 of 300 then gives an offset of 60, so the thumb begins at 80.
void TLScrollbar::updateThumb() {
    if (!isChild(ThumbName)) return;
    Thumb* thumb = getThumb();
    const float D = getDocumentSize(), P = getPageSize(), S = getScrollPosition();
    const float start = slideStart();
    // Twice the start, because the far button and its frame side are taken to be as long as the
    // near ones.
    float slide = TLAlong(d_axis, getPixelSize()) - 2.0f * start;
    // On a bar too short for its buttons, the track has no length rather than a negative one.
    if (slide <= 0.0f) slide = 0.0f;
    // A document that fits on the page fills the whole track with the thumb. This case also keeps
    // an empty document from being divided by.
    float length = D <= P ? slide : P * slide / D;
    const float travel = slide - length;
    if (length < d_minThumbLength) length = d_minThumbLength;

    // With nothing to scroll the thumb rests at the start, and the division by zero is avoided.
    const float offset = D - P > 0.0f ? travel * S / (D - P) : 0.0f;
    // The thumb is as thick as the buttons, so they must have their size by now.
    const float across = TLAcross(d_axis, getIncreaseButton()->getPixelSize());
    thumb->setSize(TLMetrics::AbsoluteSize(TLSizeOf(d_axis, length, across)));
    // The thumb drags in fractions of the bar, so its free axis is kept relative.
    if (d_axis == TLAxis::Horizontal) {
        thumb->setHorzRange(TLMetrics::ToRelativeX(*this, start), TLMetrics::ToRelativeX(*this, start + travel));
        thumb->setPosition(UVector2(TLMetrics::Relative(TLMetrics::ToRelativeX(*this, start + offset)),
                                    TLMetrics::Absolute(d_topHeight)));
    } else {
        thumb->setVertRange(TLMetrics::ToRelativeY(*this, start), TLMetrics::ToRelativeY(*this, start + travel));
        thumb->setPosition(UVector2(TLMetrics::Absolute(d_leftWidth),
                                    TLMetrics::Relative(TLMetrics::ToRelativeY(*this, start + offset))));
    }
}

// Turns the thumb's place back into a scroll position. With a start of 20, a travel of 120 and 300
// to scroll, a thumb at 80 gives (80 - 20) * 300 / 120 = 150.
float TLScrollbar::getValueFromThumb() const {
    const Thumb* thumb = getThumb();
    const float D = getDocumentSize(), P = getPageSize();
    const float length = TLAlong(d_axis, getPixelSize());
    const float start = slideStart();
    const float slide = length - 2.0f * start;
    const float travel = slide - TLAlong(d_axis, thumb->getPixelSize());
    // A thumb that fills the track has nowhere to go, so the position is 0 and the division below
    // is left out.
    if (travel <= 0.0f) return 0.0f;
    const UDim& position = d_axis == TLAxis::Horizontal ? thumb->getXPosition() : thumb->getYPosition();
    // The position can mix a fraction and pixels; it is resolved against the bar's length before
    // the start is taken off.
    return (CoordConverter::asAbsolute(position, length) - start) * (D - P) / travel;
}

// Tells on which side of the thumb a point lies: -1 before it, 1 after it, and 0 on the thumb, its
// edges included. The point has to be in the same screen coordinates as the thumb's outer
// rectangle.
float TLScrollbar::getAdjustDirectionFromPoint(const Vector2f& point) const {
    const Rectf thumbRect = getThumb()->getUnclippedOuterRect().get();
    const float along = TLAlong(d_axis, point);
    if (along < TLAlong(d_axis, thumbRect.d_min)) return -1.0f;
    if (along > TLAlong(d_axis, thumbRect.d_max)) return 1.0f;
    return 0.0f;
}

void TLScrollbar::onSized(ElementEventArgs& e) {
    Scrollbar::onSized(e);
    // The frame stores its size and alpha, so these two handlers have to pass each change on to
    // it; drawSelf gives it only a position.
    d_frame.setSize(getPixelSize());
    ++e.handled;
}

void TLScrollbar::onAlphaChanged(WindowEventArgs& e) {
    Scrollbar::onAlphaChanged(e);
    d_frame.setAlpha(getEffectiveAlpha());
}

void TLScrollbar::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    // Covers the whole bar, sides included, and goes first so that the frame lies on top.
    TLDrawStretched(buffer, d_background, area, nullptr, TLColours::Uniform(BackgroundColour, getEffectiveAlpha()));
    d_frame.draw(buffer, area.getPosition(), nullptr);
}

} // namespace CEGUI
