#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Placeables/IPlanMesh.h"
#include "Construction/Placeables/ISiteParticles.h"
#include "Tools/Vector.h"

namespace Build {

class ILegoNodeProvider;
class ILegoPathServices;
class RectZone;

// The level's scene as the model of the building site sees it: its floors,
// the cells where items may stand, the lego cells of the building scene, the
// component catalogue's footprints, the path grid and the meshes and
// particles shown on the site. The game installs one while a level runs;
// without it every floor is 0, no cell is free, nothing is on the path grid
// and nothing is drawn.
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
    // The world point of a fractional block (x, floor, z).
    virtual Point BlockToWorld(const Point& block) const {
        (void)block;
        return Point();
    }
    // Whether the ground floor's block lies on flat ground.
    virtual bool IsFlatGroundBlock(const GridPosition& block) const {
        (void)block;
        return false;
    }
    // The path finder's walkable graph as the lego components change it; null
    // while the level has no path finder.
    virtual ILegoPathServices* GetPathServices() { return nullptr; }
    // Whether the renderer knows a material of that name.
    virtual bool HasMaterial(const std::string& name) const {
        (void)name;
        return false;
    }
    // The block of a world point.
    virtual GridPosition WorldToBlock(const Point& world) const {
        (void)world;
        return GridPosition();
    }
    // A cell's width in world units.
    virtual float GetCellSize() const { return 10.0f; }
    virtual float GetFirstFloorOffset() const { return 0.0f; }
    // The scene's UNIT_SIZE and BLOCK_UNITSIZE settings.
    virtual float GetUnitSize() const { return 10.0f; }
    virtual int16_t GetBlockUnitSize() const { return 1; }
    // Whether the path finder has walkable ground at the world point.
    virtual bool HasPathSectorAt(const Point& world) const {
        (void)world;
        return false;
    }
    // The footprint (width, depth) in cells of a lego component type seen in
    // the direction; (1, 1) without a catalogue.
    virtual GridPoint GetComponentSize(LegoComponentType type, LegoDirection direction) const {
        (void)type, (void)direction;
        return GridPoint(1, 1);
    }

    // The ground's two pairs of zones: Reserve gives the zone back to the
    // free cells, Release takes it out of them (the second pair too unless
    // the flag is set).
    virtual void ReserveZone(const RectZone& zone, bool firstPairOnly) { (void)zone, (void)firstPairOnly; }
    virtual void ReleaseZone(const RectZone& zone, bool firstPairOnly) { (void)zone, (void)firstPairOnly; }
    // The cells of the building site; null without a level.
    virtual const RectZone* GetSiteZone() const { return nullptr; }
    // The level's zone whose border cells meet the outside networks; null without one.
    virtual const RectZone* GetConnectionZone() const { return nullptr; }
    // A particle system of the template, or null where none can be made.
    virtual std::unique_ptr<ISiteParticles> CreateParticles(const std::string& templateName) {
        (void)templateName;
        return nullptr;
    }

    // Plays a one-shot sound effect of that name; nothing without a level.
    virtual void PlaySound(const std::string& name) { (void)name; }

    // The scene in use.
    static ISiteScene& Get();
    // Null goes back to the scene of no level.
    static void Install(ISiteScene* scene);
};

} // namespace Build
