#include "TLVertScrollbar.h"
#include "TLButton.h"
#include "TLColours.h"
#include "TLImageFill.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLVertScrollbar::WidgetTypeName[] = "TambleLook/VerticalScrollbar";
const char TLVertScrollbar::ImagesetName[] = "TambleLook";
const char TLVertScrollbar::TopLeftFrameImageName[] = "StaticFrameTopLeft";
const char TLVertScrollbar::TopRightFrameImageName[] = "StaticFrameTopRight";
const char TLVertScrollbar::BottomLeftFrameImageName[] = "StaticFrameBottomLeft";
const char TLVertScrollbar::BottomRightFrameImageName[] = "StaticFrameBottomRight";
const char TLVertScrollbar::LeftFrameImageName[] = "StaticFrameLeft";
const char TLVertScrollbar::RightFrameImageName[] = "StaticFrameRight";
const char TLVertScrollbar::TopFrameImageName[] = "StaticFrameTop";
const char TLVertScrollbar::BottomFrameImageName[] = "StaticFrameBottom";
const char TLVertScrollbar::BackgroundImageName[] = "Background";
const char TLVertScrollbar::UpButtonNormalImageName[] = "LargeUpArrow";
const char TLVertScrollbar::UpButtonHighlightImageName[] = "LargeUpArrow";
const char TLVertScrollbar::DownButtonNormalImageName[] = "LargeDownArrow";
const char TLVertScrollbar::DownButtonHighlightImageName[] = "LargeDownArrow";
const char TLVertScrollbar::MouseCursorImageName[] = "MouseArrow";
const float TLVertScrollbar::MinThumbHeight = 10.0f;
const Colour TLVertScrollbar::BackgroundColour = TLColours::FromARGB(0x00DFDFDF);
const char* const TLVertScrollbar::ThumbWidgetType = "TambleLook/VerticalScrollbarThumb";
const char* const TLVertScrollbar::IncreaseButtonWidgetType = TLButton::WidgetTypeName;
const char* const TLVertScrollbar::DecreaseButtonWidgetType = TLButton::WidgetTypeName;

TLVertScrollbar::TLVertScrollbar(const String& type, const String& name)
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

TLVertScrollbar::~TLVertScrollbar() = default;

void TLVertScrollbar::storeFrameSizes() {
    d_leftWidth = TLImageWidth(ImageOf(ImagesetName, LeftFrameImageName));
    d_rightWidth = TLImageWidth(ImageOf(ImagesetName, RightFrameImageName));
    d_topHeight = TLImageHeight(ImageOf(ImagesetName, TopFrameImageName));
    d_bottomHeight = TLImageHeight(ImageOf(ImagesetName, BottomFrameImageName));
}

void TLVertScrollbar::initialiseComponents() {
    for (Window* child : std::initializer_list<Window*>{createDecreaseButton(DecreaseButtonName),
                                                        createIncreaseButton(IncreaseButtonName),
                                                        createThumb(ThumbName)}) {
        child->setAutoWindow(true);
        addChild(child);
    }
    Scrollbar::initialiseComponents();
    performChildWindowLayout();
}

PushButton* TLVertScrollbar::createIncreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, DownButtonNormalImageName),
                                       ImageOf(ImagesetName, DownButtonHighlightImageName), true);
}

PushButton* TLVertScrollbar::createDecreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, UpButtonNormalImageName),
                                       ImageOf(ImagesetName, UpButtonHighlightImageName), true);
}

Thumb* TLVertScrollbar::createThumb(const String& name) const {
    auto* thumb = static_cast<Thumb*>(WindowManager::getSingleton().createWindow(ThumbWidgetType, name));
    thumb->setVertFree(true);
    return thumb;
}

