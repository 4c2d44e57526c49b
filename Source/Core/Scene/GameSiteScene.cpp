#include "Core/Scene/GameSiteScene.h"
#include "Core/Scene/GamePlanMesh.h"
#include "Core/Scene/GameScene.h"

namespace Build {

namespace {
GameScene& Scene() { return GameScene::GetInstance(); }
} // namespace

int16_t GameSiteScene::GetBottomFloor() const { return Scene().GetBottomFloor(); }

int16_t GameSiteScene::GetGroundFloor() const { return Scene().GetGroundFloor(); }

int16_t GameSiteScene::GetTopFloor() const { return Scene().GetTopFloor(); }

int16_t GameSiteScene::GetUpperCornerFloor() const { return Scene().WorldToBlock(Scene().GetSiteMaximum()).floor; }

int16_t GameSiteScene::GetGroundWaterDepth() const { return Scene().GetGroundWaterDepth(); }

const RectZone* GameSiteScene::GetFreeZone() const { return &Scene().FreeZone; }

ILegoNodeProvider* GameSiteScene::GetLegoNodes() { return &Scene(); }

std::unique_ptr<IPlanMesh> GameSiteScene::CreatePlanMesh(const std::string& meshName) {
    return std::make_unique<GamePlanMesh>(meshName);
}

ISiteScene::Point GameSiteScene::GetBlockCentre(const GridPosition& block) const {
    return Scene().GetBlockCentre(block, true);
}

float GameSiteScene::GetCellSize() const { return Scene().GetCellSize(); }

float GameSiteScene::GetFirstFloorOffset() const { return Scene().GetFirstFloorOffset(); }

} // namespace Build
