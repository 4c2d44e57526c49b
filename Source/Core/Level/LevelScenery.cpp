#include "Core/Level/LevelScenery.h"
#include <OGRE/Ogre.h>
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"

namespace Build {

namespace {
const char* const SceneryMesh = "LevelScenery";

void Quad(Ogre::ManualObject& object, float x0, float z0, float x1, float z1, float y,
          const Ogre::ColourValue& colour) {
    Ogre::uint32 first = static_cast<Ogre::uint32>(object.getCurrentVertexCount());
    for (auto [x, z] : {std::pair{x0, z0}, std::pair{x0, z1}, std::pair{x1, z1}, std::pair{x1, z0}}) {
        object.position(x, y, z);
        object.colour(colour);
    }
    object.quad(first, first + 1, first + 2, first + 3);
}
} // namespace

LevelScenery::LevelScenery(const std::string& level, Tarnwick::Graphics::CameraNode& camera) : m_camera(camera) {
    const std::string file = "Levels/" + level + ".xml";
    if (!Tarnwick::Stream::FileExists(Tarnwick::Stream::FindFile(file)))
        throw TARNWICK_ERROR(Tarnwick::Error, "The level " + level + " has no scene file " + file);

    // Made once; later levels take its entity back from the engine's pool.
    if (!Ogre::MeshManager::getSingleton().resourceExists(SceneryMesh)) {
        Ogre::SceneManager* scene = Tarnwick::Graphics::Engine::GetInstance().GetSceneManager();
        Ogre::ManualObject* object = scene->createManualObject();
        object->begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_TRIANGLE_LIST);
        Quad(*object, -100, -100, 100, 100, 0, Ogre::ColourValue(0.35f, 0.42f, 0.25f)); // the site's ground
        Quad(*object, -30, -20, 30, 20, 0.2f, Ogre::ColourValue(0.55f, 0.47f, 0.36f));  // the building plot
        for (int i = 0; i < 4; ++i) {                                                   // its corner stakes
            float x = i % 2 ? 30.0f : -32.0f, z = i / 2 ? 20.0f : -22.0f;
            Quad(*object, x, z, x + 2, z + 2, 0.4f, Ogre::ColourValue(0.9f, 0.6f, 0.1f));
        }
        object->end();
        object->convertToMesh(SceneryMesh);
        scene->destroyManualObject(object);
    }
    m_mesh = std::make_unique<Tarnwick::Graphics::Mesh>();
    m_mesh->SetMesh(SceneryMesh);
    // The camera shows what hangs below its node.
    m_camera.AddChild(m_mesh.get());
}

LevelScenery::~LevelScenery() {
    m_camera.RemoveChild(m_mesh.get());
    m_mesh->ReleaseEntity();
}

} // namespace Build
