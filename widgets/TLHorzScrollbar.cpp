#include "TLHorzScrollbar.h"
#include "TLButton.h"
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLHorzScrollbar::WidgetTypeName[] = "TambleLook/HorizontalScrollbar";
const char TLHorzScrollbar::ImagesetName[] = "TambleLook";
const char TLHorzScrollbar::TopLeftFrameImageName[] = "StaticFrameTopLeft";
const char TLHorzScrollbar::TopRightFrameImageName[] = "StaticFrameTopRight";
const char TLHorzScrollbar::BottomLeftFrameImageName[] = "StaticFrameBottomLeft";
const char TLHorzScrollbar::BottomRightFrameImageName[] = "StaticFrameBottomRight";
const char TLHorzScrollbar::LeftFrameImageName[] = "StaticFrameLeft";
const char TLHorzScrollbar::RightFrameImageName[] = "StaticFrameRight";
const char TLHorzScrollbar::TopFrameImageName[] = "StaticFrameTop";
const char TLHorzScrollbar::BottomFrameImageName[] = "StaticFrameBottom";
const char TLHorzScrollbar::BackgroundImageName[] = "Background";
const char TLHorzScrollbar::LeftButtonNormalImageName[] = "LargeLeftArrow";
const char TLHorzScrollbar::LeftButtonHighlightImageName[] = "LargeLeftArrow";
const char TLHorzScrollbar::RightButtonNormalImageName[] = "LargeRightArrow";
const char TLHorzScrollbar::RightButtonHighlightImageName[] = "LargeRightArrow";
const char TLHorzScrollbar::MouseCursorImageName[] = "MouseArrow";
const float TLHorzScrollbar::MinThumbWidth = 10.0f;
const Colour TLHorzScrollbar::BackgroundColour = TLColours::FromARGB(0x00DFDFDF);
const char* const TLHorzScrollbar::ThumbWidgetType = "TambleLook/HorizontalScrollbarThumb";
const char* const TLHorzScrollbar::IncreaseButtonWidgetType = TLButton::WidgetTypeName;
const char* const TLHorzScrollbar::DecreaseButtonWidgetType = TLButton::WidgetTypeName;

TLHorzScrollbar::TLHorzScrollbar(const String& type, const String& name)
    : Scrollbar(type, name), d_background(nullptr), d_leftWidth(0), d_topHeight(0), d_rightWidth(0),
      d_bottomHeight(0) {
    setWindowRenderer(TLScrollbarRenderer::Name);
    d_frame.setImages(ImageOf(ImagesetName, TopLeftFrameImageName), ImageOf(ImagesetName, TopRightFrameImageName),
                      ImageOf(ImagesetName, BottomLeftFrameImageName),
                      ImageOf(ImagesetName, BottomRightFrameImageName), ImageOf(ImagesetName, LeftFrameImageName),
                      ImageOf(ImagesetName, TopFrameImageName), ImageOf(ImagesetName, RightFrameImageName),
                      ImageOf(ImagesetName, BottomFrameImageName));
    d_background = ImageOf(ImagesetName, BackgroundImageName);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    storeFrameSizes();
}

TLHorzScrollbar::~TLHorzScrollbar() = default;

void TLHorzScrollbar::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftFrameImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightFrameImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopFrameImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomFrameImageName));
}

void TLHorzScrollbar::initialiseComponents() {
    for (Window* child : std::initializer_list<Window*>{createDecreaseButton(DecreaseButtonName),
                                                        createIncreaseButton(IncreaseButtonName),
                                                        createThumb(ThumbName)}) {
        child->setAutoWindow(true);
        addChild(child);
    }
    Scrollbar::initialiseComponents();
    performChildWindowLayout();
}

PushButton* TLHorzScrollbar::createIncreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, RightButtonNormalImageName),
                                       ImageOf(ImagesetName, RightButtonHighlightImageName), true);
}

PushButton* TLHorzScrollbar::createDecreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, LeftButtonNormalImageName),
                                       ImageOf(ImagesetName, LeftButtonHighlightImageName), true);
}

Thumb* TLHorzScrollbar::createThumb(const String& name) const {
    auto* thumb = static_cast<Thumb*>(WindowManager::getSingleton().createWindow(ThumbWidgetType, name));
    thumb->setHorzFree(true);
    return thumb;
}

