/*
 * Answers the building model's questions about the site by passing them to the game scene, the
 * path finder, the component catalogue, the material manager and the sound manager. It keeps no
 * state, so each answer reflects the scene at the time of the call. Where something may be absent,
 * such as path services, a connection zone or a particle template, the result is null and the
 * caller has to test for it.
 */
#include "Core/Scene/GameSiteScene.h"
#include "Construction/Lego/ComponentSelector.h"
#include <OgreMaterialManager.h>
#include "Core/Scene/GamePathServices.h"
#include "Core/Scene/GamePlanMesh.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteParticles.h"
#include "PathFinding/PathFinder.h"
#include "Sound/SoundManager.h"
#include "Tools/Error.h"

namespace Build {

namespace {
// Fetched anew on each call, because the instance can be deleted at shutdown and made again; a
// stored reference would then dangle.
GameScene& Scene() { return GameScene::GetInstance(); }
} // namespace

int16_t GameSiteScene::GetBottomFloor() const { return Scene().GetBottomFloor(); }

int16_t GameSiteScene::GetGroundFloor() const { return Scene().GetGroundFloor(); }

int16_t GameSiteScene::GetTopFloor() const { return Scene().GetTopFloor(); }

// Derived from the site's maximum corner through the block conversion, separately from
// GetTopFloor, so the two need not agree.
int16_t GameSiteScene::GetUpperCornerFloor() const { return Scene().WorldToBlock(Scene().GetSiteMaximum()).floor; }

int16_t GameSiteScene::GetGroundWaterDepth() const { return Scene().GetGroundWaterDepth(); }

// Points at the scene's own member: later zone changes show through it, and it must not outlive
// the scene instance.
const RectZone* GameSiteScene::GetFreeZone() const { return &Scene().FreeZone; }

ILegoNodeProvider* GameSiteScene::GetLegoNodes() { return &Scene(); }

std::unique_ptr<IPlanMesh> GameSiteScene::CreatePlanMesh(const std::string& meshName) {
    return std::make_unique<GamePlanMesh>(meshName);
}

ISiteScene::Point GameSiteScene::GetBlockCentre(const GridPosition& block) const {
    // The true turns on the ground test, so a ground-floor block with walkable ground gets height
    // 0 instead of its floor's height.
    return Scene().GetBlockCentre(block, true);
}

bool GameSiteScene::IsFlatGroundBlock(const GridPosition& block) const { return Scene().IsFlatGroundBlock(block); }

GridPosition GameSiteScene::WorldToBlock(const Point& world) const { return Scene().WorldToBlock(world); }

ISiteScene::Point GameSiteScene::BlockToWorld(const Point& block) const {
    // The point's y carries the floor, not a height: (2, 1, 3) means x 2, floor 1, z 3.
    return Scene().BlockToWorld(block.x, block.y, block.z);
}

ILegoPathServices* GameSiteScene::GetPathServices() {
    return GamePathServices::IsReady() ? &GamePathServices::GetInstance() : nullptr;
}

bool GameSiteScene::HasMaterial(const std::string& name) const {
    // The pointer is tested first, so that before the material manager exists the answer is simply
    // false.
    return Ogre::MaterialManager::getSingletonPtr() &&
           Ogre::MaterialManager::getSingleton().resourceExists(
               name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
}

// The unit size times the block unit size: with the scene's defaults, 10 * 1 = 10 world units.
float GameSiteScene::GetCellSize() const { return Scene().GetCellSize(); }

float GameSiteScene::GetFirstFloorOffset() const { return Scene().GetFirstFloorOffset(); }

float GameSiteScene::GetUnitSize() const { return Scene().GetUnitSize(); }

int16_t GameSiteScene::GetBlockUnitSize() const { return Scene().GetBlockUnitSize(); }

bool GameSiteScene::HasPathSectorAt(const Point& world) const {
    return Tarnwick::PathFinding::PathFinder::GetInstance().HasSectorAt(world);
}

GridPoint GameSiteScene::GetComponentSize(LegoComponentType type, LegoDirection direction) const {
    return ComponentSelector::GetInstance().GetComponentSize(type, direction);
}

void GameSiteScene::ReserveZone(const RectZone& zone, bool firstPairOnly) { Scene().ReserveZone(zone, firstPairOnly); }

void GameSiteScene::ReleaseZone(const RectZone& zone, bool firstPairOnly) { Scene().ReleaseZone(zone, firstPairOnly); }

const RectZone* GameSiteScene::GetSiteZone() const { return &Scene().SiteZone; }

const RectZone* GameSiteScene::GetConnectionZone() const {
    // An empty zone is reported as null, unlike the free and site zones, whose pointers are
    // returned even when empty.
    return Scene().ConnectionZone.IsEmpty() ? nullptr : &Scene().ConnectionZone;
}

std::unique_ptr<ISiteParticles> GameSiteScene::CreateParticles(const std::string& templateName) {
    auto particles = std::make_unique<GameSiteParticles>();
    // On failure the new object is destroyed here; its node has no parent yet, so its Hide does
    // nothing.
    if (!particles->Create(templateName)) return nullptr;
    return particles;
}

// A sound that cannot play leaves the site as it is; sound errors log themselves.
void GameSiteScene::PlaySound(const std::string& name) {
    try {
        Tarnwick::Sound::SoundManager::GetInstance().PlaySound(name, Tarnwick::Sound::SoundManager::Effect);
    } catch (const Tarnwick::Error&) {}
}

} // namespace Build