void TLVertScrollbar::performChildWindowLayout(bool nonclient_sized_hint, bool client_sized_hint) {
    Scrollbar::performChildWindowLayout(nonclient_sized_hint, client_sized_hint);
    if (!isChild(ThumbName)) return;
    const Sizef size = getPixelSize();
    // The buttons are square, as wide as the bar without its left and right frame widths.
    const float side = size.d_width - d_leftWidth - d_rightWidth;
    const Sizef buttonSize = TLMetrics::ToRelative(*this, Sizef(side, side));
    PushButton* decrease = getDecreaseButton();
    PushButton* increase = getIncreaseButton();
    decrease->setSize(TLMetrics::RelativeSize(buttonSize.d_width, buttonSize.d_height));
    increase->setSize(TLMetrics::RelativeSize(buttonSize.d_width, buttonSize.d_height));
    const Vector2f decreasePosition = TLMetrics::ToRelative(*this, Vector2f(d_leftWidth, d_topHeight));
    const Vector2f increasePosition =
        TLMetrics::ToRelative(*this, Vector2f(d_leftWidth, size.d_height - side - d_bottomHeight));
    decrease->setPosition(TLMetrics::RelativePoint(decreasePosition.d_x, decreasePosition.d_y));
    increase->setPosition(TLMetrics::RelativePoint(increasePosition.d_x, increasePosition.d_y));
    updateThumb();
}

void TLVertScrollbar::updateThumb() {
    if (!isChild(ThumbName)) return;
    Thumb* thumb = getThumb();
    const float D = getDocumentSize(), P = getPageSize(), S = getScrollPosition();
    const float H = getPixelSize().d_height;
    const float start = getDecreaseButton()->getPixelSize().d_height + d_topHeight;
    float slide = H - 2.0f * start;
    if (slide <= 0.0f) slide = 0.0f;
    float length = D <= P ? slide : P * slide / D;
    const float travel = slide - length;
    if (length < MinThumbHeight) length = MinThumbHeight;

    thumb->setSize(TLMetrics::AbsoluteSize(getIncreaseButton()->getPixelSize().d_width, length));
    thumb->setVertRange(TLMetrics::ToRelativeY(*this, start), TLMetrics::ToRelativeY(*this, start + travel));
    const float offset = D - P > 0.0f ? travel * S / (D - P) : 0.0f;
    // The thumb drags in fractions of the bar, so its free axis is kept relative.
    thumb->setPosition(UVector2(TLMetrics::Absolute(d_leftWidth),
                                TLMetrics::Relative(TLMetrics::ToRelativeY(*this, start + offset))));
}

float TLVertScrollbar::getValueFromThumb() const {
    const Thumb* thumb = getThumb();
    const float D = getDocumentSize(), P = getPageSize();
    const float H = getPixelSize().d_height;
    const float start = getDecreaseButton()->getPixelSize().d_height + d_topHeight;
    const float slide = H - 2.0f * start;
    const float travel = slide - thumb->getPixelSize().d_height;
    if (travel <= 0.0f) return 0.0f;
    const float y = CoordConverter::asAbsolute(thumb->getYPosition(), H);
    return (y - start) * (D - P) / travel;
}

float TLVertScrollbar::getAdjustDirectionFromPoint(const Vector2f& point) const {
    const Rectf thumbRect = getThumb()->getUnclippedOuterRect().get();
    if (point.d_y < thumbRect.top()) return -1.0f;
    if (point.d_y > thumbRect.bottom()) return 1.0f;
    return 0.0f;
}

void TLVertScrollbar::onSized(ElementEventArgs& e) {
    Scrollbar::onSized(e);
    d_frame.setSize(getPixelSize());
    ++e.handled;
}

void TLVertScrollbar::onAlphaChanged(WindowEventArgs& e) {
    Scrollbar::onAlphaChanged(e);
    d_frame.setAlpha(getEffectiveAlpha());
}

void TLVertScrollbar::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    TLDrawStretched(buffer, d_background, area, nullptr, TLColours::Uniform(BackgroundColour, getEffectiveAlpha()));
    d_frame.draw(buffer, area.getPosition(), nullptr);
}

} // namespace CEGUI