void TLHorzScrollbar::performChildWindowLayout(bool nonclient_sized_hint, bool client_sized_hint) {
    Scrollbar::performChildWindowLayout(nonclient_sized_hint, client_sized_hint);
    if (!isChild(ThumbName)) return;
    const Sizef size = getPixelSize();
    // The buttons are square, as high as the bar without its left and right frame widths.
    const float side = size.d_height - d_leftWidth - d_rightWidth;
    const Sizef buttonSize = TLMetrics::ToRelative(*this, Sizef(side, side));
    PushButton* decrease = getDecreaseButton();
    PushButton* increase = getIncreaseButton();
    decrease->setSize(TLMetrics::RelativeSize(buttonSize.d_width, buttonSize.d_height));
    increase->setSize(TLMetrics::RelativeSize(buttonSize.d_width, buttonSize.d_height));
    const Vector2f decreasePosition = TLMetrics::ToRelative(*this, Vector2f(d_leftWidth, d_topHeight));
    const Vector2f increasePosition =
        TLMetrics::ToRelative(*this, Vector2f(size.d_width - side - d_rightWidth, d_topHeight));
    decrease->setPosition(TLMetrics::RelativePoint(decreasePosition.d_x, decreasePosition.d_y));
    increase->setPosition(TLMetrics::RelativePoint(increasePosition.d_x, increasePosition.d_y));
    updateThumb();
}

void TLHorzScrollbar::updateThumb() {
    if (!isChild(ThumbName)) return;
    Thumb* thumb = getThumb();
    const float D = getDocumentSize(), P = getPageSize(), S = getScrollPosition();
    const float W = getPixelSize().d_width;
    const float start = getDecreaseButton()->getPixelSize().d_width + d_leftWidth;
    float slide = W - 2.0f * start;
    if (slide <= 0.0f) slide = 0.0f;
    float length = D <= P ? slide : P * slide / D;
    const float travel = slide - length;
    if (length < MinThumbWidth) length = MinThumbWidth;

    thumb->setSize(TLMetrics::AbsoluteSize(length, getIncreaseButton()->getPixelSize().d_height));
    thumb->setHorzRange(TLMetrics::ToRelativeX(*this, start), TLMetrics::ToRelativeX(*this, start + travel));
    const float offset = D - P > 0.0f ? travel * S / (D - P) : 0.0f;
    // The thumb drags in fractions of the bar, so its free axis is kept relative.
    thumb->setPosition(UVector2(TLMetrics::Relative(TLMetrics::ToRelativeX(*this, start + offset)),
                                TLMetrics::Absolute(d_topHeight)));
}

float TLHorzScrollbar::getValueFromThumb() const {
    const Thumb* thumb = getThumb();
    const float D = getDocumentSize(), P = getPageSize();
    const float W = getPixelSize().d_width;
    const float start = getDecreaseButton()->getPixelSize().d_width + d_leftWidth;
    const float slide = W - 2.0f * start;
    const float travel = slide - thumb->getPixelSize().d_width;
    if (travel <= 0.0f) return 0.0f;
    const float x = CoordConverter::asAbsolute(thumb->getXPosition(), W);
    return (x - start) * (D - P) / travel;
}

float TLHorzScrollbar::getAdjustDirectionFromPoint(const Vector2f& point) const {
    const Rectf thumbRect = getThumb()->getUnclippedOuterRect().get();
    if (point.d_x < thumbRect.left()) return -1.0f;
    if (point.d_x > thumbRect.right()) return 1.0f;
    return 0.0f;
}

void TLHorzScrollbar::onSized(ElementEventArgs& e) {
    Scrollbar::onSized(e);
    d_frame.setSize(getPixelSize());
    ++e.handled;
}

void TLHorzScrollbar::onAlphaChanged(WindowEventArgs& e) {
    Scrollbar::onAlphaChanged(e);
    d_frame.setAlpha(getEffectiveAlpha());
}

void TLHorzScrollbar::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    TLDrawStretched(buffer, d_background, area, nullptr, TLColours::Uniform(BackgroundColour, getEffectiveAlpha()));
    d_frame.draw(buffer, area.getPosition(), nullptr);
}

} // namespace CEGUI
