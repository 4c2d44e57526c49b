#include "TLFrameWindow.h"
#include <CEGUI/Font.h>
#include <cmath>
#include "TLCloseButton.h"
#include "TLColours.h"
#include "TLMetrics.h"
#include "TLTitlebar.h"

namespace CEGUI {

const char TLFrameWindow::WidgetTypeName[] = "TambleLook/FrameWindow";
const char TLFrameWindow::ImagesetName[] = "TambleLook";
const char TLFrameWindow::TopLeftFrameImageName[] = "WindowFrameTopLeft";
const char TLFrameWindow::TopRightFrameImageName[] = "WindowFrameTopRight";
const char TLFrameWindow::BottomLeftFrameImageName[] = "WindowFrameBottomLeft";
const char TLFrameWindow::BottomRightFrameImageName[] = "WindowFrameBottomRight";
const char TLFrameWindow::LeftFrameImageName[] = "WindowFrameLeft";
const char TLFrameWindow::RightFrameImageName[] = "WindowFrameRight";
const char TLFrameWindow::TopFrameImageName[] = "WindowFrameTop";
const char TLFrameWindow::BottomFrameImageName[] = "WindowFrameBottom";
const char TLFrameWindow::ClientBrushImageName[] = "Background";
const char TLFrameWindow::CloseButtonNormalImageName[] = "CloseButtonNormal";
const char TLFrameWindow::CloseButtonHoverImageName[] = "CloseButtonHover";
const char TLFrameWindow::CloseButtonPushedImageName[] = "CloseButtonPushed";
const char TLFrameWindow::MinimizeButtonNormalImageName[] = "MinimizeButtonNormal";
const char TLFrameWindow::MinimizeButtonHoverImageName[] = "MinimizeButtonHover";
const char TLFrameWindow::MinimizeButtonPushedImageName[] = "MinimizeButtonPushed";
const char TLFrameWindow::TitleizeButtonNormalImageName[] = "TitleizeButtonNormal";
const char TLFrameWindow::TitleizeButtonHoverImageName[] = "TitleizeButtonHover";
const char TLFrameWindow::TitleizeButtonPushedImageName[] = "TitleizeButtonPushed";
const char TLFrameWindow::NormalCursorImageName[] = "MouseArrow";
const char TLFrameWindow::NorthSouthCursorImageName[] = "MouseNoSoCursor";
const char TLFrameWindow::EastWestCursorImageName[] = "MouseEsWeCursor";
const char TLFrameWindow::NWestSEastCursorImageName[] = "MouseNwSeCursor";
const char TLFrameWindow::NEastSWestCursorImageName[] = "MouseNeSwCursor";
const float TLFrameWindow::TitlebarXOffset = 0;
const float TLFrameWindow::TitlebarYOffset = 0;
const float TLFrameWindow::TitlebarTextPadding = 12;
const char* const TLFrameWindow::TitlebarType = TLTitlebar::WidgetTypeName;
const char* const TLFrameWindow::CloseButtonType = TLCloseButton::WidgetTypeName;
const char* const TLFrameWindow::ContentPaneType = "DefaultWindow";
const Colour TLFrameWindow::ActiveColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLFrameWindow::InactiveColour = TLColours::FromARGB(0x00808080);
const Colour TLFrameWindow::ClientTopLeftColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLFrameWindow::ClientTopRightColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLFrameWindow::ClientBottomLeftColour = TLColours::FromARGB(0x00FFFFFF);
const Colour TLFrameWindow::ClientBottomRightColour = TLColours::FromARGB(0x00FFFFFF);

TLFrameWindow::TLFrameWindow(const String& type, const String& name)
    : FrameWindowEx(type, name), d_frameRect(0, 0, 0, 0), d_clientArea(0, 0, 0, 0) {
    d_leftSize = std::fabs(TitlebarXOffset) + TLImageWidth(ImageOf(ImagesetName, LeftFrameImageName));
    d_rightSize = std::fabs(TitlebarXOffset) + TLImageWidth(ImageOf(ImagesetName, RightFrameImageName));
    d_topSize = std::fabs(TitlebarYOffset) + TLImageHeight(ImageOf(ImagesetName, TopFrameImageName));
    d_bottomSize = std::fabs(TitlebarYOffset) + TLImageHeight(ImageOf(ImagesetName, BottomFrameImageName));
    setFrameImages(false);
    d_clientBrush.setImage(ImageOf(ImagesetName, ClientBrushImageName));
    setMouseCursor(ImageOf(ImagesetName, NormalCursorImageName));
    setNSSizingCursorImage(ImageOf(ImagesetName, NorthSouthCursorImageName));
    setEWSizingCursorImage(ImageOf(ImagesetName, EastWestCursorImageName));
    setNWSESizingCursorImage(ImageOf(ImagesetName, NWestSEastCursorImageName));
    setNESWSizingCursorImage(ImageOf(ImagesetName, NEastSWestCursorImageName));
}

TLFrameWindow::~TLFrameWindow() = default;

void TLFrameWindow::setFrameImages(bool withTop) {
    const char* const names[8] = {withTop ? TopLeftFrameImageName : nullptr,
                                  withTop ? TopRightFrameImageName : nullptr,
                                  BottomLeftFrameImageName,
                                  BottomRightFrameImageName,
                                  LeftFrameImageName,
                                  withTop ? TopFrameImageName : nullptr,
                                  RightFrameImageName,
                                  BottomFrameImageName};
    const Sizef size = d_frame.getSize();
    d_frame = TLFrameOfImages(ImagesetName, names);
    d_frame.setSize(size);
}

void TLFrameWindow::initialiseComponents() {
    FrameWindowEx::initialiseComponents();
    for (Window* part : std::initializer_list<Window*>{d_titlebarPart, d_closeButtonPart}) {
        part->subscribeEvent(Window::EventDisabled, Event::Subscriber(&TLFrameWindow::componentDisabledHandler, this));
        part->subscribeEvent(Window::EventEnabled, Event::Subscriber(&TLFrameWindow::componentEnabledHandler, this));
    }
}

Titlebar* TLFrameWindow::createTitlebar(const String& name) const {
    auto* titlebar = static_cast<Titlebar*>(WindowManager::getSingleton().createWindow(TitlebarType, name));
    titlebar->setAutoWindow(true);
    titlebar->setNonClient(true);
    titlebar->setPosition(TLMetrics::AbsolutePoint(0, 0));
    return titlebar;
}

PushButton* TLFrameWindow::createButton(const String& name, const char* normal, const char* hover,
                                        const char* pushed) const {
    auto* button = static_cast<TLCloseButton*>(WindowManager::getSingleton().createWindow(CloseButtonType, name));
    button->setAutoWindow(true);
    button->setNonClient(true);
    button->setStandardImageryEnabled(false);
    button->setCustomImageryAutoSized(true);
    TLImageFill image;
    image.setHorzFormatting(HF_STRETCHED);
    image.setVertFormatting(VF_STRETCHED);
    image.setImage(ImageOf(ImagesetName, normal));
    image.setColours(ColourRect(Colour(0xFFFFFFFF)));
    button->setNormalImage(&image);
    image.setColours(ColourRect(Colour(0x7F3FAFAF)));
    button->setDisabledImage(&image);
    image.setColours(ColourRect(Colour(0xFFFFFFFF)));
    image.setImage(ImageOf(ImagesetName, hover));
    button->setHoverImage(&image);
    image.setImage(ImageOf(ImagesetName, pushed));
    button->setPushedImage(&image);
    button->setAlpha(0.5f);
    button->setAlwaysOnTop(true);
    return button;
}

PushButton* TLFrameWindow::createCloseButton(const String& name) const {
    return createButton(name, CloseButtonNormalImageName, CloseButtonHoverImageName, CloseButtonPushedImageName);
}

PushButton* TLFrameWindow::createMinimizeButton() const {
    return createButton(getName() + "__auto_minimizebutton__", MinimizeButtonNormalImageName,
                        MinimizeButtonHoverImageName, MinimizeButtonPushedImageName);
}

PushButton* TLFrameWindow::createTitleizeButton() const {
    return createButton(getName() + "__auto_titleizebutton__", TitleizeButtonNormalImageName,
                        TitleizeButtonHoverImageName, TitleizeButtonPushedImageName);
}

Window* TLFrameWindow::createContentPane() const {
    return WindowManager::getSingleton().createWindow(ContentPaneType, getName() + "_contentPane");
}

bool TLFrameWindow::componentDisabledHandler(const EventArgs& e) {
    Window* part = static_cast<const WindowEventArgs&>(e).window;
    part->setVisible(false);
    if (part == d_titlebarPart) setFrameImages(true);
    ElementEventArgs args(this);
    onSized(args);
    return true;
}

bool TLFrameWindow::componentEnabledHandler(const EventArgs& e) {
    Window* part = static_cast<const WindowEventArgs&>(e).window;
    part->setVisible(true);
    if (part == d_titlebarPart) setFrameImages(false);
    ElementEventArgs args(this);
    onSized(args);
    return true;
}

void TLFrameWindow::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    FrameWindowEx::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    if (!d_titlebarPart) return;
    const Font* font = d_titlebarPart->getFont();
    const float titleHeight = (font ? font->getLineSpacing(1.0f) : 0.0f) + TitlebarTextPadding;
    const float width = getPixelSize().d_width;
    if (d_titlebarPart->getPixelSize() != Sizef(width, titleHeight))
        d_titlebarPart->setSize(TLMetrics::AbsoluteSize(width, titleHeight));
    const float b = TLImageWidth(ImageOf(ImagesetName, CloseButtonNormalImageName));
    const float y = (titleHeight - b) * 0.5f;
    const float x0 = width - b - TLImageWidth(ImageOf(ImagesetName, TLTitlebar::RightImageName));
    const struct {
        Window* button;
        float x;
    } buttons[] = {{d_closeButtonPart, x0}, {d_minimizeButton, x0 - (b + 2)}, {d_titleizeButton, x0 - 2 * (b + 2)}};
    for (const auto& entry : buttons)
        if (entry.button) entry.button->setArea(TLMetrics::AbsolutePoint(entry.x, y), TLMetrics::AbsoluteSize(b, b));
}

