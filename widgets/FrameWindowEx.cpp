#include "FrameWindowEx.h"
#include <algorithm>
#include "TLMetrics.h"
#include "TLSoundification.h"

namespace CEGUI {

const String FrameWindowEx::EventMinimizeClicked("MinimizeClicked");
const uint32_t FrameWindowEx::AnimationFrames = 40;

FrameWindowEx::FrameWindowEx(const String& type, const String& name)
    : FrameWindow(type, name), d_contentPane(nullptr), d_minimizeButton(nullptr), d_titleizeButton(nullptr),
      d_titlebarPart(nullptr), d_closeButtonPart(nullptr), d_minimized(false), d_animationFrame(0),
      d_taskbarRect(0, 0, 0, 0), d_shownSound("floup"), d_hiddenSound("woop"), d_finalDrawPending(false) {
    addEvent(EventMinimizeClicked);
    setWindowRenderer(TLLook::RendererName);
}

FrameWindowEx::~FrameWindowEx() = default;

void FrameWindowEx::initialiseComponents() {
    d_contentPane = createContentPane();
    d_contentPane->setAutoWindow(true);
    // Placed in the window's own pixels, frame and title bar included.
    d_contentPane->setNonClient(true);
    addChild(d_contentPane);

    d_minimizeButton = createMinimizeButton();
    d_titleizeButton = createTitleizeButton();
    setRollupEnabled(false);
    if (d_minimizeButton) d_minimizeButton->setVisible(false);
    if (d_titleizeButton) d_titleizeButton->setVisible(isRollupEnabled());
    if (d_minimizeButton) {
        addChild(d_minimizeButton);
        d_minimizeButton->subscribeEvent(PushButton::EventClicked,
                                         Event::Subscriber(&FrameWindowEx::minimizeClickHandler, this));
    }
    if (d_titleizeButton) {
        addChild(d_titleizeButton);
        d_titleizeButton->subscribeEvent(PushButton::EventClicked,
                                         Event::Subscriber(&FrameWindowEx::titleizeClickHandler, this));
    }

    d_titlebarPart = createTitlebar(TitlebarName);
    d_closeButtonPart = createCloseButton(CloseButtonName);
    for (Window* part : std::initializer_list<Window*>{d_titlebarPart, d_closeButtonPart}) addChild(part);
    FrameWindow::initialiseComponents();

    d_titlebarPart->subscribeEvent(Window::EventSized, Event::Subscriber(&FrameWindowEx::titlebarResizeHandler, this));
    subscribeEvent(EventRollupToggled, Event::Subscriber(&FrameWindowEx::rollingUpContentHandler, this));
}

std::vector<Window*> FrameWindowEx::parts() const {
    std::vector<Window*> all;
    for (Window* part : std::initializer_list<Window*>{d_contentPane, d_titlebarPart, d_closeButtonPart,
                                                       d_minimizeButton, d_titleizeButton})
        if (part) all.push_back(part);
    return all;
}

void FrameWindowEx::addChild_impl(Element* element) {
    Window* window = dynamic_cast<Window*>(element);
    const std::vector<Window*> own = parts();
    const bool isPart = std::find(own.begin(), own.end(), window) != own.end();
    if (d_contentPane && window && !isPart) {
        d_contentPane->addChild(window);
        return;
    }
    FrameWindow::addChild_impl(element);
}

void FrameWindowEx::onSized(ElementEventArgs& e) {
    FrameWindow::onSized(e);
    if (!d_contentPane) return;
    const float border = getSizingBorderThickness();
    const float title = d_titlebarPart ? d_titlebarPart->getPixelSize().d_height : 0.0f;
    const Sizef size = getPixelSize();
    d_contentPane->setArea(TLMetrics::AbsolutePoint(border, title),
                           TLMetrics::AbsoluteSize(size.d_width - 2 * border, size.d_height - border - title));
}

void FrameWindowEx::onShown(WindowEventArgs& e) {
    TLSoundification::GetInstance().PlaySound(this, d_shownSound);
    FrameWindow::onShown(e);
}

void FrameWindowEx::onHidden(WindowEventArgs& e) {
    // The window is already invisible here: the hook stays silent.
    TLSoundification::GetInstance().PlaySound(this, d_hiddenSound);
    FrameWindow::onHidden(e);
}

void FrameWindowEx::onCloseClicked(WindowEventArgs& e) {
    setVisible(false);
    FrameWindow::onCloseClicked(e);
}

void FrameWindowEx::hide() {
    WindowEventArgs args(this);
    onCloseClicked(args);
}

void FrameWindowEx::onMinimizeClicked(WindowEventArgs& e) {
    fireEvent(EventMinimizeClicked, e, EventNamespace);
    d_minimized = true;
    setEnabled(false);
    for (Window* part : parts()) {
        part->setEnabled(false);
        part->setVisible(false);
    }
    setAnimationFrame(AnimationFrames);
    TLSoundification::GetInstance().PlaySound(this, "woop");
}

void FrameWindowEx::minimize(bool animate) {
    WindowEventArgs args(this);
    onMinimizeClicked(args);
    if (!animate) setAnimationFrame(1);
}

void FrameWindowEx::restore(bool animate) {
    d_minimized = false;
    setAnimationFrame(animate ? AnimationFrames : 1);
    activate();
}

void FrameWindowEx::setAnimationFrame(uint32_t frame) {
    const bool wasRunning = d_animationFrame > 0;
    d_animationFrame = frame;
    // The clip rectangle changes when an animation starts or ends.
    if (wasRunning != (frame > 0)) notifyScreenAreaChanged(false);
    invalidate();
}

void FrameWindowEx::animationFrameDrawn() {
    if (d_animationFrame == 0) return;
    const bool last = d_animationFrame == 1;
    // The buffer is being drawn: the next frame is asked for in updateSelf.
    --d_animationFrame;
    if (last) {
        notifyScreenAreaChanged(false);
        // The window's own drawing comes back on the frame after.
        d_finalDrawPending = true;
    }
    if (!last || d_minimized) return;
    setEnabled(true);
    if (d_contentPane) {
        d_contentPane->setEnabled(true);
        d_contentPane->setVisible(!isRolledup());
    }
    for (Window* part :
         std::initializer_list<Window*>{d_titlebarPart, d_closeButtonPart, d_minimizeButton, d_titleizeButton})
        if (part) {
            part->setEnabled(true);
            part->setVisible(true);
        }
}

void FrameWindowEx::updateSelf(float elapsed) {
    FrameWindow::updateSelf(elapsed);
    if (d_animationFrame == 0 && !d_finalDrawPending) return;
    d_finalDrawPending = false;
    invalidate();
}

Rectf FrameWindowEx::getOuterRectClipper_impl() const {
    if (d_animationFrame == 0) return FrameWindow::getOuterRectClipper_impl();
    return Rectf(Vector2f(0, 0), getRootContainerSize());
}

bool FrameWindowEx::isHit(const Vector2f& position, bool allowDisabled) const {
    return !d_minimized && FrameWindow::isHit(position, allowDisabled);
}

void FrameWindowEx::setMinimizeButtonEnabled(bool enabled) {
    if (d_minimizeButton) d_minimizeButton->setEnabled(enabled);
}

bool FrameWindowEx::minimizeClickHandler(const EventArgs&) {
    WindowEventArgs args(this);
    onMinimizeClicked(args);
    return true;
}

bool FrameWindowEx::titleizeClickHandler(const EventArgs&) {
    toggleRollup();
    return true;
}

bool FrameWindowEx::titlebarResizeHandler(const EventArgs&) {
    ElementEventArgs args(this);
    onSized(args);
    return true;
}

bool FrameWindowEx::rollingUpContentHandler(const EventArgs&) {
    if (!d_contentPane) return true;
    const bool visible = d_contentPane->isVisible();
    d_contentPane->setVisible(!visible);
    d_contentPane->setEnabled(!visible);
    return true;
}

} // namespace CEGUI
