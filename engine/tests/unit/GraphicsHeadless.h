#pragma once
// One Ogre root without a display and one CEGUI system on the null renderer
// per test process, made on first use and kept to the end of the process.
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <filesystem>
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

#ifdef SOURCE_ROOT
// The demo meshes and skeletons (not their materials, which need textures and
// so a render system) as a resource location of the headless engine.
inline void DemoMeshes() {
    namespace fs = std::filesystem;
    Engine();
    if (fs::exists("demo_meshes")) return;
    fs::create_directory("demo_meshes");
    for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_ROOT) / "Data/Meshes")) {
        std::string extension = entry.path().extension().string();
        if (extension == ".mesh" || extension == ".skeleton")
            fs::copy_file(entry.path(), fs::path("demo_meshes") / entry.path().filename());
    }
    Tarnwick::Graphics::Engine::GetInstance().AddResourceLocation("demo_meshes", "General");
}
#endif

} // namespace GraphicsHeadless
