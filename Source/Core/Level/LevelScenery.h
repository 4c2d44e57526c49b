#pragma once
#include <memory>
#include <string>

namespace Tarnwick::Graphics {
class CameraNode;
class Mesh;
} // namespace Tarnwick::Graphics

namespace Build {

// What the level shows until the game scene is built from its files: the
// site's ground and a marked building plot under the camera. The level must
// have its scene file ("Levels/" + level + ".xml").
class LevelScenery {
public:
    LevelScenery(const std::string& level, Tarnwick::Graphics::CameraNode& camera);
    ~LevelScenery();
    LevelScenery(const LevelScenery&) = delete;
    LevelScenery& operator=(const LevelScenery&) = delete;

private:
    Tarnwick::Graphics::CameraNode& m_camera;
    std::unique_ptr<Tarnwick::Graphics::Mesh> m_mesh;
};

} // namespace Build
