#pragma once
#include <memory>
#include <string>
#include "Construction/Placeables/IPlanMesh.h"

namespace Tarnwick::Graphics {
class Mesh;
class SceneGraphNode;
} // namespace Tarnwick::Graphics

namespace Build {

// A mesh of the graphics engine that shows where an item would go, hung
// under the building scene's node of a floor. It owns its mesh and takes it
// off its floor when it goes.
class GamePlanMesh : public IPlanMesh {
public:
    // Hidden until shown; a mesh that cannot be loaded shows the engine's placeholder.
    explicit GamePlanMesh(const std::string& meshName);
    ~GamePlanMesh() override;

    void AttachToFloor(int16_t floor) override;
    void AttachToRoom(int16_t floor, int32_t roomLayer) override;
    void SetPosition(const Point& position) override;
    void SetScale(float x, float y, float z) override;
    void Yaw(float radians) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;

    Tarnwick::Graphics::Mesh& GetMesh() const { return *m_mesh; }

private:
    void AttachTo(Tarnwick::Graphics::SceneGraphNode& node);

    std::unique_ptr<Tarnwick::Graphics::Mesh> m_mesh;
};

} // namespace Build
