#pragma once
#include "Construction/ISiteScene.h"

namespace Build {

// The running level's scene as the building's model sees it: the game
// scene's floors, free cells and block centres, the building scene's lego
// cells and the engine's meshes.
class GameSiteScene : public ISiteScene {
public:
    int16_t GetBottomFloor() const override;
    int16_t GetGroundFloor() const override;
    int16_t GetTopFloor() const override;
    int16_t GetUpperCornerFloor() const override;
    int16_t GetGroundWaterDepth() const override;
    const RectZone* GetFreeZone() const override;
    ILegoNodeProvider* GetLegoNodes() override;
    std::unique_ptr<IPlanMesh> CreatePlanMesh(const std::string& meshName) override;
    Point GetBlockCentre(const GridPosition& block) const override;
    float GetCellSize() const override;
    float GetFirstFloorOffset() const override;
};

} // namespace Build
