#pragma once
#include <cstdint>
#include "Tools/Vector.h"

namespace Build {

// One mesh shown on the site to tell where an item would go; the game's scene
// makes it (ISiteScene::CreatePlanMesh) from a mesh of the graphics engine.
class IPlanMesh {
public:
    using Point = Tarnwick::Vector3D<float>;

    virtual ~IPlanMesh() = default;

    // Under the scene node of the floor, taken off another parent first.
    virtual void AttachToFloor(int16_t floor) = 0;
    // Under the node of one room layer of the floor; the floor's own node where it has none.
    virtual void AttachToRoom(int16_t floor, int32_t roomLayer) {
        (void)roomLayer;
        AttachToFloor(floor);
    }
    virtual void SetPosition(const Point& position) = 0;
    virtual void SetScale(float x, float y, float z) = 0;
    // A turn about the vertical axis.
    virtual void Yaw(float radians) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
};

} // namespace Build
