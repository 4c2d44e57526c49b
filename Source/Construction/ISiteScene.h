#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Tools/Vector.h"

namespace Build {

class ILegoNodeProvider;
class RectZone;

// The level's scene as the model of the building site sees it: its floors,
// the cells where items may stand, the lego cells of the building scene and
// the meshes that show where an item would go. The game installs one while a
// level runs; without it every floor is 0, no cell is free and nothing is drawn.
class ISiteScene {
public:
    using Point = Tarnwick::Vector3D<float>;

    virtual ~ISiteScene() = default;

    virtual int16_t GetBottomFloor() const { return 0; }
    virtual int16_t GetGroundFloor() const { return 0; }
    virtual int16_t GetTopFloor() const { return 0; }
    // The block floor of the scene's upper world corner.
    virtual int16_t GetUpperCornerFloor() const { return 0; }
    // The level's ground water, in floors below the ground floor.
    virtual int16_t GetGroundWaterDepth() const { return 127; }
    // The cells where placed items may stand; null without a level.
    virtual const RectZone* GetFreeZone() const { return nullptr; }

    // Null without a building scene: then no mark is drawn.
    virtual ILegoNodeProvider* GetLegoNodes() { return nullptr; }
    // A mesh of the name shown on the site, or null where none can be made.
    virtual std::unique_ptr<IPlanMesh> CreatePlanMesh(const std::string& meshName) {
        (void)meshName;
        return nullptr;
    }
    // The world centre of the block, on the ground where the ground floor has some.
    virtual Point GetBlockCentre(const GridPosition& block) const {
        (void)block;
        return Point();
    }
    // A cell's width in world units.
    virtual float GetCellSize() const { return 10.0f; }
    virtual float GetFirstFloorOffset() const { return 0.0f; }

    // The scene in use.
    static ISiteScene& Get();
    // Null goes back to the scene of no level.
    static void Install(ISiteScene* scene);
};

} // namespace Build
