#include "TLLook.h"
#include "TLItemEntryRenderer.h"
#include "TLScrollablePaneRenderer.h"
#include "TLScrollbarRenderer.h"

namespace CEGUI {

const char TLLook::RendererName[] = "TambleLook/Look";

namespace {
TLLookRendererFactory<TLLookRenderer<WindowRenderer>> lookRendererFactory(TLLook::RendererName);
TLLookRendererFactory<TLScrollbarRenderer> scrollbarRendererFactory(TLScrollbarRenderer::Name);
TLLookRendererFactory<TLScrollablePaneRenderer> scrollablePaneRendererFactory(TLScrollablePaneRenderer::Name);
TLLookRendererFactory<TLItemEntryRenderer> itemEntryRendererFactory(TLItemEntryRenderer::Name);
} // namespace

const Image* TLLook::ImageOf(const String& imageset, const String& name) {
    return &ImageManager::getSingleton().get(imageset + "/" + name);
}

Rectf TLLook::ToLocal(const Window& window, const Rectf& screenRect) {
    const Vector2f origin = window.getUnclippedOuterRect().get().getPosition();
    return Rectf(screenRect.getPosition() - origin, screenRect.getSize());
}

bool TLLook::IsClippedAway(const Window& window) { return window.getOuterRectClipper().getWidth() == 0.0f; }

void TLLook::RegisterRenderers() {
    WindowRendererManager& manager = WindowRendererManager::getSingleton();
    for (WindowRendererFactory* factory :
         std::initializer_list<WindowRendererFactory*>{&lookRendererFactory, &scrollbarRendererFactory,
                                                       &scrollablePaneRendererFactory, &itemEntryRendererFactory})
        if (!manager.isFactoryPresent(factory->getName())) manager.addFactory(factory);
}

} // namespace CEGUI

namespace CEGUI {
const char TLScrollbarRenderer::Name[] = "TambleLook/ScrollbarLook";
const char TLScrollablePaneRenderer::Name[] = "TambleLook/ScrollablePaneLook";
const char TLItemEntryRenderer::Name[] = "TambleLook/ItemEntryLook";
} // namespace CEGUI
