#pragma once
#include <CEGUI/ImageManager.h>
#include <CEGUI/Rect.h>
#include <CEGUI/String.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowRenderer.h>
#include <CEGUI/WindowRendererManager.h>
#include <initializer_list>

namespace CEGUI {

// Second base of every look class. CEGUI 0.8 draws a window through its window
// renderer; the module's renderers only call back into the look, so each look
// keeps its own drawing code in the window class, as the old looks did.
class TLLook {
public:
    // The renderer every plain look is attached to.
    static const char RendererName[];

    virtual ~TLLook() = default;
    // Draws the look into its window's geometry buffer, in window coordinates.
    virtual void drawLook() = 0;

    // An image of an imageset; CEGUI's UnknownObjectException when it is missing.
    static const Image* ImageOf(const String& imageset, const String& name);
    // A window's rectangle (screen coordinates) moved into its own coordinates.
    static Rectf ToLocal(const Window& window, const Rectf& screenRect);
    // The draw guard: nothing is drawn while the window's clip rectangle is empty.
    static bool IsClippedAway(const Window& window);
    // The clip rectangle of a part that lies outside its parent's inner area
    // (a title bar, a frame button, a task bar): the window's rectangle within
    // the inner area of its parent's parent while it is clipped by its parent,
    // else within the display.
    static Rectf ComponentClipper(const Window& window);
    // Adds a widget's parts as auto windows, in order. A look adds those that
    // CEGUI 0.8 finds by name before CEGUI's initialisation of the widget.
    static void AddComponents(Window& owner, std::initializer_list<Window*> components);
    // Adds the module's renderer factories to CEGUI once.
    static void RegisterRenderers();
};

// The window renderer of the looks: drawing is the look's; the inner rectangle
// is the window's own, as no look'n'feel is involved.
template <class Base>
class TLLookRenderer : public Base {
public:
    explicit TLLookRenderer(const String& name) : Base(name) {}
    void render() override {
        if (TLLook* look = dynamic_cast<TLLook*>(this->d_window)) look->drawLook();
    }
    Rectf getUnclippedInnerRect() const override { return this->d_window->getUnclippedOuterRect().get(); }
    bool handleFontRenderSizeChange(const Font* const) override { return false; }
};

template <class Renderer>
class TLLookRendererFactory : public WindowRendererFactory {
public:
    explicit TLLookRendererFactory(const char* name) : WindowRendererFactory(name) {}
    WindowRenderer* create() override { return new Renderer(d_factoryName); }
    void destroy(WindowRenderer* renderer) override { delete renderer; }
};

} // namespace CEGUI
