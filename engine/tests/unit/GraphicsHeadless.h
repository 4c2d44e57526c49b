#pragma once
// One Ogre root without a display and one CEGUI system on the null renderer
// per test process, made on first use and kept to the end of the process.
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSceneManager.h>
#include <filesystem>
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"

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

// A test's own entity pool: empty while the scope lives, so that entities
// given back by earlier tests are not taken again; at its end the entities
// given back meanwhile are destroyed and the program's pool is put back as it was.
class EntityPoolScope {
public:
    EntityPoolScope() : m_saved(Tarnwick::Graphics::Mesh::ExchangeEntityPool({})) {}
    EntityPoolScope(const EntityPoolScope&) = delete;
    EntityPoolScope& operator=(const EntityPoolScope&) = delete;
    ~EntityPoolScope() {
        for (auto& [name, entities] : Tarnwick::Graphics::Mesh::ExchangeEntityPool(std::move(m_saved)))
            for (Ogre::Entity* entity : entities) entity->_getManager()->destroyEntity(entity);
    }

private:
    Tarnwick::Graphics::Mesh::EntityPool m_saved;
};

#ifdef SOURCE_ROOT
// The demo meshes and skeletons (not their materials, which need textures and
// so a render system) as a resource location of the headless engine, with the
// level meshes in their Levels folder.
inline void DemoMeshes() {
    namespace fs = std::filesystem;
    Engine();
    if (fs::exists("demo_meshes")) return;
    const fs::path source = fs::path(SOURCE_ROOT) / "Data/Meshes";
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".mesh" && extension != ".skeleton") continue;
        fs::path target = fs::path("demo_meshes") / fs::relative(entry.path(), source);
        fs::create_directories(target.parent_path());
        fs::copy_file(entry.path(), target);
    }
    Tarnwick::Graphics::Engine::GetInstance().AddResourceLocation("demo_meshes", "General");
}

// Plain materials under the demo materials' names, so that sub-entities keep
// their own material apart.
inline void DemoMaterials() {
    for (const char* name :
         {"Demo/Crate", "Demo/Wall", "Demo/Glass", "Demo/Floor", "Demo/WorkerClothes", "Demo/WorkerSkin", "Demo/Grass",
          "Demo/Dirt", "Demo/Stake", "Demo/Roof", "Demo/Bark", "Demo/Leaves", "Demo/Dummy"})
        if (!Ogre::MaterialManager::getSingleton().resourceExists(name, "General"))
            Ogre::MaterialManager::getSingleton().create(name, "General");
}
#endif

} // namespace GraphicsHeadless