float TLFrameWindow::titleHeight() const {
    if (d_titlebarPart && !d_titlebarPart->isDisabled()) return d_titlebarPart->getPixelSize().d_height;
    if (d_closeButtonPart && !d_closeButtonPart->isDisabled()) return d_closeButtonPart->getPixelSize().d_height;
    return 0.0f;
}

void TLFrameWindow::onSized(ElementEventArgs& e) {
    FrameWindowEx::onSized(e);
    const Sizef size = getPixelSize();
    const float t = titleHeight();
    d_frameRect = Rectf(Vector2f(0, t), Sizef(size.d_width, size.d_height - t));
    d_frame.setSize(d_frameRect.getSize());
    const bool titlebarOff = !d_titlebarPart || d_titlebarPart->isDisabled();
    const float top = t + (titlebarOff ? d_topSize : 0.0f);
    d_clientArea = Rectf(d_leftSize, top, size.d_width - d_rightSize, size.d_height - d_bottomSize);
}

Rectf TLFrameWindow::getUnclippedInnerRect_impl(bool skipAllPixelAlignment) const {
    Rectf rect = getUnclippedOuterRect().get();
    if (!isFrameEnabled()) return rect;
    const bool titlebarOff = !d_titlebarPart || d_titlebarPart->isDisabled();
    rect.d_min.d_x += d_leftSize;
    rect.d_max.d_x -= d_rightSize;
    rect.d_min.d_y += titleHeight() + (titlebarOff ? d_topSize : 0.0f);
    rect.d_max.d_y -= d_bottomSize;
    (void)skipAllPixelAlignment;
    return rect;
}

