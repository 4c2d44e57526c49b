#pragma once
#include <CEGUI/widgets/FrameWindow.h>
#include <CEGUI/widgets/PushButton.h>
#include <CEGUI/widgets/Titlebar.h>
#include <cstdint>
#include <string>
#include <vector>
#include "TLLook.h"

namespace CEGUI {

// CEGUI's frame window with a content pane that takes every child of a
// layout, a minimise button that shrinks the window into its task-bar
// rectangle over 40 drawn frames, a button that rolls it up to its title
// bar, sounds when it is shown and hidden, and a close that code can call.
class FrameWindowEx : public FrameWindow, public TLLook {
public:
    static const String EventMinimizeClicked; // "MinimizeClicked", in CEGUI's frame window namespace
    // Drawn frames of an animated minimise or restore.
    static const uint32_t AnimationFrames;

    FrameWindowEx(const String& type, const String& name);
    ~FrameWindowEx() override;

    void initialiseComponents() override;

    // Hides the window and tells the close subscribers, as the close button does.
    void hide();
    void minimize(bool animate);
    void restore(bool animate);
    bool isMinimized() const { return d_minimized; }
    // A minimised window lets the mouse through, although it stays visible.
    bool isHit(const Vector2f& position, bool allowDisabled = false) const override;
    // Where the window shrinks to when minimised, on the screen.
    void setRectangleOnTaskbar(const Rectf& rect) { d_taskbarRect = rect; }
    const Rectf& getRectangleOnTaskbar() const { return d_taskbarRect; }
    void setMinimizeButtonEnabled(bool enabled);

    Window* getContentPane() const { return d_contentPane; }
    PushButton* getMinimizeButton() const { return d_minimizeButton; }
    PushButton* getTitleizeButton() const { return d_titleizeButton; }
    // Drawn frames left of the minimise or restore animation.
    uint32_t getAnimationFrame() const { return d_animationFrame; }

protected:
    // The parts the look supplies; CEGUI 0.8 finds the title bar and the
    // close button by name, so they are made here.
    virtual Titlebar* createTitlebar(const String& name) const = 0;
    virtual PushButton* createCloseButton(const String& name) const = 0;
    virtual PushButton* createMinimizeButton() const = 0;
    virtual PushButton* createTitleizeButton() const = 0;
    virtual Window* createContentPane() const = 0;
    virtual void onMinimizeClicked(WindowEventArgs& e);

    void onSized(ElementEventArgs& e) override;
    void onShown(WindowEventArgs& e) override;
    void onHidden(WindowEventArgs& e) override;
    void addChild_impl(Element* element) override;
    void onCloseClicked(WindowEventArgs& e) override;
    // The animation needs a drawn frame after each frame it drew.
    void updateSelf(float elapsed) override;

    // While the window animates, it draws beyond its own rectangle.
    Rectf getOuterRectClipper_impl() const override;
    // The parts that minimising hides: pane, title bar and the three buttons.
    std::vector<Window*> parts() const;
    // Called by the look with each animation frame it draws; the last frame
    // of a restore brings the parts back.
    void animationFrameDrawn();

    Window* d_contentPane;
    PushButton* d_minimizeButton;
    PushButton* d_titleizeButton;
    Titlebar* d_titlebarPart;
    PushButton* d_closeButtonPart;
    bool d_minimized;
    uint32_t d_animationFrame;
    Rectf d_taskbarRect;
    std::string d_shownSound;
    std::string d_hiddenSound;
    // The drawing after an animation's last frame is still to be asked for.
    bool d_finalDrawPending;

private:
    bool minimizeClickHandler(const EventArgs& e);
    bool titleizeClickHandler(const EventArgs& e);
    bool titlebarResizeHandler(const EventArgs& e);
    bool rollingUpContentHandler(const EventArgs& e);
    void setAnimationFrame(uint32_t frame);
};

} // namespace CEGUI
