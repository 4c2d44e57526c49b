#pragma once
// One Ogre root without a display and one CEGUI system on the null renderer
// per test process, made on first use and kept to the end of the process.
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include "Graphics/Engine.h"

namespace GraphicsHeadless {

inline Tarnwick::Graphics::Engine& Engine() {
    auto& engine = Tarnwick::Graphics::Engine::GetInstance();
    engine.InitialiseWithoutWindow();
    return engine;
}

// A 1024 x 768 display: windows get real sizes and injected clicks land.
inline CEGUI::GUIContext& Gui() {
    if (!CEGUI::System::getSingletonPtr()) {
        CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
        renderer.setDisplaySize(CEGUI::Sizef(1024, 768));
        CEGUI::System::create(renderer);
    }
    return CEGUI::System::getSingleton().getDefaultGUIContext();
}

} // namespace GraphicsHeadless