void TLFrameWindow::onAlphaChanged(WindowEventArgs& e) {
    FrameWindowEx::onAlphaChanged(e);
    invalidate();
}

void TLFrameWindow::onClippingChanged(WindowEventArgs& e) {
    FrameWindowEx::onClippingChanged(e);
    for (Window* part : std::initializer_list<Window*>{d_titlebarPart, d_closeButtonPart})
        if (part) part->setClippedByParent(isClippedByParent());
}

void TLFrameWindow::onActivated(ActivationEventArgs& e) {
    FrameWindowEx::onActivated(e);
    if (d_closeButtonPart) d_closeButtonPart->setAlpha(1.0f);
    invalidate();
}

void TLFrameWindow::onDeactivated(ActivationEventArgs& e) {
    FrameWindowEx::onDeactivated(e);
    if (d_closeButtonPart) d_closeButtonPart->setAlpha(0.5f);
    invalidate();
}

void TLFrameWindow::drawAnimationFrame(uint32_t towardsTaskbar) {
    const float w = static_cast<float>(towardsTaskbar), rest = static_cast<float>(AnimationFrames - towardsTaskbar);
    const float total = static_cast<float>(AnimationFrames);
    const auto mix = [&](float taskbar, float window) { return (taskbar * w + window * rest) / total; };
    const Rectf& bar = getRectangleOnTaskbar();
    const Rectf window = getUnclippedOuterRect().get();
    const Rectf clipped =
        FrameWindowEx::getOuterRectClipper_impl().getIntersection(Rectf(Vector2f(0, 0), getRootContainerSize()));
    const Vector2f position(mix(bar.left(), window.left()), mix(bar.top(), window.top()));
    const Rectf clip(mix(bar.left(), clipped.left()), mix(bar.top(), clipped.top()), mix(bar.right(), clipped.right()),
                     mix(bar.bottom(), clipped.bottom()));
    const Rectf localClip = ToLocal(*this, clip);
    d_frame.setColours(TLColours::Uniform(isActive() ? ActiveColour : InactiveColour, getEffectiveAlpha()));
    d_frame.draw(getGeometryBuffer(), ToLocal(*this, Rectf(position, Sizef(0, 0))).getPosition(), &localClip);
}

void TLFrameWindow::drawLook() {
    const uint32_t n = getAnimationFrame();
    if (n > 0) {
        // Minimising moves towards the task bar as n falls; restoring away from it.
        drawAnimationFrame(isMinimized() ? AnimationFrames - n : n);
        animationFrameDrawn();
        return;
    }
    if (isMinimized() || isRolledup() || IsClippedAway(*this)) return;
    const float alpha = getEffectiveAlpha();
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf inner = ToLocal(*this, getInnerRectClipper());
    ColourRect client(ClientTopLeftColour, ClientTopRightColour, ClientBottomLeftColour, ClientBottomRightColour);
    client.setAlpha(alpha);
    d_clientBrush.draw(buffer, d_clientArea, &inner, client);
    if (!isFrameEnabled()) return;
    d_frame.setColours(TLColours::Uniform(isActive() ? ActiveColour : InactiveColour, alpha));
    d_frame.draw(buffer, d_frameRect.getPosition(), nullptr);
}

} // namespace CEGUI
