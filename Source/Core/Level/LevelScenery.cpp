#include "Core/Level/LevelScenery.h"
#include "Graphics/CameraNode.h"
#include "Graphics/SceneFileNode.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"

namespace Build {

LevelScenery::LevelScenery(const std::string& level, Tarnwick::Graphics::CameraNode& camera) : m_camera(camera) {
    const std::string file = "Levels/" + level + ".xml";
    if (!Tarnwick::Stream::FileExists(Tarnwick::Stream::FindFile(file)))
        throw TARNWICK_ERROR(Tarnwick::Error, "The level " + level + " has no scene file " + file);
    m_scene = std::make_unique<Tarnwick::Graphics::SceneFileNode>(file);
    // The camera shows what hangs below its node.
    m_camera.AddChild(m_scene.get());
}

// The scene's meshes go back to the engine's pool for the next level.
LevelScenery::~LevelScenery() {
    m_camera.RemoveChild(m_scene.get());
    m_scene->RemoveAllChildren();
}

} // namespace Build
