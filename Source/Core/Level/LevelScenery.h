#pragma once
#include <memory>
#include <string>

namespace Tarnwick::Graphics {
class CameraNode;
class SceneFileNode;
} // namespace Tarnwick::Graphics

namespace Build {

// What the level shows until the game scene is built from its files: the
// level's scene file ("Levels/" + level + ".xml"), under the camera.
class LevelScenery {
public:
    LevelScenery(const std::string& level, Tarnwick::Graphics::CameraNode& camera);
    ~LevelScenery();
    LevelScenery(const LevelScenery&) = delete;
    LevelScenery& operator=(const LevelScenery&) = delete;

    Tarnwick::Graphics::SceneFileNode& GetScene() { return *m_scene; }

private:
    Tarnwick::Graphics::CameraNode& m_camera;
    std::unique_ptr<Tarnwick::Graphics::SceneFileNode> m_scene;
};

} // namespace Build
