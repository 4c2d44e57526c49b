/*
 * Holds the helpers the looks share and the link between the looks and CEGUI's window renderers.
 * One static factory per renderer type is created under a fixed name, and RegisterRenderers hands
 * them to CEGUI. That has to happen before a window is given one of those names as its renderer.
 * The remaining functions find images, convert and clip rectangles and attach a widget's parts.
 */
#include "TLLook.h"
#include "TLEditboxRenderer.h"
#include "TLItemEntryRenderer.h"
#include "TLItemListRenderer.h"
#include "TLListRenderer.h"
#include "TLMultiLineEditboxRenderer.h"
#include "TLScrollablePaneRenderer.h"
#include "TLScrollbarRenderer.h"
#include "TLSliderRenderer.h"
#include "TLTabControlRenderer.h"
#include "TLTooltipRenderer.h"
namespace CEGUI {

const char TLLook::RendererName[] = "TambleLook/Look";

namespace {
// CEGUI's manager stores plain pointers to the factories, so they live in static storage. The name
// arrays further down are constant data and therefore ready when these objects are constructed, in
// spite of the order in the file.
TLLookRendererFactory<TLLookRenderer<WindowRenderer>> lookRendererFactory(TLLook::RendererName);
TLLookRendererFactory<TLScrollbarRenderer> scrollbarRendererFactory(TLScrollbarRenderer::Name);
TLLookRendererFactory<TLScrollablePaneRenderer> scrollablePaneRendererFactory(TLScrollablePaneRenderer::Name);
TLLookRendererFactory<TLItemEntryRenderer> itemEntryRendererFactory(TLItemEntryRenderer::Name);
TLLookRendererFactory<TLListboxRenderer> listboxRendererFactory(TLListboxRenderer::Name);
TLLookRendererFactory<TLMultiColumnListRenderer> multiColumnListRendererFactory(TLMultiColumnListRenderer::Name);
TLLookRendererFactory<TLListHeaderRenderer> listHeaderRendererFactory(TLListHeaderRenderer::Name);
TLLookRendererFactory<TLTooltipRenderer> tooltipRendererFactory(TLTooltipRenderer::Name);
TLLookRendererFactory<TLEditboxRenderer> editboxRendererFactory(TLEditboxRenderer::Name);
TLLookRendererFactory<TLMultiLineEditboxRenderer> multiLineEditboxRendererFactory(TLMultiLineEditboxRenderer::Name);
TLLookRendererFactory<TLSliderRenderer> sliderRendererFactory(TLSliderRenderer::Name);
TLLookRendererFactory<TLItemListRenderer> itemListRendererFactory(TLItemListRenderer::Name);
TLLookRendererFactory<TLTabControlRenderer> tabControlRendererFactory(TLTabControlRenderer::Name);
} // namespace

// CEGUI names an image by its set and its own name: "TambleLook" and "Background" give
// "TambleLook/Background". The result is never null and still belongs to the image manager, so
// callers must not delete it.
const Image* TLLook::ImageOf(const String& imageset, const String& name) {
    return &ImageManager::getSingleton().get(imageset + "/" + name);
}

// Only the position moves; the size is kept. For a window at (100, 50), a rectangle at (120, 60)
// comes out at (20, 10).
Rectf TLLook::ToLocal(const Window& window, const Rectf& screenRect) {
    const Vector2f origin = window.getUnclippedOuterRect().get().getPosition();
    return Rectf(screenRect.getPosition() - origin, screenRect.getSize());
}

bool TLLook::IsClippedAway(const Window& window) { return window.getOuterRectClipper().getWidth() == 0.0f; }

Rectf TLLook::ComponentClipper(const Window& window) {
    const Rectf own = window.getUnclippedOuterRect().get();
    const Window* parent = window.getParent();
    // Both ancestors are checked because a part of a root window has no grandparent and falls
    // through to the display. With a grandparent clipper from (100, 0) to (300, 300), a part from
    // (90, 90) to (210, 110) is cut to start at x 100.
    if (parent && parent->getParent() && window.isClippedByParent())
        return own.getIntersection(parent->getParent()->getInnerRectClipper());
    const Sizef display = window.getRootContainerSize();
    return own.getIntersection(Rectf(Vector2f(0, 0), display));
}

void TLLook::AddComponents(Window& owner, std::initializer_list<Window*> components) {
    for (Window* component : components) {
        // The flag has to be set before addChild: containers such as CEGUI's scrollable pane look
        // at it and send other children to their content pane.
        component->setAutoWindow(true);
        owner.addChild(component);
    }
}

// Names already known to the manager are skipped, because adding a second factory under the same
// name throws; a repeated call therefore adds nothing. A new renderer needs its factory object
// above, an entry in this list and a name below.
void TLLook::RegisterRenderers() {
    WindowRendererManager& manager = WindowRendererManager::getSingleton();
    for (WindowRendererFactory* factory : std::initializer_list<WindowRendererFactory*>{
             &lookRendererFactory, &scrollbarRendererFactory, &scrollablePaneRendererFactory, &itemEntryRendererFactory,
             &listboxRendererFactory, &multiColumnListRendererFactory, &listHeaderRendererFactory,
             &tooltipRendererFactory, &editboxRendererFactory, &multiLineEditboxRendererFactory, &sliderRendererFactory,
             &itemListRendererFactory, &tabControlRendererFactory})
        if (!manager.isFactoryPresent(factory->getName())) manager.addFactory(factory);
}

} // namespace CEGUI

namespace CEGUI {
// These strings are the keys windows use to ask for a renderer, so each must be unique among the
// registered factories.
const char TLScrollbarRenderer::Name[] = "TambleLook/ScrollbarLook";
const char TLScrollablePaneRenderer::Name[] = "TambleLook/ScrollablePaneLook";
const char TLItemEntryRenderer::Name[] = "TambleLook/ItemEntryLook";
const char TLListboxRenderer::Name[] = "TambleLook/ListboxLook";
const char TLMultiColumnListRenderer::Name[] = "TambleLook/MultiColumnListLook";
const char TLListHeaderRenderer::Name[] = "TambleLook/ListHeaderLook";
const char TLTooltipRenderer::Name[] = "TambleLook/TooltipLook";
const char TLEditboxRenderer::Name[] = "TambleLook/EditboxLook";
const char TLMultiLineEditboxRenderer::Name[] = "TambleLook/MultiLineEditboxLook";
const char TLSliderRenderer::Name[] = "TambleLook/SliderLook";
const char TLItemListRenderer::Name[] = "TambleLook/ItemListLook";
const char TLTabControlRenderer::Name[] = "TambleLook/TabControlLook";
} // namespace CEGUI
