#pragma once
#include "Construction/ISiteScene.h"

namespace Build {

// The running level's scene as the building's model sees it: the game
// scene's floors, zones, free cells and block centres, the building scene's
// lego cells, the component catalogue, the path finder's ground and the
// engine's meshes and particles.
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
    bool IsFlatGroundBlock(const GridPosition& block) const override;
    GridPosition WorldToBlock(const Point& world) const override;
    Point BlockToWorld(const Point& block) const override;
    ILegoPathServices* GetPathServices() override;
    bool HasMaterial(const std::string& name) const override;
    float GetCellSize() const override;
    float GetFirstFloorOffset() const override;
    float GetUnitSize() const override;
    int16_t GetBlockUnitSize() const override;
    bool HasPathSectorAt(const Point& world) const override;
    GridPoint GetComponentSize(LegoComponentType type, LegoDirection direction) const override;
    void ReserveZone(const RectZone& zone, bool firstPairOnly) override;
    void ReleaseZone(const RectZone& zone, bool firstPairOnly) override;
    const RectZone* GetSiteZone() const override;
    const RectZone* GetConnectionZone() const override;
    std::unique_ptr<ISiteParticles> CreateParticles(const std::string& templateName) override;
    void PlaySound(const std::string& name) override;
};

} // namespace Build
